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

-- The sheet of a voucher: who owns it, and each session used. The window fills the statement HOJA_BONOS below.
insert into listings (numero, titol, report, master)
values (1370, 'Hoja de bono', load_file('listings/1370.xml'),
    'select b.bonregistre, b.iniciat, b.sessions, b.sessions_fetes, b.cancelat, t.tracodi, t.tranom,
            p.pacnomcomplert, p.pac_historia_visible, l.data, l.unitats * coalesce(l.con_sesion, 1) sesiones,
            l.import_total, q.pacnomcomplert paciente_sesion, q.pac_historia_visible historia_sesion
     from tractaments_bonus b
     join tractaments t on t.traregistre = b.traregistre
     join s_pacients p on p.pacregistre = b.pacregistre
     left join visites_tractaments l on l.bonregistre = b.bonregistre
     left join s_pacients q on q.pacregistre = l.pacregistre
     where b.bonregistre = (select max(bonregistre) from tractaments_bonus)
     order by l.data, l.trvregistre');

-- The same for one voucher: PARAMETRE01 is its key.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'HOJA_BONOS',
    'select b.bonregistre, b.iniciat, b.sessions, b.sessions_fetes, b.cancelat, t.tracodi, t.tranom,
            p.pacnomcomplert, p.pac_historia_visible, l.data, l.unitats * coalesce(l.con_sesion, 1) sesiones,
            l.import_total, q.pacnomcomplert paciente_sesion, q.pac_historia_visible historia_sesion
     from tractaments_bonus b
     join tractaments t on t.traregistre = b.traregistre
     join s_pacients p on p.pacregistre = b.pacregistre
     left join visites_tractaments l on l.bonregistre = b.bonregistre
     left join s_pacients q on q.pacregistre = l.pacregistre
     where b.bonregistre = PARAMETRE01
     order by l.data, l.trvregistre');
