create sequence cs_estadisticas;

-- A saved selection of a model's items, exported as one column each. There is no reference to the model: an
-- import overwrites a model by deleting its header, and the statistic stays.
create table cs_estadisticas (
    id_estadistica  integer not null constraint pk_cs_estadisticas primary key,
    id_cuestionario integer not null,
    descripcion     varchar(250) collate unicode_ci_ai,
    inici_usuari    integer,
    inici_data      timestamp,
    modi_usuari     integer,
    modi_data       timestamp
);

create index ix_cs_estadisticas_model on cs_estadisticas (id_cuestionario);

create table cs_estadisticas_campos (
    id_estadistica integer not null
                   constraint fk_cs_estadisticas_campos_est references cs_estadisticas on delete cascade,
    id_campo       integer not null,
    nombre         varchar(30),
    titulo         varchar(250),
    orden          smallint default 0 not null,
    nombre_label   varchar(30),
    tipo_control   varchar(60),
    constraint pk_cs_estadisticas_campos primary key (id_estadistica, id_campo)
);

create index ix_cs_estadisticas_campos_orden on cs_estadisticas_campos (id_estadistica, orden);

-- An insert without a key takes the next one, which "returning" gives back; who made and changed the statistic,
-- and when, is the connection's user.
create trigger cs_estadisticas_derivats for cs_estadisticas before insert or update as
begin
    if (inserting) then
    begin
        if (new.id_estadistica is null) then
            new.id_estadistica = next value for cs_estadisticas;
        new.inici_usuari = coalesce(rdb$get_context('USER_SESSION', 'USRREGISTRE'), 0);
        new.inici_data = localtimestamp;
    end
    new.modi_usuari = coalesce(rdb$get_context('USER_SESSION', 'USRREGISTRE'), 0);
    new.modi_data = localtimestamp;
end;

-- A new field without a position goes last.
create trigger cs_estadisticas_campos_orden for cs_estadisticas_campos before insert as
begin
    if (coalesce(new.orden, 0) = 0) then
        select coalesce(max(orden), 0) + 1 from cs_estadisticas_campos where id_estadistica = new.id_estadistica
        into new.orden;
end;

-- Moves the field at `posicio` of a statistic one place up (-1) or down (+1) by swapping it with its neighbour.
-- Returns its new position, or -1 when there is no neighbour that way.
create procedure cuesti_exp_up_down (registre integer, posicio integer, opcio integer)
returns (novaposicio integer)
as
declare variable campo integer;
declare variable vecino integer;
declare variable orden_vecino integer;
begin
    novaposicio = -1;
    select first 1 id_campo from cs_estadisticas_campos where id_estadistica = :registre and orden = :posicio
    into campo;
    if (campo is null or opcio not in (-1, 1)) then
        exit;
    if (opcio < 0) then
        select first 1 id_campo, orden from cs_estadisticas_campos
        where id_estadistica = :registre and orden < :posicio order by orden desc
        into vecino, orden_vecino;
    else
        select first 1 id_campo, orden from cs_estadisticas_campos
        where id_estadistica = :registre and orden > :posicio order by orden
        into vecino, orden_vecino;
    if (vecino is not null) then
    begin
        update cs_estadisticas_campos set orden = :posicio where id_estadistica = :registre and id_campo = :vecino;
        update cs_estadisticas_campos set orden = :orden_vecino
        where id_estadistica = :registre and id_campo = :campo;
        novaposicio = orden_vecino;
    end
end;

insert into s_blocks (nom, texte)
values ('CUESTI_EXP_UP_DOWN', 'execute procedure cuesti_exp_up_down(:registre, :posicio, :opcio)');

-- The statistics that the export window's search lists.
create view wexporta_cuestionario (consulta, id_estadistica, id_cuestionario, cuestionario) as
select e.descripcion, e.id_estadistica, e.id_cuestionario, c.descripcion
from cs_estadisticas e
left join cs_cuestionaris c on c.id_cuestionari = e.id_cuestionario;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('EXPORTAR_ZEZOZUDADARUZ', 'consultas', 'WEXPORTA_CUESTIONARIO', 'ID_ESTADISTICA', 'ID_ESTADISTICA',
        'CONSULTA,CUESTIONARIO', 'Consulta,Cuestionario', '300,300');

execute procedure consultes_en_idioma('EXPORTAR_ZEZOZUDADARUZ', 0, 'consultes', 'Consulta,Qüestionari');
