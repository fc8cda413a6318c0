-- What the cash book and the daily cash print, and the listings of the group COMPTABILITAT.

-- An account's extract; the window prints it over its own statement.
insert into listings (numero, titol, report, master)
values (1008, 'Extracto de cuenta', load_file('listings/1008.xml'),
    'select * from taula_extracto_cuenta((select min(banregistre) from bancs where banregistre > 0),
                                         current_date - 60, current_date)');

-- A concept's movements in every account.
insert into listings (numero, titol, report, master)
values (1009, 'Movimientos por concepto', load_file('listings/1009.xml'),
    'select * from taula_extracto_concepto((select first 1 conregistre from movimientos where conregistre > 0
                                            order by data desc),
                                           current_date - 60, current_date)');

-- The cash sheet of a day and a box, over the statement CAIXA_DIARIA.
insert into listings (numero, titol, report, master)
values (1027, 'Hoja de caja diaria', load_file('listings/1027.xml'),
    'select d.*, cast((select max(cobdata) from cobraments) as date) dia, nombre_caja(-1, IDIOMA_LL) caixa
     from dame_caja_diaria((select max(cobdata) from cobraments), -1, 1) d
     order by d.tipo, d.forma_pago_txt, d.paciente');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2580, 'COMPTABILITAT', 'Movimientos de cuentas', load_file('listings/2580.xml'),
    'select b.descripcio banco, m.data, c.condescripcio concepto, m.texto, m.debe, m.haber, f.prfnomcomplert
     from movimientos m
     join bancs b on b.banregistre = m.banregistre
     left join conceptes c on c.conregistre = m.conregistre
     left join s_professionals f on f.prfregistre = m.prfregistre and m.prfregistre > 0
     where cast(m.data as date) between PD1 and PF1 PCH2',
    'Fecha,"b.descripcio, m.data",Concepto,"b.descripcio, c.condescripcio, m.data"',
    '0,Fechas,99/99/9999,2',
    '3,Tipo,0,Gastos,Ingresos,,,"m.signo = ''0''",,"m.signo = ''1''"');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2585, 'COMPTABILITAT', 'Cierres de caja', load_file('listings/2585.xml'),
    'select k.cobdata, k.cierre, nombre_caja(k.usuari, IDIOMA_LL) caja, w.usrnom cerrado_por,
            k.ultmodificacio, (select count(*) from cobraments m where m.cierre = k.cierre) cobros,
            (select coalesce(sum(m.total), 0) from cobraments m join formas_pago f on f.forma_pago = m.forma_pago
             where m.cierre = k.cierre and f.deposito <> ''1'') importe
     from cierres_caja k
     left join s_usuaris u on u.usrregistre = k.usuari
     left join s_usuaris w on w.usrregistre = k.usrregistre
     where k.cobdata between PD1 and PF1
     order by k.cobdata, k.cierre',
    '0,Fechas,99/99/9999,2');
