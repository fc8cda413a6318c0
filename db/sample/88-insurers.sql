-- The insurers' invoicing: every past month is invoiced to each insurer, the last one still as a pro-forma and the one
-- before from a pro-forma; the older invoices are collected, one line by line, one out of an advance, and the last
-- three months are still owed. A manual, a rectifying and a regularisation invoice, and manual concepts, complete it.

update tarifes set irpf = 15 where trfregistre = 1;

-- Two of this month's insured visits follow a work accident, with its occupational report.
execute block
as
declare visit integer;
declare patient integer;
declare episode integer;
begin
    for select first 2 v.visregistre, v.pacregistre from visites v
        where v.visdata >= dateadd(1 - extract(day from current_date) day to current_date) and v.carregistre_mutua <> 0
          and coalesce(v.epiregistre, 0) = 0
        order by v.visregistre
        into :visit, :patient
    do begin
        episode = (select coalesce(max(epiregistre), 0) + 1 from episodis);
        insert into episodis (epiregistre, pacregistre, prfregistre, modregistre, epidata, epimalaltia)
        select :episode, :patient, prfregistre, 1, visdata, 'CONTUSIÓN MANDIBULAR EN EL TRABAJO'
        from visites where visregistre = :visit;
        insert into episodis_partes (epiregistre, pacregistre, trfregistre, empresa, parte_baixa)
        values (:episode, :patient, 1, 'TRANSPORTES DEL PUERTO SA', '1');
        update visites set epiregistre = :episode where visregistre = :visit;
    end
end;

execute block
as
declare month_start date;
declare month_end date;
declare this_month date;
declare insurer integer;
declare company integer;
declare made integer;
declare last_made integer;
declare net numeric(15, 2);
declare collected integer = 0;
declare advance integer;
begin
    this_month = dateadd(1 - extract(day from current_date) day to current_date);
    month_start = (select dateadd(1 - extract(day from min(data)) day to min(data)) from visites_tractaments
                   where carregistre_mutua <> 0);
    while (month_start < this_month) do
    begin
        month_end = dateadd(-1 day to dateadd(1 month to month_start));
        for select distinct l.trfregistre, v.empregistre
            from visites_tractaments l join visites v on v.visregistre = l.visregistre
            where l.carregistre_mutua <> 0 and l.data between :month_start and :month_end and l.factura_mutua = 0
            into :insurer, :company
        do begin
            update visites_tractaments l set seleccionar = 1
            where l.trfregistre = :insurer and l.carregistre_mutua <> 0 and l.factura_mutua = 0
              and l.data between :month_start and :month_end
              and exists(select 1 from visites v where v.visregistre = l.visregistre and v.empregistre = :company);
            made = null;
            if (month_start >= dateadd(-2 month to this_month)) then
                select factura_ini from genera_facturaspf_mutua(:month_end, :insurer, 0, :month_start, :month_end, 0,
                                                                :company, dateadd(30 day to :month_end))
                into :made;
            else
                select factura_ini from genera_facturas_mutua(:month_end, :insurer, 0, :month_start, :month_end, 0, 0,
                                                              null, :company, dateadd(30 day to :month_end))
                into :made;
            if (made is not null and month_start = dateadd(-2 month to this_month)) then
                execute procedure genera_proforma_a_factura(made, month_end, dateadd(30 day to month_end));
            -- Collected a month after it is due, but for the last three months.
            if (made is not null and month_start < dateadd(-3 month to this_month)) then
            begin
                collected = collected + 1;
                net = (select frmimport_net from tarifes_factures where frmregistre = :made);
                if (mod(collected, 7) = 3) then
                begin
                    insert into tarifes_cobraments (frmregistre, trfregistre, cbmdata, total, forma_pago, es_deposito,
                                                    observacions)
                    values (0, :insurer, dateadd(10 day to :month_end), :net, 20, 1, 'Anticipo a cuenta del mes')
                    returning cbmregistre into :advance;
                    insert into tarifes_cobraments (frmregistre, cbmdata, total, forma_pago)
                    values (:made, dateadd(40 day to :month_end), :net, 10);
                end
                else if (mod(collected, 7) = 5) then
                begin
                    update visites_tractaments set selec_cobro = 1
                    where factura_mutua = :made and mod(trvregistre, 2) = 0;
                    if (exists(select 1 from visites_tractaments where factura_mutua = :made and selec_cobro = 1)) then
                        insert into tarifes_cobraments (frmregistre, cbmdata, total, forma_pago, by_items)
                        values (:made, dateadd(40 day to :month_end), 0, 2, 1);
                end
                else if (net <> 0) then
                    insert into tarifes_cobraments (frmregistre, cbmdata, total, forma_pago, observacions)
                    values (:made, dateadd(40 day to :month_end), :net, 2, 'Transferencia de la mutua');
            end
            last_made = coalesce(made, last_made);
        end
        month_start = dateadd(1 month to month_start);
    end

    -- An advance that waits in the deposit.
    insert into tarifes_cobraments (frmregistre, trfregistre, cbmdata, total, forma_pago, es_deposito, observacions)
    values (0, 1, current_date - 12, 500, 20, 1, 'Anticipo trimestral');

    -- Extra concepts for the next run, and one already invoiced by hand.
    insert into visites_tractaments (visregistre, trfregistre, factura_manual, concepte_manual_emp, data, cofregistre,
                                     texte, observacions, unitats, importe_mutua, ivaregistre)
    select 0, 1, 1, 1, current_date - 3, cofregistre, cofdescripcio || ' INFORME PERICIAL', 'INFORME PERICIAL', 1, 60, 0
    from conceptes_factures_m where cofregistre = (select min(cofregistre) from conceptes_factures_m where cofregistre > 0);
    insert into visites_tractaments (visregistre, trfregistre, factura_manual, concepte_manual_emp, data, texte,
                                     observacions, unitats, importe_mutua, ivaregistre)
    values (0, 1, 1, 1, current_date - 2, ' DESPLAZAMIENTO A DOMICILIO', 'DESPLAZAMIENTO A DOMICILIO', 2, 35, 1);
end;

-- Documents written by hand: a manual invoice with two lines, a rectifying one and a regularisation after a price
-- change of the insurer's check-up.
execute block
as
declare manual integer;
declare rectifying integer;
declare regularisation integer;
declare series integer;
declare fiscal_year integer;
declare period integer;
declare regularised integer;
begin
    fiscal_year = extract(year from current_date);
    series = (select serie_fra_m from s_empreses where empregistre = 1);
    insert into tarifes_factures (trfregistre, empregistre, tipus, frmdata, venciment, frmnumero, serie, frmmanual,
                                  rectificativa, epiregistre, proforma, pfranumero)
    values (1, 1, 1, current_date - 20, current_date + 10, take_insurer_number(0, :fiscal_year, :series), :series, 1, 0,
            0, 0, 0)
    returning frmregistre into :manual;
    insert into visites_tractaments (visregistre, trfregistre, factura_manual, factura_mutua, data, texte, observacions,
                                     unitats, importe_mutua, ivaregistre)
    values (0, 1, 1, :manual, current_date - 20, ' PRÓTESIS PROVISIONAL', 'PRÓTESIS PROVISIONAL', 1, 180, 0);
    insert into visites_tractaments (visregistre, trfregistre, factura_manual, factura_mutua, data, texte, observacions,
                                     unitats, importe_mutua, ivaregistre)
    values (0, 1, 1, :manual, current_date - 20, ' MATERIAL DE BLANQUEAMIENTO', 'MATERIAL DE BLANQUEAMIENTO', 1, 45, 1);

    series = (select serie_fre_m from s_empreses where empregistre = 1);
    insert into tarifes_factures (trfregistre, empregistre, tipus, frmdata, venciment, frmnumero, serie, frmmanual,
                                  rectificativa, epiregistre, proforma, pfranumero)
    values (1, 1, 2, current_date - 15, current_date - 15, take_insurer_number(0, :fiscal_year, :series), :series, 0,
            1, 0, 0, 0)
    returning frmregistre into :rectifying;
    insert into visites_tractaments (visregistre, trfregistre, factura_manual, factura_mutua, data, texte, observacions,
                                     unitats, importe_mutua, ivaregistre)
    values (0, 1, 1, :rectifying, current_date - 15, ' ABONO REVISIÓN FACTURADA DOS VECES',
            'ABONO REVISIÓN FACTURADA DOS VECES', 1, -20, 0);

    execute procedure dame_periodo_tarifa(1, current_date) returning_values period;
    update tarifes_tractament set import_mutua = import_mutua + 1
    where trfregistre = 1 and tperegistre = :period
      and traregistre = (select traregistre from tractaments where tracodi = 'REV');
    series = (select serie_fra_m from s_empreses where empregistre = 1);
    insert into tarifes_factures (trfregistre, empregistre, tipus, frmdata, venciment, frmnumero, serie, frmmanual,
                                  rectificativa, epiregistre, proforma, pfranumero)
    values (1, 1, 3, current_date - 1, current_date + 29, take_insurer_number(0, :fiscal_year, :series), :series, 0, 0,
            0, 0, 0)
    returning frmregistre into :regularisation;
    execute procedure genera_regularizacion(regularisation, dateadd(-6 month to current_date))
        returning_values regularised;
    execute procedure tarifes_actualitza_retro(period);
end;
