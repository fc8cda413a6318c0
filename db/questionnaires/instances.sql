-- A questionnaire filled in for a patient, with copies of its model's header, so that it stays readable after its
-- model is deleted or overwritten: there is no reference to the model. Instance numbers count within the model.
create table cs_encuestas (
    id_encuesta    integer not null,
    id_cuestionari integer not null,
    visregistre    integer default 0,
    pacregistre    integer default 0 not null,
    prfregistre    integer default 0,
    usrregistre    integer default 0,
    fecha          timestamp,
    ultmodi_usr    integer default 0,
    ultmodi_data   timestamp,
    ancho          integer,
    alto           integer,
    numpaginas     smallint,
    descripcion    varchar(250) collate unicode_ci_ai,
    color          integer,
    modregistre    integer default 0,
    fuente         blob sub_type text,
    centro_origen  integer default 0,
    infprivacidad  integer,
    infclave       varchar(70),
    sdoregistre    integer default 0,
    id             integer,
    constraint pk_cs_encuestas primary key (id_encuesta, id_cuestionari)
);

-- The patient's tree, the highest instance of a model, and the counter and the export, by model and date.
create index ix_cs_encuestas_paciente on cs_encuestas (pacregistre, id_cuestionari);
create descending index ix_cs_encuestas_ultima on cs_encuestas (id_cuestionari, id_encuesta);
create index ix_cs_encuestas_fecha on cs_encuestas (id_cuestionari, fecha);

-- One answer per item of the instance; PROPIEDADES is the item as it was shown, in its stored form.
create table cs_encuestas_datos (
    id_cuestionari    integer not null,
    id_campo          integer not null,
    id_encuesta       integer not null,
    valor_texto_corto varchar(250),
    valor_texto_largo blob sub_type text,
    valor_integer     integer,
    valor_real        double precision,
    valor_fecha       timestamp,
    nombre            varchar(250),
    tipo_dato         varchar(60),
    tipo_control      varchar(60),
    propiedades       blob sub_type text,
    contenedor        varchar(250),
    id                integer,
    constraint pk_cs_encuestas_datos primary key (id_cuestionari, id_campo, id_encuesta),
    constraint fk_cs_encuestas_datos_encuesta foreign key (id_encuesta, id_cuestionari)
        references cs_encuestas (id_encuesta, id_cuestionari) on delete cascade
);

create index ix_cs_encuestas_datos_nombre on cs_encuestas_datos (id_cuestionari, id_encuesta, nombre);

-- The time of the last change is the database's, whoever writes the header.
create trigger cs_encuestas_ultmodi for cs_encuestas before insert or update as
begin
    new.ultmodi_data = localtimestamp;
end;

-- One row per model that has instances, which a save locks before it numbers a new instance or its counter, so that
-- two workstations saving at once take numbers one after the other.
create table cs_encuestas_numeros (
    id_cuestionari integer not null,
    constraint pk_cs_encuestas_numeros primary key (id_cuestionari)
);
