-- Tariffs (private patients' and insurers'), their validity periods and their prices.
--
-- The triggers keep a price row for every period and treatment, and an acceptance row for every tariff and
-- speciality, so that the windows only ever update them.

create sequence c_tarifes;

-- Groups of tariffs that are invoiced by capitation.
create table tarifes_grups (
    trgregistre     integer not null primary key,
    trggrup         varchar(10) collate unicode_ci_ai,
    trgdescripcio   varchar(40) collate unicode_ci_ai,
    trgobservacions varchar(500),
    trgimport_fix   d_money,
    trgimport_minim d_money,
    trgimport_maxim d_money,
    trginactivo     smallint default 0
);

create table tarifes (
    trfregistre           integer not null primary key,  -- 0: private patients
    trfdescripcio         varchar(50) collate unicode_ci_ai,
    trfnif                varchar(15),
    trfadreca             varchar(70),
    trfcp                 varchar(5),
    pobregistre           integer default 0 not null references s_poblacions,
    trftelefon1           varchar(14),
    trftelefon2           varchar(14),
    trffax                varchar(14),
    trfemail              varchar(40),
    trfobervacions        blob sub_type text,
    modifica_precio_mutua d_flag,  -- '1': the insurer's price may be changed when charging
    inactiva              integer default 0 not null,
    trgregistre           integer default 0 not null references tarifes_grups on delete set default,
    irpf                  numeric(5, 2) default 0,
    cuenta                varchar(15),
    ccoste                varchar(15),
    id                    integer,
    id_online             integer
);

-- A period without dates is in force whenever no other is.
create table tarifes_periodes (
    tperegistre   integer not null primary key,
    trfregistre   integer not null references tarifes on delete cascade,
    tpedataini    date,
    tpedatafi     date,
    tpeconcepte   varchar(30) collate unicode_ci_ai,
    tpedescripcio varchar(60) collate unicode_ci_ai,
    tpeusuari     integer,
    tpedata       timestamp,
    tpeusuari_mod integer,
    tpemodificat  timestamp,
    constraint tarifes_periodes_dates check (tpedataini <= tpedatafi)
);

create table tarifes_tractament (
    trfregistre       integer not null,
    traregistre       integer not null references tractaments on delete cascade,
    tperegistre       integer not null references tarifes_periodes on delete cascade,
    preu              d_money not null,  -- what the patient pays
    facturar_mutua    d_flag,
    import_mutua      d_money,  -- what the insurer pays
    te_comisio        d_flag,
    pagar_mutua       d_money,  -- the commission paid to the insurer
    codi_mutua        varchar(20),
    concepte_mutua    varchar(30),
    pide_volante      integer default 0 not null,
    inactivo          integer default 0 not null,
    activo            integer default 1,
    comision_fija_prf d_money,
    id                integer,
    primary key (trfregistre, traregistre, tperegistre)
);

create table tarifes_especialitats (
    trfregistre integer not null references tarifes on delete cascade,
    modregistre integer not null references moduls on delete cascade,
    activa      smallint default 1,
    primary key (trfregistre, modregistre)
);

create view wtarifes_periodes as
select p.tperegistre, p.trfregistre, t.trfdescripcio, p.tpedescripcio, p.tpedataini, p.tpedatafi
from tarifes_periodes p
join tarifes t on t.trfregistre = p.trfregistre;

create trigger tarifes_alta for tarifes after insert
as
begin
    insert into tarifes_periodes (trfregistre) values (new.trfregistre);
    insert into tarifes_especialitats (trfregistre, modregistre)
    select new.trfregistre, modregistre from moduls where modregistre <> 0;
end;

create trigger moduls_tarifes for moduls after insert
as
begin
    if (new.modregistre <> 0) then
        insert into tarifes_especialitats (trfregistre, modregistre) select trfregistre, new.modregistre from tarifes;
end;

-- Gives a period its key, its stamps and the text that names it in lists.
create trigger tarifes_periodes_dades for tarifes_periodes before insert or update
as
begin
    if (new.tperegistre is null) then
        new.tperegistre = (select coalesce(max(tperegistre), 0) + 1 from tarifes_periodes);
    if (inserting) then
        new.tpedata = current_timestamp;
    else
        new.tpemodificat = current_timestamp;
    new.tpedescripcio = trim(coalesce(new.tpeconcepte, '') || coalesce(
        ' (' || fecha_periodo(new.tpedataini) || ' - ' || fecha_periodo(new.tpedatafi) || ')', ''));
    if (new.tpedescripcio = '') then
        new.tpedescripcio = 'SIN LÍMITE DE FECHAS';
end;

create function fecha_periodo (fecha date) returns varchar(10) deterministic
as
begin
    return lpad(extract(day from fecha), 2, '0') || '/' || lpad(extract(month from fecha), 2, '0') || '/'
        || extract(year from fecha);
end;

create trigger tarifes_periodes_preus for tarifes_periodes after insert
as
begin
    insert into tarifes_tractament (trfregistre, traregistre, tperegistre, preu)
    select new.trfregistre, traregistre, new.tperegistre, iif(new.trfregistre = 0, trapvp, 0)
    from tractaments
    where traregistre <> 0;
end;

-- A new treatment costs its list price in every tariff until somebody says otherwise; a new list price is the
-- private patients' price in the period in force.
create trigger tractaments_preus for tractaments after insert or update
as
declare periode integer;
begin
    if (inserting and new.traregistre <> 0) then
        insert into tarifes_tractament (trfregistre, traregistre, tperegistre, preu)
        select trfregistre, new.traregistre, tperegistre, new.trapvp from tarifes_periodes;
    else if (new.trapvp <> old.trapvp) then
    begin
        execute procedure dame_periodo_tarifa(0, current_date) returning_values periode;
        update tarifes_tractament set preu = new.trapvp
        where trfregistre = 0 and traregistre = new.traregistre and tperegistre = :periode and preu <> new.trapvp;
    end
end;

-- The other way round: the private patients' price in force is the list price.
create trigger tarifes_tractament_pvp for tarifes_tractament after update
as
begin
    if (new.trfregistre = 0 and new.preu <> old.preu
        and new.tperegistre = (select tperegistre from dame_periodo_tarifa(0, current_date))) then
        update tractaments set trapvp = new.preu where traregistre = new.traregistre and trapvp <> new.preu;
end;

insert into tarifes_grups (trgregistre, trggrup, trgdescripcio) values (0, '', '');
insert into tarifes (trfregistre, trfdescripcio) values (0, 'PARTICULARES');
