-- Specialities, treatment groups and treatments.

create sequence c_moduls start with 1;
create sequence c_moduls_categories;
create sequence c_grups_tractaments;
create sequence c_tractaments;

-- Specialities. Number 1 is the dental one, the only one with an odontogram.
create table moduls (
    modregistre integer not null primary key,
    modnom      varchar(30) collate unicode_ci_ai,
    activo      varchar(1) default '1' not null,
    cuenta      varchar(8),
    ordre       integer default 0,
    especial    integer default 0
);

create table moduls_categories (
    catregistre integer not null primary key,
    catnom      varchar(40) collate unicode_ci_ai,
    modregistre integer default 0 not null references moduls
);

-- The pictures with which a treatment can be drawn on the odontogram.
create table peptractamentbmp (
    registre integer not null primary key,
    nom      varchar(30) collate unicode_ci_ai,
    imatge   blob,
    visible  d_flag,  -- '1': offered in the chooser
    ordre    integer default 0
);

create table grups_tractaments (
    grtregistre      integer not null primary key,
    grtnom           varchar(70) collate unicode_ci_ai,
    modregistre      integer default 0 not null references moduls,
    grtpeces         d_flag,  -- '1': recorded on a tooth
    grtobturacio     d_flag,
    grtpont          d_flag,
    grtprotesis      d_flag,
    peptractamentbmp integer default 0 not null references peptractamentbmp,
    grtnivell        integer default 0 not null,
    cuenta           varchar(10),
    ccoste           varchar(10),
    id               integer
);

create table tractaments (
    traregistre         integer not null primary key,
    tracodi             varchar(8) not null,  -- '0': the speciality's "no treatment"
    tranom              varchar(70) collate unicode_ci_ai,
    grtregistre         integer default 0 not null references grups_tractaments,
    modregistre         integer default 0 not null references moduls,
    trapeces            d_flag,
    traobturacio        d_flag,
    trapont             d_flag,
    traprotesis         d_flag,
    peptractamentbmp    integer default 0 not null references peptractamentbmp,
    tranivell           integer default 0 not null,  -- negative: an internal row
    traminuts           integer default 30,
    trapvp              d_money not null,  -- the price in force for private patients
    traminimfac         numeric(5, 2) default 0,
    iva                 integer default 0 not null,  -- 0 exempt, 1 normal, 2 reduced, 3 super-reduced
    tracostmaterial     d_flag,  -- '0' none, '1' variable, '2' fixed
    trapreucostmaterial d_money,
    preucost_tipus      smallint default 0,  -- 0 average price, 1 last purchase
    ctrl_laboratori     d_flag,
    inactivo            smallint default 0 not null,
    trabonus            smallint default 0 not null,
    trasessions         integer default 0,
    dto_maximo          numeric(5, 2) default 100,
    travenda            integer default 0 not null,  -- the article sold; 0 for a clinical act
    traimatge           integer,
    estoc_minimo        integer,
    agrupacio           integer,
    grup                integer,
    borrar              d_flag,
    id                  integer
);

create index tractaments_codi on tractaments (tracodi, modregistre);
create index tractaments_nom on tractaments (tranom);

create table tractaments_idiomes (
    traregistre integer not null references tractaments on delete cascade,
    idiregistre integer not null references s_idiomes on delete cascade,
    texte       varchar(70),
    primary key (traregistre, idiregistre)
);

create trigger tractaments_alta for tractaments before insert
as
begin
    if (new.traregistre is null) then
        new.traregistre = next value for c_tractaments;
end;

create trigger tractaments_idiomes_alta for tractaments after insert
as
begin
    insert into tractaments_idiomes (traregistre, idiregistre)
    select new.traregistre, idiregistre from s_idiomes;
end;

create trigger s_idiomes_tractaments for s_idiomes after insert
as
begin
    insert into tractaments_idiomes (traregistre, idiregistre)
    select traregistre, new.idiregistre from tractaments;
end;

-- Treatments go with their group to another speciality.
create trigger grups_tractaments_modul for grups_tractaments after update
as
begin
    if (new.modregistre <> old.modregistre) then
        update tractaments set modregistre = new.modregistre where grtregistre = new.grtregistre;
end;

-- Each speciality has a treatment of code '0', for appointments booked without one.
create trigger moduls_tractament_alta for moduls after insert
as
begin
    if (new.modregistre <> 0) then
        insert into tractaments (tracodi, tranom, modregistre) values ('0', 'VISITA', new.modregistre);
end;

create trigger moduls_tractament_baixa for moduls before delete
as
begin
    delete from tractaments where modregistre = old.modregistre and tracodi = '0';
end;

insert into peptractamentbmp (registre, nom, visible, ordre) values (0, 'Sin imagen', '1', 0);
insert into peptractamentbmp (registre, nom, visible, ordre) values (1, 'Extracción', '1', 1);
insert into peptractamentbmp (registre, nom, visible, ordre) values (2, 'Implante', '1', 2);
insert into peptractamentbmp (registre, nom, visible, ordre) values (3, 'Endodoncia', '1', 3);
insert into peptractamentbmp (registre, nom, visible, ordre) values (4, 'Corona sobre implante', '1', 4);
insert into peptractamentbmp (registre, nom, visible, ordre) values (5, 'Corona', '1', 5);
insert into peptractamentbmp (registre, nom, visible, ordre) values (6, 'Perno', '1', 6);
insert into peptractamentbmp (registre, nom, visible, ordre) values (7, 'Carilla', '1', 7);
insert into peptractamentbmp (registre, nom, visible, ordre) values (8, 'Sellado', '1', 8);
insert into peptractamentbmp (registre, nom) values (9, 'Prótesis');
insert into peptractamentbmp (registre, nom) values (10, 'Obturación');
insert into peptractamentbmp (registre, nom) values (20, 'Puente');

insert into moduls (modregistre, modnom, activo) values (0, '', '0');
insert into moduls_categories (catregistre, catnom) values (0, '');
insert into grups_tractaments (grtregistre, grtnom) values (0, '');
insert into tractaments (traregistre, tracodi, tranom, traminuts) values (0, '0', '', 0);
insert into moduls (modregistre, modnom, ordre) values (1, 'ODONTOLOGÍA', 1);
