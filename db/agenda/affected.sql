-- The appointments that a professional's absence or change of hours affects; the window gives the statement.
insert into listings (numero, titol, report, master)
values (1150, 'Citaciones afectadas', load_file('listings/1150.xml'),
    'select c.*, p.*, f.prfnomcomplert, t.trfdescripcio, r.tranom
     from s_citacions c
     join s_pacients p on p.pacregistre = c.pacregistre
     left join s_professionals f on f.prfregistre = c.prfregistre
     left join tarifes t on t.trfregistre = p.trfregistre
     left join tractaments r on r.traregistre = c.traregistre
     where c.prfregistre = 1 and c.citdata >= current_date and c.citacumulada <> ''1'' and c.pacregistre > 0
       and c.citestat = ''0''
     order by c.citdata, c.cithora');
