-- Option lists of drop-down items. A drop-down finds its list by name, and a detail list its master option by title,
-- so both are unique.
create table cs_combos_relaciones (
    id_relacion integer not null constraint pk_cs_combos_relaciones primary key,
    nombre      varchar(250) not null constraint uq_cs_combos_relaciones_nombre unique
);

create table cs_opciones_maestras (
    id_relacion       integer not null
                      constraint fk_cs_opciones_maestras_lista references cs_combos_relaciones on delete cascade,
    id_opcion_maestra integer not null,
    titulo            varchar(150) not null,
    orden             smallint default 0,
    constraint pk_cs_opciones_maestras primary key (id_relacion, id_opcion_maestra),
    constraint uq_cs_opciones_maestras_titulo unique (id_relacion, titulo)
);

create index ix_cs_opciones_maestras_orden on cs_opciones_maestras (id_relacion, orden);

create table cs_opciones_detalle (
    id_relacion       integer not null,
    id_opcion_maestra integer not null,
    id_opcion_detalle integer not null,
    titulo            varchar(150) not null,
    orden             smallint default 0,
    constraint pk_cs_opciones_detalle primary key (id_relacion, id_opcion_maestra, id_opcion_detalle),
    constraint fk_cs_opciones_detalle_maestra foreign key (id_relacion, id_opcion_maestra)
        references cs_opciones_maestras (id_relacion, id_opcion_maestra) on delete cascade
);

create index ix_cs_opciones_detalle_orden on cs_opciones_detalle (id_relacion, id_opcion_maestra, orden);
