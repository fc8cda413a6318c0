-- Named statements and settings kept as data.
create table s_blocks (
    nom varchar(50) not null primary key,
    texte blob sub_type text
);

-- Statements kept as data, with the markers PARAMETRE01, PARAMETRE02...
create table s_sql (
    modulo varchar(30) not null,
    tipo varchar(30) not null,
    sentencia blob sub_type text,
    primary key (modulo, tipo)
);

-- The definitions of the lookup dialog; language 1 is the fallback. The lists are comma texts.
create table s_consultes (
    consulta varchar(40) not null,
    idioma integer default 1 not null,
    titol varchar(80),
    taula_lectura varchar(2000) not null,    -- what is listed; & stands for the caller's key
    param_lectura varchar(250),              -- first entry: the column that is returned
    param_assignacio varchar(250),           -- first entry: the caller's field in locate mode
    camps varchar(500),
    capceleres varchar(500),
    amplades varchar(250),
    segons_ordres varchar(500),
    primary key (consulta, idioma)
);

-- Copies lookups, listed with commas, into another language: the same listing under that language's title and
-- headings.
create procedure consultes_en_idioma (consultes varchar(1000), idioma integer, titol varchar(80),
                                      capceleres varchar(500))
as
begin
    insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps,
                             capceleres, amplades, segons_ordres)
    select consulta, :idioma, :titol, taula_lectura, param_lectura, param_assignacio, camps, :capceleres, amplades,
           segons_ordres
    from s_consultes
    where idioma = 1 and position(',' || consulta || ',' in ',' || :consultes || ',') > 0;
end;

-- Texts by number and language.
create table ut_missatges (
    id integer not null,
    idioma integer default 1 not null,
    text varchar(250),
    primary key (id, idioma)
);

-- The captions of the forms, by language. Column 0 is the component itself; 1, 2... are a grid's columns.
create table s_componentes_aplicacion (
    nomform varchar(30) not null,
    nomcomponent varchar(60) not null,
    idioma integer not null,
    columna integer default 0 not null,
    texte varchar(250),
    hint varchar(250),
    primary key (nomform, idioma, nomcomponent, columna)
);
