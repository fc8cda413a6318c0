-- Languages, and the names and texts that the database keeps in each of them.

create table s_idiomes (
    idiregistre  integer not null primary key,
    idinom       varchar(15) not null collate unicode_ci_ai,
    uso_clientes smallint default 0 not null  -- 1: offered for patients' documents
);

-- The name of each coded state of a table.
create table s_estados (
    tabla    varchar(32) not null,
    estat    integer not null,
    idioma   integer not null,
    nomestat varchar(50) collate unicode_ci_ai,
    primary key (tabla, estat, idioma)
);

create table s_traduccions (
    proces varchar(40) not null,
    idioma integer not null,
    text   varchar(1000),
    primary key (proces, idioma)
);

-- The language codes, whether or not s_idiomes has been filled yet.
create procedure codigos_idioma
returns (idioma integer)
as
begin
    idioma = 0;
    while (idioma <= 6) do
    begin
        suspend;
        idioma = idioma + 1;
    end
end;

-- Names a state in every language; Spanish stands in where there is no translation.
create procedure estado_alta (tabla varchar(32), estat integer, castellano varchar(50), catala varchar(50) = null)
as
begin
    insert into s_estados (tabla, estat, idioma, nomestat)
    select :tabla, :estat, idioma, coalesce(iif(idioma = 0, :catala, null), :castellano)
    from codigos_idioma;
end;

-- Stores a text in every language; Spanish stands in where there is no translation.
create procedure traduccion_alta (proces varchar(40), castellano varchar(1000), catala varchar(1000) = null)
as
begin
    insert into s_traduccions (proces, idioma, text)
    select :proces, idioma, coalesce(iif(idioma = 0, :catala, null), :castellano)
    from codigos_idioma;
end;

-- The language of the session's windows, which inicio_sesion gives the connection: the clinic's.
create function idioma_sesion returns integer
as
begin
    return coalesce(cast(rdb$get_context('USER_SESSION', 'IDIOMA') as integer),
                    (select idioma from parametres where terminal = 1), 1);
end;

-- What the database writes in a window or a document, one text of s_traduccions, in that language: a document's own,
-- else the session's. Spanish stands in where there is no translation.
create function traduccion (proces varchar(40), idioma integer = null) returns varchar(1000)
as
declare wanted integer;
begin
    wanted = coalesce(idioma, idioma_sesion());
    return coalesce((select text from s_traduccions where proces = :proces and idioma = :wanted),
                    (select text from s_traduccions where proces = :proces and idioma = 1));
end;

-- The name of a coded state, in that language as traduccion takes it; Spanish stands in.
create function nombre_estado (tabla varchar(32), estat integer, idioma integer = null) returns varchar(50)
as
declare wanted integer;
begin
    wanted = coalesce(idioma, idioma_sesion());
    return coalesce((select nomestat from s_estados where tabla = :tabla and estat = :estat and idioma = :wanted),
                    (select nomestat from s_estados where tabla = :tabla and estat = :estat and idioma = 1));
end;

insert into s_idiomes values (0, 'Català', 1);
insert into s_idiomes values (1, 'Castellano', 1);
insert into s_idiomes values (2, 'México', 0);
insert into s_idiomes values (3, 'Português', 0);
insert into s_idiomes values (4, 'Rep. Dominicana', 0);
insert into s_idiomes values (5, 'English', 1);
insert into s_idiomes values (6, 'Français', 1);
