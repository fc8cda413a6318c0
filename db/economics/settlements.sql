-- Professionals' settlements: what each professional earned by his treatments in a period, less his share of the
-- material and the bank's charges, with his manual adjustments, less the withholding and the payments on account.

create sequence c_liquidacions;
create sequence c_ajustos;

create exception e_nothing_to_settle 'No hay importes pendientes de liquidar en este período';
create exception e_adjustment_settled 'El ajuste ya ha sido liquidado, no se puede modificar ni borrar';

create table liquidacions (
    liqregistre     integer not null primary key,
    prfregistre     integer not null references s_professionals,
    empregistre     integer default 1 not null references s_empreses,  -- the company the professional invoices
    liqdata         timestamp not null,
    periodoini      timestamp not null,
    periodofin      timestamp not null,
    liqfactura      integer default 0 not null,
    liqbase         d_money not null,
    liqirpf         numeric(5, 2) default 0 not null,
    liqimporte_irpf d_money not null,
    liqtotal        d_money not null,
    liqpagat        d_money not null,  -- the payments on account it deducted
    usrregistre     integer,
    ultmodificacio  timestamp
);

create index liquidacions_professional on liquidacions (prfregistre, liqdata);
create index liquidacions_data on liquidacions (liqdata);

create table liquidacions_ajustos (
    lajregistre    integer not null primary key,
    lajdata        timestamp not null,
    prfregistre    integer not null references s_professionals,
    usrregistre    integer,
    ultmodificacio timestamp,
    lajimport      d_money not null,
    lajconcepte    varchar(250),
    liqregistre    integer default 0 not null,
    lajtipus       smallint default 6 not null  -- 6 entered by hand, 7 what a settlement added to reach the minimum
);

create index liquidacions_ajustos_pending on liquidacions_ajustos (prfregistre, liqregistre, lajdata);
create index liquidacions_ajustos_settlement on liquidacions_ajustos (liqregistre);
create index visites_tractaments_settlement on visites_tractaments (prfregistre, liqregistre, data);
create index visites_tractaments_liquidacio on visites_tractaments (liqregistre);
create index cobraments_liquidacio on cobraments (liqregistre);
create index movimientos_liquidacio on movimientos (liqregistre);

insert into liquidacions (liqregistre, prfregistre, liqdata, periodoini, periodofin)
values (0, 0, timestamp '1900-01-01 00:00', timestamp '1900-01-01 00:00', timestamp '1900-01-01 00:00');

create trigger liquidacions_alta for liquidacions before insert or update position 0 as
begin
    if (new.liqregistre is null) then
        new.liqregistre = next value for c_liquidacions;
    new.usrregistre = coalesce(rdb$get_context('USER_SESSION', 'USRREGISTRE'), new.usrregistre);
    new.ultmodificacio = localtimestamp;
end;

-- Deleting a settlement gives back everything it took, and drops what it added to reach the minimum.
create trigger liquidacions_release for liquidacions before delete position 0 as
begin
    rdb$set_context('USER_TRANSACTION', 'RELEASING_SETTLEMENT', old.liqregistre);
    update visites_tractaments set liqregistre = 0 where liqregistre = old.liqregistre;
    update cobraments set liqregistre = 0 where liqregistre = old.liqregistre;
    update movimientos set liqregistre = 0 where liqregistre = old.liqregistre;
    delete from liquidacions_ajustos where liqregistre = old.liqregistre and lajtipus = 7;
    update liquidacions_ajustos set liqregistre = 0 where liqregistre = old.liqregistre;
    rdb$set_context('USER_TRANSACTION', 'RELEASING_SETTLEMENT', null);
end;

create trigger liquidacions_ajustos_alta for liquidacions_ajustos before insert or update position 0 as
begin
    if (new.lajregistre is null) then
        new.lajregistre = next value for c_ajustos;
    new.usrregistre = coalesce(rdb$get_context('USER_SESSION', 'USRREGISTRE'), new.usrregistre);
    new.ultmodificacio = localtimestamp;
end;

-- What a settlement took stays as it was; only the settlement itself, taking or giving back, changes that.
create trigger liquidacions_ajustos_settled for liquidacions_ajustos before update or delete position 1 as
begin
    if (old.liqregistre <> 0 and (deleting or new.liqregistre = old.liqregistre)
        and rdb$get_context('USER_TRANSACTION', 'RELEASING_SETTLEMENT') is distinct from old.liqregistre) then
        exception e_adjustment_settled;
end;

-- The conditions that settle one treatment for an insurer (0 for private patients): the most specific special
-- condition of the professional, else his own.
create procedure settlement_condition (professional integer, insurer integer, treatment integer)
returns (comisio numeric(15, 2), comisio_m numeric(15, 2), percentatgemat numeric(15, 2),
         import_fix numeric(15, 2), tipus varchar(1), ordre varchar(1))
as
declare tariff_group integer;
declare treatment_group integer;
begin
    select prfpercentatge, percentatge_mutua, prfpercentatgemat, import_fix, coalesce(tipus_liquidacio, '1'),
           coalesce(ordre_percentatges, '1')
    from s_professionals where prfregistre = :professional
    into :comisio, :comisio_m, :percentatgemat, :import_fix, :tipus, :ordre;
    select trgregistre from tarifes where trfregistre = :insurer into :tariff_group;
    select grtregistre from tractaments where traregistre = :treatment into :treatment_group;

    select first 1 coalesce(c.percentatge, 0), coalesce(c.percentatge_mutua, 0), coalesce(c.percentatgemat, 0),
                   coalesce(c.import_fix, 0), coalesce(nullif(c.tipus_liquidacio, ''), :tipus),
                   coalesce(nullif(c.ordre_percentatges, ''), :ordre)
    from s_professionals_ce c
    where c.prfregistre = :professional
      and ((c.tipo = 6 and c.trfregistre = :insurer and c.traregistre = :treatment)
           or (c.tipo = 5 and c.traregistre = :treatment)
           or (c.tipo = 4 and c.trfregistre = :insurer and c.grtregistre = :treatment_group)
           or (c.tipo = 3 and c.grtregistre = :treatment_group)
           or (c.tipo = 2 and c.trfregistre = :insurer)
           or (c.tipo = 1 and c.trgregistre = :tariff_group))
    order by c.tipo desc
    into :comisio, :comisio_m, :percentatgemat, :import_fix, :tipus, :ordre;
    comisio = coalesce(comisio, 0);
    comisio_m = coalesce(comisio_m, 0);
    percentatgemat = coalesce(percentatgemat, 0);
    import_fix = coalesce(import_fix, 0);
    suspend;
end;

-- The share of a treatment's material cost that the professional bears, in per cent.
create procedure liquidacions_porcent_mat (professional integer, insurer integer, treatment integer)
returns (percentatgemat numeric(15, 2))
as
begin
    select percentatgemat from settlement_condition(:professional, :insurer, :treatment) into :percentatgemat;
    suspend;
end;

-- Every line that the professional has still to settle up to the period's end (from its start unless `anteriors`),
-- worked out: his visits' processed lines, his insurer concepts that count for him, and his pending adjustments.
-- ESTAT: 1 a line, 2 a line settled on collection whose money has not all come in (it counts in no total),
-- 3 an adjustment, 4 an insurer concept.
create procedure settlement_lines (professional integer, data_ini date, data_fin date, anteriors smallint,
                                   privats smallint)
returns (trvregistre integer, lajregistre integer, visregistre integer, fecha date, pacregistre integer,
         trfregistre integer, carregistre integer, paciente varchar(102), texte varchar(260), base numeric(15, 2),
         comisio numeric(15, 2), base_m numeric(15, 2), comisio_m numeric(15, 2), material numeric(15, 2),
         cost_material numeric(15, 2), import_fix numeric(15, 2), cost_banc numeric(15, 2),
         import_liquidacio numeric(15, 2), a_liquidar numeric(15, 2), estat smallint, es_cobrat smallint,
         pendiente_mat smallint, en_proces smallint, tipus varchar(1))
as
declare first_day date;
declare treatment integer;
declare line_total numeric(15, 2);
declare insurer_total numeric(15, 2);
declare insurer_paid numeric(15, 2);
declare own_cost numeric(15, 2);
declare modified smallint;
declare provisional numeric(15, 2);
declare closed varchar(1);
declare laboratory varchar(1);
declare lab_cost numeric(15, 2);
declare lab_received varchar(1);
declare ordre varchar(1);
declare share numeric(15, 2);
declare off_patient numeric(15, 2);
declare charge_total numeric(15, 2);
declare charge_pending numeric(15, 2);
declare charge_cost numeric(18, 6);
declare insurer_name varchar(50);
declare own_comisio numeric(15, 2);
declare own_comisio_m numeric(15, 2);
declare own_material numeric(15, 2);
declare own_fix numeric(15, 2);
declare own_tipus varchar(1);
declare own_ordre varchar(1);
declare conditions smallint;
declare commissions smallint;
begin
    first_day = iif(anteriors = 1, date '1900-01-01', data_ini);
    -- What most lines need is read once: the professional's own terms, and whether anything is more specific.
    select comisio, comisio_m, percentatgemat, import_fix, tipus, ordre from settlement_condition(:professional, -1, -1)
    into :own_comisio, :own_comisio_m, :own_material, :own_fix, :own_tipus, :own_ordre;
    conditions = iif(exists(select 1 from s_professionals_ce where prfregistre = :professional), 1, 0);
    commissions = iif(exists(select 1 from formas_pago where comision <> 0), 1, 0);

    for select l.trvregistre, l.visregistre, l.data, l.pacregistre, l.trfregistre, l.traregistre, l.carregistre,
               p.pacnomcomplert, l.texte, coalesce(l.base_imp, 0), coalesce(l.base_imp_mutua, 0), l.import_total,
               l.total_mutua, coalesce(l.cobrado_mut, 0), coalesce(l.cost_material, 0), l.honoraris_modifica,
               coalesce(l.honoraris_provisional, 0), l.tancat, t.ctrl_laboratori, r.trfdescripcio, e.importe,
               e.recibido, coalesce(c.total, 0), coalesce(c.pendent_cobrar, 0)
        from visites_tractaments l
        left join visites v on v.visregistre = l.visregistre
        left join s_pacients p on p.pacregistre = l.pacregistre and l.pacregistre <> 0
        left join tractaments t on t.traregistre = l.traregistre
        left join tarifes r on r.trfregistre = l.trfregistre and l.trfregistre <> 0
        left join carregs c on c.carregistre = l.carregistre and l.carregistre <> 0
        left join envios_laboratorio e on e.envregistre = (select max(envregistre) from envios_laboratorio
                                                           where trvregistre = l.trvregistre)
        where l.prfregistre = :professional and l.liqregistre = 0 and l.prfregistre <> 0
          and l.data >= :first_day and l.data <= :data_fin
          and ((l.visregistre <> 0 and v.viscarregada = '1' and (:privats = 0 or l.trfregistre = 0))
               or (l.visregistre = 0 and l.aplica_comision_concepto = 1 and :privats = 0))
        order by l.data, iif(l.visregistre = 0, 1, 0), l.visregistre, l.trvregistre
        into :trvregistre, :visregistre, :fecha, :pacregistre, :trfregistre, :treatment, :carregistre, :paciente,
             :texte, :base, :base_m, :line_total, :insurer_total, :insurer_paid, :own_cost, :modified, :provisional,
             :closed, :laboratory, :insurer_name, :lab_cost, :lab_received, :charge_total, :charge_pending
    do
    begin
        lajregistre = 0;
        comisio = own_comisio;
        comisio_m = own_comisio_m;
        material = own_material;
        import_fix = own_fix;
        tipus = own_tipus;
        ordre = own_ordre;
        if (conditions = 1) then
            select comisio, comisio_m, percentatgemat, import_fix, tipus, ordre
            from settlement_condition(:professional, :trfregistre, :treatment)
            into :comisio, :comisio_m, :material, :import_fix, :tipus, :ordre;
        texte = left(trim(coalesce(paciente, '') || coalesce(' (' || insurer_name || ')', '')) || ' / '
                     || coalesce(texte, ''), 260);

        -- The laboratory's bill, once there is one, is the material's cost.
        cost_material = coalesce(lab_cost, own_cost);
        share = round(cost_material * material / 100, 2);
        pendiente_mat = iif(laboratory = '1' and coalesce(lab_received, '0') <> '1', 5, 0);
        en_proces = iif(closed = '0', 4, 0);

        if (modified = 1 and tipus = '1') then
        begin
            import_fix = 0;
            import_liquidacio = provisional;
        end
        else if (import_fix <> 0) then
            import_liquidacio = import_fix - share;
        else if (ordre = '2') then
        begin
            off_patient = minvalue(share, maxvalue(base, 0));
            import_liquidacio = round((base - off_patient) * comisio / 100 + (base_m - (share - off_patient))
                                      * comisio_m / 100, 2);
        end
        else
            import_liquidacio = round(base * comisio / 100 + base_m * comisio_m / 100, 2) - share;

        -- The bank's charges on the money that paid the line's part of its charge, in the professional's proportion.
        charge_cost = 0;
        if (commissions = 1 and carregistre <> 0) then
            select coalesce(sum(cast(k.import_parcial * f.comision as numeric(18, 6)) / 100), 0)
            from cobraments_carregs k
            join cobraments m on m.cobregistre = k.cobregistre
            join formas_pago f on f.forma_pago = m.forma_pago
            where k.carregistre = :carregistre and f.comision <> 0
            into :charge_cost;
        cost_banc = iif(charge_total = 0, 0,
                        round(cast(charge_cost * line_total as numeric(18, 6)) / charge_total * comisio / 100, 2));
        a_liquidar = import_liquidacio - cost_banc;

        es_cobrat = iif((line_total = 0 or charge_pending = 0) and insurer_paid >= insurer_total, 1, 0);
        estat = case when tipus = '2' and es_cobrat = 0 then 2 when visregistre = 0 then 4 else 1 end;
        suspend;
    end

    for select lajregistre, lajdata, lajconcepte, lajimport from liquidacions_ajustos
        where prfregistre = :professional and liqregistre = 0 and lajdata < dateadd(1 day to :data_fin)
          and lajdata >= :first_day
        order by lajdata, lajregistre
        into :lajregistre, :fecha, :texte, :a_liquidar
    do
    begin
        trvregistre = 0;
        visregistre = 0;
        pacregistre = 0;
        trfregistre = 0;
        carregistre = 0;
        paciente = null;
        base = 0;
        comisio = 0;
        base_m = 0;
        comisio_m = 0;
        material = 0;
        cost_material = 0;
        import_fix = 0;
        cost_banc = 0;
        import_liquidacio = a_liquidar;
        estat = 3;
        es_cobrat = 1;
        pendiente_mat = 0;
        en_proces = 0;
        tipus = '1';
        suspend;
    end
end;

-- The pending lines as the settlements window lists them: each line, or (`detallat` 0) each visit's lines summed,
-- then the adjustments; `nozeros` leaves out the rows of nothing.
create procedure liquidacions_pendents (prfregistre integer, data_ini date, data_fin date, anteriors smallint,
                                        detallat smallint, nozeros smallint, privats smallint)
returns (ordre integer, visregistre integer, trvregistre integer, fecha date, pacregistre integer,
         trfregistre integer, texte varchar(260), base numeric(15, 2), comisio numeric(15, 2),
         base_m numeric(15, 2), comisio_m numeric(15, 2), material numeric(15, 2), cost_material numeric(15, 2),
         import_fix numeric(15, 2), cost_banc numeric(15, 2), import_liquidacio numeric(15, 2),
         a_liquidar numeric(15, 2), estat smallint, es_cobrat smallint, lajregistre integer, pendiente_mat smallint,
         en_proces smallint)
as
declare paciente varchar(102);
begin
    ordre = 0;
    if (detallat = 1) then
        for select visregistre, trvregistre, fecha, pacregistre, trfregistre, texte, base, comisio, base_m, comisio_m,
                   material, cost_material, import_fix, cost_banc, import_liquidacio, a_liquidar, estat, es_cobrat,
                   lajregistre, pendiente_mat, en_proces
            from settlement_lines(:prfregistre, :data_ini, :data_fin, :anteriors, :privats)
            where :nozeros = 0 or a_liquidar <> 0 or import_liquidacio <> 0
            into :visregistre, :trvregistre, :fecha, :pacregistre, :trfregistre, :texte, :base, :comisio, :base_m,
                 :comisio_m, :material, :cost_material, :import_fix, :cost_banc, :import_liquidacio, :a_liquidar,
                 :estat, :es_cobrat, :lajregistre, :pendiente_mat, :en_proces
        do
        begin
            ordre = ordre + 1;
            suspend;
        end
    else
        for select visregistre, iif(visregistre = 0, max(trvregistre), 0), min(fecha), max(pacregistre),
                   max(trfregistre), iif(visregistre = 0, max(texte), max(paciente)),
                   sum(base), max(comisio), sum(base_m), max(comisio_m), max(material), sum(cost_material),
                   sum(import_fix), sum(cost_banc), sum(import_liquidacio), sum(a_liquidar), estat, min(es_cobrat),
                   lajregistre, max(pendiente_mat), max(en_proces)
            from settlement_lines(:prfregistre, :data_ini, :data_fin, :anteriors, :privats)
            group by visregistre, estat, iif(visregistre = 0, trvregistre, 0), lajregistre
            having :nozeros = 0 or sum(a_liquidar) <> 0 or sum(import_liquidacio) <> 0
            order by iif(estat = 3, 1, 0), min(fecha), visregistre
            into :visregistre, :trvregistre, :fecha, :pacregistre, :trfregistre, :texte, :base, :comisio, :base_m,
                 :comisio_m, :material, :cost_material, :import_fix, :cost_banc, :import_liquidacio, :a_liquidar,
                 :estat, :es_cobrat, :lajregistre, :pendiente_mat, :en_proces
        do
        begin
            ordre = ordre + 1;
            paciente = null;
            suspend;
        end
end;

-- How many months the period touches, for the professional's monthly minimum.
create function months_of (data_ini date, data_fin date) returns integer
as
begin
    return maxvalue((extract(year from data_fin) * 12 + extract(month from data_fin))
                    - (extract(year from data_ini) * 12 + extract(month from data_ini)) + 1, 1);
end;

-- The totals of what the settlement would be now: the sum to settle (raised to the professional's minimum), his
-- withholding, and what is left to pay after his payments on account up to the period's end.
create procedure liquidacions_totals (prfregistre integer, data_ini date, data_fin date, anteriors smallint,
                                      privats smallint)
returns (base numeric(15, 2), irpf numeric(5, 2), irpf_quota numeric(15, 2), total numeric(15, 2),
         pagat numeric(15, 2), pendent numeric(15, 2), professional varchar(102))
as
declare minimum numeric(15, 2);
begin
    select prfnomcomplert, coalesce(irpf, 0), coalesce(import_minim, 0) * months_of(:data_ini, :data_fin)
    from s_professionals where prfregistre = :prfregistre
    into :professional, :irpf, :minimum;
    select coalesce(sum(a_liquidar), 0) from settlement_lines(:prfregistre, :data_ini, :data_fin, :anteriors, :privats)
    where estat <> 2
    into :base;
    base = maxvalue(base, coalesce(minimum, 0));
    irpf_quota = round(base * irpf / 100, 2);
    total = base - irpf_quota;
    select coalesce(sum(importe), 0) from movimientos
    where prfregistre = :prfregistre and signo = '0' and liqregistre = 0 and prfregistre <> 0
      and data < dateadd(1 day to :data_fin)
    into :pagat;
    pendent = total - pagat;
    suspend;
end;

-- Stores on a pending line what it settles, as settlement_lines worked it out, and the settlement that takes it (0
-- while none does).
create procedure store_settlement_line (trvregistre integer, liqregistre integer, tipus varchar(1),
                                        comisio numeric(15, 2), comisio_m numeric(15, 2), import_fix numeric(15, 2),
                                        cost_banc numeric(15, 2), import_liquidacio numeric(15, 2),
                                        a_liquidar numeric(15, 2))
as
begin
    update visites_tractaments
    set liqregistre = :liqregistre, tipus_liquidacio = :tipus, liq_comision = :comisio, liq_comision_mutua = :comisio_m,
        liq_fijo = :import_fix, liq_comision_banco = :cost_banc, liq_importe = :import_liquidacio,
        liq_a_liquidar = :a_liquidar
    where trvregistre = :trvregistre and liqregistre = 0;
end;

-- Settles the professional's pending lines of the period: one LIQUIDACIONS row, which the lines, adjustments,
-- payments on account and, for lines settled on collection, their charges' collections name. The caller has locked
-- the professional. Refuses when there is nothing to settle.
create procedure liquidacions_liquida (prfregistre integer, data_ini date, data_fin date, anteriors smallint,
                                       data_liquida date, privats smallint, factura integer, empregistre integer)
returns (liqregistre integer)
as
declare trvregistre integer;
declare lajregistre integer;
declare carregistre integer;
declare comisio numeric(15, 2);
declare comisio_m numeric(15, 2);
declare import_fix numeric(15, 2);
declare cost_banc numeric(15, 2);
declare import_liquidacio numeric(15, 2);
declare a_liquidar numeric(15, 2);
declare tipus varchar(1);
declare settled integer = 0;
declare base numeric(15, 2) = 0;
declare minimum numeric(15, 2);
declare irpf numeric(5, 2);
declare quota numeric(15, 2);
declare pagat numeric(15, 2);
declare collection integer;
begin
    select coalesce(irpf, 0), coalesce(import_minim, 0) * months_of(:data_ini, :data_fin) from s_professionals
    where prfregistre = :prfregistre and prfregistre <> 0
    into :irpf, :minimum;
    if (irpf is null) then
        exception e_nothing_to_settle;
    if (coalesce(factura, 0) = 0) then
        select coalesce(max(liqfactura), 0) + 1 from liquidacions where empregistre = :empregistre
        into :factura;
    liqregistre = next value for c_liquidacions;
    insert into liquidacions (liqregistre, prfregistre, empregistre, liqdata, periodoini, periodofin, liqfactura,
                              liqbase, liqirpf, liqimporte_irpf, liqtotal, liqpagat)
    values (:liqregistre, :prfregistre, :empregistre, :data_liquida, :data_ini, :data_fin, :factura, 0, :irpf, 0, 0,
            0);

    for select trvregistre, lajregistre, carregistre, comisio, comisio_m, import_fix, cost_banc, import_liquidacio,
               a_liquidar, tipus
        from settlement_lines(:prfregistre, :data_ini, :data_fin, :anteriors, :privats)
        where estat <> 2
        into :trvregistre, :lajregistre, :carregistre, :comisio, :comisio_m, :import_fix, :cost_banc,
             :import_liquidacio, :a_liquidar, :tipus
    do
    begin
        if (lajregistre <> 0) then
            update liquidacions_ajustos set liqregistre = :liqregistre
            where lajregistre = :lajregistre and liqregistre = 0;
        else
        begin
            execute procedure store_settlement_line(:trvregistre, :liqregistre, :tipus, :comisio, :comisio_m,
                                                    :import_fix, :cost_banc, :import_liquidacio, :a_liquidar);
            if (tipus = '2' and carregistre <> 0) then
                for select cobregistre from cobraments_carregs where carregistre = :carregistre into :collection
                do
                    update cobraments set liqregistre = :liqregistre
                    where cobregistre = :collection and liqregistre = 0;
        end
        settled = settled + 1;
        base = base + a_liquidar;
    end

    update movimientos set liqregistre = :liqregistre
    where prfregistre = :prfregistre and signo = '0' and liqregistre = 0 and data < dateadd(1 day to :data_fin);
    select coalesce(sum(importe), 0), count(*) + :settled from movimientos where liqregistre = :liqregistre
    into :pagat, :settled;
    if (settled = 0) then
        exception e_nothing_to_settle;

    if (base < minimum) then
    begin
        insert into liquidacions_ajustos (lajdata, prfregistre, lajimport, lajconcepte, liqregistre, lajtipus)
        values (:data_liquida, :prfregistre, :minimum - :base, traduccion('IMPORTE_MINIMO'), :liqregistre, 7);
        base = minimum;
    end
    quota = round(base * irpf / 100, 2);
    update liquidacions set liqbase = :base, liqimporte_irpf = :quota, liqtotal = :base - :quota, liqpagat = :pagat
    where liqregistre = :liqregistre;
    suspend;
end;

-- Stores on the professional's pending lines what they would settle now, which the insurers' forecast shows.
create procedure liquidacions_recalcula (prfregistre integer)
as
declare trvregistre integer;
declare comisio numeric(15, 2);
declare comisio_m numeric(15, 2);
declare import_fix numeric(15, 2);
declare cost_banc numeric(15, 2);
declare import_liquidacio numeric(15, 2);
declare a_liquidar numeric(15, 2);
declare tipus varchar(1);
begin
    for select trvregistre, comisio, comisio_m, import_fix, cost_banc, import_liquidacio, a_liquidar, tipus
        from settlement_lines(:prfregistre, date '1900-01-01', date '2999-12-31', 1, 0)
        where trvregistre <> 0
        into :trvregistre, :comisio, :comisio_m, :import_fix, :cost_banc, :import_liquidacio, :a_liquidar, :tipus
    do
        execute procedure store_settlement_line(:trvregistre, 0, :tipus, :comisio, :comisio_m, :import_fix, :cost_banc,
                                                :import_liquidacio, :a_liquidar);
end;

execute procedure traduccion_alta('IMPORTE_MINIMO', 'Importe mínimo', 'Import mínim');
