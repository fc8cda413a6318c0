-- What an insurer owes for each line, and the forecast of what can be invoiced to it.

-- The insurer's prices exclude tax. Each amount is rounded once, half away from zero. While a line is on no document
-- its amounts follow its price, its tax and the insurer's withholding; once on one they change only with the line.
create trigger visites_tractaments_mutua for visites_tractaments before insert or update position 2 as
declare withholding numeric(5, 2);
begin
    new.cobrado_mut = coalesce(new.cobrado_mut, 0);
    new.seleccionar = coalesce(new.seleccionar, 0);
    new.selec_cobro = coalesce(new.selec_cobro, 0);
    new.pfraregistre = coalesce(new.pfraregistre, 0);
    new.importe_selec = iif(new.seleccionar = 1, new.total_mutua, 0);
    if (inserting or (old.factura_mutua = 0 and old.pfraregistre = 0) or new.base_imp_mutua is null
        or new.total_mutua <> old.total_mutua or new.ivapercent <> old.ivapercent
        or new.trfregistre <> old.trfregistre) then
    begin
        withholding = coalesce((select irpf from tarifes where trfregistre = new.trfregistre), 0);
        new.base_imp_mutua = new.total_mutua;
        new.ivaimport_mutua = round(new.total_mutua * new.ivapercent / 100, 2);
        new.irpf_mutua = round(new.total_mutua * withholding / 100, 2);
        new.neto_mutua = new.base_imp_mutua + new.ivaimport_mutua - new.irpf_mutua;
    end
end;

-- The insurer of each line that the forecast may offer: a line on no document yet, processed for the insurer or written
-- by hand. The others of an insured patient, which would grow with the years, stay out of it.
create index visites_tractaments_previsio on visites_tractaments
computed by (iif(factura_mutua = 0 and pfraregistre = 0 and (carregistre_mutua <> 0 or factura_manual = 1), trfregistre,
                 null));

-- A new withholding reaches the lines that are on no document yet.
create trigger tarifes_irpf_lines for tarifes after update position 10 as
begin
    if (new.irpf is distinct from old.irpf) then
        update visites_tractaments set base_imp_mutua = null
        where factura_mutua = 0 and trfregistre = new.trfregistre and pfraregistre = 0;
end;

-- The period's visits of the insurer and company whose episode has an occupational report.
create procedure dame_visitas_at_ep (trfregistre integer, data_ini date, data_fin date, empregistre integer)
returns (visregistre integer)
as
begin
    for select v.visregistre from visites v
        where v.visdata between :data_ini and :data_fin and v.empregistre = :empregistre and v.epiregistre > 0
          and exists(select 1 from episodis_partes p where p.epiregistre = v.epiregistre)
          and exists(select 1 from visites_tractaments l
                     where l.visregistre = v.visregistre and l.trfregistre = :trfregistre)
        into :visregistre
    do suspend;
end;

-- The ticked lines that a run for the insurer, company and period takes, each with its visit's episode.
create procedure insurer_run_lines (mutua integer, empregistre integer, ini date, fi date, at_ep integer)
returns (trvregistre integer, epiregistre integer)
as
begin
    for select a.trvregistre, coalesce(v.epiregistre, 0)
        from visites_tractaments a
        join visites v on v.visregistre = a.visregistre
        where iif(a.factura_mutua = 0 and a.pfraregistre = 0 and (a.carregistre_mutua <> 0 or a.factura_manual = 1),
                  a.trfregistre, null) = :mutua
          and a.seleccionar = 1
          and ((a.visregistre = 0 and a.concepte_manual_emp = :empregistre and :at_ep = 0)
               or (a.visregistre <> 0 and v.empregistre = :empregistre and a.data between :ini and :fi
                   and (:at_ep = 0 or v.visregistre in (select visregistre
                                                        from dame_visitas_at_ep(:mutua, :ini, :fi, :empregistre)))))
        order by a.data, a.trvregistre
        into :trvregistre, :epiregistre
    do suspend;
end;

create global temporary table insurer_run (
    trvregistre integer not null primary key,
    epiregistre integer not null
) on commit delete rows;

-- Makes the invoices (proforma 0) or pro-formas (1) of the ticked lines: one, or one per episode when tipus is 1.
-- Invoices are numbered from `numero` when above 0, which must be free, and then on the next free numbers.
-- Gives the first and last document made, and no row when nothing is ticked.
create procedure make_insurer_documents (proforma smallint, data date, mutua integer, tipus integer, ini date,
                                         fi date, at_ep integer, numero integer, serie_m integer,
                                         empregistre integer, vto date)
returns (factura_ini integer, factura_fi integer)
as
declare episode integer;
declare document integer;
declare line integer;
declare fiscal_year integer;
declare number integer;
begin
    execute procedure lock_insurer(mutua);
    delete from insurer_run;
    insert into insurer_run (trvregistre, epiregistre)
    select trvregistre, iif(:tipus = 1, epiregistre, 0) from insurer_run_lines(:mutua, :empregistre, :ini, :fi, :at_ep);
    if (row_count = 0) then
        exit;
    fiscal_year = extract(year from data);
    if (proforma = 0) then
    begin
        serie_m = coalesce(serie_m, (select serie_fra_m from s_empreses where empregistre = :empregistre), 0);
        execute procedure lock_series(serie_m, fiscal_year);
    end
    else
        serie_m = null;
    number = coalesce(numero, 0);
    for select distinct epiregistre from insurer_run order by epiregistre into :episode do
    begin
        if (proforma = 0) then
        begin
            if (number > 0) then
                while (insurer_number_used(0, number, fiscal_year, serie_m)) do
                begin
                    if (number = numero and factura_ini is null) then
                        exception e_number_used;
                    number = number + 1;
                end
            else
                number = take_insurer_number(0, fiscal_year, serie_m);
        end
        document = next value for c_factures_mutua;
        insert into tarifes_factures (frmregistre, trfregistre, empregistre, tipus, frmdata, frmnumero, serie,
                                      periode_ini, periode_fin, epiregistre, proforma, pfradata, pfranumero, venciment)
        values (:document, :mutua, :empregistre, iif(:proforma = 1, 4, 0), :data,
                iif(:proforma = 1, null, :number), :serie_m, :ini, :fi, :episode, :proforma,
                iif(:proforma = 1, :data, null), iif(:proforma = 1, take_proforma_number(:fiscal_year), 0), :vto);
        -- Line by line, by key: an "in" over the run would read every line of the clinic.
        for select trvregistre from insurer_run where epiregistre = :episode into :line do
            if (proforma = 1) then
                update visites_tractaments set pfraregistre = :document, seleccionar = 0 where trvregistre = :line;
            else
                update visites_tractaments set factura_mutua = :document, seleccionar = 0 where trvregistre = :line;
        factura_ini = coalesce(factura_ini, document);
        factura_fi = document;
        if (number > 0) then
            number = number + 1;
    end
    delete from insurer_run;
    suspend;
end;

-- The invoicing run.
create procedure genera_facturas_mutua (data date, mutua integer, tipus integer, ini date, fi date, at_ep integer,
                                        numero integer, serie_m integer, empregistre integer, vto date)
returns (factura_ini integer, factura_fi integer)
as
begin
    for select factura_ini, factura_fi
        from make_insurer_documents(0, :data, :mutua, :tipus, :ini, :fi, :at_ep, :numero, :serie_m, :empregistre, :vto)
        into :factura_ini, :factura_fi
    do suspend;
end;

-- The same run making pro-formas.
create procedure genera_facturaspf_mutua (data date, mutua integer, tipus integer, ini date, fi date, at_ep integer,
                                          empregistre integer, vto date)
returns (factura_ini integer, factura_fi integer)
as
begin
    for select factura_ini, factura_fi
        from make_insurer_documents(1, :data, :mutua, :tipus, :ini, :fi, :at_ep, 0, null, :empregistre, :vto)
        into :factura_ini, :factura_fi
    do suspend;
end;

-- Turns a pro-forma into an invoice of the company's series for the year of `data`; it keeps its pro-forma number.
create procedure genera_proforma_a_factura (frmregistre integer, data date, vto date)
as
declare insurer integer;
declare series integer;
begin
    insurer = (select trfregistre from tarifes_factures where frmregistre = :frmregistre);
    if (insurer is null) then
        exception e_insurer_document_gone;
    execute procedure lock_insurer(insurer);
    select coalesce(e.serie_fra_m, 0) from tarifes_factures f join s_empreses e on e.empregistre = f.empregistre
    where f.frmregistre = :frmregistre and f.proforma = 1
    into :series;
    if (series is null) then
        exception e_not_a_proforma;
    update tarifes_factures
    set proforma = 0, serie = :series, frmdata = :data, venciment = :vto,
        frmnumero = take_insurer_number(0, extract(year from :data), :series)
    where frmregistre = :frmregistre;
end;

-- The invoices of kinds 0 and 1 of the insurer and company dated from fecha_ini to fecha_fra, not regularised yet,
-- whose visit lines' insurer price differs from what their tariff period gives now, with what that comes to.
create procedure mutuas_fra_regularizacion (fecha_ini date, fecha_fra date, tarifa integer, empregistre integer)
returns (frmregistre integer, frmnumerotxt varchar(12), frmdata timestamp, import_inicial numeric(15, 2),
         import_a_regular numeric(15, 2))
as
begin
    for select f.frmregistre, f.frmnumerotxt, f.frmdata, f.frmimport,
               (select coalesce(sum((p.mutua - l.importe_mutua) * l.unitats), 0)
                from visites_tractaments l
                left join dame_precio(l.pacregistre, l.traregistre, l.trfregistre, l.data) p on true
                where l.factura_mutua = f.frmregistre and l.visregistre <> 0)
        from tarifes_factures f
        where f.trfregistre = :tarifa and f.tipus in (0, 1) and f.empregistre = :empregistre
          and f.frmdata >= :fecha_ini and f.frmdata < dateadd(1 day to :fecha_fra) and f.regularitzacio = 0
        order by f.frmdata, f.frmregistre
        into :frmregistre, :frmnumerotxt, :frmdata, :import_inicial, :import_a_regular
    do if (import_a_regular <> 0) then
        suspend;
end;

-- Fills the regularisation invoice `factura_reg`: a line for each invoice to regularise since `fecha_ini`, which
-- it marks as regularised by it. Gives how many.
create procedure genera_regularizacion (factura_reg integer, fecha_ini date)
returns (facturas integer)
as
declare insurer integer;
declare company integer;
declare invoice_date date;
declare invoice integer;
declare number_text varchar(12);
declare amount numeric(15, 2);
declare remark varchar(250);
begin
    facturas = 0;
    insurer = (select trfregistre from tarifes_factures where frmregistre = :factura_reg);
    if (insurer is null) then
        exception e_insurer_document_gone;
    execute procedure lock_insurer(insurer);
    select empregistre, frmdata from tarifes_factures where frmregistre = :factura_reg and tipus = 3
    into :company, :invoice_date;
    if (company is null) then
        exception e_not_a_regularisation;
    for select frmregistre, frmnumerotxt, import_a_regular
        from mutuas_fra_regularizacion(:fecha_ini, :invoice_date, :insurer, :company)
        into :invoice, :number_text, :amount
    do begin
        remark = traduccion('REGULARIZACION_FACTURA') || ' ' || coalesce(number_text, '');
        insert into visites_tractaments (visregistre, pacregistre, prfregistre, trfregistre, data, texte, observacions,
                                         unitats, importe_mutua, ivaregistre, factura_manual, factura_mutua,
                                         carregistre, carregistre_mutua)
        values (0, 0, 0, :insurer, :invoice_date, ' ' || :remark, :remark, 1, :amount, 0, 1, :factura_reg, 0, 0);
        update tarifes_factures set regularitzacio = :factura_reg where frmregistre = :invoice;
        facturas = facturas + 1;
    end
    suspend;
end;

insert into s_blocks (nom, texte) values ('PREVI_FACT_MUTUAS',
'select a.trvregistre, a.data, a.visregistre, a.pacregistre, a.prfregistre, a.traregistre, a.texte, a.unitats,
       a.importe_mutua, a.total_mutua, a.seleccionar, a.importe_selec, a.liq_importe, a.num_volante,
       a.aplica_comision_concepto, a.factura_manual, p.pacnomcomplert, p.pacpolissa, t.tranom, tt.codi_mutua,
       e.epinumero_txt, m.modnom, f.prfnomcomplert, r.trfdescripcio
from visites_tractaments a
join visites v on v.visregistre = a.visregistre
left join s_pacients p on p.pacregistre = a.pacregistre
left join tractaments t on t.traregistre = a.traregistre
left join moduls m on m.modregistre = t.modregistre
left join tarifes_tractament tt
  on tt.trfregistre = a.trfregistre and tt.traregistre = a.traregistre and tt.tperegistre = :PERIODOTARIFA
left join episodis e on e.epiregistre = v.epiregistre
left join s_professionals f on f.prfregistre = a.prfregistre
left join tarifes r on r.trfregistre = a.trfregistre
where iif(a.factura_mutua = 0 and a.pfraregistre = 0 and (a.carregistre_mutua <> 0 or a.factura_manual = 1),
          a.trfregistre, null) = :TRFREGISTRE
  and coalesce(v.volant_mutua, 0) between :AUT_INI and :AUT_FIN
  and ((a.visregistre = 0 and a.concepte_manual_emp = :EMPREGISTRE)
       or (a.visregistre <> 0 and v.empregistre = :EMPREGISTRE and a.data between :DATA_INI and :DATA_FIN)) ');

-- The lines of an invoice with collections keep their amounts and their invoice.
create trigger visites_tractaments_collected for visites_tractaments before insert or update or delete position 3 as
begin
    if (updating and new.factura_mutua = old.factura_mutua and new.neto_mutua is not distinct from old.neto_mutua
        and new.total_mutua = old.total_mutua) then
        exit;
    if ((not inserting and old.factura_mutua <> 0
         and exists(select 1 from tarifes_cobraments where frmregistre = old.factura_mutua))
        or (not deleting and new.factura_mutua <> 0
            and exists(select 1 from tarifes_cobraments where frmregistre = new.factura_mutua))) then
        exception e_insurer_invoice_collected;
end;

execute procedure traduccion_alta('REGULARIZACION_FACTURA', 'Regularización factura', 'Regularització factura');
