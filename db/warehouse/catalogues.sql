-- The warehouse's catalogues: warehouses, their locations, departments, families, subfamilies, formats, suppliers and
-- articles. Row 0 of each stands for "none"; codes are unique, and a row still referred to cannot be deleted.

create sequence c_magatzems;
create sequence c_articles_ubicacio;
create sequence c_departaments;
create sequence c_families;
create sequence c_subfamilies;
create sequence c_formats start with 1;  -- format 1 is the unit
create sequence c_proveidors;
create sequence c_articles;
create sequence c_articles_proveidors;

create table m_magatzems (
    magregistre   integer not null primary key,
    magcodi       varchar(3) not null,
    magdescripcio varchar(70) collate unicode_ci_ai,
    actiu         smallint default 1 not null,
    id            integer
);

create unique index m_magatzems_codi on m_magatzems (magcodi);

create table m_articles_ubicacio (
    ubiregistre   integer not null primary key,
    magregistre   integer default 0 not null references m_magatzems,
    ubicodi       varchar(5) not null,
    ubidescripcio varchar(50) collate unicode_ci_ai,
    actiu         smallint default 1 not null,
    id            integer
);

create unique index m_articles_ubicacio_codi on m_articles_ubicacio (magregistre, ubicodi);

create table m_departaments (
    depregistre   integer not null primary key,
    depcodi       varchar(3) not null,
    depdescripcio varchar(70) collate unicode_ci_ai,
    actiu         smallint default 1 not null
);

create unique index m_departaments_codi on m_departaments (depcodi);

create table m_families (
    famregistre   integer not null primary key,
    famcodi       varchar(3) not null,
    famdescripcio varchar(150) collate unicode_ci_ai,
    actiu         smallint default 1 not null,
    id            integer
);

create unique index m_families_codi on m_families (famcodi);

create table m_subfamilies (
    sfmregistre   integer not null primary key,
    sfmcodi       varchar(4) not null,
    sfmdescripcio varchar(70) collate unicode_ci_ai,
    famregistre   integer default 0 not null references m_families,
    actiu         smallint default 1 not null
);

create unique index m_subfamilies_codi on m_subfamilies (famregistre, sfmcodi);

-- One row per format and language, sharing the key.
create table m_formats (
    forregistre   integer not null,
    idioma        integer default 1 not null,
    fordescripcio varchar(30) collate unicode_ci_ai,
    forsimbol     varchar(4) not null,
    actiu         smallint default 1 not null,
    id            integer,
    primary key (forregistre, idioma)
);

create table m_proveidors (
    proregistre     integer not null primary key,
    procodi         integer default 0 not null,
    pronom          varchar(40) collate unicode_ci_ai,
    proadreca       varchar(40),
    pobregistre     integer default 0 not null,
    procp           varchar(5),
    protelefon1     varchar(15),
    protelefon2     varchar(15),
    profax          varchar(15),
    pronif          varchar(15),
    procontacto     varchar(40),
    proemail        varchar(40),
    proobservacions blob sub_type text,
    actiu           smallint default 1 not null,
    id              integer
);

create unique index m_proveidors_codi on m_proveidors (procodi);
create index m_proveidors_nom on m_proveidors (pronom);

create table m_articles (
    artregistre          integer not null primary key,
    artcodi              varchar(8) not null,
    artdescripcio        varchar(70) collate unicode_ci_ai,
    artdescripciollarga  varchar(150),
    sfmregistre          integer default 0 not null references m_subfamilies,
    sfmcodi              varchar(4),
    ubiregistre          integer default 0 not null references m_articles_ubicacio,
    magregistre          integer default 0 not null references m_magatzems,
    ivaregistre          smallint default 0 not null,
    artpvp               d_money not null,
    artcodibarres        varchar(20),
    artcomisions         smallint default 0,
    artcomptecompres     varchar(10),
    artcomptevendes      varchar(10),
    artcostinicial       d_money not null,
    artcostmig           d_money not null,
    artcostfinal         d_money not null,
    artstockcontrol      smallint default 0 not null,
    artstockminim        d_money not null,
    artstockmaxim        d_money not null,
    arttipodestino       smallint default 0 not null,  -- 0 internal use, 1 pharmacy, 2 direct sale
    artultimacompra      timestamp,
    artultimavenda       timestamp,
    artobsolet           smallint default 0 not null,
    artdataobsolet       timestamp,
    artidioma            smallint default 1,
    forregistre_e        integer default 1 not null,
    forregistre_s        integer default 1 not null,
    artformat_operacio   varchar(1) default '*' not null,
    artformat_coeficient numeric(15, 4) default 1 not null,
    id                   integer
);

create unique index m_articles_codi on m_articles (artcodi);
create index m_articles_descripcio on m_articles (artdescripcio);

-- The specialities that sell an article.
create table m_articles_moduls (
    artregistre integer not null references m_articles on delete cascade,
    modregistre integer not null references moduls,
    primary key (artregistre, modregistre)
);

-- A supplier's own naming of an article.
create table m_articles_proveidors (
    artproregistre    integer not null primary key,
    proregistre       integer default 0 not null references m_proveidors,
    artregistre       integer default 0 not null references m_articles on delete cascade,
    artprodescripcio  varchar(70),
    artproreferencia  varchar(20),
    artprocodibarres  varchar(20),
    artpropreu        numeric(15, 4) default 0,
    id                integer
);

create index m_articles_proveidors_art on m_articles_proveidors (artregistre);

-- Keys are given when missing, and nulls in flags and references become 0; codes are kept in capitals.
create trigger m_magatzems_alta for m_magatzems before insert or update position 0 as
begin
    if (inserting and new.magregistre is null) then
        new.magregistre = next value for c_magatzems;
    new.magcodi = upper(trim(new.magcodi));
    new.actiu = coalesce(new.actiu, 1);
end;

create trigger m_articles_ubicacio_alta for m_articles_ubicacio before insert or update position 0 as
begin
    if (inserting and new.ubiregistre is null) then
        new.ubiregistre = next value for c_articles_ubicacio;
    new.magregistre = coalesce(new.magregistre, 0);
    new.ubicodi = upper(trim(new.ubicodi));
    new.actiu = coalesce(new.actiu, 1);
end;

create trigger m_departaments_alta for m_departaments before insert or update position 0 as
begin
    if (inserting and new.depregistre is null) then
        new.depregistre = next value for c_departaments;
    new.depcodi = upper(trim(new.depcodi));
    new.actiu = coalesce(new.actiu, 1);
end;

create trigger m_families_alta for m_families before insert or update position 0 as
begin
    if (inserting and new.famregistre is null) then
        new.famregistre = next value for c_families;
    new.famcodi = upper(trim(new.famcodi));
    new.actiu = coalesce(new.actiu, 1);
end;

create trigger m_subfamilies_alta for m_subfamilies before insert or update position 0 as
begin
    if (inserting and new.sfmregistre is null) then
        new.sfmregistre = next value for c_subfamilies;
    new.famregistre = coalesce(new.famregistre, 0);
    new.sfmcodi = upper(trim(new.sfmcodi));
    new.actiu = coalesce(new.actiu, 1);
end;

create trigger m_subfamilies_codi for m_subfamilies after update position 0 as
begin
    if (new.sfmcodi <> old.sfmcodi) then
        update m_articles set sfmcodi = new.sfmcodi where sfmregistre = new.sfmregistre;
end;

create trigger m_formats_alta for m_formats before insert or update position 0 as
begin
    if (inserting and new.forregistre is null) then
        new.forregistre = next value for c_formats;
    new.idioma = coalesce(new.idioma, 1);
    new.forsimbol = upper(trim(new.forsimbol));
    new.actiu = coalesce(new.actiu, 1);
end;

create exception e_format_in_use 'El formato está asignado a artículos y no se puede borrar';

-- A format has no foreign key, being one key in several languages; its last row goes only when no article uses it.
create trigger m_formats_baixa for m_formats before delete position 0 as
begin
    if (not exists (select 1 from m_formats where forregistre = old.forregistre and idioma <> old.idioma)
        and exists (select 1 from m_articles where forregistre_e = old.forregistre or forregistre_s = old.forregistre))
    then
        exception e_format_in_use;
end;

create trigger m_proveidors_alta for m_proveidors before insert or update position 0 as
begin
    if (inserting and new.proregistre is null) then
        new.proregistre = next value for c_proveidors;
    if (inserting and coalesce(new.procodi, 0) = 0 and new.proregistre <> 0) then
        new.procodi = (select coalesce(max(procodi), 0) + 1 from m_proveidors);
    new.pobregistre = coalesce(new.pobregistre, 0);
    new.pronom = upper(new.pronom);
    new.pronif = upper(new.pronif);
    new.actiu = coalesce(new.actiu, 1);
end;

create trigger m_articles_alta for m_articles before insert or update position 0 as
begin
    if (inserting and new.artregistre is null) then
        new.artregistre = next value for c_articles;
    new.artcodi = upper(trim(new.artcodi));
    new.artdescripcio = upper(new.artdescripcio);
    new.artdescripciollarga = upper(new.artdescripciollarga);
    new.sfmregistre = coalesce(new.sfmregistre, 0);
    new.sfmcodi = (select sfmcodi from m_subfamilies where sfmregistre = new.sfmregistre);
    new.ubiregistre = coalesce(new.ubiregistre, 0);
    new.magregistre = coalesce(new.magregistre, 0);
    new.ivaregistre = coalesce(new.ivaregistre, 0);
    new.artpvp = coalesce(new.artpvp, 0);
    new.artstockcontrol = coalesce(new.artstockcontrol, 0);
    new.artstockminim = coalesce(new.artstockminim, 0);
    new.artstockmaxim = coalesce(new.artstockmaxim, 0);
    new.arttipodestino = coalesce(new.arttipodestino, 0);
    new.artobsolet = coalesce(new.artobsolet, 0);
    new.forregistre_e = coalesce(nullif(new.forregistre_e, 0), 1);
    new.forregistre_s = coalesce(nullif(new.forregistre_s, 0), 1);
    new.artformat_operacio = iif(new.artformat_operacio = '/', '/', '*');
    new.artformat_coeficient = coalesce(nullif(new.artformat_coeficient, 0), 1);
    if (inserting) then
    begin
        new.artcostinicial = coalesce(new.artcostinicial, 0);
        new.artcostmig = coalesce(new.artcostmig, 0);
        new.artcostfinal = coalesce(new.artcostfinal, 0);
    end
end;

create trigger m_articles_proveidors_alta for m_articles_proveidors before insert or update position 0 as
begin
    if (inserting and new.artproregistre is null) then
        new.artproregistre = next value for c_articles_proveidors;
    new.proregistre = coalesce(new.proregistre, 0);
    new.artregistre = coalesce(new.artregistre, 0);
end;

-- Units in the entry format, counted in the exit format.
create function units_in_exit_format (units numeric(15, 2), operation varchar(1), coefficient numeric(15, 4))
returns numeric(15, 2)
as
begin
    return iif(operation = '/', round(units / nullif(coefficient, 0), 2), round(units * coefficient, 2));
end;

-- A price of the entry format, per unit of the exit format.
create function price_in_exit_format (price numeric(15, 4), operation varchar(1), coefficient numeric(15, 4))
returns numeric(15, 4)
as
begin
    return iif(operation = '/', price * coefficient, price / nullif(coefficient, 0));
end;

insert into m_magatzems (magregistre, magcodi, magdescripcio) values (0, '', '');
insert into m_articles_ubicacio (ubiregistre, ubicodi, ubidescripcio) values (0, '', '');
insert into m_departaments (depregistre, depcodi, depdescripcio) values (0, '', '');
insert into m_families (famregistre, famcodi, famdescripcio) values (0, '', '');
insert into m_subfamilies (sfmregistre, sfmcodi, sfmdescripcio) values (0, '', '');
insert into m_proveidors (proregistre, procodi, pronom) values (0, 0, '');
insert into m_articles (artregistre, artcodi, artdescripcio) values (0, '', '');

-- Format 1, the unit, in every language.
insert into m_formats (forregistre, idioma, fordescripcio, forsimbol)
select 1, idioma, iif(idioma = 0, 'UNITAT', 'UNIDAD'), 'U' from codigos_idioma;
