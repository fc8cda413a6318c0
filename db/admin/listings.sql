insert into listings (numero, titol, report, master, detail1)
values (1650, 'Cuadro de mando', load_file('listings/1650.xml'),
    'select * from CUADRO_MANDO where grup=4 and exercici=extract(year from current_date) and idioma=1',
    'select a.*, t.titol_tchart, t.titol_1 from cuadro_mando_anual a
     join cuadro_mando_titols t on t.grup = a.tipus and t.idioma = ?IDIOMA
     where a.tipus = ?GRUP and a.exercici = ?EXERCICI
       and a.usuari = coalesce(cast(rdb$get_context(''USER_SESSION'', ''USRREGISTRE'') as integer), 0)
     order by a.linia');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2110, 'TRACTAMENTS', 'Catálogo de tratamientos', load_file('listings/2110.xml'),
    'select m.modnom, g.grtnom, t.tracodi, t.tranom, t.traminuts, t.trapvp,
            nombre_estado(''TRACTAMENTS_IVA'', iif(t.iva between 1 and 3, t.iva, 0), IDIOMA_LL) tipo_iva
     from tractaments t
     join grups_tractaments g on g.grtregistre = t.grtregistre
     join moduls m on m.modregistre = t.modregistre
     where t.tracodi <> ''0'' and t.tranivell >= 0 and t.inactivo between PD1 and PF1',
    'Nombre,"1, 2, 4",Código,"1, 2, 3"',
    '2,Tratamientos,0,Activos,Inactivos,Todos,,0,0,1,1,0,1');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2120, 'TRACTAMENTS', 'Tratamientos realizados', load_file('listings/2120.xml'),
    'select t.tracodi, t.tranom, sum(l.unitats) unitats, sum(l.import_total) pacient, sum(l.total_mutua) mutua,
            sum(l.import_total + l.total_mutua) total
     from visites v
     join visites_tractaments l on l.visregistre = v.visregistre
     left join tractaments t on t.traregistre = l.traregistre
     where v.visdata between PD1 and PF1 and l.traregistre + 0 > 0 and v.visregistre + 0 > 0
     group by 1, 2',
    'Importe,"6 desc",Unidades,"3 desc",Nombre,2',
    '0,Fechas,99/99/9999,1');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2130, 'MUTUES', 'Mutuas y tarifas', load_file('listings/2130.xml'),
    'select t.trfdescripcio, t.trfnif, t.trfadreca, t.trfcp, p.pobnom, t.trftelefon1, t.trfemail,
            (select count(*) from s_pacients a where a.trfregistre = t.trfregistre and a.pacregistre > 0) pacients
     from tarifes t
     join s_poblacions p on p.pobregistre = t.pobregistre
     where t.inactiva between PD1 and PF1',
    'Nombre,1,Pacientes,"8 desc"',
    '2,Tarifas,0,Activas,Inactivas,Todas,,0,0,1,1,0,1');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2140, 'MUTUES', 'Precios por mutua o tarifa', load_file('listings/2140.xml'),
    'select f.trfdescripcio, t.tracodi, t.tranom, p.codi_mutua, p.preu,
            iif(p.facturar_mutua = ''1'', p.import_mutua, 0) mutua, iif(p.te_comisio = ''1'', p.pagar_mutua, 0) comisio
     from tarifes f
     left join dame_periodo_tarifa(f.trfregistre, PD2) d on true
     left join tarifes_tractament p on p.tperegistre = d.tperegistre
     left join tractaments t on t.traregistre = p.traregistre
     left join tarifes_especialitats e on e.trfregistre = f.trfregistre and e.modregistre = t.modregistre
     where f.trfregistre between PD1 and PF1 and t.tracodi <> ''0'' and t.inactivo = 0 and p.inactivo = 0
       and e.activa = 1',
    'Nombre,"1, 3",Código,"1, 2"',
    '0,Tarifa,,0,TRFREGISTRE,TARIFES,TRFDESCRIPCIO,TARIFES',
    '1,"Vigentes el día",99/99/9999,4');

execute procedure estado_alta('TRACTAMENTS_IVA', 0, 'Exento', 'Exempt');
execute procedure estado_alta('TRACTAMENTS_IVA', 1, 'Normal', 'Normal');
execute procedure estado_alta('TRACTAMENTS_IVA', 2, 'Reducido', 'Reduït');
execute procedure estado_alta('TRACTAMENTS_IVA', 3, 'S. Reduc.', 'S. Reduït');
