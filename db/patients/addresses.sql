create table s_tipus_vias (
    tviregistre integer not null,
    idioma      smallint not null,
    pairegistre integer default 0,
    sigla       varchar(2) not null,
    tipus_via   varchar(30) not null collate unicode_ci_ai,
    constraint pk_tipus_vias primary key (tviregistre, idioma)
);

-- The structured address. It has no foreign key because it is stored while a new patient is still being typed.
create table s_pacients_vies (
    pacregistre integer not null constraint pk_pacients_vies primary key,
    tviregistre integer default 14 not null,
    tipus       varchar(2),
    via         varchar(50),
    numero      varchar(10),
    bloc        varchar(6),
    escala      varchar(6),
    pis         varchar(6),
    porta       varchar(6)
);

create trigger pacients_esborra_via for s_pacients after delete as
begin
    delete from s_pacients_vies where pacregistre = old.pacregistre;
end;

-- Catalan (language 0) has its own names; every other language uses the Spanish ones. 14 is the default.
insert into s_tipus_vias (tviregistre, idioma, sigla, tipus_via)
with recursive
    idiomes (idioma) as (select 0 from rdb$database union all select idioma + 1 from idiomes where idioma < 6),
    vies (clau, sigla, castella, catala) as (
        select 1, 'AL', 'ALAMEDA', 'ALBEREDA' from rdb$database union all
        select 2, 'AD', 'ALDEA', 'LLOGARET' from rdb$database union all
        select 3, 'AP', 'APARTAMENTOS', 'APARTAMENTS' from rdb$database union all
        select 4, 'AU', 'AUTOVÍA', 'AUTOVIA' from rdb$database union all
        select 5, 'AV', 'AVENIDA', 'AVINGUDA' from rdb$database union all
        select 6, 'BJ', 'BAJADA', 'BAIXADA' from rdb$database union all
        select 7, 'BO', 'BARRIO', 'BARRI' from rdb$database union all
        select 8, 'BL', 'BLOQUE', 'BLOC' from rdb$database union all
        select 9, 'BV', 'BULEVAR', 'BULEVARD' from rdb$database union all
        select 10, 'CJ', 'CALLEJÓN', 'CARRERÓ' from rdb$database union all
        select 11, 'CM', 'CAMINO', 'CAMÍ' from rdb$database union all
        select 12, 'CR', 'CARRETERA', 'CARRETERA' from rdb$database union all
        select 13, 'CS', 'CASERÍO', 'MAS' from rdb$database union all
        select 14, 'CL', 'CALLE', 'CARRER' from rdb$database union all
        select 15, 'CO', 'COLONIA', 'COLÒNIA' from rdb$database union all
        select 16, 'CT', 'CUESTA', 'COSTA' from rdb$database union all
        select 17, 'ED', 'EDIFICIO', 'EDIFICI' from rdb$database union all
        select 18, 'GL', 'GLORIETA', 'GLORIETA' from rdb$database union all
        select 19, 'GV', 'GRAN VÍA', 'GRAN VIA' from rdb$database union all
        select 20, 'LG', 'LUGAR', 'LLOC' from rdb$database union all
        select 21, 'PQ', 'PARQUE', 'PARC' from rdb$database union all
        select 22, 'PD', 'PARTIDA', 'PARTIDA' from rdb$database union all
        select 23, 'PJ', 'PASAJE', 'PASSATGE' from rdb$database union all
        select 24, 'PS', 'PASEO', 'PASSEIG' from rdb$database union all
        select 25, 'PZ', 'PLAZA', 'PLAÇA' from rdb$database union all
        select 26, 'PG', 'POLÍGONO', 'POLÍGON' from rdb$database union all
        select 27, 'RB', 'RAMBLA', 'RAMBLA' from rdb$database union all
        select 28, 'RD', 'RONDA', 'RONDA' from rdb$database union all
        select 29, 'TR', 'TRAVESÍA', 'TRAVESSIA' from rdb$database union all
        select 30, 'UR', 'URBANIZACIÓN', 'URBANITZACIÓ' from rdb$database union all
        select 31, 'VI', 'VÍA', 'VIA' from rdb$database)
select clau, idioma, sigla, trim(iif(idioma = 0, catala, castella)) from vies cross join idiomes;
