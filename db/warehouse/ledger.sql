-- The movement ledger: one row per receipt (kind 2), exit (4), regularisation (5) and sold visit line (4), and two
-- per transfer (6), written only here. Each row names its source, goes with it and follows its every change; it is
-- stamped at midnight of the document's date. Units are in the article's exit format.
--
-- Stock of an article in a warehouse before a moment: the sum of MVEUENTRADES + MVEUREGULARITZACIONS - MVEUSORTIDES
-- of its rows before it.

create sequence c_moviments;
create sequence c_regularitzacions;
create sequence c_traspassos;

create exception e_stock_without_article 'Debes seleccionar un artículo';
create exception e_stock_without_warehouse 'Debes seleccionar un almacén';

create table m_regularitzacions (
    regregistre     integer not null primary key,
    regdata         timestamp default current_date not null,
    magregistre     integer default 0 not null references m_magatzems,
    artregistre     integer default 0 not null references m_articles,
    artcodi         varchar(10),
    regestocinicial d_money not null,
    regunitats      d_money not null,
    regestocfinal   d_money not null,
    regpreumig      d_money not null,
    regimport       d_money not null,
    regconcepte     varchar(100),
    usrregistre     integer default 0 not null,
    mveregistre     integer default 0 not null,
    regdatamov      timestamp
);

create index m_regularitzacions_data on m_regularitzacions (regdata);

create table m_traspassos (
    tpmregistre    integer not null primary key,
    tpmdata        date default current_date not null,
    artregistre    integer default 0 not null references m_articles,
    artcodi        varchar(10),
    magregistre_o  integer default 0 not null references m_magatzems,
    magregistre_d  integer default 0 not null references m_magatzems,
    tpmunitats     d_money not null,
    tpmestoc_o_ini d_money not null,
    tpmestoc_o_fin d_money not null,
    tpmestoc_d_ini d_money not null,
    tpmestoc_d_fin d_money not null,
    tpmconcepte    varchar(100),
    tpmdata_mov    timestamp,
    mveregistre_o  integer default 0 not null,
    mveregistre_d  integer default 0 not null,
    usrregistre    integer default 0 not null,
    id             integer
);

create index m_traspassos_data on m_traspassos (tpmdata);

create table m_moviments (
    mveregistre               integer not null primary key,
    mvedata                   timestamp not null,
    mvetipus                  integer not null check (mvetipus > 0),
    mvetipustexte             varchar(30),
    mverelacio                varchar(70),
    artregistre               integer not null references m_articles,
    artcodi                   varchar(10),
    magregistre               integer not null references m_magatzems,
    artproregistre            integer default 0 not null,
    proregistre               integer default 0 not null,
    mveuentrades_pendents     d_money not null,
    mveuentrades              d_money not null,
    mveusortides_pendents     d_money not null,
    mveusortides              d_money not null,
    mveuregularitzacions      d_money not null,
    mveimportentrades         d_money not null,
    mveimportsortides         d_money not null,
    mveimportregularitzacions d_money not null,
    mvepreucost               d_money not null,
    mvecostmig                d_money not null,
    mvepreuvenda              d_money not null,
    mes                       smallint,
    exercici                  smallint,
    exercici_mes              varchar(6),
    -- The source: exactly one of these.
    entrregistre              integer references m_entrades on delete cascade,
    sorregistre               integer references m_sortides on delete cascade,
    regregistre               integer references m_regularitzacions on delete cascade,
    tpmregistre               integer references m_traspassos on delete cascade,
    trvregistre               integer references visites_tractaments on delete cascade,
    check ((iif(entrregistre is null, 0, 1) + iif(sorregistre is null, 0, 1) + iif(regregistre is null, 0, 1)
            + iif(tpmregistre is null, 0, 1) + iif(trvregistre is null, 0, 1)) = 1)
);

create index m_moviments_article on m_moviments (artregistre, magregistre, mvedata);

-- The stock of each article in each warehouse counting every movement, kept with the ledger, so that the stock of a
-- period reads these and the movements since its first day rather than the whole ledger.
create table m_estocs (
    artregistre integer not null,
    magregistre integer not null,
    estoc       numeric(15, 2) default 0 not null,
    primary key (artregistre, magregistre)
);
create index m_moviments_data on m_moviments (mvedata);

create trigger m_moviments_alta for m_moviments before insert or update position 0 as
begin
    if (coalesce(new.mveregistre, 0) = 0) then
        new.mveregistre = next value for c_moviments;
    new.mvedata = cast(cast(new.mvedata as date) as timestamp);
    new.exercici = extract(year from new.mvedata);
    new.mes = extract(month from new.mvedata);
    new.exercici_mes = new.exercici || lpad(new.mes, 2, '0');
    new.artcodi = (select artcodi from m_articles where artregistre = new.artregistre);
    new.mvetipustexte = coalesce(
        traduccion(decode(new.mvetipus, 2, 'MOVIMIENTO_ENTRADA',
                          4, iif(new.trvregistre is null, 'MOVIMIENTO_SALIDA', 'MOVIMIENTO_VENTA'),
                          5, 'MOVIMIENTO_REGULARIZACION', 6, 'MOVIMIENTO_TRASPASO')),
        new.mvetipustexte);
    if (new.mvecostmig is null) then
        new.mvecostmig = (select artcostmig from m_articles where artregistre = new.artregistre);
    new.mveuentrades_pendents = coalesce(new.mveuentrades_pendents, 0);
    new.mveusortides_pendents = coalesce(new.mveusortides_pendents, 0);
    new.mveuentrades = coalesce(new.mveuentrades, 0);
    new.mveusortides = coalesce(new.mveusortides, 0);
    new.mveuregularitzacions = coalesce(new.mveuregularitzacions, 0);
    new.mveimportentrades = coalesce(new.mveimportentrades, 0);
    new.mveimportsortides = coalesce(new.mveimportsortides, 0);
    new.mveimportregularitzacions = coalesce(new.mveimportregularitzacions, 0);
    new.mvepreucost = coalesce(new.mvepreucost, 0);
    new.mvepreuvenda = coalesce(new.mvepreuvenda, 0);
    new.artproregistre = coalesce(new.artproregistre, 0);
    new.proregistre = coalesce(new.proregistre, 0);
end;

create trigger m_moviments_estocs for m_moviments after insert or update or delete position 0 as
declare units numeric(15, 2);
begin
    if (not inserting) then
    begin
        units = old.mveuentrades + old.mveuregularitzacions - old.mveusortides;
        update m_estocs set estoc = estoc - :units
        where artregistre = old.artregistre and magregistre = old.magregistre and :units <> 0;
    end
    if (not deleting) then
    begin
        units = new.mveuentrades + new.mveuregularitzacions - new.mveusortides;
        update m_estocs set estoc = estoc + :units
        where artregistre = new.artregistre and magregistre = new.magregistre;
        if (row_count = 0) then
            insert into m_estocs (artregistre, magregistre, estoc) values (new.artregistre, new.magregistre, :units);
    end
end;

-- The stock of an article in a warehouse up to and including a day, leaving out the movements of one regularisation
-- or transfer (the one being edited).
create function m_stock_at (article integer, warehouse integer, last_day date, except_reg integer = 0,
                            except_tpm integer = 0)
returns numeric(15, 2)
as
begin
    return coalesce((select sum(mveuentrades + mveuregularitzacions - mveusortides) from m_moviments
                     where artregistre = :article and magregistre = :warehouse
                       and mvedata < dateadd(1 day to :last_day)
                       and (coalesce(:except_reg, 0) = 0 or regregistre is distinct from :except_reg)
                       and (coalesce(:except_tpm, 0) = 0 or tpmregistre is distinct from :except_tpm)), 0);
end;

-- The average cost of an article on a day: weighted over the receipts that stand, up to that day.
create procedure donem_ultim_preu_mig (artregistre integer, data timestamp)
returns (preu numeric(15, 2))
as
begin
    select round(coalesce(sum(e.entrunitats * e.entrpreunet)
                 / nullif(sum(units_in_exit_format(e.entrunitats, l.cprlformatoperacio, l.cprlformatcoeficient)), 0),
                 0), 2)
    from m_entrades e join m_comandespro_l l on l.cprlregistre = e.cprlregistre
    where e.artregistre = :artregistre and e.anulacio = 0 and e.entrunitats > 0
      and e.entrdata < dateadd(1 day to cast(:data as date))
    into :preu;
    suspend;
end;

-- Receipts enter the stock at their net price, their units converted to the exit format.
create trigger m_entrades_ledger_key for m_entrades before insert position 10 as
begin
    new.mveregistre = next value for c_moviments;
end;

create trigger m_entrades_ledger for m_entrades after insert or update position 10 as
declare units numeric(15, 2);
declare relation varchar(70);
declare supplier integer;
begin
    select units_in_exit_format(new.entrunitats, l.cprlformatoperacio, l.cprlformatcoeficient),
           trim(nombre_estado('M_COMANDESPRO', iif(c.cprtipus = 1, 1, 0))) || ' ' || c.cprcomanda
               || iif(new.entrunitats < 0, ' (' || traduccion('ANULACION') || ')', ''),
           c.proregistre
    from m_comandespro_l l join m_comandespro c on c.cprregistre = l.cprregistre
    where l.cprlregistre = new.cprlregistre into :units, :relation, :supplier;
    update or insert into m_moviments (mveregistre, mvedata, mvetipus, mverelacio, artregistre, magregistre,
                                       proregistre, mveuentrades, mveimportentrades, mvepreucost, entrregistre)
    values (new.mveregistre, new.entrdata, 2, :relation, new.artregistre, new.magregistre, :supplier, :units,
            round(new.entrunitats * new.entrpreunet, 2), round(new.entrpreunet, 2), new.entrregistre)
    matching (mveregistre);
end;

-- Exits leave the stock at the average cost they took.
create trigger m_sortides_ledger_key for m_sortides before insert position 10 as
begin
    new.mveregistre = next value for c_moviments;
end;

create trigger m_sortides_ledger for m_sortides after insert or update position 10 as
declare relation varchar(70);
begin
    select trim(nombre_estado('M_COMANDESINT', iif(cintipus = 1, 1, 0))) || ' ' || cincomanda
               || iif(new.sorunitats < 0, ' (' || traduccion('ANULACION') || ')', '')
    from m_comandesint where cinregistre = new.cinregistre into :relation;
    update or insert into m_moviments (mveregistre, mvedata, mvetipus, mverelacio, artregistre, magregistre,
                                       mveusortides, mveimportsortides, mvepreucost, mvecostmig, sorregistre)
    values (new.mveregistre, new.sordata, 4, :relation, new.artregistre, new.magregistre, new.sorunitats,
            round(new.sorunitats * new.sorpreu, 2), round(new.sorpreu, 2), round(new.sorpreu, 2), new.sorregistre)
    matching (mveregistre);
end;

-- A regularisation's stock before and after and its value come from the ledger and the article's costs on its date.
create trigger m_regularitzacions_alta for m_regularitzacions before insert or update position 0 as
begin
    if (inserting and coalesce(new.regregistre, 0) = 0) then
        new.regregistre = next value for c_regularitzacions;
    if (coalesce(new.artregistre, 0) = 0) then
        exception e_stock_without_article;
    if (coalesce(new.magregistre, 0) = 0) then
        exception e_stock_without_warehouse;
    if (inserting or new.mveregistre = 0) then
        new.mveregistre = next value for c_moviments;
    new.regdata = cast(cast(coalesce(new.regdata, cast(current_date as timestamp)) as date) as timestamp);
    new.artcodi = (select artcodi from m_articles where artregistre = new.artregistre);
    new.regunitats = coalesce(new.regunitats, 0);
    new.regconcepte = upper(new.regconcepte);
    new.usrregistre = coalesce(new.usrregistre, 0);
    new.regestocinicial = m_stock_at(new.artregistre, new.magregistre, new.regdata, new.regregistre);
    new.regestocfinal = new.regestocinicial + new.regunitats;
    new.regpreumig = (select preu from donem_ultim_preu_mig(new.artregistre, new.regdata));
    new.regimport = round(new.regunitats * new.regpreumig, 2);
    new.regdatamov = new.regdata;
end;

create trigger m_regularitzacions_ledger for m_regularitzacions after insert or update position 0 as
begin
    update or insert into m_moviments (mveregistre, mvedata, mvetipus, mverelacio, artregistre, magregistre,
                                       mveuregularitzacions, mveimportregularitzacions, mvepreucost, mvecostmig,
                                       regregistre)
    values (new.mveregistre, new.regdata, 5, substring(coalesce(new.regconcepte, '') from 1 for 70), new.artregistre,
            new.magregistre, new.regunitats, new.regimport, new.regpreumig, new.regpreumig, new.regregistre)
    matching (mveregistre);
end;

-- A transfer takes units out of one warehouse and into the other, on one day.
create trigger m_traspassos_alta for m_traspassos before insert or update position 0 as
begin
    if (inserting and coalesce(new.tpmregistre, 0) = 0) then
        new.tpmregistre = next value for c_traspassos;
    if (coalesce(new.artregistre, 0) = 0) then
        exception e_stock_without_article;
    if (coalesce(new.magregistre_o, 0) = 0 or coalesce(new.magregistre_d, 0) = 0) then
        exception e_stock_without_warehouse;
    if (inserting or new.mveregistre_o = 0) then
        new.mveregistre_o = next value for c_moviments;
    if (inserting or new.mveregistre_d = 0) then
        new.mveregistre_d = next value for c_moviments;
    new.tpmdata = coalesce(new.tpmdata, current_date);
    new.artcodi = (select artcodi from m_articles where artregistre = new.artregistre);
    new.tpmunitats = coalesce(new.tpmunitats, 0);
    new.tpmconcepte = upper(new.tpmconcepte);
    new.usrregistre = coalesce(new.usrregistre, 0);
    new.tpmestoc_o_ini = m_stock_at(new.artregistre, new.magregistre_o, new.tpmdata, 0, new.tpmregistre);
    new.tpmestoc_o_fin = new.tpmestoc_o_ini - new.tpmunitats;
    new.tpmestoc_d_ini = m_stock_at(new.artregistre, new.magregistre_d, new.tpmdata, 0, new.tpmregistre);
    new.tpmestoc_d_fin = new.tpmestoc_d_ini + new.tpmunitats;
    new.tpmdata_mov = new.tpmdata;
end;

create trigger m_traspassos_ledger for m_traspassos after insert or update position 0 as
declare cost numeric(15, 2);
begin
    cost = (select preu from donem_ultim_preu_mig(new.artregistre, new.tpmdata));
    update or insert into m_moviments (mveregistre, mvedata, mvetipus, mverelacio, artregistre, magregistre,
                                       mveuregularitzacions, mveimportregularitzacions, mvepreucost, mvecostmig,
                                       tpmregistre)
    values (new.mveregistre_o, new.tpmdata, 6, substring(coalesce(new.tpmconcepte, '') from 1 for 70),
            new.artregistre, new.magregistre_o, -new.tpmunitats, round(-new.tpmunitats * :cost, 2), :cost, :cost,
            new.tpmregistre)
    matching (mveregistre);
    update or insert into m_moviments (mveregistre, mvedata, mvetipus, mverelacio, artregistre, magregistre,
                                       mveuregularitzacions, mveimportregularitzacions, mvepreucost, mvecostmig,
                                       tpmregistre)
    values (new.mveregistre_d, new.tpmdata, 6, substring(coalesce(new.tpmconcepte, '') from 1 for 70),
            new.artregistre, new.magregistre_d, new.tpmunitats, round(new.tpmunitats * :cost, 2), :cost, :cost,
            new.tpmregistre)
    matching (mveregistre);
end;

-- A visit line of a product sells it from the line's warehouse, else the article's; its material cost, when the
-- editors give none, is the treatment's fixed cost, else the sold article's average or last cost.
create trigger visites_tractaments_stock for visites_tractaments before insert or update position 5 as
declare article integer;
declare fixed_cost numeric(15, 2);
declare cost_kind d_flag;
declare cost_type smallint;
begin
    select travenda, tracostmaterial, trapreucostmaterial, preucost_tipus from tractaments
    where traregistre = new.traregistre into :article, :cost_kind, :fixed_cost, :cost_type;
    article = coalesce(article, 0);
    if (inserting and coalesce(new.cost_material, 0) = 0) then
    begin
        if (cost_kind = '2') then
            new.cost_material = coalesce(fixed_cost, 0) * new.unitats;
        else if (article <> 0) then
            new.cost_material = coalesce((select iif(:cost_type = 1, artcostfinal, artcostmig) from m_articles
                                          where artregistre = :article), 0) * new.unitats;
    end
    if (article <> 0) then
    begin
        new.magregistre = coalesce(new.magregistre, 0);
        if (coalesce(new.mveregistre, 0) = 0) then
            new.mveregistre = next value for c_moviments;
    end
    else
        new.mveregistre = 0;
end;

create trigger visites_tractaments_ledger for visites_tractaments after insert or update position 5 as
declare article integer;
declare warehouse integer;
declare cost numeric(15, 2);
begin
    if (updating and old.mveregistre <> 0 and old.mveregistre <> new.mveregistre) then
    begin
        -- The article first, as below, before its stock gives back the units.
        select artregistre from m_articles
        where artregistre = (select artregistre from m_moviments where mveregistre = old.mveregistre)
        with lock into :article;
        delete from m_moviments where mveregistre = old.mveregistre;
    end
    if (new.mveregistre = 0) then
        exit;
    -- What moves nothing of the stock (the line charged, invoiced or settled) leaves the ledger, the stock and the
    -- article alone, so that the front desk does not take them from under the warehouse.
    if (updating and new.mveregistre = old.mveregistre and new.traregistre = old.traregistre
        and new.unitats is not distinct from old.unitats and new.magregistre is not distinct from old.magregistre
        and new.data is not distinct from old.data and new.trvimport_unitari is not distinct from old.trvimport_unitari
        and new.texte is not distinct from old.texte) then
        exit;
    article = (select travenda from tractaments where traregistre = new.traregistre);
    -- The article first, as every document of the warehouse takes it before its stock: a line written by a credit or
    -- by the front desk, which do not lock the article beforehand, would otherwise hold the stock while it waits for
    -- the article, and the document holding the article wait for that stock.
    select artregistre from m_articles where artregistre = :article with lock into :article;
    warehouse = coalesce(nullif(new.magregistre, 0), (select magregistre from m_articles where artregistre = :article),
                         0);
    cost = (select artcostmig from m_articles where artregistre = :article);
    update or insert into m_moviments (mveregistre, mvedata, mvetipus, mverelacio, artregistre, magregistre,
                                       mveusortides, mveimportsortides, mvepreucost, mvepreuvenda, trvregistre)
    values (new.mveregistre, new.data, 4,
            substring(traduccion('VENTA') || ' ' || coalesce(new.texte, '') from 1 for 70), :article,
            :warehouse, new.unitats, round(new.unitats * :cost, 2), :cost, new.trvimport_unitari, new.trvregistre)
    matching (mveregistre);
    update m_articles set artultimavenda = maxvalue(coalesce(artultimavenda, cast(new.data as timestamp)), cast(new.data as timestamp))
    where artregistre = :article;
end;

-- A line's movement goes with it, and the stock with the movement: the article is taken first, as when it was
-- written.
create trigger visites_tractaments_unledger for visites_tractaments before delete position 5 as
declare article integer;
begin
    if (old.mveregistre <> 0) then
        select artregistre from m_articles
        where artregistre = (select artregistre from m_moviments where mveregistre = old.mveregistre)
        with lock into :article;
end;

-- The per-user lists that narrow the stock and movements query.
create table m_filtres (
    usrregistre integer not null,
    finestra    varchar(20) not null,
    taula       varchar(31) not null,
    registre    integer not null,
    primary key (usrregistre, finestra, taula, registre)
);

-- The stock of each article in each warehouse over a period, in one grouped pass over the kept stocks and the
-- ledger from the first day on: before the first day, what came in, went out and was regularised up to the end of
-- the last, and the forecast of the pending units of the open orders. Restricted by the session user's "ESTOCS" lists; an empty list does not restrict.
create procedure donem_estocs_art_x_data (data_ini timestamp, data_fin timestamp)
returns (artregistre integer, artcodi varchar(10), artdescripcio varchar(70), magregistre integer,
         magdescripcio varchar(70), estoc_ini numeric(15, 2), entrades numeric(15, 2), sortides numeric(15, 2),
         regularitzacions numeric(15, 2), estoc_final numeric(15, 2), estoc_ini_v numeric(15, 2),
         entrades_pendents numeric(15, 2), sortides_pendents numeric(15, 2), estoc_virtual numeric(15, 2))
as
declare first_day timestamp;
declare after_last timestamp;
declare usuari integer;
declare by_family boolean;
declare by_warehouse boolean;
declare by_article boolean;
begin
    first_day = cast(cast(data_ini as date) as timestamp);
    after_last = dateadd(1 day to cast(cast(data_fin as date) as timestamp));
    usuari = coalesce(cast(rdb$get_context('USER_SESSION', 'USRREGISTRE') as integer), -1);
    by_family = exists (select 1 from m_filtres where usrregistre = :usuari and finestra = 'ESTOCS'
                          and taula = 'M_SUBFAMILIES');
    by_warehouse = exists (select 1 from m_filtres where usrregistre = :usuari and finestra = 'ESTOCS'
                             and taula = 'M_MAGATZEMS');
    by_article = exists (select 1 from m_filtres where usrregistre = :usuari and finestra = 'ESTOCS'
                           and taula = 'M_ARTICLES');
    for with quantities as (
            -- Today's stock, less what moved from the first day on, is the stock before it.
            select artregistre, magregistre, estoc ini, cast(0 as numeric(15, 2)) ent, cast(0 as numeric(15, 2)) sor,
                   cast(0 as numeric(15, 2)) reg, cast(0 as numeric(15, 2)) pend_ent, cast(0 as numeric(15, 2)) pend_sor
            from m_estocs
            union all
            select artregistre, magregistre, -(mveuentrades + mveuregularitzacions - mveusortides),
                   iif(mvedata < :after_last, mveuentrades, 0), iif(mvedata < :after_last, mveusortides, 0),
                   iif(mvedata < :after_last, mveuregularitzacions, 0), 0, 0
            from m_moviments where mvedata >= :first_day
            -- The lines with units pending come from their own index (order keys are positive) and the open orders
            -- from their situation's, each read once and matched in memory, since "+ 0" keeps the optimiser from
            -- looking each order up through an index instead; they are summed by article and warehouse before they
            -- join the rest.
            union all
            select l.artregistre, l.magregistre, 0, 0, 0, 0,
                   sum(units_in_exit_format(l.cprlunitatspendents, l.cprlformatoperacio, l.cprlformatcoeficient)), 0
            from m_comandespro_l l join m_comandespro c on c.cprregistre + 0 = l.cprregistre + 0
            where iif(l.cprlunitatspendents > 0, l.cprregistre, null) > 0 and c.cprsituacio in (0, 3, 4, 5)
            group by l.artregistre, l.magregistre
            union all
            select l.artregistre, c.magregistre, 0, 0, 0, 0, 0, sum(l.cinlunitatspendents)
            from m_comandesint_l l join m_comandesint c on c.cinregistre + 0 = l.cinregistre + 0
            where iif(l.cinlunitatspendents > 0, l.cinregistre, null) > 0 and c.cinsituacio in (0, 3, 4, 5)
            group by l.artregistre, c.magregistre),
        grouped as (
            select artregistre, magregistre, sum(ini) ini, sum(ent) ent, sum(sor) sor, sum(reg) reg,
                   sum(pend_ent) pend_ent, sum(pend_sor) pend_sor
            from quantities group by artregistre, magregistre)
        select g.artregistre, a.artcodi, a.artdescripcio, g.magregistre, m.magdescripcio, g.ini, g.ent, g.sor, g.reg,
               g.pend_ent, g.pend_sor
        from grouped g
        join m_articles a on a.artregistre = g.artregistre
        join m_magatzems m on m.magregistre = g.magregistre
        where (not :by_family or exists (select 1 from m_filtres f where f.usrregistre = :usuari
                   and f.finestra = 'ESTOCS' and f.taula = 'M_SUBFAMILIES' and f.registre = a.sfmregistre))
          and (not :by_warehouse or exists (select 1 from m_filtres f where f.usrregistre = :usuari
                   and f.finestra = 'ESTOCS' and f.taula = 'M_MAGATZEMS' and f.registre = g.magregistre))
          and (not :by_article or exists (select 1 from m_filtres f where f.usrregistre = :usuari
                   and f.finestra = 'ESTOCS' and f.taula = 'M_ARTICLES' and f.registre = g.artregistre))
        order by a.artdescripcio, m.magdescripcio
        into :artregistre, :artcodi, :artdescripcio, :magregistre, :magdescripcio, :estoc_ini, :entrades,
             :sortides, :regularitzacions, :entrades_pendents, :sortides_pendents
    do
    begin
        estoc_final = estoc_ini + entrades + regularitzacions - sortides;
        estoc_ini_v = estoc_final;
        estoc_virtual = estoc_final + entrades_pendents - sortides_pendents;
        suspend;
    end
end;

-- What a movement is called where it is stored, in the session's language.
execute procedure traduccion_alta('MOVIMIENTO_ENTRADA', 'ENTRADA', 'ENTRADA');
execute procedure traduccion_alta('MOVIMIENTO_SALIDA', 'SALIDA', 'SORTIDA');
execute procedure traduccion_alta('MOVIMIENTO_VENTA', 'VENTA', 'VENDA');
execute procedure traduccion_alta('MOVIMIENTO_REGULARIZACION', 'REGULARIZACIÓN', 'REGULARITZACIÓ');
execute procedure traduccion_alta('MOVIMIENTO_TRASPASO', 'TRASPASO', 'TRASPÀS');
execute procedure traduccion_alta('ANULACION', 'anulación', 'anul·lació');
execute procedure traduccion_alta('VENTA', 'Venta', 'Venda');
