-- What the lookup dialog lists for each catalogue.
--
-- The dialog narrows a list that has a MODREGISTRE column to the current speciality, so these views, which must be
-- whole, have none.

create view wmoduls_nof as
select modregistre modregistre_nof, modnom from moduls where modregistre > 0;

create view wcategories as
select c.catregistre, c.catnom, m.modnom
from moduls_categories c
join moduls m on m.modregistre = c.modregistre
where c.catregistre > 0;

create view wgrups_tractaments_nof as
select g.grtregistre, g.grtnom, m.modnom
from grups_tractaments g
join moduls m on m.modregistre = g.modregistre
where g.grtregistre > 0 and m.activo = '1';

create view wtractaments_generals as
select t.traregistre, t.tracodi, t.tranom, t.trapvp, g.grtnom
from tractaments t
join wgrups_tractaments_nof g on g.grtregistre = t.grtregistre
where t.tracodi <> '0' and t.tranivell >= 0;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('EMPRESES_TOTES', 'empresas', 'S_EMPRESES',
        'EMPREGISTRE', 'EMPREGISTRE', 'EMPNOM,EMPCODI,EMPNIF', 'Empresa,Código,NIF', '300,60,100');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('EMPRESES_00', 'empresas', '(select * from s_empreses where activa = 1)',
        'EMPREGISTRE', 'EMPREGISTRE', 'EMPNOM,EMPCODI,EMPNIF', 'Empresa,Código,NIF', '300,60,100');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('ENTITATS_00', 'entidades', '(select * from s_entitats where entregistre > 0)',
        'ENTREGISTRE', 'ENTREGISTRE', 'ENTNOM,ENTCODI,ENTBIC', 'Entidad,Código,BIC', '280,60,110');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('BANCS', 'bancos', '(select * from bancs where banregistre > 0)',
        'BANREGISTRE', 'BANREGISTRE', 'DESCRIPCIO,IBAN', 'Banco,IBAN', '260,220');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('FORMA_PAGO', 'formas de pago', 'FORMAS_PAGO',
        'FORMA_PAGO', 'FORMA_PAGO', 'NOMBRE', '"Forma de pago"', '320');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('CONCEPTES', 'conceptos', '(select * from conceptes where conregistre > 0)',
        'CONREGISTRE', 'CONREGISTRE', 'CONDESCRIPCIO,CUENTA', 'Concepto,Cuenta', '280,80');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('CONCEPTESFRA_00', 'conceptos', '(select * from conceptes_factures_m where cofregistre > 0)',
        'COFREGISTRE', 'COFREGISTRE', 'COFDESCRIPCIO,COFCTA_VENTA', 'Concepto,Cuenta', '340,100');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('POBLACIONS_00', 'poblaciones', '(select * from s_poblacions where pobregistre > 0)',
        'POBREGISTRE', 'POBREGISTRE', 'POBNOM,POBCODIPOS,POBPROVINCIA', 'Población,C.P.,Provincia', '260,60,160');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('PROVINCIES_00', 'provincias', '(select * from s_provincies where prvregistre > 0)',
        'PRVREGISTRE', 'PRVREGISTRE', 'PRVNOM,PRVCODI', 'Provincia,Código', '260,60');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('PAISOS_00', 'países', '(select * from s_paisos where pairegistre > 0)',
        'PAIREGISTRE', 'PAIREGISTRE', 'PAINOM,PAICODI', 'País,Código', '260,60');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('PROCEDENCIAS', 'procedencias', '(select * from s_procedencias where procregistre > 0)',
        'PROCREGISTRE', 'PROCREGISTRE', 'PROCNOM', 'Procedencia', '340');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('ORIGENES', 'orígenes', '(select * from s_origenes where orgregistre > 0)',
        'ORGREGISTRE', 'ORGREGISTRE', 'ORGNOM', 'Origen', '340');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('COMERCIALS_00', 'comerciales', '(select * from s_comercials where cmrregistre > 0)',
        'CMRREGISTRE', 'CMRREGISTRE', 'CMRNOM,CMRCOGNOM1,CMRTELEFON', 'Nombre,Apellido,Teléfono', '160,180,100');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('CLASSIFICACIONS_IMG', 'clasificaciones', '(select * from classificacions_img where claregistre > 0)',
        'CLAREGISTRE', 'CLAREGISTRE', 'CLANOM', 'Clasificación', '340');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TIPUS_AVIS', 'tipos de aviso', '(select * from tipus_avis where tavregistre > 0)',
        'TAVCODI', 'TAVCODI', 'TAVNOM,TAVCODI', 'Nombre,Código', '260,80');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('RECEPTES', 'recetas', 'TIPUS_RECEPTA',
        'RECCODI', 'RECCODI', 'RECNOM,RECCODI', 'Nombre,Código', '260,80');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('USUARIS_00', 'usuarios', '(select usrregistre, usrnom, usr_nomcomplert from s_usuaris where usrregistre >= 0)',
        'USRREGISTRE', 'USRREGISTRE', 'USRNOM,USR_NOMCOMPLERT', 'Usuario,Nombre', '110,260');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('PERFILS_00', 'perfiles', 'S_USUARIS_PERFILS',
        'PEFREGISTRE', 'PEFREGISTRE', 'PEFNOM', 'Perfil', '320');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('MODULS_00', 'especialidades', 'WMODULS_NOF',
        'MODREGISTRE_NOF', 'MODREGISTRE', 'MODNOM', 'Especialidad', '320');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('CATEGORIES_00', 'categorías', 'WCATEGORIES',
        'CATREGISTRE', 'CATREGISTRE', 'CATNOM,MODNOM', 'Categoría,Especialidad', '220,180');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('GRUPS_TRACTAMENTS', 'grupos de tratamientos', 'WGRUPS_TRACTAMENTS_NOF',
        'GRTREGISTRE', 'GRTREGISTRE', 'GRTNOM,MODNOM', 'Grupo,Especialidad', '280,160');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TRACTAMENTSGENERALS_00', 'tratamientos', 'WTRACTAMENTS_GENERALS',
        'TRAREGISTRE', 'TRAREGISTRE', 'TRANOM,TRACODI,GRTNOM,TRAPVP', 'Tratamiento,Código,Grupo,P.V.P.', '320,70,180,80');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TARIFES', 'mutuas o tarifas', 'TARIFES',
        'TRFREGISTRE', 'TRFREGISTRE', 'TRFDESCRIPCIO,TRFNIF', '"Mutua o tarifa",NIF', '300,100');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TARIFESG', 'grupos de tarifas', '(select * from tarifes_grups where trgregistre > 0 and trginactivo = 0)',
        'TRGREGISTRE', 'TRGREGISTRE', 'TRGGRUP,TRGDESCRIPCIO', 'Grupo,Descripción', '100,280');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TARIFESP', 'períodos de tarifas', 'WTARIFES_PERIODES',
        'TPEREGISTRE', 'TPEREGISTRE', 'TRFDESCRIPCIO,TPEDESCRIPCIO', '"Mutua o tarifa",Período', '240,300');

insert into s_sql (modulo, tipo, sentencia)
values ('HUECOS', 'SERIES', 'select first (:registros) registre from series_libres(1) '
                         || 'order by iif(cast(:ordre as varchar(4)) = ''DESC'', -registre, registre)');

-- Specialities and professionals whose patients may be left without reminders: the key followed by E or P.
create view wsms_esp_prf as
select modregistre || 'E' clau, modnom nom, 'Especialidad' tipus from moduls where modregistre > 0
union all
select prfregistre || 'P', prfnomcomplert, 'Profesional' from s_professionals where prfregistre > 0;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('SMS_ESP_PRF', 'especialidades y profesionales', 'WSMS_ESP_PRF',
        'CLAU', 'CLAU', 'NOM,TIPUS,CLAU', '"Especialidad o profesional",Tipo,Clave', '280,110,60');

-- The same lookups in Catalan, language 0. Where the Spanish one lists words of its own, the Catalan one reads them
-- in Catalan from the same rows.
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('EMPRESES_TOTES', 0, 'empreses', 'S_EMPRESES',
        'EMPREGISTRE', 'EMPREGISTRE', 'EMPNOM,EMPCODI,EMPNIF', 'Empresa,Codi,NIF', '300,60,100');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('EMPRESES_00', 0, 'empreses', '(select * from s_empreses where activa = 1)',
        'EMPREGISTRE', 'EMPREGISTRE', 'EMPNOM,EMPCODI,EMPNIF', 'Empresa,Codi,NIF', '300,60,100');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('ENTITATS_00', 0, 'entitats', '(select * from s_entitats where entregistre > 0)',
        'ENTREGISTRE', 'ENTREGISTRE', 'ENTNOM,ENTCODI,ENTBIC', 'Entitat,Codi,BIC', '280,60,110');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('BANCS', 0, 'bancs', '(select * from bancs where banregistre > 0)',
        'BANREGISTRE', 'BANREGISTRE', 'DESCRIPCIO,IBAN', 'Banc,IBAN', '260,220');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('FORMA_PAGO', 0, 'formes de pagament', 'FORMAS_PAGO',
        'FORMA_PAGO', 'FORMA_PAGO', 'NOMBRE', '"Forma de pagament"', '320');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('CONCEPTES', 0, 'conceptes', '(select * from conceptes where conregistre > 0)',
        'CONREGISTRE', 'CONREGISTRE', 'CONDESCRIPCIO,CUENTA', 'Concepte,Compte', '280,80');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('CONCEPTESFRA_00', 0, 'conceptes', '(select * from conceptes_factures_m where cofregistre > 0)',
        'COFREGISTRE', 'COFREGISTRE', 'COFDESCRIPCIO,COFCTA_VENTA', 'Concepte,Compte', '340,100');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('POBLACIONS_00', 0, 'poblacions', '(select * from s_poblacions where pobregistre > 0)',
        'POBREGISTRE', 'POBREGISTRE', 'POBNOM,POBCODIPOS,POBPROVINCIA', 'Població,C.P.,Província', '260,60,160');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('PROVINCIES_00', 0, 'províncies', '(select * from s_provincies where prvregistre > 0)',
        'PRVREGISTRE', 'PRVREGISTRE', 'PRVNOM,PRVCODI', 'Província,Codi', '260,60');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('PAISOS_00', 0, 'països', '(select * from s_paisos where pairegistre > 0)',
        'PAIREGISTRE', 'PAIREGISTRE', 'PAINOM,PAICODI', 'País,Codi', '260,60');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('PROCEDENCIAS', 0, 'procedències', '(select * from s_procedencias where procregistre > 0)',
        'PROCREGISTRE', 'PROCREGISTRE', 'PROCNOM', 'Procedència', '340');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('ORIGENES', 0, 'orígens', '(select * from s_origenes where orgregistre > 0)',
        'ORGREGISTRE', 'ORGREGISTRE', 'ORGNOM', 'Origen', '340');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('COMERCIALS_00', 0, 'comercials', '(select * from s_comercials where cmrregistre > 0)',
        'CMRREGISTRE', 'CMRREGISTRE', 'CMRNOM,CMRCOGNOM1,CMRTELEFON', 'Nom,Cognom,Telèfon', '160,180,100');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('CLASSIFICACIONS_IMG', 0, 'classificacions', '(select * from classificacions_img where claregistre > 0)',
        'CLAREGISTRE', 'CLAREGISTRE', 'CLANOM', 'Classificació', '340');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('TIPUS_AVIS', 0, 'tipus d''avís', '(select * from tipus_avis where tavregistre > 0)',
        'TAVCODI', 'TAVCODI', 'TAVNOM,TAVCODI', 'Nom,Codi', '260,80');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('RECEPTES', 0, 'receptes', 'TIPUS_RECEPTA',
        'RECCODI', 'RECCODI', 'RECNOM,RECCODI', 'Nom,Codi', '260,80');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('USUARIS_00', 0, 'usuaris', '(select usrregistre, usrnom, usr_nomcomplert from s_usuaris where usrregistre >= 0)',
        'USRREGISTRE', 'USRREGISTRE', 'USRNOM,USR_NOMCOMPLERT', 'Usuari,Nom', '110,260');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('PERFILS_00', 0, 'perfils', 'S_USUARIS_PERFILS',
        'PEFREGISTRE', 'PEFREGISTRE', 'PEFNOM', 'Perfil', '320');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('MODULS_00', 0, 'especialitats', 'WMODULS_NOF',
        'MODREGISTRE_NOF', 'MODREGISTRE', 'MODNOM', 'Especialitat', '320');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('CATEGORIES_00', 0, 'categories', 'WCATEGORIES',
        'CATREGISTRE', 'CATREGISTRE', 'CATNOM,MODNOM', 'Categoria,Especialitat', '220,180');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('GRUPS_TRACTAMENTS', 0, 'grups de tractaments', 'WGRUPS_TRACTAMENTS_NOF',
        'GRTREGISTRE', 'GRTREGISTRE', 'GRTNOM,MODNOM', 'Grup,Especialitat', '280,160');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('TRACTAMENTSGENERALS_00', 0, 'tractaments', 'WTRACTAMENTS_GENERALS',
        'TRAREGISTRE', 'TRAREGISTRE', 'TRANOM,TRACODI,GRTNOM,TRAPVP', 'Tractament,Codi,Grup,P.V.P.', '320,70,180,80');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('TARIFES', 0, 'mútues o tarifes', 'TARIFES',
        'TRFREGISTRE', 'TRFREGISTRE', 'TRFDESCRIPCIO,TRFNIF', '"Mútua o tarifa",NIF', '300,100');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('TARIFESG', 0, 'grups de tarifes', '(select * from tarifes_grups where trgregistre > 0 and trginactivo = 0)',
        'TRGREGISTRE', 'TRGREGISTRE', 'TRGGRUP,TRGDESCRIPCIO', 'Grup,Descripció', '100,280');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('TARIFESP', 0, 'períodes de tarifes', 'WTARIFES_PERIODES',
        'TPEREGISTRE', 'TPEREGISTRE', 'TRFDESCRIPCIO,TPEDESCRIPCIO', '"Mútua o tarifa",Període', '240,300');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('SMS_ESP_PRF', 0, 'especialitats i professionals',
        '(select clau, nom, iif(tipus = ''Especialidad'', ''Especialitat'', ''Professional'') tipus from wsms_esp_prf)',
        'CLAU', 'CLAU', 'NOM,TIPUS,CLAU', '"Especialitat o professional",Tipus,Clau', '280,110,60');
