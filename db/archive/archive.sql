-- The archive database: old pictures and document files, under the keys they have in the clinic's database, whose
-- store keeps their thumbnails, names and places. A key is in one of the two databases at a time.

create table imatges (
    imgregistre   integer not null constraint pk_imatges primary key,
    imgdata       timestamp,
    imgdescripcio varchar(250) collate unicode_ci_ai,
    pacregistre   integer default 0 not null,
    imagen        blob sub_type binary,
    claregistre   integer default 0,
    traspas       varchar(1)
);

create index ix_imatges_pacient on imatges (pacregistre);

create table documents (
    docregistre integer not null constraint pk_documents primary key,
    pacregistre integer default 0 not null,
    document    blob sub_type binary,
    traspas     varchar(1)
);

create index ix_documents_pacient on documents (pacregistre);
