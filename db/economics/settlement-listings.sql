-- What settlements print: the forecast, a settlement's detail and its invoice, and the listings of the group
-- LIQUIDACIONS.

-- The lines and adjustments that a settlement took, as it worked them out.
create procedure settled_lines (liqregistre integer)
returns (fecha date, texte varchar(260), base numeric(15, 2), comisio numeric(15, 2), base_m numeric(15, 2),
         comisio_m numeric(15, 2), import_fix numeric(15, 2), cost_banc numeric(15, 2),
         import_liquidacio numeric(15, 2), a_liquidar numeric(15, 2), estat smallint)
as
begin
    for select l.data, left(trim(coalesce(p.pacnomcomplert, '') || coalesce(' (' || r.trfdescripcio || ')', ''))
                            || ' / ' || coalesce(l.texte, ''), 260),
               coalesce(l.base_imp, 0), l.liq_comision, coalesce(l.base_imp_mutua, 0), l.liq_comision_mutua,
               coalesce(l.liq_fijo, 0), coalesce(l.liq_comision_banco, 0), coalesce(l.liq_importe, 0),
               coalesce(l.liq_a_liquidar, 0), iif(l.visregistre = 0, 4, 1)
        from visites_tractaments l
        left join s_pacients p on p.pacregistre = l.pacregistre and l.pacregistre <> 0
        left join tarifes r on r.trfregistre = l.trfregistre and l.trfregistre <> 0
        where l.liqregistre = :liqregistre and :liqregistre <> 0
        order by l.data, iif(l.visregistre = 0, 1, 0), l.visregistre, l.trvregistre
        into :fecha, :texte, :base, :comisio, :base_m, :comisio_m, :import_fix, :cost_banc, :import_liquidacio,
             :a_liquidar, :estat
    do
        suspend;
    for select lajdata, lajconcepte, lajimport from liquidacions_ajustos
        where liqregistre = :liqregistre and :liqregistre <> 0
        order by lajtipus, lajdata, lajregistre
        into :fecha, :texte, :a_liquidar
    do
    begin
        base = 0;
        comisio = 0;
        base_m = 0;
        comisio_m = 0;
        import_fix = 0;
        cost_banc = 0;
        import_liquidacio = a_liquidar;
        estat = 3;
        suspend;
    end
end;

-- The forecast: PARAMETRE01 the professional, PARAMETRE02 and 03 the period, 04 to 07 the window's four ticks.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'LIQ_DETALL_PENDENT', 'select p.*, f.prfnomcomplert profesional, cast(''PARAMETRE02'' as date) data_ini,
       cast(''PARAMETRE03'' as date) data_fin, t.base total_base, t.irpf, t.irpf_quota, t.total, t.pagat, t.pendent
from s_professionals f
cross join liquidacions_totals(PARAMETRE01, ''PARAMETRE02'', ''PARAMETRE03'', PARAMETRE04, PARAMETRE07) t
cross join liquidacions_pendents(PARAMETRE01, ''PARAMETRE02'', ''PARAMETRE03'', PARAMETRE04, PARAMETRE05,
                                 PARAMETRE06, PARAMETRE07) p
where f.prfregistre = PARAMETRE01
order by p.ordre');

-- A settlement made: PARAMETRE01 its key.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'LIQ_DETALL_CERRADA', 'select l.liqregistre, l.liqdata, l.periodoini, l.periodofin, l.liqfactura,
       l.liqbase, l.liqirpf, l.liqimporte_irpf, l.liqtotal, l.liqpagat, l.liqtotal - l.liqpagat a_pagar,
       f.prfnomcomplert profesional, d.*
from liquidacions l
join s_professionals f on f.prfregistre = l.prfregistre
cross join settled_lines(l.liqregistre) d
where l.liqregistre = PARAMETRE01');

-- The professional''s invoice to the company for a settlement: PARAMETRE01 its key.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'LIQ_FACTURA', 'select l.liqregistre, l.liqdata, l.periodoini, l.periodofin, l.liqfactura,
       l.liqbase, l.liqirpf, l.liqimporte_irpf, l.liqtotal, l.liqpagat, l.liqtotal - l.liqpagat a_pagar,
       f.prfnomcomplert profesional, f.dni profesional_nif, f.colegiado, f.prfadreca profesional_direccion,
       trim(coalesce(f.prfccp, '''') || '' '' || coalesce(b.pobnom, '''')) profesional_poblacion,
       f.prfemail profesional_email, f.prfiban profesional_iban, e.emisor empresa, e.emisor_nif empresa_nif,
       e.emisor_direccion empresa_direccion, e.emisor_poblacion empresa_poblacion
from liquidacions l
join s_professionals f on f.prfregistre = l.prfregistre
left join s_poblacions b on b.pobregistre = f.pobregistre
left join issuers e on e.empregistre = l.empregistre
where l.liqregistre = PARAMETRE01');

insert into listings (numero, titol, report, master)
values (1025, 'Previsión de liquidación', load_file('listings/1025.xml'),
    'select p.*, f.prfnomcomplert profesional, current_date - 30 data_ini, current_date data_fin,
            t.base total_base, t.irpf, t.irpf_quota, t.total, t.pagat, t.pendent
     from s_professionals f
     cross join liquidacions_totals(f.prfregistre, current_date - 30, current_date, 1, 0) t
     cross join liquidacions_pendents(f.prfregistre, current_date - 30, current_date, 1, 1, 0, 0) p
     where f.prfregistre = (select min(prfregistre) from s_professionals where prfregistre > 0)
     order by p.ordre');

insert into listings (numero, titol, report, master)
values (1120, 'Detalle de liquidación', load_file('listings/1120.xml'),
    'select l.liqregistre, l.liqdata, l.periodoini, l.periodofin, l.liqfactura, l.liqbase, l.liqirpf,
            l.liqimporte_irpf, l.liqtotal, l.liqpagat, l.liqtotal - l.liqpagat a_pagar, f.prfnomcomplert profesional,
            d.*
     from liquidacions l
     join s_professionals f on f.prfregistre = l.prfregistre
     cross join settled_lines(l.liqregistre) d
     where l.liqregistre = (select max(liqregistre) from liquidacions)');

insert into listings (numero, titol, report, master)
values (1130, 'Factura de liquidación', load_file('listings/1130.xml'),
    'select l.liqregistre, l.liqdata, l.periodoini, l.periodofin, l.liqfactura, l.liqbase, l.liqirpf,
            l.liqimporte_irpf, l.liqtotal, l.liqpagat, l.liqtotal - l.liqpagat a_pagar, f.prfnomcomplert profesional,
            f.dni profesional_nif, f.colegiado, f.prfadreca profesional_direccion,
            trim(coalesce(f.prfccp, '''') || '' '' || coalesce(b.pobnom, '''')) profesional_poblacion,
            f.prfemail profesional_email, f.prfiban profesional_iban, e.emisor empresa, e.emisor_nif empresa_nif,
            e.emisor_direccion empresa_direccion, e.emisor_poblacion empresa_poblacion
     from liquidacions l
     join s_professionals f on f.prfregistre = l.prfregistre
     left join s_poblacions b on b.pobregistre = f.pobregistre
     left join issuers e on e.empregistre = l.empregistre
     where l.liqregistre = (select max(liqregistre) from liquidacions)');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2570, 'LIQUIDACIONS', 'Liquidaciones efectuadas', load_file('listings/2570.xml'),
    'select f.prfnomcomplert, l.liqdata, l.periodoini, l.periodofin, l.liqfactura, l.liqbase, l.liqirpf,
            l.liqimporte_irpf, l.liqtotal, l.liqpagat, e.empnom
     from liquidacions l
     join s_professionals f on f.prfregistre = l.prfregistre
     join s_empreses e on e.empregistre = l.empregistre
     where l.liqregistre <> 0 and cast(l.liqdata as date) between PD1 and PF1 and l.prfregistre between PD2 and PF2',
    'Profesional,"f.prfnomcomplert, l.liqdata",Fecha,"l.liqdata, f.prfnomcomplert"',
    '0,Fechas,99/99/9999,1',
    '0,Profesional,,0,PRFREGISTRE,S_PROFESSIONALS,PRFNOMCOMPLERT,PROFESSIONALS_00');

insert into listings (numero, grup, titol, report, master, seleccio1, seleccio2)
values (2575, 'LIQUIDACIONS', 'Ajustes manuales de liquidaciones', load_file('listings/2575.xml'),
    'select f.prfnomcomplert, a.lajdata, a.lajconcepte, a.lajimport,
            traduccion(iif(a.liqregistre > 0, ''LIQUIDADO'', ''PENDIENTE''), IDIOMA_LL) estado
     from liquidacions_ajustos a
     join s_professionals f on f.prfregistre = a.prfregistre
     where cast(a.lajdata as date) between PD1 and PF1 PCH2
     order by f.prfnomcomplert, a.lajdata',
    '0,Fechas,99/99/9999,1',
    '3,Estado,0,Pendientes,Liquidados,,,"a.liqregistre = 0",,"a.liqregistre > 0"');

execute procedure traduccion_alta('LIQUIDADO', 'Liquidado', 'Liquidat');
execute procedure traduccion_alta('PENDIENTE', 'Pendiente', 'Pendent');
