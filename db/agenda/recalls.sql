-- Recall notices: reminders to call a patient back on a date.

create sequence c_avisos;

create table avisos (
    aviregistre  integer not null primary key,
    pacregistre  integer default 0 not null references s_pacients on delete cascade,
    pachistorian integer,
    avidata      timestamp,
    avimes       integer,  -- the month of avidata
    avimarcat    varchar(1) default ' ' not null,  -- ' ' pending, 'X' done
    avitext      varchar(250),
    prfregistre  integer default 0 not null references s_professionals,
    prfcodi      varchar(8),
    tavregistre  integer default 0 references tipus_avis,
    tavcodi      varchar(8),
    visregistre  integer,
    posicio      smallint  -- the period chosen when a visit created the notice
);

create index avisos_visita on avisos (visregistre);
create index avisos_mes on avisos (avimes, avimarcat);

create trigger avisos_fill for avisos before insert or update as
begin
    if (new.aviregistre is null) then
        new.aviregistre = next value for c_avisos;
    new.avimes = extract(month from new.avidata);
    new.avimarcat = coalesce(new.avimarcat, ' ');
    if (new.pachistorian is null or new.pacregistre is distinct from old.pacregistre) then
        new.pachistorian = (select pachistorian from s_pacients where pacregistre = new.pacregistre);
end;
