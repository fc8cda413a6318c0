-- A questionnaire model and its items, each item kept whole as the text of its stored form.
-- TIPO: 0 general, 1 speciality (MODREGISTRE names it), 2 administrative.
create table cs_cuestionaris (
    id_cuestionari  integer not null constraint pk_cs_cuestionaris primary key,
    descripcion     varchar(250) collate unicode_ci_ai,
    ancho           integer default 730 not null,
    alto            integer default 1040 not null,
    modificable     integer default 1 not null,
    color           integer default 16777215 not null,
    modregistre     integer default 0 not null,
    vincular_visita integer default 1 not null,
    numpaginas      integer default 1 not null,
    tipo            integer default 0,
    fuente          blob sub_type text,
    id              integer,
    constraint ck_cs_cuestionaris_id check (id_cuestionari between 1 and 999999999),
    constraint ck_cs_cuestionaris_paginas check (numpaginas between 1 and 99)
);

create index ix_cs_cuestionaris_tipo on cs_cuestionaris (tipo, modregistre);

-- CONTENEDOR names the item's container, or is empty for an item on the page.
create table cs_cuestionaris_campos (
    id_cuestionari integer not null
                   constraint fk_cs_cuestionaris_campos_model references cs_cuestionaris on delete cascade,
    id_campo       integer not null,
    nombre         varchar(250) not null,
    tipo_control   varchar(60) not null,
    tipo_dato      varchar(60),
    propiedades    blob sub_type text,
    contenedor     varchar(250),
    constraint pk_cs_cuestionaris_campos primary key (id_cuestionari, id_campo)
);

create index ix_cs_campos_nombre on cs_cuestionaris_campos (id_cuestionari, nombre);
