-- What the selector of the laboratory offers.
insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2, seleccio3)
values (2710, 'CONTROLLAB', 'Envíos a laboratorio', load_file('listings/2710.xml'),
    'select l.labnom, e.fecha_envio, e.fecha_prevista, e.fecha_recepcion, e.referencia, p.pac_historia_visible,
            p.pacnomcomplert, v.texte, e.importe
     from envios_laboratorio e
     join laboratorios l on l.labregistre = e.labregistre
     join s_pacients p on p.pacregistre = e.pacregistre
     join visites_tractaments v on v.trvregistre = e.trvregistre
     where e.labregistre > 0 and cast(e.fecha_envio as date) between PD1 and PF1
       and e.labregistre between PD2 and PF2 PCH3',
    'Envío,"l.labnom, e.fecha_envio, p.pacnomcomplert",Paciente,"l.labnom, p.pacnomcomplert, e.fecha_envio"',
    '0,Fechas,99/99/9999,1',
    '0,Laboratorio,,0,LABREGISTRE,LABORATORIOS,LABNOM,LABORATORIS',
    '3,Estado,0,Pendientes,Recibidos,,,"e.recibido = ''0''",,"e.recibido = ''1''"');
