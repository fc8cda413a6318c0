-- Turning a visit into charges and collections, and back.

create exception e_visit_overpaid 'El importe a cobrar no puede ser superior al importe total de la visita';
create exception e_visit_settled 'No se puede modificar la visita. La liquidación ya ha sido efectuada';
create exception e_visit_collected 'Existen recibos del cargo';
create exception e_visit_insurer_invoiced
    'La visita está en una factura o pro-forma de mutua: debes eliminar antes el documento de la mutua';

-- The number for a visit's invoice: the one asked for; else the one it had before being undone, if that is of this
-- series and year and still free; else the next.
create function visit_invoice_number (visit integer, wanted integer, fiscal_year integer, series integer)
returns integer
as
begin
    execute procedure lock_series(series, fiscal_year);
    if (wanted > 0) then
        execute procedure require_number_in_range('FACTURES_PAC', wanted);
    else
        wanted = (select former_invoice from visites
                  where visregistre = :visit and former_series = :series and former_year = :fiscal_year
                    and not invoice_number_used(former_invoice, former_year, former_series));
    return take_invoice_number(wanted, fiscal_year, series);
end;

-- Charges a visit: the patient's charge with its lines, invoiced on `fecha` when `es_factura` is '1', up to two
-- payments, and the insurer's charge. Gives the patient's charge, which is 0 when there is nothing to charge.
create procedure procesa_visita (registre integer, es_factura varchar(1), fp integer, numfra integer,
                                 cobrat numeric(15, 2), fp2 integer, cobrat2 numeric(15, 2), fecha date,
                                 paid_on date = current_date)
returns (carregistre integer, factura integer, serie integer)
as
declare patient integer;
declare professional integer;
declare company integer;
declare tariff integer;
declare visit_date date;
declare total numeric(15, 2);
declare insurer_total numeric(15, 2);
declare processed varchar(1);
declare from_deposit numeric(15, 2);
declare insurer_charge integer = 0;
begin
    execute procedure lock_patient((select pacregistre from visites where visregistre = :registre));
    execute procedure require_uncharged_visit(registre);
    select v.pacregistre, v.prfregistre, coalesce(nullif(v.empregistre, 0), invoicing_company(v.prfregistre)), v.visdata,
           v.total, v.total_mutua, v.viscarregada, coalesce(c.trfregistre, 0)
    from visites v left join s_citacions c on c.citregistre = v.citregistre
    where v.visregistre = :registre and v.visregistre <> 0
    into :patient, :professional, :company, :visit_date, :total, :insurer_total, :processed, :tariff;
    if (processed is null) then
        exception e_appointment_gone;

    cobrat = coalesce(cobrat, 0);
    cobrat2 = coalesce(cobrat2, 0);
    from_deposit = iif(deposit_role(fp) = 1, cobrat, 0) + iif(deposit_role(fp2) = 1, cobrat2, 0);
    if (from_deposit > 0 and from_deposit > minvalue(patient_balance(patient), patient_deposit(patient))) then
        exception e_deposit_exceeded;
    if (total > 0 and cobrat + cobrat2 > total) then
        exception e_visit_overpaid;

    carregistre = 0;
    factura = 0;
    serie = coalesce((select serie_fra from s_empreses where empregistre = :company), 0);
    if (total <> 0 or cobrat <> 0 or cobrat2 <> 0
        or exists(select 1 from visites_tractaments t
                  where t.visregistre = :registre
                    and (t.trvimport_unitari <> 0
                         or (select facturar_no_emitir_imp_0 from parametres where terminal = 1) is distinct from '1')))
    then begin
        fecha = iif(es_factura = '1', coalesce(fecha, visit_date), visit_date);
        if (es_factura = '1') then
            factura = visit_invoice_number(registre, numfra, extract(year from fecha), serie);
        carregistre = next value for c_carrecs;
        insert into carregs (carregistre, pacregistre, prfregistre, trfregistre, empregistre, cardata, serie, fraregistre,
                             fradata, total, total_base, total_iva, base_exenta, preregistre)
        select :carregistre, :patient, :professional, :tariff, :company, :visit_date, :serie, :factura, :fecha, :total,
               coalesce(sum(base_imp), 0), coalesce(sum(ivaimport), 0),
               coalesce(sum(iif(ivapercent = 0, base_imp, 0)), 0), coalesce(max(preregistre), 0)
        from visites_tractaments where visregistre = :registre;
        insert into carregs_lineas (carregistre, concepte, unitats, import_unitari, import_total)
        select :carregistre, texte, unitats, trvimport_unitari, import_total
        from visites_tractaments where visregistre = :registre order by trvregistre + 0;
    end

    -- The insurer's debt lives on the lines, so its charge is born collected and weighs nothing on the patient.
    if (insurer_total <> 0) then
    begin
        insurer_charge = next value for c_carrecs;
        insert into carregs (carregistre, pacregistre, prfregistre, trfregistre, empregistre, cardata, serie, mutua, total,
                             total_base, base_exenta, total_cobrat)
        values (:insurer_charge, :patient, :professional, :tariff, :company, :visit_date, :serie, 1, :insurer_total,
                :insurer_total, :insurer_total, :insurer_total);
        insert into carregs_lineas (carregistre, concepte, unitats, import_unitari, import_total)
        select :insurer_charge, texte, unitats, importe_mutua, total_mutua
        from visites_tractaments where visregistre = :registre and total_mutua <> 0 order by trvregistre + 0;
    end

    update visites_tractaments
    set carregistre = :carregistre, carregistre_mutua = iif(total_mutua <> 0, :insurer_charge, 0)
    where visregistre = :registre;
    update visites
    set carregistre = :carregistre, carregistre_mutua = :insurer_charge, empregistre = :company, viscarregada = '1',
        facturada = iif(:carregistre <> 0, '1', '0'), former_invoice = null, former_series = null, former_year = null
    where visregistre = :registre;
    execute procedure pay_document(carregistre, cobrat, fp, paid_on);
    execute procedure pay_document(carregistre, cobrat2, fp2, paid_on);
    suspend;
end;

-- Tells what stands in the way of undoing a visit's charges: how many of its lines are settled, and how many
-- collections it has. Mode 1 also undoes them, keeping the invoice number for the visit.
create procedure procesa_visita_anular (visregistre integer, modo integer)
returns (carregistre integer, carregistre_mutua integer, liquidat integer, cobrat integer, cargo integer,
         fraregistre integer, serie integer)
as
declare fiscal_year integer;
begin
    if (modo = 1) then
        execute procedure lock_patient((select pacregistre from visites where visregistre = :visregistre));
    select v.carregistre, v.carregistre_mutua, c.cargo, c.fraregistre, c.serie, c.exercici,
           (select count(*) from visites_tractaments where visregistre = v.visregistre and liqregistre > 0),
           (select count(*) from cobraments_carregs where carregistre = v.carregistre)
    from visites v left join carregs c on c.carregistre = v.carregistre
    where v.visregistre = :visregistre
    into :carregistre, :carregistre_mutua, :cargo, :fraregistre, :serie, :fiscal_year, :liquidat, :cobrat;

    if (modo = 1) then
    begin
        if (liquidat > 0) then
            exception e_visit_settled;
        if (cobrat > 0) then
            exception e_visit_collected;
        if (exists(select 1 from visites_tractaments
                   where visregistre = :visregistre and (factura_mutua <> 0 or pfraregistre <> 0))) then
            exception e_visit_insurer_invoiced;
        if (fraregistre > 0) then
            update visites set former_invoice = :fraregistre, former_series = :serie, former_year = :fiscal_year
            where visregistre = :visregistre;
        update visites set carregistre = 0, carregistre_mutua = 0, viscarregada = '0', facturada = '0', cobrat = 0
        where visregistre = :visregistre;
        update visites_tractaments set carregistre = 0, carregistre_mutua = 0 where visregistre = :visregistre;
        delete from carregs where carregistre in (nullif(:carregistre, 0), nullif(:carregistre_mutua, 0));
    end
    suspend;
end;

-- The date and code of a visit's charge and what has been collected of it.
create procedure dame_datos_visita (visregistre integer)
returns (data date, codi varchar(20), cobrat numeric(15, 2))
as
begin
    cobrat = 0;
    select c.fradata, c.codi, c.total_cobrat
    from visites v join carregs c on c.carregistre = v.carregistre
    where v.visregistre = :visregistre and v.carregistre + 0 <> 0
    into :data, :codi, :cobrat;
    suspend;
end;

-- The companies that a professional may invoice through.
create view wempreses_prf (prfregistre, empregistre, empcodi, empnom, principal, serie_fra, serie_fre) as
select p.prfregistre, e.empregistre, e.empcodi, e.empnom, p.principal, e.serie_fra, e.serie_fre
from s_empreses_prf p join s_empreses e on e.empregistre = p.empregistre;
