-- The companies that invoice, their series, and the counters of numbered documents.

create sequence c_empreses start with 1;

create table s_empreses (
    empregistre     integer not null primary key,
    empcodi         varchar(3),
    empnom          varchar(150) collate unicode_ci_ai,
    empraosocial    varchar(150) collate unicode_ci_ai,
    empnif          varchar(14),
    empadreca       varchar(250),
    pobregistre     integer default 0 not null references s_poblacions,
    emppoblacio     varchar(40),
    empprovincia    varchar(40),
    emppais         varchar(40),
    empccp          varchar(15),
    emptelefon1     varchar(30),
    emptelefon2     varchar(30),
    empemail        varchar(150),
    empweb          varchar(150),
    empobservacions blob sub_type text,
    emplogo         blob,
    empirpf         numeric(5, 2) default 0,
    digits_conta    smallint default 8,
    serie_fra       smallint,  -- patients' invoices
    serie_fre       smallint,  -- and the invoices that rectify them
    serie_fra_m     smallint,  -- insurers' invoices
    serie_fre_m     smallint,
    activa          smallint default 1 not null,
    sistema         integer default 0 not null,  -- 1: the initial company
    fe_user         varchar(250),
    fe_pass         varchar(500),  -- stored protected, hence longer than what can be typed
    fe_activa       smallint default 0,
    sms_missatge    varchar(500)
);

-- Gives the key, and the rectifying series that go with the invoice series.
create trigger s_empreses_alta for s_empreses before insert
as
begin
    if (new.empregistre is null) then
        new.empregistre = next value for c_empreses;
    if (new.serie_fre is null and new.serie_fra >= 0) then
        new.serie_fre = new.serie_fra + 50;
    if (new.serie_fre_m is null and new.serie_fra_m >= 0) then
        new.serie_fre_m = new.serie_fra_m + 50;
end;

-- Every series that some company holds.
create view wseries (serie, empregistre) as
select serie_fra, empregistre from s_empreses where serie_fra is not null
union select serie_fre, empregistre from s_empreses where serie_fre is not null
union select serie_fra_m, empregistre from s_empreses where serie_fra_m is not null
union select serie_fre_m, empregistre from s_empreses where serie_fre_m is not null;

-- The invoice series from `desde` to 49 that no company holds, in ascending order.
create procedure series_libres (desde integer)
returns (registre integer)
as
begin
    registre = desde;
    while (registre < 50) do
    begin
        if (not exists (select 1 from wseries where serie = :registre)) then
            suspend;
        registre = registre + 1;
    end
end;

-- How the numbers of one kind of document are given.
create table s_rangos (
    tabla       varchar(32) not null,
    tipo        varchar(32) not null,
    texto       varchar(30),
    minimo      integer default 1 not null,
    maximo      integer default 9999999 not null,
    usa_huecos  smallint default 0 not null,  -- 1: free numbers below the last one may be given again
    automaticos smallint default 0 not null,  -- 1: and they are, without asking
    editable    smallint default 0 not null,  -- 1: the number may be typed
    bucle       integer default 10,           -- how many free numbers are offered
    orden       varchar(4) default 'ASC',     -- 'ASC': the first free numbers; 'DESC': the last
    visible     smallint default 1 not null,
    primary key (tabla, tipo),
    constraint s_rangos_limites check (minimo <= maximo)
);

insert into s_empreses (empregistre, empcodi, empnom, empraosocial, serie_fra, serie_fra_m, sistema)
values (1, '001', 'CLÍNICA', 'CLÍNICA', 0, 30, 1);

insert into s_rangos (tabla, tipo, texto) values ('S_PACIENTS', 'HISTORIA', 'Historias de pacientes');
insert into s_rangos (tabla, tipo, texto) values ('CARREGS', 'FACTURES_PAC', 'Facturas de pacientes');
insert into s_rangos (tabla, tipo, texto) values ('CARREGS', 'ABONOS', 'Abonos y rectificativas');
insert into s_rangos (tabla, tipo, texto) values ('CARREGS', 'ANTICIPOS', 'Anticipos');
