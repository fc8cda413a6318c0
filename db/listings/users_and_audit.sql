-- The listings of the users and of the audit log.

insert into listings (numero, titol, report, master)
values (1270, 'Registro de auditoría', load_file('templates/1270.xml'),
    'select * from s_auditoria order by data');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2000, 'USUARIS', 'Usuarios', load_file('templates/2000.xml'),
    'select u.usrregistre, u.usrnom, u.usr_nomcomplert, u.usr_telefon, u.usr_mail, u.usractiu, u.usrauditoria,
            p.pefnom perfil
     from s_usuaris u left join s_usuaris_perfils p on p.pefregistre = u.pefregistre
     where u.usrregistre >= 0 and u.usrregistre between PD1 and PF1 PCH2',
    'Usuario,u.usrnom,Número,u.usrregistre,Perfil,"perfil, u.usrnom"',
    '0,Usuario,,0,USRREGISTRE,S_USUARIS,USRNOM,USUARIS_00',
    '3,Estado,0,Activos,Bloqueados,,,"u.usractiu = ''1''",,"u.usractiu <> ''1''"');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2001, 'USUARIS', 'Profesionales que ve cada usuario', load_file('templates/2001.xml'),
    'select u.usrnom, u.usr_nomcomplert, f.prfregistre, f.prfnomcomplert
     from s_usuaris u
     join s_usuaris_rc r on r.usrregistre = u.usrregistre
     join s_professionals f on f.prfregistre = r.prfregistre
     where u.usrregistre >= 0 and f.prfregistre > 0 and u.usrregistre between PD1 and PF1
     order by u.usrnom, f.prfnomcomplert',
    '0,Usuario,,0,USRREGISTRE,S_USUARIS,USRNOM,USUARIS_00');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2010, 'AUDITORIES', 'Auditoría detallada', load_file('templates/2010.xml'),
    'select a.*, u.usrnom
     from s_auditoria a left join s_usuaris u on u.usrregistre = a.usrregistre
     where a.data >= PD1 and a.data < cast(PF1 as date) + 1
       and (a.usrregistre between PD2 and PF2
            or a.usrregistre < 0 and cast(PD2 as integer) <= (select min(usrregistre) from s_usuaris))',
    'Fecha,"a.data, a.registre",Usuario,"u.usrnom, a.data",Sección,"a.seccio, a.data"',
    '0,Fechas,99/99/9999,2',
    '0,Usuario,,0,USRREGISTRE,S_USUARIS,USRNOM,USUARIS_00');

insert into listings (numero, grup, titol, report, master, seleccio1)
values (2011, 'AUDITORIES', 'Resumen de actividad por usuario', load_file('templates/2011.xml'),
    'select coalesce(u.usrnom, ''Sin identificar'') usuari, a.seccio, a.operacio, count(*) vegades, max(a.data) darrera
     from s_auditoria a left join s_usuaris u on u.usrregistre = a.usrregistre
     where a.data >= PD1 and a.data < cast(PF1 as date) + 1
     group by 1, 2, 3 order by 1, 2, 3',
    '0,Fechas,99/99/9999,2');
