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
execute procedure consultes_en_idioma('EMPRESES_TOTES', 0, 'empreses', 'Empresa,Codi,NIF');
execute procedure consultes_en_idioma('EMPRESES_00', 0, 'empreses', 'Empresa,Codi,NIF');
execute procedure consultes_en_idioma('ENTITATS_00', 0, 'entitats', 'Entitat,Codi,BIC');
execute procedure consultes_en_idioma('BANCS', 0, 'bancs', 'Banc,IBAN');
execute procedure consultes_en_idioma('FORMA_PAGO', 0, 'formes de pagament', '"Forma de pagament"');
execute procedure consultes_en_idioma('CONCEPTES', 0, 'conceptes', 'Concepte,Compte');
execute procedure consultes_en_idioma('CONCEPTESFRA_00', 0, 'conceptes', 'Concepte,Compte');
execute procedure consultes_en_idioma('POBLACIONS_00', 0, 'poblacions', 'Població,C.P.,Província');
execute procedure consultes_en_idioma('PROVINCIES_00', 0, 'províncies', 'Província,Codi');
execute procedure consultes_en_idioma('PAISOS_00', 0, 'països', 'País,Codi');
execute procedure consultes_en_idioma('PROCEDENCIAS', 0, 'procedències', 'Procedència');
execute procedure consultes_en_idioma('ORIGENES', 0, 'orígens', 'Origen');
execute procedure consultes_en_idioma('COMERCIALS_00', 0, 'comercials', 'Nom,Cognom,Telèfon');
execute procedure consultes_en_idioma('CLASSIFICACIONS_IMG', 0, 'classificacions', 'Classificació');
execute procedure consultes_en_idioma('TIPUS_AVIS', 0, 'tipus d''avís', 'Nom,Codi');
execute procedure consultes_en_idioma('RECEPTES', 0, 'receptes', 'Nom,Codi');
execute procedure consultes_en_idioma('USUARIS_00', 0, 'usuaris', 'Usuari,Nom');
execute procedure consultes_en_idioma('PERFILS_00', 0, 'perfils', 'Perfil');
execute procedure consultes_en_idioma('MODULS_00', 0, 'especialitats', 'Especialitat');
execute procedure consultes_en_idioma('CATEGORIES_00', 0, 'categories', 'Categoria,Especialitat');
execute procedure consultes_en_idioma('GRUPS_TRACTAMENTS', 0, 'grups de tractaments', 'Grup,Especialitat');
execute procedure consultes_en_idioma('TRACTAMENTSGENERALS_00', 0, 'tractaments', 'Tractament,Codi,Grup,P.V.P.');
execute procedure consultes_en_idioma('TARIFES', 0, 'mútues o tarifes', '"Mútua o tarifa",NIF');
execute procedure consultes_en_idioma('TARIFESG', 0, 'grups de tarifes', 'Grup,Descripció');
execute procedure consultes_en_idioma('TARIFESP', 0, 'períodes de tarifes', '"Mútua o tarifa",Període');
insert into s_consultes (consulta, idioma, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres,
                         amplades)
values ('SMS_ESP_PRF', 0, 'especialitats i professionals',
        '(select clau, nom, iif(tipus = ''Especialidad'', ''Especialitat'', ''Professional'') tipus from wsms_esp_prf)',
        'CLAU', 'CLAU', 'NOM,TIPUS,CLAU', '"Especialitat o professional",Tipus,Clau', '280,110,60');
