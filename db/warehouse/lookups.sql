-- What the lookup dialog lists for the warehouse's catalogues: every row but row 0, or with _ACT only the active ones.
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_MAGATZEMS_00', 'almacenes', '(select * from m_magatzems where magregistre <> 0)',
        'MAGREGISTRE', 'MAGREGISTRE', 'MAGCODI,MAGDESCRIPCIO', 'Código,Almacén', '60,300');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_MAGATZEMS_ACT', 'almacenes', '(select * from m_magatzems where magregistre <> 0 and actiu = 1)',
        'MAGREGISTRE', 'MAGREGISTRE', 'MAGCODI,MAGDESCRIPCIO', 'Código,Almacén', '60,300');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_ARTICLES_UBICACIO_00', 'ubicaciones',
        '(select u.*, m.magdescripcio from m_articles_ubicacio u join m_magatzems m on m.magregistre = u.magregistre
          where u.ubiregistre <> 0)',
        'UBIREGISTRE', 'UBIREGISTRE', 'UBICODI,UBIDESCRIPCIO,MAGDESCRIPCIO', 'Código,Ubicación,Almacén', '60,220,180');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_DEPARTAMENTS_00', 'departamentos', '(select * from m_departaments where depregistre <> 0)',
        'DEPREGISTRE', 'DEPREGISTRE', 'DEPCODI,DEPDESCRIPCIO', 'Código,Departamento', '60,300');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_DEPARTAMENTS_ACT', 'departamentos', '(select * from m_departaments where depregistre <> 0 and actiu = 1)',
        'DEPREGISTRE', 'DEPREGISTRE', 'DEPCODI,DEPDESCRIPCIO', 'Código,Departamento', '60,300');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_FAMILIES_00', 'familias', '(select * from m_families where famregistre <> 0)',
        'FAMREGISTRE', 'FAMREGISTRE', 'FAMCODI,FAMDESCRIPCIO', 'Código,Familia', '60,300');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_SUBFAMILIES_00', 'subfamilias',
        '(select s.*, f.famdescripcio from m_subfamilies s join m_families f on f.famregistre = s.famregistre
          where s.sfmregistre <> 0)',
        'SFMREGISTRE', 'SFMREGISTRE', 'SFMCODI,SFMDESCRIPCIO,FAMDESCRIPCIO', 'Código,Subfamilia,Familia',
        '60,220,180');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_FORMATS_00', 'formatos',
        '(select * from m_formats where idioma = (select idioma from parametres where terminal = 1))',
        'FORREGISTRE', 'FORREGISTRE', 'FORSIMBOL,FORDESCRIPCIO', 'Símbolo,Formato', '60,240');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_FORMATS_ACT', 'formatos',
        '(select * from m_formats where actiu = 1 and idioma = (select idioma from parametres where terminal = 1))',
        'FORREGISTRE', 'FORREGISTRE', 'FORSIMBOL,FORDESCRIPCIO', 'Símbolo,Formato', '60,240');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_PROVEIDORS_00', 'proveedores', '(select * from m_proveidors where proregistre <> 0)',
        'PROREGISTRE', 'PROREGISTRE', 'PRONOM,PROCODI,PRONIF', 'Proveedor,Código,NIF', '280,60,100');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_PROVEIDORS_ACT', 'proveedores', '(select * from m_proveidors where proregistre <> 0 and actiu = 1)',
        'PROREGISTRE', 'PROREGISTRE', 'PRONOM,PROCODI,PRONIF', 'Proveedor,Código,NIF', '280,60,100');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_ARTICLES_00', 'artículos', '(select * from m_articles where artregistre <> 0)',
        'ARTREGISTRE', 'ARTREGISTRE', 'ARTCODI,ARTDESCRIPCIO', 'Código,Artículo', '80,320');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_ARTICLES_CODI_ACT', 'artículos', '(select * from m_articles where artregistre <> 0 and artobsolet = 0)',
        'ARTCODI', 'ARTCODI', 'ARTCODI,ARTDESCRIPCIO', 'Código,Artículo', '80,320');

execute procedure consultes_en_idioma('M_MAGATZEMS_00,M_MAGATZEMS_ACT', 0, 'magatzems', 'Codi,Magatzem');
execute procedure consultes_en_idioma('M_ARTICLES_UBICACIO_00', 0, 'ubicacions', 'Codi,Ubicació,Magatzem');
execute procedure consultes_en_idioma('M_DEPARTAMENTS_00,M_DEPARTAMENTS_ACT', 0, 'departaments', 'Codi,Departament');
execute procedure consultes_en_idioma('M_FAMILIES_00', 0, 'famílies', 'Codi,Família');
execute procedure consultes_en_idioma('M_SUBFAMILIES_00', 0, 'subfamílies', 'Codi,Subfamília,Família');
execute procedure consultes_en_idioma('M_FORMATS_00,M_FORMATS_ACT', 0, 'formats', 'Símbol,Format');
execute procedure consultes_en_idioma('M_PROVEIDORS_00,M_PROVEIDORS_ACT', 0, 'proveïdors', 'Proveïdor,Codi,NIF');
execute procedure consultes_en_idioma('M_ARTICLES_00,M_ARTICLES_CODI_ACT', 0, 'articles', 'Codi,Article');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('REGULARITZACIONS_00', 'regularizaciones',
        '(select r.regregistre, cast(r.regdata as date) regdata, a.artdescripcio, m.magdescripcio, r.regunitats
          from m_regularitzacions r join m_articles a on a.artregistre = r.artregistre
          join m_magatzems m on m.magregistre = r.magregistre where r.regregistre <> 0)',
        'REGREGISTRE', 'REGREGISTRE', 'ARTDESCRIPCIO,REGDATA,MAGDESCRIPCIO,REGUNITATS',
        'Artículo,Fecha,Almacén,Unidades', '240,80,160,70');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_TRASPASSOS_00', 'traspasos',
        '(select t.tpmregistre, t.tpmdata, a.artdescripcio, o.magdescripcio origen, d.magdescripcio desti, t.tpmunitats
          from m_traspassos t join m_articles a on a.artregistre = t.artregistre
          join m_magatzems o on o.magregistre = t.magregistre_o join m_magatzems d on d.magregistre = t.magregistre_d)',
        'TPMREGISTRE', 'TPMREGISTRE', 'ARTDESCRIPCIO,TPMDATA,ORIGEN,DESTI,TPMUNITATS',
        'Artículo,Fecha,Origen,Destino,Unidades', '220,80,130,130,70');
execute procedure consultes_en_idioma('REGULARITZACIONS_00', 0, 'regularitzacions', 'Article,Data,Magatzem,Unitats');
execute procedure consultes_en_idioma('M_TRASPASSOS_00', 0, 'traspassos', 'Article,Data,Origen,Destinació,Unitats');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_COMANDESPRO', 'pedidos a proveedor',
        '(select c.cprregistre, c.cprcomanda, c.cprdata, p.pronom from m_comandespro c
          join m_proveidors p on p.proregistre = c.proregistre where c.cprregistre <> 0)',
        'CPRREGISTRE', 'CPRREGISTRE', 'CPRCOMANDA,CPRDATA,PRONOM', 'Pedido,Fecha,Proveedor', '110,80,260');
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('M_COMANDESINT', 'pedidos internos',
        '(select c.cinregistre, c.cincomanda, c.cindata, d.depdescripcio from m_comandesint c
          join m_departaments d on d.depregistre = c.depregistre where c.cinregistre <> 0)',
        'CINREGISTRE', 'CINREGISTRE', 'CINCOMANDA,CINDATA,DEPDESCRIPCIO', 'Pedido,Fecha,Departamento', '110,80,260');
execute procedure consultes_en_idioma('M_COMANDESPRO', 0, 'comandes a proveïdor', 'Comanda,Data,Proveïdor');
execute procedure consultes_en_idioma('M_COMANDESINT', 0, 'comandes internes', 'Comanda,Data,Departament');
