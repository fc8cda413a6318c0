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
create index pressupostos_pacient on pressupostos (pacregistre, prenumero_txt);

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
create index pressupostos_tra_ordre on pressupostos_tractaments (preregistre, ordre);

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
    nomarxiu    varchar(40),  -- the written file's name
    ivaregistre integer default 0,
    ivapercent  d_money,
    ivaimport   d_money,
    facturable  d_flag,
    added_by    integer default 0 not null  -- the member fee whose invoicing added this next one
);

-- Every instalment not yet invoiced has 0 here, thousands of them at a large clinic, while the index's statistics
-- promise a row or two: a statement that finds a budget's instalments compares carregistre + 0, so that the budget's
-- own index finds them.
create index pressupostos_quotes_carrec on pressupostos_quotes (carregistre);
create index pressupostos_quotes_arxiu on pressupostos_quotes (arxregistre);
create index pressupostos_quotes_added on pressupostos_quotes (added_by);

create exception e_budget_not_pending 'Solo se puede borrar un presupuesto pendiente';
create exception e_budget_started 'El presupuesto tiene tratamientos iniciados o cuotas facturadas, no se puede borrar';
create exception e_instalment_invoiced 'No puede borrar una cuota facturada';
create exception e_budget_line_started 'El tratamiento ya se ha iniciado, no se puede modificar ni borrar';

-- Brings a budget's derived amounts up to date; its header trigger works them out.
create procedure budget_refresh (budget integer)
as
begin
    if (budget <> 0 and rdb$get_context('USER_TRANSACTION', 'DELETING_BUDGET') is distinct from budget) then
        update pressupostos set preregistre = preregistre where preregistre = :budget;
end;

-- Numbers a new budget, keeps the name of its state, and works out from its lines and instalments what is derived,
-- so that no window writes it stale: the total, what is left to spread over instalments, the down payments taken,
-- the direct debits invoiced, what is still to invoice, and whether and when its treatment started. Financing costs
-- enter none of them; a member fee has nothing to spread nor pending.
create trigger pressupostos_dades for pressupostos before insert or update
as
declare planned numeric(15, 2);
declare member boolean;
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
    if (new.preregistre = 0) then
        exit;
    select coalesce(sum(import_total), 0), min(data_inici) from pressupostos_tractaments
    where preregistre = new.preregistre
    into new.import_total, new.data_inici;
    new.iniciat = iif(new.data_inici is null, 0, 1);
    select coalesce(sum(total), 0), coalesce(sum(iif(tipus = 'C' and carregistre <> 0, total, 0)), 0),
           coalesce(sum(iif(tipus = 'D' and carregistre <> 0, total, 0)), 0)
    from pressupostos_quotes where preregistre = new.preregistre
    into :planned, new.import_entrada, new.import_facturat;
    member = new.facturacion_periodica = '1';
    new.import_per_assignar = iif(member, 0, new.import_total - planned);
    new.import_pendent = iif(member, 0, maxvalue(0, new.import_total - new.import_entrada - new.import_facturat));
end;

-- Only a pending budget, with no instalment invoiced and no treatment started, can be deleted; its lines and
-- instalments go with it.
create trigger pressupostos_baixa for pressupostos before delete
as
declare ignored integer;
begin
    if (old.preregistre = 0) then
        exit;
    if (old.preestat <> 0) then
        exception e_budget_not_pending;
    if (exists(select 1 from pressupostos_quotes where preregistre = old.preregistre and carregistre <> 0)
        or exists(select 1 from pressupostos_tractaments where preregistre = old.preregistre
                  and data_inici is not null)) then
        exception e_budget_started;
    ignored = rdb$set_context('USER_TRANSACTION', 'DELETING_BUDGET', old.preregistre);
    delete from pressupostos_quotes where preregistre = old.preregistre;
    delete from pressupostos_tractaments where preregistre = old.preregistre;
    ignored = rdb$set_context('USER_TRANSACTION', 'DELETING_BUDGET', null);
end;

-- A new line goes last and belongs to its budget's patient. Its total is its gross amount less the
-- discount: the percentage, when there is one. A started line keeps what it was budgeted at.
create trigger pressupostos_tra_dades for pressupostos_tractaments before insert or update
as
declare brut numeric(15, 2);
begin
    if (new.ptrregistre is null) then
        new.ptrregistre = next value for c_pressupostos_tra;
    if (inserting) then
    begin
        new.pacregistre = coalesce((select pacregistre from pressupostos where preregistre = new.preregistre), 0);
        new.obturacions = coalesce(nullif(trim(new.obturacions), ''), '00000');
        new.hitregistre = coalesce(nullif(new.hitregistre, 0), next value for c_historic_tra);
        new.num_visites = coalesce(new.num_visites, 0);
        new.visregistre = coalesce(new.visregistre, 0);
        new.iniciat = coalesce(new.iniciat, '0');
    end
    else if (old.data_inici is not null
             and (new.preregistre <> old.preregistre or new.traregistre <> old.traregistre
                  or new.tracodi is distinct from old.tracodi or new.texte is distinct from old.texte
                  or new.unitats is distinct from old.unitats or new.peca1 is distinct from old.peca1
                  or new.peca2 is distinct from old.peca2 or new.import_unitari is distinct from old.import_unitari
                  or new.predto is distinct from old.predto or new.import_dte is distinct from old.import_dte
                  or new.observaciones is distinct from old.observaciones
                  or new.obturacions is distinct from old.obturacions)) then
        exception e_budget_line_started;
    if (new.ordre is null) then
        new.ordre = (select coalesce(max(ordre), 0) + 1 from pressupostos_tractaments
                     where preregistre = new.preregistre);
    brut = coalesce(new.unitats * new.import_unitari, 0);
    if (new.predto <> 0 or old.predto <> 0 and new.import_dte = old.import_dte) then
        new.import_dte = round(brut * coalesce(new.predto, 0) / 100, 2);
    new.import_total = brut - coalesce(new.import_dte, 0);
end;

create trigger pressupostos_tra_baixa for pressupostos_tractaments before delete
as
begin
    if (old.data_inici is not null) then
        exception e_budget_line_started;
end;

create trigger pressupostos_tra_total for pressupostos_tractaments after insert or update or delete
as
begin
    if (updating and new.preregistre = old.preregistre and new.import_total = old.import_total
        and new.data_inici is not distinct from old.data_inici) then
        exit;
    execute procedure budget_refresh(coalesce(new.preregistre, old.preregistre));
    if (updating and new.preregistre <> old.preregistre) then
        execute procedure budget_refresh(old.preregistre);
end;

-- A budget line follows the visit lines that bill it: their units, the latest visit, the first one's date. It is
-- locked first, so that two workstations billing it at once both count. The visit lines are found through their own
-- index and each visit by its key: a join lets the optimiser walk every visit instead, as it does while nearly all
-- visit lines bill no budget.
create procedure budget_line_follow (line integer)
as
declare found integer;
declare units integer = 0;
declare visit integer;
declare started date;
declare latest date;
declare line_units integer;
declare line_visit integer;
declare visit_day date;
begin
    select ptrregistre from pressupostos_tractaments where ptrregistre = :line with lock into :found;
    if (found is null) then
        exit;
    for select visregistre, coalesce(unitats, 0) from visites_tractaments
        where ptrregistre = :line and visregistre <> 0
        into :line_visit, :line_units
    do begin
        visit_day = null;
        select visdata from visites where visregistre = :line_visit into :visit_day;
        if (row_count = 0) then
            continue;
        units = units + line_units;
        if (visit_day is not null and (started is null or visit_day < started)) then
            started = visit_day;
        if (visit is null or visit_day > latest or (visit_day = latest and line_visit > visit)
            or (latest is null and visit_day is not null)) then
        begin
            visit = line_visit;
            latest = visit_day;
        end
    end
    update pressupostos_tractaments
    set num_visites = :units, visregistre = coalesce(:visit, 0), data_inici = :started,
        iniciat = iif(:started is null, '0', 'X'), seleccionar = iif(:started is null, seleccionar, '0')
    where ptrregistre = :line;
end;

create trigger visites_tractaments_pressupost for visites_tractaments after insert or update or delete position 6
as
begin
    if (updating and new.ptrregistre = old.ptrregistre and new.unitats = old.unitats
        and new.visregistre = old.visregistre) then
        exit;
    if (old.ptrregistre > 0) then
        execute procedure budget_line_follow(old.ptrregistre);
    if (new.ptrregistre > 0 and new.ptrregistre is distinct from old.ptrregistre) then
        execute procedure budget_line_follow(new.ptrregistre);
end;

-- An instalment that is invoiced stays. One whose document goes returns to the forecast and leaves its file.
create trigger pressupostos_quotes_dades for pressupostos_quotes before insert or update
as
begin
    if (new.quoregistre is null) then
        new.quoregistre = next value for c_quotes;
    if (updating and new.carregistre = 0 and old.carregistre <> 0) then
        new.arxregistre = 0;
    if (new.arxregistre is distinct from old.arxregistre) then
        new.nomarxiu = (select nom_arxiu || '_' || lpad(ordre, 2, '0') from arxius_domiciliacions
                        where arxregistre = new.arxregistre and arxregistre <> 0);
end;

create trigger pressupostos_quotes_baixa for pressupostos_quotes before delete
as
begin
    if (old.carregistre <> 0) then
        exception e_instalment_invoiced;
end;

-- Adds one receipt of that amount to a file's count and sum, or takes it away (sign -1).
create procedure direct_debit_file_totals (file_key integer, amount numeric(15, 2), sign_of smallint)
as
begin
    if (file_key <> 0) then
        update arxius_domiciliacions set numrebuts = numrebuts + :sign_of, total = total + :sign_of * :amount
        where arxregistre = :file_key;
end;

create trigger pressupostos_quotes_seguidors for pressupostos_quotes after insert or update or delete
as
begin
    if (not updating or new.preregistre <> old.preregistre or new.total <> old.total or new.tipus <> old.tipus
        or new.carregistre <> old.carregistre) then
    begin
        execute procedure budget_refresh(coalesce(new.preregistre, old.preregistre));
        if (updating and new.preregistre <> old.preregistre) then
            execute procedure budget_refresh(old.preregistre);
    end
    if (not updating or new.arxregistre <> old.arxregistre or new.total <> old.total) then
    begin
        if (not inserting) then
            execute procedure direct_debit_file_totals(old.arxregistre, old.total, -1);
        if (not deleting) then
            execute procedure direct_debit_file_totals(new.arxregistre, new.total, 1);
    end
end;

-- The movements taken on account of a budget. Nearly all movements have 0 here, and only a budget's own are ever
-- looked up through it.
create index cobraments_pressupost on cobraments (preregistre);

-- The patient's budgets as the budget frame shows them, with the names it shows and what the patient has paid on
-- account of each, beyond its instalments. Each budget's movements are found through the budget's key alone
-- (pacregistre + 0): through the patient's, a patient of many budgets read all their movements for each one.
create view wpressupostos as
select p.*, f.prfnomcomplert, f.prfccp, m.modnom, t.trfdescripcio, u.usrnom, o.pobprovincia, e.entnom,
       (select coalesce(sum(c.total), 0) from cobraments c
        where c.preregistre = p.preregistre and c.pacregistre + 0 = p.pacregistre and c.es_deposito = '1'
          and coalesce(c.quoregistre, 0) = 0 and c.devolucion = '0') deposito
from pressupostos p
left join s_professionals f on f.prfregistre = p.prfregistre
left join moduls m on m.modregistre = p.modregistre
left join tarifes t on t.trfregistre = p.trfregistre
left join s_usuaris u on u.usrregistre = p.comercial
left join s_poblacions o on o.pobregistre = p.dom_pobregistre
left join s_entitats e on e.entregistre = p.entregistre
where p.preregistre <> 0;

-- Moves a budget's line one place down (opcio 1) or up (-1), swapping it with its neighbour. Gives its new place,
-- or -1 when it has none to swap with.
create procedure pressupostos_ordre_ttos (opcio integer, registre integer, posicio integer)
returns (novaposicio integer)
as
declare line integer;
declare neighbour integer;
begin
    novaposicio = -1;
    select first 1 ptrregistre from pressupostos_tractaments where preregistre = :registre and ordre = :posicio
    into :line;
    if (opcio > 0) then
        select first 1 ptrregistre, ordre from pressupostos_tractaments
        where preregistre = :registre and ordre > :posicio order by ordre
        into :neighbour, :novaposicio;
    else
        select first 1 ptrregistre, ordre from pressupostos_tractaments
        where preregistre = :registre and ordre < :posicio order by ordre desc
        into :neighbour, :novaposicio;
    if (line is null or neighbour is null) then
    begin
        novaposicio = -1;
        suspend;
        exit;
    end
    update pressupostos_tractaments set ordre = :posicio where ptrregistre = :neighbour;
    update pressupostos_tractaments set ordre = :novaposicio where ptrregistre = :line;
    suspend;
end;

-- A new pending budget of the same patient, dated `fecha`, numbered next and made by the current user, with the
-- header and direct-debit data of budget `ppto`, the tariff `tarifa`, and its lines marked to copy, new and not
-- started. With `canviar` 1 their prices are the tariff's on that day.
create procedure copia_presupuesto (ppto integer, tarifa integer, canviar integer, fecha date = null)
returns (preregistre integer)
as
begin
    fecha = coalesce(fecha, current_date);
    preregistre = next value for c_pressupostos;
    insert into pressupostos (preregistre, predata, pacregistre, pachistorian, prfregistre, prfregistre_esp, prfcodi,
                              modregistre, trfregistre, preestat, comercial, idioma, observacions, predto_porcen,
                              predto_fijo, pretipo_dto, pregastos_fin, pretipo, preformapago, facturacion_periodica,
                              facturacion_periodica_periode, facturacion_periodica_p_text,
                              facturacion_periodica_inici, odontograma, dom_titular, dom_nom, dom_adreca,
                              dom_pobregistre, dom_cp, dom_telefon, dom_dni, dom_iban, entregistre, entcodi,
                              dom_agencia, dom_digits, dom_compte, dom_error)
    select :preregistre, :fecha, pacregistre, pachistorian, prfregistre, prfregistre_esp, prfcodi, modregistre,
           coalesce(:tarifa, trfregistre), 0,
           coalesce(cast(rdb$get_context('USER_SESSION', 'USRREGISTRE') as integer), comercial), idioma,
           observacions, predto_porcen, predto_fijo, pretipo_dto, pregastos_fin, pretipo, preformapago,
           facturacion_periodica, facturacion_periodica_periode, facturacion_periodica_p_text,
           facturacion_periodica_inici, odontograma, dom_titular, dom_nom, dom_adreca, dom_pobregistre, dom_cp,
           dom_telefon, dom_dni, dom_iban, entregistre, entcodi, dom_agencia, dom_digits, dom_compte, dom_error
    from pressupostos where preregistre = :ppto;
    insert into pressupostos_tractaments (preregistre, traregistre, tracodi, texte, unitats, peca1, peca2,
                                          import_unitari, predto, import_dte, observaciones, ordre, obturacions)
    select :preregistre, l.traregistre, l.tracodi, l.texte, l.unitats, l.peca1, l.peca2,
           iif(:canviar = 1, (select precio from dame_precio(l.pacregistre, l.traregistre, :tarifa, :fecha)),
               l.import_unitari),
           l.predto, l.import_dte, l.observaciones, l.ordre, l.obturacions
    from pressupostos_tractaments l
    where l.preregistre = :ppto and l.copiar = '1'
    order by l.ordre;
    suspend;
end;

-- The patient's budget lines that a visit of a module can bill, newest first: of budgets of that module, or with
-- `by_professional` of budgets whose professional works in it, in the states from `first_state` to accepted.
create procedure budget_lines_to_bill (patient integer, module integer, first_state integer = 0,
                                       by_professional integer = 0)
returns (ptrregistre integer, preregistre integer, predata timestamp, prenumero_txt varchar(10),
         prfnomcomplert varchar(102), traregistre integer, tracodi varchar(8), texte varchar(250),
         unitats smallint, num_visites smallint, peca1 smallint, peca2 smallint, obturacions varchar(50),
         import_unitari numeric(15, 2), predto numeric(15, 2), import_dte numeric(15, 2),
         import_total numeric(15, 2), hitregistre integer, visregistre integer, seleccionar varchar(1),
         data_inici timestamp, pendent smallint)
as
begin
    for select l.ptrregistre, l.preregistre, p.predata, p.prenumero_txt, f.prfnomcomplert, l.traregistre,
               l.tracodi, l.texte, l.unitats, l.num_visites, l.peca1, l.peca2, l.obturacions, l.import_unitari,
               l.predto, l.import_dte, l.import_total, l.hitregistre, l.visregistre, l.seleccionar, l.data_inici,
               iif(l.num_visites < l.unitats, 1, 0)
        from pressupostos p
        join pressupostos_tractaments l on l.preregistre = p.preregistre
        left join s_professionals f on f.prfregistre = p.prfregistre
        where p.pacregistre = :patient and p.preregistre <> 0 and p.preestat between :first_state and 1
          and (:by_professional = 0 and p.modregistre = :module
               or :by_professional = 1 and exists(select 1 from s_professionals_esp e
                                                  where e.prfregistre = p.prfregistre and e.modregistre = :module))
        order by l.ptrregistre desc
        into :ptrregistre, :preregistre, :predata, :prenumero_txt, :prfnomcomplert, :traregistre, :tracodi, :texte,
             :unitats, :num_visites, :peca1, :peca2, :obturacions, :import_unitari, :predto, :import_dte,
             :import_total, :hitregistre, :visregistre, :seleccionar, :data_inici, :pendent
    do suspend;
end;

-- How many of those lines are still to bill, and how many of them are ticked for billing.
create procedure dame_ttos_ppto_paciente (pacregistre integer, modregistre integer, first_state integer = 0,
                                          by_professional integer = 0)
returns (pendientes integer, seleccionados integer)
as
begin
    select count(*), coalesce(sum(iif(seleccionar = '1', 1, 0)), 0)
    from budget_lines_to_bill(:pacregistre, :modregistre, :first_state, :by_professional)
    where pendent = 1
    into :pendientes, :seleccionados;
    suspend;
end;

execute procedure estado_alta('PRESSUPOSTOS', 0, 'Pendiente', 'Pendent');
execute procedure estado_alta('PRESSUPOSTOS', 1, 'Aceptado', 'Acceptat');
execute procedure estado_alta('PRESSUPOSTOS', 2, 'Detenido', 'Aturat');
execute procedure estado_alta('PRESSUPOSTOS', 3, 'Cancelado', 'Cancel·lat');

insert into pressupostos (preregistre, predata, preestat) values (0, null, 3);
insert into arxius_domiciliacions (arxregistre) values (0);
