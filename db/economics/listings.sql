-- Invoices, tickets and receipts, and the listings of the group FACTURACIO.

insert into listings (numero, titol, report, master, detail1, detail2, detail3)
values (1013, 'Factura', load_file('listings/1013.xml'),
    'select d.*, e.emisor, e.emisor_marca, e.emisor_nif, e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto,
            e.emisor_logo
     from printed_document(?CARREGISTRE, IDIOMA_LL) d left join issuers e on e.empregistre = d.empregistre',
    'select * from printed_lines(?CARREGISTRE)',
    'select ivapercent, sum(base) base, sum(iva) iva from printed_lines(?CARREGISTRE) group by ivapercent',
    'select * from printed_payments(?CARREGISTRE)');

insert into listings (numero, titol, report, master, detail1, detail2, detail3)
values (1380, 'Ticket', load_file('listings/1380.xml'),
    'select d.*, e.emisor, e.emisor_nif, e.emisor_direccion, e.emisor_poblacion
     from printed_document(?CARREGISTRE, IDIOMA_LL) d left join issuers e on e.empregistre = d.empregistre',
    'select * from printed_lines(?CARREGISTRE)',
    'select ivapercent, sum(base) base, sum(iva) iva from printed_lines(?CARREGISTRE) group by ivapercent',
    'select * from printed_payments(?CARREGISTRE)');

insert into listings (numero, titol, report, master, detail1)
values (1021, 'Recibo', load_file('listings/1021.xml'),
    'select m.cobregistre, m.cobro_texto, m.cobdata, m.total, abs(m.total) importe, m.es_anticipo, m.es_reintegro,
            m.es_deposito, m.devolucion, f.nombre forma, p.pacnomcomplert, p.pachistorian, p.pacnif,
            patient_deposit(m.pacregistre) deposito, e.emisor, e.emisor_nif, e.emisor_direccion, e.emisor_poblacion
     from cobraments m
     left join formas_pago f on f.forma_pago = m.forma_pago
     left join s_pacients p on p.pacregistre = m.pacregistre
     left join issuers e on e.empregistre =
         (select first 1 c.empregistre from cobraments_carregs l left join carregs c on c.carregistre = l.carregistre
          where l.cobregistre = m.cobregistre)
     where m.cobregistre = ?COBREGISTRE',
    'select c.codi, c.fradata, c.pendent_cobrar, iif(l.es_deposito = ''1'', l.deposito_parcial, l.import_parcial) importe,
            coalesce((select list(texte, '', '') from dame_lineas_visita_cargo(c.carregistre)),
                     traduccion(''REINTEGRO_DEPOSITO'', IDIOMA_LL)) concepto
     from cobraments_carregs l left join carregs c on c.carregistre = l.carregistre
     where l.cobregistre = ?COBREGISTRE order by c.cardata, c.carregistre');

insert into listings (numero, titol, report, master)
values (1080, 'Traspaso de saldo', load_file('listings/1080.xml'),
    'select a.traspas_relacio, a.traspas_data, a.traspas_motiu, a.deposito importe, a.codi destino_codi,
            r.codi origen_codi, o.pacnomcomplert origen, o.pachistorian origen_historia, d.pacnomcomplert destino,
            d.pachistorian destino_historia, u.usrnom
     from carregs a
     join carregs r on r.traspas_relacio = a.traspas_relacio and r.estat = 5
     left join s_pacients o on o.pacregistre = r.pacregistre
     left join s_pacients d on d.pacregistre = a.pacregistre
     left join s_usuaris u on u.usrregistre = a.traspas_usr
     where a.traspas_relacio = :relacio and a.estat = 3');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2500, 'FACTURACIO', 'Libro de facturas emitidas', load_file('listings/2500.xml'),
    'select c.serie, c.codi, min(c.fradata) fecha, max(p.pacnomcomplert) paciente, max(p.pacnif) nif,
            sum(c.base_exenta) exenta, sum(c.total_base - c.base_exenta) base, sum(c.total_iva) iva, sum(c.total) total
     from carregs c left join s_pacients p on p.pacregistre = c.pacregistre
     where c.fradata between PD1 and PF1 and (c.fraregistre > 0 or c.rectifica_fra > 0)
     group by c.serie, c.codi',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2510, 'FACTURACIO', 'Cobros por forma de pago', load_file('listings/2510.xml'),
    'select f.nombre forma, m.cobdata, p.pacnomcomplert, m.cobro_texto, m.total,
            (select list(l.codi, '', '') from cobraments_carregs l where l.cobregistre = m.cobregistre) documentos
     from cobraments m
     left join formas_pago f on f.forma_pago = m.forma_pago
     left join s_pacients p on p.pacregistre = m.pacregistre
     where m.cobdata between PD1 and PF1 and (f.deposito <> ''1'' or coalesce(f.sistema, 0) = 0)',
    'Fecha,"1, 2, 4",Paciente,"1, 3, 2"',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2520, 'FACTURACIO', 'Cargos pendientes de cobro', load_file('listings/2520.xml'),
    'select p.pacnomcomplert, c.cardata, c.pendent_cobrar, p.pactelefon1, c.codi, c.total, c.total_cobrat
     from carregs c left join s_pacients p on p.pacregistre = c.pacregistre
     where c.cardata between PD1 and PF1 and c.pendent_cobrar <> 0',
    'Paciente,"1, 2",Fecha,"2, 1",Importe,"3 desc"',
    '0,Fechas,99/99/9999,6');

insert into listings (numero, grup, titol, report, master, ordres)
values (2530, 'FACTURACIO', 'Depósitos de pacientes', load_file('listings/2530.xml'),
    'select p.pacnomcomplert, d.deposito, p.pachistorian, p.pactelefon1, d.ultimo, -p.pacsaldo saldo
     from (select pacregistre, sum(deposito) deposito, max(cardata) ultimo from carregs where deposito <> 0
           group by pacregistre having sum(deposito) <> 0) d
     left join s_pacients p on p.pacregistre = d.pacregistre',
    'Paciente,1,Importe,"2 desc"');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2540, 'FACTURACIO', 'Producción por profesional', load_file('listings/2540.xml'),
    'select f.prfnomcomplert, a.tranom, sum(iif(t.import_total < 0, 0, t.unitats)) unidades, sum(t.import_total) paciente,
            sum(t.total_mutua) mutua, sum(t.import_total + t.total_mutua) total
     from visites_tractaments t
     left join s_professionals f on f.prfregistre = t.prfregistre
     left join tractaments a on a.traregistre = t.traregistre
     where t.data between PD1 and PF1 and t.prfregistre + 0 > 0 and (t.carregistre + 0 <> 0 or t.carregistre_mutua <> 0)
     group by f.prfnomcomplert, a.tranom',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2550, 'FACTURACIO', 'Visitas pendientes de procesar', load_file('listings/2550.xml'),
    'select v.visdata, p.pacnomcomplert, f.prfnomcomplert, v.tractaments_unitats, v.total, v.total_mutua
     from visites v
     left join s_pacients p on p.pacregistre = v.pacregistre
     left join s_professionals f on f.prfregistre = v.prfregistre
     where v.visdata between PD1 and PF1 and v.viscarregada = ''0'' and v.tractaments_unitats <> 0
     order by 1, 2',
    '0,Fechas,99/99/9999,1');
