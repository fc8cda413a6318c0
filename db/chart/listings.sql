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
