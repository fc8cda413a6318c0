-- The agenda's documents and listings.

-- An appointment's first row with the names that documents print, its state's in the session's language.
create view wcitacions as
select c.citregistre, c.pacregistre, c.prfregistre, c.citdata, c.cithora, c.citestat, c.citextra, c.citobservacions,
       c.confirmado, p.pacnomcomplert, p.pac_historia_visible, p.pacnif,
       trim(coalesce(p.pacnom, '') || ' ' || coalesce(p.paccognoms, '')) pacient,
       coalesce(nullif(p.pactelefon2, ''), p.pactelefon1) telefon, f.prfnomcomplert,
       f.prfnom || ' ' || f.prfcognoms professional, f.colegiado, m.modnom, r.trfdescripcio, b.boxnom,
       nullif(t.tracodi, '0') tracodi, iif(t.tracodi <> '0', t.tranom, null) tranom,
       nombre_estado('S_CITACIONS', cast(c.citestat as integer)) estado
from s_citacions c
left join s_pacients p on p.pacregistre = c.pacregistre
left join s_professionals f on f.prfregistre = c.prfregistre
left join moduls m on m.modregistre = c.modregistre
left join tarifes r on r.trfregistre = c.trfregistre
left join s_boxes b on b.boxregistre = c.boxregistre
left join tractaments t on t.traregistre = c.traregistre
where c.citacumulada = '0' and c.pacregistre + 0 > 0;

-- What a notice says of an appointment (cita), by its kind (tipo): 1 deleted, 2 copied, 3 moved, 4 new.
create view wcitacions_avis (cita, tipo, posicion, paciente, historia, fecha, hora, prfregistre, a_fecha, a_hora,
                             a_prfregistre, traregistre, observaciones, motivo) as
select citregistre, tipus, posicion, pacnomcomplert, pachistorian, citdata, cithora, prfregistre, a_data, a_hora,
       a_prfregistre, traregistre, citobservacions, motiu
from s_citacions_ocults
where tipus < 3
union all
select cita_nova, 3, posicion, pacnomcomplert, pachistorian, citdata, cithora, prfregistre, a_data, a_hora,
       a_prfregistre, traregistre, citobservacions, motiu
from s_citacions_ocults
where tipus > 1
union all
select c.citregistre, 4, 0, p.pacnomcomplert, p.pachistorian, c.citdata, c.cithora, c.prfregistre, null, null,
       null, c.traregistre, c.citobservacions, null
from s_citacions c
left join s_pacients p on p.pacregistre = c.pacregistre;

insert into listings (numero, titol, report, master, detail1, detail2)
values (1048, 'Hoja de visita', load_file('listings/1048.xml'),
    'select c.citregistre, c.pacregistre, c.pac_historia_visible, c.pacnomcomplert, c.citdata,
            (select first 1 v.visregistre from visites v where v.pacregistre = c.pacregistre and v.visdata + 0 < c.citdata
             order by v.visdata desc) visregistre
     from wcitacions c where c.citdata = current_date and c.prfregistre = :professional order by c.cithora',
    'select * from wcitacions where citregistre = ?CITREGISTRE',
    'select v.visdata, t.tracodi, t.texte, nullif(t.peca1, 0) peca from visites v
     join visites_tractaments t on t.visregistre = v.visregistre where v.visregistre = ?VISREGISTRE order by t.trvregistre');

insert into listings (numero, titol, report, master, detail1)
values (1160, 'Nota de próxima visita', load_file('listings/1160.xml'),
    'select * from s_citacions where citregistre = :cita', 'select * from wcitacions where citregistre = ?CITREGISTRE');

insert into listings (numero, titol, report, master, detail1)
values (1170, 'Justificante de visita', load_file('listings/1170.xml'),
    'select * from s_citacions where citregistre = :cita',
    'select c.*, t.arribada, t.sortida from wcitacions c left join s_citacions_temps t on t.citregistre = c.citregistre
     where c.citregistre = ?CITREGISTRE');

-- Callers replace "cita=0000" and "tipo=1111".
insert into listings (numero, titol, report, master)
values (1165, 'Notificación de cita', load_file('listings/1165.xml'),
    'select first 1 a.*, f.prfnomcomplert profesional, n.prfnomcomplert a_profesional,
            iif(t.tracodi <> ''0'', t.tranom, null) tratamiento
     from wcitacions_avis a
     left join s_professionals f on f.prfregistre = a.prfregistre
     left join s_professionals n on n.prfregistre = a.a_prfregistre
     left join tractaments t on t.traregistre = a.traregistre
     where cita=0000 and tipo=1111 order by a.posicion desc');

insert into listings (numero, titol, report, master)
values (1235, 'Citas del paciente', load_file('listings/1235.xml'),
    'select * from wcitacions where pacregistre = :pacient order by citdata desc, cithora desc');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2, seleccio3)
values (2310, 'CITACIONS', 'Citas por profesional', load_file('listings/2310.xml'),
    'select * from wcitacions where citdata between PD1 and PF1 and prfregistre + 0 between PD2 and PF2 PCH3',
    'Hora,"prfnomcomplert, citdata, cithora",Paciente,"prfnomcomplert, citdata, pacnomcomplert"',
    '0,Fechas,99/99/9999,5',
    '0,Profesional,,0,PRFREGISTRE,S_PROFESSIONALS,PRFNOMCOMPLERT,PROFESSIONALS_00',
    '3,Estado,0,Pendientes,Visitadas,"No presentados",,"citestat in (''0'', ''1'')",,"citestat in (''2'', ''4'')",,"citestat = ''3''"');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2320, 'CITACIONS', 'Citas sin confirmar', load_file('listings/2320.xml'),
    'select * from wcitacions where citdata between PD1 and PF1 and citestat = ''0'' and confirmado not in (1, 14)',
    'Hora,"citdata, cithora",Paciente,"citdata, pacnomcomplert"',
    '0,Fechas,99/99/9999,3');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2330, 'CITACIONS', 'Asistencia por profesional', load_file('listings/2330.xml'),
    'select f.prfnomcomplert, c.* from (
         select prfregistre, count(*) citas, count(iif(citestat in (''2'', ''4''), 1, null)) visitadas,
                count(iif(citestat = ''3'', 1, null)) ausentes, count(iif(citestat <= ''1'', 1, null)) pendientes,
                count(iif(citextra = ''1'', 1, null)) urgencias
         from s_citacions where citdata between PD1 and PF1 and citacumulada = ''0'' and pacregistre + 0 > 0
         group by 1) c
     left join s_professionals f on f.prfregistre = c.prfregistre order by 1',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2340, 'CITACIONS', 'Citas borradas y movidas', load_file('listings/2340.xml'),
    'select * from wcitacions_moviments where emitida >= PD1 and emitida < cast(PF1 as date) + 1',
    'Fecha,emitida,Paciente,"paciente, emitida"',
    '0,Fechas,99/99/9999,2');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2360, 'PROFESSIONALS', 'Relación de profesionales', load_file('listings/2360.xml'),
    'select p.prfcodi, p.prfnomcomplert, p.colegiado, p.prftelefons2, p.prfemail, m.modnom
     from s_professionals p left join moduls m on m.modregistre = p.modregistre
     where p.prfregistre <> 0 and p.activo between PD1 and PF1',
    'Nombre,2,Especialidad,"6, 2"',
    '2,Estado,1,Todos,Activos,,,0,1,1,1');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2370, 'PROFESSIONALS', 'Horarios en vigor', load_file('listings/2370.xml'),
    'select f.prfnomcomplert, p.pernom, e.estdiatext, e.estinterval,
            iif(e.estactivat2 = ''1'', e.esthora1text || '' - '' || e.esthora2text, null) mati,
            iif(e.estactivat3 = ''1'', e.esthora3text || '' - '' || e.esthora4text, null) tarda
     from s_professionals f
     join periodes p on p.prfregistre = f.prfregistre
     join s_estructura e on e.perregistre = p.perregistre
     where f.activo = 1 and e.estinterval > 0 and cast(PD1 as date) between p.perinici and p.perfinal
     order by 1, e.estdia',
    '1,Día,99/99/9999,4');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2380, 'PROFESSIONALS', 'Ausencias', load_file('listings/2380.xml'),
    'select f.prfnomcomplert, a.fesdatainici, a.fesdatafinal, a.fesnom, a.fesdatafinal - a.fesdatainici + 1 dias, m.text tipo
     from festius a
     join s_professionals f on f.prfregistre = a.prfregistre
     left join ut_missatges m on m.id = 2000 + a.festipo and m.idioma = IDIOMA_LL
     where a.fesdatafinal >= PD1 order by 1, 2',
    '1,Desde,99/99/9999,4');

execute procedure estado_alta('S_CITACIONS', 0, 'Pendiente', 'Pendent');
execute procedure estado_alta('S_CITACIONS', 1, 'En sala', 'A la sala');
execute procedure estado_alta('S_CITACIONS', 2, 'Visitada', 'Visitada');
execute procedure estado_alta('S_CITACIONS', 3, 'No presentado', 'No presentat');
execute procedure estado_alta('S_CITACIONS', 4, 'En curso', 'En curs');
