-- Countries, provinces and towns.

create sequence c_paisos start with 1;
create sequence c_provincies start with 52;
create sequence c_poblacions;

create table s_paisos (
    pairegistre   integer not null primary key,
    painom        varchar(40) collate unicode_ci_ai,
    paicodi       varchar(4),
    paicomunitari d_flag,
    painif        varchar(2),
    paia2         varchar(2),
    paia3         varchar(3),
    id            integer
);

create table s_provincies (
    prvregistre integer not null primary key,
    prvnom      varchar(30) collate unicode_ci_ai,
    prvcodi     varchar(3),
    pairegistre integer default 0 not null references s_paisos,
    id          integer
);

create table s_poblacions (
    pobregistre  integer not null primary key,
    pobnom       varchar(40) collate unicode_ci_ai,
    pobcodipos   varchar(5),
    prvregistre  integer default 0 not null references s_provincies,
    pairegistre  integer default 0 not null references s_paisos,
    pobprovincia varchar(30) collate unicode_ci_ai,
    pobpais      varchar(30) collate unicode_ci_ai,
    id           integer
);

create index s_poblacions_nom on s_poblacions (pobnom);
create index s_poblacions_codipos on s_poblacions (pobcodipos);

-- A town carries the names of its province and country, and follows them when they change.
create trigger s_poblacions_noms for s_poblacions before insert or update
as
begin
    if (new.prvregistre <> 0) then
        select pr.prvnom, pr.pairegistre, left(pa.painom, 30)
        from s_provincies pr
        join s_paisos pa on pa.pairegistre = pr.pairegistre
        where pr.prvregistre = new.prvregistre
        into new.pobprovincia, new.pairegistre, new.pobpais;
end;

create trigger s_provincies_noms for s_provincies after update
as
begin
    update s_poblacions set pobprovincia = new.prvnom where prvregistre = new.prvregistre;
end;

create trigger s_paisos_noms for s_paisos after update
as
begin
    update s_poblacions set pobpais = left(new.painom, 30) where pairegistre = new.pairegistre;
end;

insert into s_paisos (pairegistre, painom) values (0, '');
insert into s_paisos (pairegistre, painom, paicodi, paicomunitari, painif, paia2, paia3)
values (1, 'ESPAÑA', '724', '1', 'ES', 'ES', 'ESP');

insert into s_provincies (prvregistre, prvnom) values (0, '');
insert into s_poblacions (pobregistre, pobnom, pobcodipos, pobprovincia, pobpais) values (0, '', '', '', '');

-- The Spanish provinces, keyed by the first two digits of their postcodes.
execute block
as
declare names varchar(700) =
    'ÁLAVA,ALBACETE,ALICANTE,ALMERÍA,ÁVILA,BADAJOZ,ILLES BALEARS,BARCELONA,BURGOS,CÁCERES,CÁDIZ,CASTELLÓN,';
declare code integer = 0;
begin
    names = names || 'CIUDAD REAL,CÓRDOBA,A CORUÑA,CUENCA,GIRONA,GRANADA,GUADALAJARA,GIPUZKOA,HUELVA,HUESCA,JAÉN,'
        || 'LEÓN,LLEIDA,LA RIOJA,LUGO,MADRID,MÁLAGA,MURCIA,NAVARRA,OURENSE,ASTURIAS,PALENCIA,LAS PALMAS,'
        || 'PONTEVEDRA,SALAMANCA,SANTA CRUZ DE TENERIFE,CANTABRIA,SEGOVIA,SEVILLA,SORIA,TARRAGONA,TERUEL,TOLEDO,'
        || 'VALENCIA,VALLADOLID,BIZKAIA,ZAMORA,ZARAGOZA,CEUTA,MELILLA,';
    while (names <> '') do
    begin
        code = code + 1;
        insert into s_provincies (prvregistre, prvnom, prvcodi, pairegistre)
        values (:code, left(:names, position(',' in :names) - 1), lpad(:code, 2, '0'), 1);
        names = substring(names from position(',' in names) + 1);
    end
end;
