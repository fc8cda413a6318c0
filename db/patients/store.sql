create sequence c_imatges;
create sequence c_documents;
create sequence c_imatges_miniatures;
create sequence c_tipusdocs start with 1;

-- A picture. Identity documents (CLAREGISTRE and IMGTIPO -1) have no item in the tree, and no foreign key to the
-- patient because the archive database holds the same table.
create table imatges (
    imgregistre   integer not null constraint pk_imatges primary key,
    pacregistre   integer default 0 not null,
    imagen        blob sub_type binary,
    imgdata       timestamp,
    imgdescripcio varchar(250) collate unicode_ci_ai,
    claregistre   integer default 0,
    imgnum        integer,
    imgnom        varchar(30),
    nomarxiu      varchar(60),
    imgtipo       integer default 0,
    centro_origen integer default 0,
    imgpath       varchar(250),
    id            integer
);

create index ix_imatges_pacient on imatges (pacregistre, claregistre);

-- A file's bytes, exactly as imported.
create table documents (
    docregistre integer not null constraint pk_documents primary key,
    document    blob sub_type binary
);

-- Kinds of document, by file extension. -1 is the folder and 1 the PDF.
create table tipusdocs (
    tdcregistre    integer not null constraint pk_tipusdocs primary key,
    nomtipusdoc    varchar(30) collate unicode_ci_ai,
    imatgetipusdoc blob sub_type binary,
    extension      varchar(6)
);

-- An item of a patient's tree. TIPUS: -1 folder, 0 image, otherwise the kind of document. PARE is 0 only for the root.
-- PAPERERA: 1 in the trash, 2 listed in both views. HISTORIC: 1 content in the archive database, 2 brought back.
create table imatges_miniatures (
    minregistre   integer not null constraint pk_imatges_miniatures primary key,
    pacregistre   integer not null constraint fk_miniatures_pacient references s_pacients,
    pare          integer default 0 not null,
    tipus         integer default 0 not null,
    imgregistre   integer default 0 not null,
    docregistre   integer default 0 not null,
    claregistre   integer default 0 not null,
    imgnom        varchar(130) collate unicode_ci_ai,
    imgdescripcio varchar(150) collate unicode_ci_ai,
    imgdata       date default current_date,
    imgnum        integer,
    miniatura     blob sub_type binary,
    paperera      smallint default 0 not null,
    sistema       integer default 0,
    historic      integer default 0,
    historic_usr  integer,
    historic_data date
);

-- One kind an extension, also when two workstations register a new one at once.
create unique index uq_tipusdocs_extension on tipusdocs (extension);

create unique index uq_miniatures_arrel on imatges_miniatures computed by (iif(pare = 0, pacregistre, null));
create index ix_miniatures_pare on imatges_miniatures (pare);
create index ix_miniatures_imatge on imatges_miniatures (imgregistre);
create index ix_miniatures_document on imatges_miniatures (docregistre);

create trigger tipusdocs_clau for tipusdocs before insert as
begin
    if (new.tdcregistre is null) then
        new.tdcregistre = next value for c_tipusdocs;
end;

-- Gives an item its key and running number. The description follows the name unless it was set apart.
create trigger miniatures_derivats for imatges_miniatures before insert or update as
begin
    if (new.minregistre is null) then
        new.minregistre = next value for c_imatges_miniatures;
    if (new.imgnum is null and new.tipus >= 0) then
        select coalesce(max(imgnum), 0) + 1 from imatges_miniatures where pacregistre = new.pacregistre
        into new.imgnum;
    if (coalesce(new.imgdescripcio, '') in ('', old.imgnom)) then
        new.imgdescripcio = new.imgnom;
    if (updating and new.historic is distinct from old.historic) then
        new.historic_data = current_date;
end;

insert into tipusdocs (tdcregistre, nomtipusdoc, imatgetipusdoc, extension)
values (-1, 'Carpeta', load_file('icons/folder.png'), '');
insert into tipusdocs (tdcregistre, nomtipusdoc, imatgetipusdoc, extension)
values (1, 'Documento PDF', load_file('icons/pdf.png'), 'PDF');

create trigger pacients_esborra_imatges for s_pacients after delete as
begin
    delete from imatges where pacregistre = old.pacregistre;
end;
