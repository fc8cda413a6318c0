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

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2711, 'CONTROLLAB', 'Materiales pendientes de enviar', load_file('listings/2711.xml'),
    'select f.prfnomcomplert, l.data, p.pac_historia_visible, p.pacnomcomplert, l.texte, l.unitats
     from tractaments t
     join visites_tractaments l on l.traregistre = t.traregistre
     join s_pacients p on p.pacregistre = l.pacregistre
     join s_professionals f on f.prfregistre = l.prfregistre
     where t.ctrl_laboratori = ''1'' and l.visregistre <> 0 and l.liqregistre = 0
       and not exists (select 1 from envios_laboratorio e where e.trvregistre = l.trvregistre)
       and l.data between PD1 and PF1 and l.prfregistre + 0 between PD2 and PF2',
    'Fecha,"f.prfnomcomplert, l.data, p.pacnomcomplert",Paciente,"f.prfnomcomplert, p.pacnomcomplert, l.data"',
    '0,Fechas,99/99/9999,1',
    '0,Profesional,,0,PRFREGISTRE,S_PROFESSIONALS,PRFNOMCOMPLERT,PROFESSIONALS_00');
