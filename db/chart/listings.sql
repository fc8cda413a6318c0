-- The prescription of a visit. The window gives the statement of its own visit's row.
insert into listings (numero, titol, report, master)
values (1038, 'Receta', load_file('listings/1038.xml'),
    'select coalesce(r.texte, '''') texte, v.visdata, p.*, f.*, m.modnom
     from visites v
     left join receptes r on r.visregistre = v.visregistre
     join s_pacients p on p.pacregistre = v.pacregistre
     join s_professionals f on f.prfregistre = v.prfregistre
     join moduls m on m.modregistre = f.modregistre
     where v.visregistre = (select max(visregistre) from visites where prfregistre <> 0)
       and f.prfregistre <> 0 and f.activo = 1 and m.activo = ''1''');

-- Each voucher with its owner and every session used, for the voucher's sheet.
create view hoja_bonos (bonregistre, iniciat, sessions, sessions_fetes, cancelat, tracodi, tranom, pacnomcomplert,
                        pac_historia_visible, data, sesiones, import_total, paciente_sesion, historia_sesion,
                        trvregistre) as
select b.bonregistre, b.iniciat, b.sessions, b.sessions_fetes, b.cancelat, t.tracodi, t.tranom,
       p.pacnomcomplert, p.pac_historia_visible, l.data, l.unitats * coalesce(l.con_sesion, 1),
       l.import_total, q.pacnomcomplert, q.pac_historia_visible, l.trvregistre
from tractaments_bonus b
join tractaments t on t.traregistre = b.traregistre
join s_pacients p on p.pacregistre = b.pacregistre
left join visites_tractaments l on l.bonregistre = b.bonregistre
left join s_pacients q on q.pacregistre = l.pacregistre;

-- The sheet of a voucher. The window fills the statement HOJA_BONOS below.
insert into listings (numero, titol, report, master)
values (1370, 'Hoja de bono', load_file('listings/1370.xml'),
    'select * from hoja_bonos where bonregistre = (select max(bonregistre) from tractaments_bonus)
     order by data, trvregistre');

-- The same for one voucher: PARAMETRE01 is its key.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'HOJA_BONOS', 'select * from hoja_bonos where bonregistre = PARAMETRE01 order by data, trvregistre');

-- What the selector of the visit workspace offers.
insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2, seleccio3)
values (2410, 'VISITES', 'Visitas por profesional', load_file('listings/2410.xml'),
    'select f.prfnomcomplert, v.visdata, p.pac_historia_visible, p.pacnomcomplert, m.modnom, v.tractaments_unitats,
            v.total, v.cobrat,
            traduccion(iif(v.carregistre <> 0 or v.carregistre_mutua <> 0, ''SI'', ''NO''), IDIOMA_LL) cobrada
     from visites v
     join s_professionals f on f.prfregistre = v.prfregistre
     join s_pacients p on p.pacregistre = v.pacregistre
     left join s_citacions c on c.citregistre = v.citregistre
     left join moduls m on m.modregistre = c.modregistre
     where v.visdata between PD1 and PF1 and v.prfregistre + 0 between PD2 and PF2 and v.prfregistre <> 0 PCH3',
    'Fecha,"f.prfnomcomplert, v.visdata, p.pacnomcomplert",Paciente,"f.prfnomcomplert, p.pacnomcomplert, v.visdata"',
    '0,Fechas,99/99/9999,2',
    '0,Profesional,,0,PRFREGISTRE,S_PROFESSIONALS,PRFNOMCOMPLERT,PROFESSIONALS_00',
    '3,Estado,0,Cobradas,Pendientes,,,"(v.carregistre <> 0 or v.carregistre_mutua <> 0)",,"(v.carregistre = 0 and v.carregistre_mutua = 0)"');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2, seleccio3)
values (2420, 'VISITES', 'Tratamientos realizados', load_file('listings/2420.xml'),
    'select f.prfnomcomplert, l.data, p.pac_historia_visible, p.pacnomcomplert, t.tracodi, l.texte, l.unitats,
            l.import_total, iif(l.tancat = ''1'', ''Cerrado'', ''Abierto'') estado
     from visites_tractaments l
     join s_professionals f on f.prfregistre = l.prfregistre
     join s_pacients p on p.pacregistre = l.pacregistre
     join tractaments t on t.traregistre = l.traregistre
     where l.data between PD1 and PF1 and l.prfregistre + 0 between PD2 and PF2 and l.prfregistre <> 0
       and l.traregistre <> 0 PCH3',
    'Fecha,"f.prfnomcomplert, l.data, p.pacnomcomplert",Tratamiento,"f.prfnomcomplert, t.tracodi, l.data"',
    '0,Fechas,99/99/9999,2',
    '0,Profesional,,0,PRFREGISTRE,S_PROFESSIONALS,PRFNOMCOMPLERT,PROFESSIONALS_00',
    '3,Estado,0,Cerrados,Abiertos,,,"l.tancat = ''1''",,"l.tancat = ''0''"');

-- A patient's history of visits: each visit, newest first, with its professional, speciality and remarks, and its
-- treatments. The history gives the statement of its own patient.
insert into listings (numero, grup, titol, report, master)
values (2430, 'VISITES', 'Histórico de visitas', load_file('listings/2430.xml'),
    'select p.pacnomcomplert, p.pac_historia_visible, v.visregistre, v.visdata, c.cithora, f.prfnomcomplert,
            m.modnom, cast(v.visobservacions as varchar(4000)) visobservacions, l.texte, l.unitats
     from visites v
     join s_pacients p on p.pacregistre = v.pacregistre
     left join s_professionals f on f.prfregistre = v.prfregistre
     left join s_citacions c on c.citregistre = v.citregistre and v.citregistre <> 0
     left join moduls m on m.modregistre = coalesce(nullif(c.modregistre, 0), f.modregistre)
     left join visites_tractaments l on l.visregistre = v.visregistre
     where v.pacregistre = (select max(pacregistre) from visites)
     order by v.visdata desc, c.cithora desc nulls last, v.visregistre desc, l.trvregistre');

execute procedure traduccion_alta('SI', 'Sí', 'Sí');
execute procedure traduccion_alta('NO', 'No', 'No');
