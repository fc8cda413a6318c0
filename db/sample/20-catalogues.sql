-- The sample clinic's company, towns, banks and small catalogues.

insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'BARCELONA', '08001', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'BADALONA', '08911', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'L''HOSPITALET DE LLOBREGAT', '08901', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'SABADELL', '08201', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'TERRASSA', '08221', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'MATARÓ', '08301', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'SANT CUGAT DEL VALLÈS', '08172', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'GRANOLLERS', '08401', 8);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'GIRONA', '17001', 17);
insert into s_poblacions (pobregistre, pobnom, pobcodipos, prvregistre)
values (next value for c_poblacions, 'TARRAGONA', '43001', 43);

update s_empreses
set empnom = 'CLÍNICA DENTAL EL MIRADOR', empraosocial = 'EL MIRADOR SALUD DENTAL, S.L.', empnif = 'B08123457',
    empadreca = 'C/ MALLORCA, 214', pobregistre = 1, emppoblacio = 'BARCELONA', empprovincia = 'BARCELONA',
    emppais = 'ESPAÑA', empccp = '08008', emptelefon1 = '935550100', empemail = 'info@elmirador.example'
where sistema = 1;

insert into s_entitats (entcodi, entnom, entbic) values ('9901', 'BANCO DEL NORTE', 'BNORESMMXXX');
insert into s_entitats (entcodi, entnom, entbic) values ('9902', 'CAJA DEL LITORAL', 'CLITESBBXXX');

update bancs set entregistre = 1, iban = 'ES3699010418450200051332', cuenta = '57200001' where banregistre = 1;

insert into conceptes (conregistre, condescripcio, cuenta)
values (next value for c_conceptes, 'INGRESOS DE CAJA', '7050000');
insert into conceptes (conregistre, condescripcio, cuenta)
values (next value for c_conceptes, 'MATERIAL CLÍNICO', '6020000');
insert into conceptes (conregistre, condescripcio, cuenta) values (next value for c_conceptes, 'ALQUILER', '6210000');
insert into conceptes (conregistre, condescripcio, cuenta)
values (next value for c_conceptes, 'SUMINISTROS', '6280000');

insert into conceptes_factures_m (cofregistre, cofdescripcio)
values (next value for c_conceptes_factures_m, 'INFORME PERICIAL');

insert into s_procedencias (procregistre, procnom, otros) values (next value for c_procedencies, 'OTRO PACIENTE', 1);
insert into s_procedencias (procregistre, procnom, otros) values (next value for c_procedencies, 'INTERNET', 0);
insert into s_procedencias (procregistre, procnom, otros) values (next value for c_procedencies, 'SU MUTUA', 0);
insert into s_procedencias (procregistre, procnom, otros) values (next value for c_procedencies, 'VIVE CERCA', 0);

insert into s_origenes (orgregistre, orgnom) values (next value for c_origenes, 'TELÉFONO');
insert into s_origenes (orgregistre, orgnom) values (next value for c_origenes, 'EN PERSONA');
insert into s_origenes (orgregistre, orgnom) values (next value for c_origenes, 'PÁGINA WEB');

insert into classificacions_img (clanom) values ('RADIOGRAFÍAS');
insert into classificacions_img (clanom) values ('FOTOGRAFÍAS INTRAORALES');
insert into classificacions_img (clanom) values ('MODELOS DE ESTUDIO');

insert into moduls_categories (catregistre, catnom, modregistre)
values (next value for c_moduls_categories, 'ODONTÓLOGO', 1);
insert into moduls_categories (catregistre, catnom, modregistre)
values (next value for c_moduls_categories, 'HIGIENISTA', 1);

insert into tipus_avis (tavregistre, tavcodi, tavnom, tavtexte)
values (next value for c_tipus_avis, 'HIG', 'HIGIENE ANUAL', 'Ha pasado un año desde su última higiene dental.');

insert into tipus_recepta (recregistre, reccodi, recnom, rectexte)
values (next value for c_tipus_recepta, 'AMOX', 'AMOXICILINA 750 MG', 'Un comprimido cada 8 horas durante 7 días.');
insert into tipus_recepta (recregistre, reccodi, recnom, rectexte)
values (next value for c_tipus_recepta, 'IBU', 'IBUPROFENO 600 MG', 'Un comprimido cada 8 horas si hay dolor.');

-- The agents who bring patients from companies and schools.
insert into s_comercials (cmrregistre, cmrnom, cmrcognom1, cmrcognom2, cmrmail, cmrtelefon, usrregistre)
values (next value for c_comercials, 'LAURA', 'PUIG', 'SERRA', 'laura.puig@elmirador.example', '600550301', 0);
insert into s_comercials (cmrregistre, cmrnom, cmrcognom1, cmrcognom2, cmrmail, cmrtelefon, usrregistre)
values (next value for c_comercials, 'MARC', 'VIDAL', 'COSTA', 'marc.vidal@elmirador.example', '600550302', 0);
