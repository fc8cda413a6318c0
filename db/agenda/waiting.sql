-- Waiting lists: patients who wait for a treatment or a visit, the comments on each entry and its moves.

create sequence c_llistes;
create sequence c_listas_comentarios;

-- The lists. Only active ones are offered; row 0 stands for "no list".
create table listas_tipo (
    lstregistre    integer not null primary key,
    lstdescripcion varchar(20) not null collate unicode_ci_ai,
    activa         smallint default 1 not null
);

-- The priorities: the lists show the acronym, the entry's dialog the concept.
create table listas_estados (
    estado   integer not null primary key,
    concepto varchar(15) not null collate unicode_ci_ai,
    acronimo varchar(2) not null
);

-- One entry of a list. citregistre is the appointment given, 0 while waiting; cerrada 2 once removed.
create table listas (
    lisregistre    integer not null primary key,
    lstregistre    integer default 0 not null references listas_tipo,
    pacregistre    integer default 0 not null references s_pacients on delete cascade,
    trfregistre    integer default 0 not null references tarifes,
    prfregistre    integer default 0 not null references s_professionals,
    lisdata        date,
    estado         integer default 0 not null references listas_estados,
    lisref_externa varchar(40),
    citregistre    integer default 0 not null,
    cerrada        integer default 0 not null,
    alta_usr       integer,
    alta_fecha     timestamp,
    modif_usr      integer,
    modif_fecha    timestamp,
    cieregistre    integer default 0,
    lsmregistre    integer default 0,
    lsmcodi        varchar(3),
    epiregistre    integer default 0,
    lissesiones    integer,
    seleccionado   integer,
    centro_local   integer,
    revision       smallint default 0
);

-- What a list shows: its entries that wait, are booked or were removed, in order of the date they joined.
create index listas_lista on listas (lstregistre, cerrada, citregistre, lisdata);
create index listas_cita on listas (citregistre);

-- A dated comment on an entry, written when it is moved to another list too.
create table listas_comentarios (
    lscregistre integer not null primary key,
    lisregistre integer not null references listas on delete cascade,
    data        timestamp default localtimestamp not null,
    usrregistre integer,
    comentarios varchar(250),
    lsmregistre integer default 0,
    lsmcodi     varchar(3),
    estado      integer default 0
);

create index listas_comentarios_entrada on listas_comentarios (lisregistre, data);

-- New entries arrive without cerrada, and wait.
create trigger listas_fill for listas before insert or update as
begin
    new.cerrada = coalesce(new.cerrada, 0);
    new.citregistre = coalesce(new.citregistre, 0);
end;

-- An entry never points at an appointment that is gone: it waits again.
create trigger listas_cita_borrada for s_citacions after delete as
begin
    update listas set citregistre = 0 where citregistre = old.citregistre and old.citregistre > 0;
end;

-- An entry's history, newest first: each comment with its date and the user who wrote it.
create procedure listas_dame_comentarios (lisregistre integer)
returns (comentario blob sub_type text)
as
    declare linia varchar(400);
    declare llarg integer = 0;
begin
    comentario = '';
    for select lpad(extract(day from c.data), 2, '0') || '/' || lpad(extract(month from c.data), 2, '0') || '/' ||
               extract(year from c.data) || ' ' || lpad(extract(hour from c.data), 2, '0') || ':' ||
               lpad(extract(minute from c.data), 2, '0') || ' ' || coalesce(trim(u.usrnom), '') || ': ' ||
               coalesce(trim(c.comentarios), '')
        from listas_comentarios c
        left join s_usuaris u on u.usrregistre = c.usrregistre
        where c.lisregistre = :lisregistre
        order by c.data desc, c.lscregistre desc
        into :linia
    do
    begin
        if (llarg + char_length(linia) + 2 > 10000) then
            leave;
        comentario = comentario || iif(llarg = 0, '', ascii_char(13) || ascii_char(10)) || linia;
        llarg = llarg + char_length(linia) + 2;
    end
    suspend;
end;

-- An entry as the lists show it.
create view wlistas as
select l.lisregistre, l.lstregistre, l.pacregistre, l.trfregistre, l.prfregistre, l.lisdata, l.estado,
       l.lisref_externa, l.citregistre, l.cerrada, l.alta_usr, p.pacnomcomplert, p.pactelefon1, p.pactelefon2,
       p.pac_historia_visible, p.pachistorian, f.prfnomcomplert, f.prfimatge, e.acronimo,
       nombre_estado('LISTAS_ESTADOS', l.estado) concepto,
       t.lstdescripcion, iif(l.citregistre <> 0, c.citdata, null) citdata, iif(l.citregistre <> 0, c.cithora, null) cithora
from listas l
left join s_pacients p on p.pacregistre = l.pacregistre
left join s_professionals f on f.prfregistre = l.prfregistre
left join listas_estados e on e.estado = l.estado
left join listas_tipo t on t.lstregistre = l.lstregistre
left join s_citacions c on c.citregistre = l.citregistre;

insert into listas_tipo (lstregistre, lstdescripcion, activa) values (0, '', 0);
insert into listas_tipo (lstregistre, lstdescripcion) values (1, 'GENERAL');
insert into listas_tipo (lstregistre, lstdescripcion) values (2, 'PRIMERA VISITA');
insert into listas_tipo (lstregistre, lstdescripcion) values (3, 'CIRUGÍA');
insert into listas_tipo (lstregistre, lstdescripcion) values (4, 'HIGIENE');
insert into listas_tipo (lstregistre, lstdescripcion) values (5, 'ADELANTAR CITA');

insert into listas_estados (estado, concepto, acronimo) values (0, 'NORMAL', 'NO');
insert into listas_estados (estado, concepto, acronimo) values (1, 'URGENTE', 'UR');
insert into listas_estados (estado, concepto, acronimo) values (2, 'ALTA', 'AL');
insert into listas_estados (estado, concepto, acronimo) values (3, 'BAJA', 'BA');
-- As windows name them, in the session's language.
execute procedure estado_alta('LISTAS_ESTADOS', 0, 'NORMAL', 'NORMAL');
execute procedure estado_alta('LISTAS_ESTADOS', 1, 'URGENTE', 'URGENT');
execute procedure estado_alta('LISTAS_ESTADOS', 2, 'ALTA', 'ALTA');
execute procedure estado_alta('LISTAS_ESTADOS', 3, 'BAJA', 'BAIXA');

insert into fusio_taules (taula, concepte) values ('LISTAS', 'Listas de espera');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2390, 'LLISTES', 'Pacientes en lista de espera', load_file('listings/2390.xml'),
    'select * from wlistas where cerrada = 0 and citregistre = 0 and lisdata between PD1 and PF1
     and lstregistre between PD2 and PF2',
    'Alta,"lstdescripcion, lisdata, pacnomcomplert",Prioridad,"lstdescripcion, estado, lisdata",Paciente,"lstdescripcion, pacnomcomplert"',
    '0,Fechas,99/99/9999,6',
    '0,Lista,,0,LSTREGISTRE,LISTAS_TIPO,LSTDESCRIPCION,LISTAS_00');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2391, 'LLISTES', 'Pacientes citados desde lista de espera', load_file('listings/2391.xml'),
    'select l.*, datediff(day, l.lisdata, l.citdata) dies from wlistas l
     where l.citregistre <> 0 and l.citdata between PD1 and PF1',
    'Fecha,"lstdescripcion, citdata, cithora",Paciente,"lstdescripcion, pacnomcomplert"',
    '0,Fechas,99/99/9999,2');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('LISTAS_00', 'listas de espera', '(select * from listas_tipo where lstregistre > 0)', 'LSTREGISTRE',
        'LSTREGISTRE', 'LSTDESCRIPCION', 'Lista', '280');
execute procedure consultes_en_idioma('LISTAS_00', 0, 'llistes d''espera', 'Llista');
