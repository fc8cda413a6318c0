-- What the patient's mouth showed on coming to the clinic. Its pictures make up the initial odontogram.

create sequence c_situacio_bucal;

create table situacio_bucal (
    sitregistre     integer not null primary key,
    pacregistre     integer not null references s_pacients on delete cascade,
    tracodi         varchar(8) default '0',
    traregistre     integer default 0 not null references tractaments,
    sitpeca         integer default 0,
    sitpeca2        integer default 0,
    unitats         integer default 1,
    sitobservacions varchar(250),
    sitobt2         d_flag,
    sitobt4         d_flag,
    sitobt5         d_flag,
    sitobt6         d_flag,
    sitobt8         d_flag,
    texte           varchar(250) collate unicode_ci_ai
);

create index situacio_bucal_pacient on situacio_bucal (pacregistre);

create table situacio_bucal_observacions (
    pacregistre  integer not null primary key references s_pacients on delete cascade,
    observacions blob sub_type text,
    id           integer
);

insert into fusio_taules (taula, concepte) values ('SITUACIO_BUCAL', 'Situación bucal inicial');
insert into fusio_taules (taula, regla) values ('SITUACIO_BUCAL_OBSERVACIONS', 'UNICA');

create trigger situacio_bucal_odontograma for situacio_bucal after insert or update or delete position 0 as
begin
    if (not inserting) then
        delete from pecapacient where sitregistre = old.sitregistre and sitregistre <> 0;
    if (not deleting) then
        execute procedure lay_treatment(new.pacregistre, date '1901-01-01', new.traregistre, new.sitpeca, new.sitpeca2,
            coalesce(new.sitobt2, '0') || coalesce(new.sitobt4, '0') || coalesce(new.sitobt5, '0')
                || coalesce(new.sitobt6, '0') || coalesce(new.sitobt8, '0'),
            0, new.sitregistre);
end;
