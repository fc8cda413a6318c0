-- Visits and the treatments done at them.
--
-- A visit is charged once carregistre or carregistre_mutua is not 0; from then on what its lines cost cannot change.
-- Credit documents keep their lines in a visit of their own, which has no appointment.

create sequence c_visites;
create sequence c_visites_tractaments;
create sequence c_historic_tra;
create sequence c_sesion_trv;

create exception e_visit_charged 'Visita procesada, no se podrán modificar o añadir tratamientos';

create table visites (
    visregistre         integer not null primary key,
    pacregistre         integer default 0 not null references s_pacients,
    prfregistre         integer default 0 not null references s_professionals,
    citregistre         integer default 0 not null,
    epiregistre         integer default 0,
    boxregistre         integer default 0,
    empregistre         integer,  -- the company that invoices it
    visdata             date default current_date not null,
    visobservacions     blob sub_type text,
    visinforme          blob sub_type text,
    obs_med             blob sub_type text,
    obs_adm             blob sub_type text,
    vistancat           d_flag,
    visatesa            d_flag,
    viscarregada        d_flag not null,  -- processed at the front desk, even if there was nothing to charge
    facturada           d_flag not null,
    total               d_money not null,
    total_mutua         d_money not null,
    cobrat              d_money not null,
    tractaments_unitats integer default 0 not null,
    carregistre         integer default 0 not null,
    carregistre_mutua   integer default 0 not null,
    volant_mutua        smallint default 0,  -- the insurer's authorisation: 0 chip card, 1 voucher, 2 pending
    centro_origen       integer,
    -- The invoice it had when it was last undone, to be given the same number again.
    former_invoice      integer,
    former_series       integer,
    former_year         smallint
);

create unique index visites_una_per_cita on visites computed by (nullif(citregistre, 0));
create index visites_cita on visites (citregistre);
create index visites_data on visites (visdata);
create index visites_episodi on visites (epiregistre);
create index visites_carrec on visites (carregistre);
create index visites_carrec_mutua on visites (carregistre_mutua);

-- A line of visit 0 belongs to an advance or to an insurer's manual document.
create table visites_tractaments (
    trvregistre              integer not null primary key,
    visregistre              integer default 0 not null references visites on delete cascade,
    pacregistre              integer default 0 not null references s_pacients,
    prfregistre              integer default 0 not null references s_professionals,
    traregistre              integer default 0 not null references tractaments,
    tracodi                  varchar(8) default '0',
    trfregistre              integer default 0 not null,
    sesion                   integer default 0,
    hitregistre              integer default 0,  -- shared by the sessions of one treatment
    data                     date,
    texte                    varchar(250) collate unicode_ci_ai,
    observacions             varchar(250),
    peca1                    smallint default 0,
    peca2                    smallint default 0,
    trvobt2                  d_flag,
    trvobt4                  d_flag,
    trvobt5                  d_flag,
    trvobt6                  d_flag,
    trvobt8                  d_flag,
    num_visites              smallint default 1,
    tancat                   d_flag default '1',
    bonregistre              integer default 0 not null,
    con_sesion               smallint default 1,
    preregistre              integer default 0 not null,
    ptrregistre              integer default 0 not null,

    -- What the patient pays, tax included.
    unitats                  smallint default 1 not null,
    trvimport_unitari        d_money not null,
    dto_percent              numeric(9, 2) default 0 not null,
    dto_import               d_money not null,
    import_total             d_money not null,
    ivaregistre              smallint,  -- 0 exempt, 1 normal, 2 reduced, 3 super-reduced; by default the treatment's
    ivapercent               numeric(9, 2) default 0 not null,
    base_imp                 d_money not null,
    ivaimport                d_money not null,
    carregistre              integer default 0 not null,

    -- What the insurer pays.
    num_volante              varchar(30),
    importe_mutua            d_money not null,
    total_mutua              d_money not null,
    base_imp_mutua           d_money,
    ivaimport_mutua          d_money,
    irpf_mutua               d_money,
    neto_mutua               d_money,
    cobrado_mut              d_money,
    carregistre_mutua        integer default 0 not null,
    factura_mutua            integer default 0 not null,
    pfraregistre             integer default 0,
    factura_manual           smallint default 0 not null,
    concepte_manual_emp      integer,
    cofregistre              integer,
    aplica_comision_concepto smallint default 0,
    seleccionar              smallint default 0,
    importe_selec            d_money,
    selec_cobro              smallint default 0,

    -- Material and laboratory.
    magregistre              integer default 0,
    mveregistre              integer default 0,
    envregistre              integer default 0,
    te_material              d_flag,
    pendent_material         d_flag,
    pendiente_envio          d_flag,
    cost_material            d_money,
    cost_material_prf        d_money,

    -- The professional's settlement.
    honoraris_provisional    d_money,
    honoraris_modifica       smallint default 0,
    liqregistre              integer default 0 not null,
    tipus_liquidacio         smallint default 0,
    liq_comision             numeric(9, 2) default 0,
    liq_comision_mutua       numeric(9, 2) default 0,
    liq_fijo                 d_money,
    liq_comision_banco       d_money,
    liq_ajustes_mutua        d_money,
    liq_importe              d_money,
    liq_a_liquidar           d_money
);

create index visites_tractaments_data on visites_tractaments (data);
create index visites_tractaments_carrec on visites_tractaments (carregistre);
create index visites_tractaments_bonus on visites_tractaments (bonregistre);
create index visites_tractaments_pressupost on visites_tractaments (ptrregistre);
create index visites_tractaments_fra_mutua on visites_tractaments (factura_mutua, trfregistre);

-- When a patient should come back, until the agenda gives the appointment.
create sequence c_proper_avis;

create table properavis (
    pviregistre integer not null primary key,
    pacregistre integer not null references s_pacients on delete cascade,
    prfregistre integer not null references s_professionals on delete cascade,
    prfcodi     varchar(3),
    visregistre integer default 0 not null references visites on delete cascade,
    pvidata     date,
    posicio     smallint default 0
);

insert into visites (visregistre, visdata) values (0, date '1900-01-01');
