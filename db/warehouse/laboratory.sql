-- The outside laboratories, and the jobs that the clinic sends them for the treatment lines of its visits.

create sequence c_laboratoris;
create sequence c_envios_lab;

create exception e_laboratory_in_use 'El laboratorio tiene envíos y no se puede borrar';
create exception e_laboratory_none 'El registro 0 de laboratorios no se puede modificar';

-- Row 0 stands for "no laboratory yet", which a job has until it is sent; the file never lists it.
create table laboratorios (
    labregistre integer not null primary key,
    labnom      varchar(30) collate unicode_ci_ai
);

create index laboratorios_nom on laboratorios (labnom);

insert into laboratorios (labregistre, labnom) values (0, '');

-- One row per job. LABREGISTRE is 0 until the job is sent and -1 once it is cancelled, so it has no foreign key.
-- RECIBIDO: '0' sent and awaited, '1' received, '2' cancelled.
create table envios_laboratorio (
    envregistre     integer not null primary key,
    trvregistre     integer default 0 not null references visites_tractaments on delete cascade,
    pacregistre     integer default 0 not null references s_pacients,
    prfregistre     integer default 0 not null references s_professionals,
    labregistre     integer default 0 not null,
    fecha_envio     timestamp,
    fecha_prevista  timestamp,
    fecha_recepcion timestamp,
    referencia      varchar(15),
    observaciones   varchar(30),
    recibido        d_flag,
    importe         d_money not null
);

create index envios_laboratorio_linia on envios_laboratorio (trvregistre);
create index envios_laboratorio_lab on envios_laboratorio (labregistre, fecha_envio);
create index envios_laboratorio_pacient on envios_laboratorio (pacregistre);
create index envios_laboratorio_rebut on envios_laboratorio (recibido, fecha_recepcion);

-- A job is given its key when it comes without one, and nothing that refers is ever null.
create trigger envios_laboratorio_alta for envios_laboratorio before insert or update position 0 as
begin
    if (inserting and coalesce(new.envregistre, 0) = 0) then
        new.envregistre = next value for c_envios_lab;
    new.trvregistre = coalesce(new.trvregistre, 0);
    new.pacregistre = coalesce(new.pacregistre, 0);
    new.prfregistre = coalesce(new.prfregistre, 0);
    new.labregistre = coalesce(new.labregistre, 0);
    new.importe = coalesce(new.importe, 0);
end;

-- The treatment line points at its job while it has one.
create trigger envios_laboratorio_linia for envios_laboratorio after insert or update or delete position 0 as
begin
    if (deleting or new.trvregistre <> old.trvregistre) then
        update visites_tractaments set envregistre = 0
        where trvregistre = old.trvregistre and envregistre = old.envregistre;
    if (not deleting) then
        update visites_tractaments set envregistre = new.envregistre
        where trvregistre = new.trvregistre and envregistre is distinct from new.envregistre;
end;

-- The laboratory's pending list looks the lines of its treatments up by this, not through their jobs.
create index visites_tractaments_enviament on visites_tractaments (traregistre, envregistre);

create trigger laboratorios_alta for laboratorios before insert position 0 as
begin
    if (new.labregistre is null) then
        new.labregistre = next value for c_laboratoris;
end;

-- Row 0 stays, and so does a laboratory that jobs name.
create trigger laboratorios_baixa for laboratorios before delete position 0 as
begin
    if (old.labregistre = 0) then
        exception e_laboratory_none;
    if (exists (select 1 from envios_laboratorio where labregistre = old.labregistre)) then
        exception e_laboratory_in_use;
end;

-- Gives the key of a new laboratory, inserting nothing.
create procedure laboratoris_alta
returns (registre integer)
as
begin
    registre = next value for c_laboratoris;
    suspend;
end;

-- The laboratories that a job can be sent to.
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('LABORATORIS', 'laboratorios', '(select * from laboratorios where labregistre > 0)',
        'LABREGISTRE', 'LABREGISTRE', 'LABNOM', 'Laboratorio', '300');

execute procedure consultes_en_idioma('LABORATORIS', 0, 'laboratoris', 'Laboratori');

-- What the patient merge says of the jobs.
update or insert into fusio_taules (taula, concepte) values ('ENVIOS_LABORATORIO', 'Envíos a laboratorio')
matching (taula);
