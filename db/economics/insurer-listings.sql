-- What insurers' documents print, and the listings of the group MUTUES.

-- One row: the heading and totals of an insurer's document, made out by its company to the insurer. As a pro-forma
-- (`proforma` 1) it bears the pro-forma's number and date. Its title is in that language, by default the session's.
create procedure printed_insurer_document (document integer, proforma smallint = 0, idioma integer = null)
returns (frmregistre integer, empregistre integer, titulo varchar(40), codi varchar(12), fecha date, vencimiento date,
         periodo_ini date, periodo_fin date, cliente varchar(50), cliente_nif varchar(15), cliente_direccion varchar(70),
         cliente_poblacion varchar(100), base numeric(15, 2), exenta numeric(15, 2), iva numeric(15, 2),
         irpf_percent numeric(15, 2), irpf numeric(15, 2), total numeric(15, 2), a_pagar numeric(15, 2),
         rectifica varchar(200))
as
declare kind integer;
declare town integer;
declare postcode varchar(5);
begin
    select f.frmregistre, f.empregistre, f.tipus, iif(:proforma = 1, f.pfranumerotxt, f.frmnumerotxt),
           iif(:proforma = 1, coalesce(f.pfradata, f.frmdata), f.frmdata), f.venciment, f.periode_ini, f.periode_fin,
           t.trfdescripcio, t.trfnif, t.trfadreca, t.trfcp, t.pobregistre, f.frmtotal_base, f.frmtotal_iva, f.frmirpf_p,
           f.frmirpf_import, f.frmtotal, f.frmimport_net
    from tarifes_factures f left join tarifes t on t.trfregistre = f.trfregistre
    where f.frmregistre = :document and f.frmregistre <> 0
    into :frmregistre, :empregistre, :kind, :codi, :fecha, :vencimiento, :periodo_ini, :periodo_fin, :cliente,
         :cliente_nif, :cliente_direccion, :postcode, :town, :base, :iva, :irpf_percent, :irpf, :total, :a_pagar;
    if (frmregistre is null) then
        exit;
    titulo = traduccion(case when proforma = 1 then 'FACTURA_MUTUA_PROFORMA'
                             when kind = 2 then 'FACTURA_MUTUA_RECTIFICA'
                             when kind = 3 then 'FACTURA_MUTUA_REGULARIZA' else 'FACTURA_MUTUA' end, :idioma);
    select trim(coalesce(:postcode, '') || ' ' || coalesce(pobnom, '')
                || coalesce(' (' || nullif(nullif(pobprovincia, ''), pobnom) || ')', ''))
    from s_poblacions where pobregistre = :town
    into :cliente_poblacion;
    exenta = (select coalesce(sum(base_imp_mutua), 0) from visites_tractaments
              where ivapercent = 0 and iif(:proforma = 1, pfraregistre, factura_mutua) = :document);
    select list(r.frmnumerotxt, ', ') from tarifes_factures r where r.regularitzacio = :document into :rectifica;
    suspend;
end;

-- Its lines, each with its patient and the insurer's authorisation.
create procedure printed_insurer_lines (document integer, proforma smallint = 0)
returns (fecha date, texte varchar(250), paciente varchar(102), volante varchar(30), unitats integer,
         precio numeric(15, 2), ivapercent numeric(9, 2), base numeric(15, 2), iva numeric(15, 2),
         irpf numeric(15, 2), importe numeric(15, 2))
as
begin
    for select l.data, l.texte, p.pacnomcomplert, l.num_volante, l.unitats, l.importe_mutua, l.ivapercent,
               l.base_imp_mutua, l.ivaimport_mutua, l.irpf_mutua, l.total_mutua
        from visites_tractaments l left join s_pacients p on p.pacregistre = l.pacregistre and l.pacregistre <> 0
        where iif(:proforma = 1, l.pfraregistre, l.factura_mutua) = :document and :document <> 0
        order by l.data, l.trvregistre
        into :fecha, :texte, :paciente, :volante, :unitats, :precio, :ivapercent, :base, :iva, :irpf, :importe
    do suspend;
end;

insert into listings (numero, titol, report, master, detail1, detail2, detail3)
values (1290, 'Factura a mutua', load_file('listings/1290.xml'),
    'select * from tarifes_factures where frmregistre = (select max(frmregistre) from tarifes_factures where tipus < 4)',
    'select d.*, e.emisor, e.emisor_marca, e.emisor_nif, e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto,
            e.emisor_logo
     from printed_insurer_document(?FRMREGISTRE, 0, IDIOMA_LL) d left join issuers e on e.empregistre = d.empregistre',
    'select * from printed_insurer_lines(?FRMREGISTRE, 0)',
    'select ivapercent, sum(base) base, sum(iva) iva from printed_insurer_lines(?FRMREGISTRE, 0) group by ivapercent');

insert into listings (numero, titol, report, master, detail1, detail2)
values (1350, 'Factura pro-forma a mutua', load_file('listings/1350.xml'),
    'select * from tarifes_factures where frmregistre = (select max(frmregistre) from tarifes_factures
                                                        where pfranumero > 0)',
    'select d.*, e.emisor, e.emisor_marca, e.emisor_nif, e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto,
            e.emisor_logo
     from printed_insurer_document(?FRMREGISTRE, 1, IDIOMA_LL) d left join issuers e on e.empregistre = d.empregistre',
    'select * from printed_insurer_lines(?FRMREGISTRE, 1)');

-- The forecast as the window lists it; the window prints it over its own statement.
insert into listings (numero, titol, report, master)
values (4280, 'Previsión de facturación a mutua', load_file('listings/4280.xml'),
    'select a.data, a.texte, a.unitats, a.importe_mutua, a.total_mutua, a.seleccionar, a.importe_selec, a.liq_importe,
            p.pacnomcomplert, p.pacpolissa, m.modnom, e.epinumero_txt, t.trfdescripcio
     from visites_tractaments a
     join visites v on v.visregistre = a.visregistre
     left join s_pacients p on p.pacregistre = a.pacregistre
     left join tractaments r on r.traregistre = a.traregistre
     left join moduls m on m.modregistre = r.modregistre
     left join episodis e on e.epiregistre = v.epiregistre
     left join tarifes t on t.trfregistre = a.trfregistre
     where a.factura_mutua = 0 and a.trfregistre > 0 and a.pfraregistre = 0 and a.total_mutua <> 0
       and (a.carregistre_mutua <> 0 or a.factura_manual = 1)
     order by t.trfdescripcio, a.data');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2600, 'MUTUES', 'Facturas emitidas a mutuas', load_file('listings/2600.xml'),
    'select t.trfdescripcio mutua, f.frmnumerotxt numero, f.frmdata fecha,
            nombre_estado(''TARIFES_FACTURES'', f.tipus, IDIOMA_LL) tipo, f.frmtotal_base base,
            f.frmtotal_iva iva, f.frmirpf_import irpf, f.frmimport_net total, w.cobrado
     from tarifes_factures f
     join wfactures_mutua w on w.frmregistre = f.frmregistre
     left join tarifes t on t.trfregistre = f.trfregistre
     where f.tipus < 4 and f.frmdata >= PD1 and f.frmdata < cast(PF1 as date) + 1
     order by t.trfdescripcio, f.frmdata, f.frmnumerotxt',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2610, 'MUTUES', 'Cobros de mutuas', load_file('listings/2610.xml'),
    'select t.trfdescripcio mutua, cast(c.cbmdata as date) fecha,
            iif(c.es_deposito = 1, traduccion(''ANTICIPO'', IDIOMA_LL), c.fracodi) factura, f.nombre forma, c.total,
            iif(c.es_deposito = 1, insurer_advance_left(c.cbmregistre), null) resto
     from tarifes_cobraments c
     left join tarifes t on t.trfregistre = c.trfregistre
     left join formas_pago f on f.forma_pago = c.forma_pago
     where c.cbmdata >= PD1 and c.cbmdata < cast(PF1 as date) + 1
     order by t.trfdescripcio, c.cbmdata, c.cbmregistre',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master)
values (2620, 'MUTUES', 'Facturas de mutuas pendientes de cobro', load_file('listings/2620.xml'),
    'select mutua, factura, fecha, importe, cobrado, pendiente
     from dame_cobros_mutua(0, 99999999, 1, 0, 99999999) where anticipo = 0 order by mutua, fecha, factura');

execute procedure traduccion_alta('FACTURA_MUTUA', 'Factura', 'Factura');
execute procedure traduccion_alta('FACTURA_MUTUA_PROFORMA', 'Factura pro-forma', 'Factura proforma');
execute procedure traduccion_alta('FACTURA_MUTUA_RECTIFICA', 'Factura rectificativa', 'Factura rectificativa');
execute procedure traduccion_alta('FACTURA_MUTUA_REGULARIZA', 'Factura de regularización',
                                  'Factura de regularització');
