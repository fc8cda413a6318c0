-- Budgets, their treatment lines and instalments, and the direct-debit files that collect the instalments.

create sequence c_pressupostos;
create sequence c_pressupostos_numero;
create sequence c_pressupostos_tra;
create sequence c_quotes;
create sequence c_arxius_domiciliacions;

create table pressupostos (
    preregistre                   integer not null primary key,
    predata                       timestamp default current_date,
    pacregistre                   integer default 0 not null references s_pacients,
    pachistorian                  integer,
    prfregistre                   integer default 0 not null,
    prfregistre_esp               integer,
    prfcodi                       varchar(3),
    modregistre                   integer default 0 not null references moduls,
    trfregistre                   integer default 0 not null references tarifes,
    prenumero                     integer,
    prenumero_txt                 varchar(10),
    preestat                      integer default 0 not null,  -- 0 pending, 1 accepted, 2 stopped, 3 cancelled
    preestat_txt                  varchar(30),
    data_estat                    timestamp,
    data_inici                    timestamp,
    iniciat                       smallint default 0,
    motiu_estat                   varchar(70),
    comercial                     integer,  -- the user who made it
    idioma                        integer default 1,
    observacions                  blob sub_type text,
    import_total                  d_money,
    import_entrada                d_money,
    import_facturat               d_money,
    per_assignar                  d_money,
    import_assignat               d_money,
    import_per_assignar           d_money,
    import_pendent                d_money,
    predto_porcen                 d_money,
    predto_fijo                   d_money,
    pretipo_dto                   d_flag,
    pregastos_fin                 d_money,
    pretipo                       d_flag,
    preformapago                  d_flag,
    facturacion_periodica         d_flag,  -- '1': a member's periodic fee
    facturacion_periodica_periode integer,
    facturacion_periodica_p_text  varchar(30),
    facturacion_periodica_inici   date,
    odontograma                   integer,
    sdoregistre_q                 integer,
    sdoregistre_t                 integer,
    sdoregistre_o                 integer,
    dom_titular                   varchar(150),
    dom_nom                       varchar(150),
    dom_adreca                    varchar(70),
    dom_pobregistre               integer references s_poblacions,
    dom_cp                        varchar(5),
    dom_telefon                   varchar(14),
    dom_dni                       varchar(14),
    dom_iban                      varchar(40),
    entregistre                   integer references s_entitats,
    entcodi                       varchar(4),
    dom_agencia                   varchar(4),
    dom_digits                    varchar(2),
    dom_compte                    varchar(10),
    dom_error                     d_flag
);

create index pressupostos_data on pressupostos (predata);

create table pressupostos_tractaments (
    ptrregistre    integer not null primary key,
    preregistre    integer not null references pressupostos on delete cascade,
    pacregistre    integer default 0 not null,
    traregistre    integer default 0 not null references tractaments,
    tracodi        varchar(8) default '0',
    texte          varchar(250),
    unitats        smallint default 1,
    peca1          smallint,
    peca2          smallint,
    obturacions    varchar(50),  -- one '1' or '0' for each of the surfaces 2, 4, 5, 6 and 8
    import_unitari d_money,
    predto         d_money,  -- discount, as a percentage
    import_dte     d_money,  -- discount, as an amount
    import_total   d_money,
    observaciones  varchar(40),
    ordre          integer,
    iniciat        varchar(1) default '0',  -- 'X' once the treatment has started
    data_inici     timestamp,
    hitregistre    integer,
    visregistre    integer default 0,
    num_visites    smallint default 0,
    seleccionar    d_flag,
    copiar         d_flag,
    borrar         d_flag
);

create index pressupostos_tra_pacient on pressupostos_tractaments (pacregistre);

create table arxius_domiciliacions (
    arxregistre integer not null primary key,
    banregistre integer default 0 not null references bancs,
    fecha       date,
    fecha_cargo date,
    data_txt    varchar(8),
    nom_arxiu   varchar(30),
    ordre       smallint default 0,
    numrebuts   integer default 0,
    total       d_money,
    usrregistre integer,
    nom         varchar(250)
);

create table pressupostos_quotes (
    quoregistre integer not null primary key,
    preregistre integer not null references pressupostos on delete cascade,
    tipus       varchar(1) default 'D' not null,  -- 'C' down payment, 'D' direct debit
    data        timestamp,
    total       d_money,
    carregistre integer default 0 not null,  -- the charge that invoiced it
    arxregistre integer default 0 not null references arxius_domiciliacions,
    nomarxiu    varchar(8),
    ivaregistre integer default 0,
    ivapercent  d_money,
    ivaimport   d_money,
    facturable  d_flag
);

create index pressupostos_quotes_carrec on pressupostos_quotes (carregistre);

-- Numbers a new budget, and keeps the name of its state.
create trigger pressupostos_dades for pressupostos before insert or update
as
begin
    if (new.preregistre is null) then
        new.preregistre = next value for c_pressupostos;
    if (inserting and new.preregistre <> 0) then
    begin
        if (coalesce(new.prenumero, 0) = 0) then
            new.prenumero = next value for c_pressupostos_numero;
        new.prenumero_txt = lpad(new.prenumero, 8, '0');
    end
    new.preestat_txt = (select nomestat from s_estados
                        where tabla = 'PRESSUPOSTOS' and estat = new.preestat and idioma = coalesce(new.idioma, 1));
end;

-- A new line goes last. Its total is its gross amount less the discount: the percentage, when there is one.
create trigger pressupostos_tra_dades for pressupostos_tractaments before insert or update
as
declare brut numeric(15, 2);
begin
    if (new.ptrregistre is null) then
        new.ptrregistre = next value for c_pressupostos_tra;
    if (new.ordre is null) then
        new.ordre = (select coalesce(max(ordre), 0) + 1 from pressupostos_tractaments
                     where preregistre = new.preregistre);
    brut = coalesce(new.unitats * new.import_unitari, 0);
    if (new.predto <> 0 or old.predto <> 0 and new.import_dte = old.import_dte) then
        new.import_dte = round(brut * coalesce(new.predto, 0) / 100, 2);
    new.import_total = brut - coalesce(new.import_dte, 0);
end;

create trigger pressupostos_tra_total for pressupostos_tractaments after insert or update or delete
as
declare pressupost integer;
begin
    pressupost = coalesce(new.preregistre, old.preregistre);
    if (new.import_total is distinct from old.import_total) then
        update pressupostos
        set import_total = (select coalesce(sum(import_total), 0) from pressupostos_tractaments
                            where preregistre = :pressupost)
        where preregistre = :pressupost;
end;

create trigger arxius_domiciliacions_alta for arxius_domiciliacions before insert
as
begin
    if (new.arxregistre is null) then
        new.arxregistre = next value for c_arxius_domiciliacions;
end;

execute procedure estado_alta('PRESSUPOSTOS', 0, 'Pendiente', 'Pendent');
execute procedure estado_alta('PRESSUPOSTOS', 1, 'Aceptado', 'Acceptat');
execute procedure estado_alta('PRESSUPOSTOS', 2, 'Detenido', 'Aturat');
execute procedure estado_alta('PRESSUPOSTOS', 3, 'Cancelado', 'Cancel·lat');

insert into pressupostos (preregistre, predata, preestat) values (0, null, 3);
insert into arxius_domiciliacions (arxregistre) values (0);
