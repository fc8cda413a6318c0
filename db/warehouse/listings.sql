-- The documents of an order, which the windows print over their own order: PARAMETRE01 is its key.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'COMANDA_PROVEIDOR',
        'select c.*, p.pronom, p.pronif, p.proadreca, p.protelefon1, m.magdescripcio from m_comandespro c
         left join m_proveidors p on p.proregistre = c.proregistre
         left join m_magatzems m on m.magregistre = c.magregistre where c.cprregistre = PARAMETRE01');
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'COMANDA_INTERNA',
        'select c.*, d.depdescripcio, m.magdescripcio from m_comandesint c
         left join m_departaments d on d.depregistre = c.depregistre
         left join m_magatzems m on m.magregistre = c.magregistre where c.cinregistre = PARAMETRE01');

insert into listings (numero, titol, report, master, detail1)
values (1510, 'Pedido a proveedor', load_file('listings/1510.xml'),
    'select c.*, p.pronom, p.pronif, p.proadreca, p.protelefon1, m.magdescripcio from m_comandespro c
     left join m_proveidors p on p.proregistre = c.proregistre
     left join m_magatzems m on m.magregistre = c.magregistre
     where c.cprregistre = (select max(cprregistre) from m_comandespro where cprtipus = 0)',
    'select * from m_comandespro_l where cprregistre = ?CPRREGISTRE order by ordre, cprllinia');
insert into listings (numero, titol, report, master, detail1)
values (1540, 'Pedido interno', load_file('listings/1540.xml'),
    'select c.*, d.depdescripcio, m.magdescripcio from m_comandesint c
     left join m_departaments d on d.depregistre = c.depregistre
     left join m_magatzems m on m.magregistre = c.magregistre
     where c.cinregistre = (select max(cinregistre) from m_comandesint)',
    'select l.*, a.artdescripcio from m_comandesint_l l join m_articles a on a.artregistre = l.artregistre
     where l.cinregistre = ?CINREGISTRE order by l.cinllinia');

-- What the selectors of the warehouse offer, one group each.
insert into listings (numero, grup, titol, report, master)
values (2720, 'M_MAGATZEMS', 'Almacenes', load_file('listings/2720.xml'),
    'select magcodi codi, magdescripcio descripcio, actiu from m_magatzems where magregistre <> 0 order by 1');
insert into listings (numero, grup, titol, report, master)
values (2721, 'M_UBICACIONS', 'Ubicaciones', load_file('listings/2720.xml'),
    'select m.magcodi || '' / '' || u.ubicodi codi, u.ubidescripcio || '' ('' || m.magdescripcio || '')'' descripcio,
            u.actiu
     from m_articles_ubicacio u join m_magatzems m on m.magregistre = u.magregistre
     where u.ubiregistre <> 0 order by 1');
insert into listings (numero, grup, titol, report, master)
values (2722, 'M_DEPARTAMENTS', 'Departamentos', load_file('listings/2720.xml'),
    'select depcodi codi, depdescripcio descripcio, actiu from m_departaments where depregistre <> 0 order by 1');
insert into listings (numero, grup, titol, report, master)
values (2723, 'M_FAMILIES', 'Familias', load_file('listings/2720.xml'),
    'select famcodi codi, famdescripcio descripcio, actiu from m_families where famregistre <> 0 order by 1');
insert into listings (numero, grup, titol, report, master)
values (2724, 'M_SUBFAMILIES', 'Subfamilias', load_file('listings/2720.xml'),
    'select f.famcodi || '' / '' || s.sfmcodi codi, s.sfmdescripcio descripcio, s.actiu
     from m_subfamilies s join m_families f on f.famregistre = s.famregistre where s.sfmregistre <> 0 order by 1');
insert into listings (numero, grup, titol, report, master)
values (2725, 'M_FORMATS', 'Formatos', load_file('listings/2720.xml'),
    'select forsimbol codi, fordescripcio descripcio, actiu from m_formats
     where idioma = (select idioma from parametres where terminal = 1) order by 1');
insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2730, 'M_ARTICLES', 'Artículos por subfamilia', load_file('listings/2730.xml'),
    'select s.sfmdescripcio, a.artcodi, a.artdescripcio, u.ubidescripcio, a.artcostmig, a.artultimacompra, a.artpvp
     from m_articles a
     join m_subfamilies s on s.sfmregistre = a.sfmregistre
     join m_articles_ubicacio u on u.ubiregistre = a.ubiregistre
     where a.artregistre <> 0 PCH1',
    'Código,"s.sfmdescripcio, a.artcodi",Artículo,"s.sfmdescripcio, a.artdescripcio"',
    '3,Estado,0,Activos,Obsoletos,,,"a.artobsolet = 0",,"a.artobsolet = 1"');
insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2740, 'M_COMANDESPRO', 'Pedidos a proveedor', load_file('listings/2740.xml'),
    'select p.pronom, c.cprcomanda, c.cprdata, t.nomestat tipus, s.nomestat situacio, m.magdescripcio, c.cprtotal
     from m_comandespro c
     join m_proveidors p on p.proregistre = c.proregistre
     join m_magatzems m on m.magregistre = c.magregistre
     left join s_estados t on t.tabla = ''M_COMANDESPRO'' and t.estat = c.cprtipus and t.idioma = IDIOMA_LL
     left join s_estados s on s.tabla = ''M_CPR_ESTAT'' and s.estat = c.cprsituacio and s.idioma = IDIOMA_LL
     where c.cprdata between PD1 and PF1 and c.proregistre + 0 between PD2 and PF2',
    'Pedido,"p.pronom, c.cprcomanda",Fecha,"p.pronom, c.cprdata, c.cprcomanda"',
    '0,Fechas,99/99/9999,1',
    '0,Proveedor,,0,PROREGISTRE,M_PROVEIDORS,PRONOM,M_PROVEIDORS_00');
insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2750, 'M_COMANDESINT', 'Pedidos internos por departamento', load_file('listings/2750.xml'),
    'select d.depdescripcio, c.cincomanda, c.cindata, t.nomestat tipus, s.nomestat situacio, a.artdescripcio,
            l.cinlunitatsdemanades, l.cinlunitatsservides
     from m_comandesint c
     join m_comandesint_l l on l.cinregistre = c.cinregistre
     join m_articles a on a.artregistre = l.artregistre
     join m_departaments d on d.depregistre = c.depregistre
     left join s_estados t on t.tabla = ''M_COMANDESINT'' and t.estat = c.cintipus and t.idioma = IDIOMA_LL
     left join s_estados s on s.tabla = ''M_CIN_ESTAT'' and s.estat = c.cinsituacio and s.idioma = IDIOMA_LL
     where c.cindata between PD1 and PF1',
    'Pedido,"d.depdescripcio, c.cincomanda, l.cinllinia",Fecha,"d.depdescripcio, c.cindata, c.cincomanda"',
    '0,Fechas,99/99/9999,2');
insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2760, 'M_ESTOCS', 'Estocs por almacén', load_file('listings/2760.xml'),
    'select * from donem_estocs_art_x_data(PD1, PF1)',
    'Almacén,"magdescripcio, artdescripcio"',
    '0,Fechas,99/99/9999,2');
insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2770, 'M_REGULARITZACIONS', 'Regularizaciones y traspasos', load_file('listings/2770.xml'),
    'select * from (
        select cast(r.regdata as date) data, traduccion(''REGULARIZACION'', IDIOMA_LL) tipus, a.artdescripcio,
               m.magdescripcio magatzem, r.regunitats unitats, r.regimport import, r.regconcepte concepte
        from m_regularitzacions r
        join m_articles a on a.artregistre = r.artregistre
        join m_magatzems m on m.magregistre = r.magregistre
        union all
        select t.tpmdata, traduccion(''TRASPASO'', IDIOMA_LL), a.artdescripcio,
               o.magdescripcio || '' > '' || d.magdescripcio, t.tpmunitats, 0, t.tpmconcepte
        from m_traspassos t
        join m_articles a on a.artregistre = t.artregistre
        join m_magatzems o on o.magregistre = t.magregistre_o
        join m_magatzems d on d.magregistre = t.magregistre_d) r
     where r.data between PD1 and PF1',
    'Fecha,"1, 3",Artículo,"3, 1"',
    '0,Fechas,99/99/9999,6');
insert into listings (numero, grup, titol, report, master, seleccio1)
values (2761, 'M_ESTOCS', 'Artículos bajo el estoc mínimo', load_file('listings/2761.xml'),
    'select p.*, a.artstockminim from donem_estocs_art_x_data(PD1, PD1) p
     join m_articles a on a.artregistre = p.artregistre
     where a.artstockcontrol = 1 and p.estoc_final < a.artstockminim
     order by p.magdescripcio, p.artdescripcio',
    '1,Día,99/99/9999,4');

execute procedure traduccion_alta('REGULARIZACION', 'Regularización', 'Regularització');
execute procedure traduccion_alta('TRASPASO', 'Traspaso', 'Traspàs');
