insert into listings (numero, titol, report, master, detail1)
values (3, 'Antecedentes y fármacos del paciente', load_file('listings/3.xml'),
    'select a.*, p.pacnomcomplert, p.pac_historia_visible
     from antecedentes_pac a join s_pacients p on p.pacregistre = a.pacregistre
     where a.padre = 0 and a.pacregistre = :pacient order by a.antregistre',
    'select descripcion, texte from antecedentes_pac where pacregistre = ?PACREGISTRE and padre = ?ANTREGISTRE
     order by antregistre');

insert into listings (numero, titol, report, master, detail1)
values (4270, 'Catálogo de antecedentes y fármacos', load_file('listings/4270.xml'),
    'select * from antecedentes where padre=0',
    'select g.antregistre as grup, g.descripcion as grup_nom, i.descripcion as item
     from antecedentes g left join antecedentes i on i.padre = g.antregistre
     where g.padre = ?ANTREGISTRE order by g.antregistre, i.antregistre');

insert into listings (numero, titol, report, master, detail1, detail2, detail3)
values (1255, 'Informe de alta', load_file('listings/1255.xml'),
    'select * from episodis where epiregistre = :episodi',
    'select p.pacnomcomplert, p.pac_historia_visible, p.pacnif, p.pacnaixement, f.prfnomcomplert, f.colegiado, m.modnom
     from episodis e
     join s_pacients p on p.pacregistre = e.pacregistre
     left join s_professionals f on f.prfregistre = e.prfregistre
     left join moduls m on m.modregistre = e.modregistre
     where e.epiregistre = ?EPIREGISTRE',
    'select k.concepto, t.text
     from episodis_text t
     join episodis_text_tipus k on k.tipus = t.tipus and k.idioma = IDIOMA_LL
     where t.epiregistre = ?EPIREGISTRE order by k.orden',
    'select c.codigo, c.titulo from episodis_diag d join cie c on c.cieregistre = d.cieregistre
     where d.epiregistre = ?EPIREGISTRE order by c.codigo');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2200, 'PACIENTS', 'Relación de pacientes', load_file('listings/2200.xml'),
    'select p.pachistorian, p.pacnomcomplert, p.pacnif, p.pacnaixement, p.pactelefon1, p.pactelefon2, o.pobnom,
            t.trfdescripcio, p.pacdatainici
     from s_pacients p
     left join s_poblacions o on o.pobregistre = p.pobregistre
     left join tarifes t on t.trfregistre = p.trfregistre
     where p.pachistorian > 0 and p.pacdatainici between PD1 and PF1 and p.inactiu between PD2 and PF2',
    'Nombre,2,Historia,1,"Fecha de alta","9, 1",Población,"7, 2"',
    '0,"Fecha de alta",99/99/9999,6',
    '2,Estado,0,Activos,"De baja",Todos,,0,0,1,1,0,1');

insert into listings (numero, grup, titol, report, master, ordres, detail1, seleccio1)
values (2210, 'PACIENTS', 'Ficha del paciente', load_file('listings/2210.xml'),
    'select p.*, o.pobnom, o.pobprovincia, t.trfdescripcio, u.pacnomcomplert as tutor
     from s_pacients p
     left join s_poblacions o on o.pobregistre = p.pobregistre
     left join tarifes t on t.trfregistre = p.trfregistre
     left join s_pacients u on u.pacregistre = p.pactutor
     where p.pachistorian > 0 and p.pachistorian between PD1 and PF1',
    'Historia,p.pachistorian,Nombre,p.pacnomcomplert',
    'select a.descripcion as apartat, i.descripcion, i.texte
     from antecedentes_pac i
     join antecedentes_pac a on a.pacregistre = i.pacregistre and a.antregistre = i.padre
     where i.pacregistre = ?PACREGISTRE order by i.padre, i.antregistre',
    '0,Historia,,0,PACHISTORIAN,WPACIENTS_AMB_HISTORIA,PACNOMCOMPLERT,PACIENTS_HISTORIA_CODI');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2220, 'PACIENTS', 'Altas por procedencia', load_file('listings/2220.xml'),
    'select coalesce(nullif(r.procnom, ''''), traduccion(''SIN_INDICAR'', IDIOMA_LL)) as procedencia, p.pacdatainici,
            p.pachistorian, p.pacnomcomplert, g.orgnom
     from s_pacients p
     left join s_procedencias r on r.procregistre = p.procregistre
     left join s_origenes g on g.orgregistre = p.orgregistre
     where p.pachistorian > 0 and p.pacdatainici between PD1 and PF1',
    'Fecha,"1, 2, 3",Nombre,"1, 4"',
    '0,"Fecha de alta",99/99/9999,1');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2230, 'PACIENTS', 'Cumpleaños del mes', load_file('listings/2230.xml'),
    'select extract(day from pacnaixement) as dia, pacnomcomplert, pacnaixement, pactelefon2, pacemail
     from s_pacients where pachistorian > 0 and inactiu = 0 and pacmes_naixement = PD1',
    'Día,"1, 2",Nombre,2',
    '1,Mes,99,3');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2240, 'PACIENTS', 'Etiquetas postales', load_file('listings/2240.xml'),
    'select p.pacnom, p.paccognoms, p.pacadreca, p.paccp, o.pobnom, p.pachistorian
     from s_pacients p left join s_poblacions o on o.pobregistre = p.pobregistre
     where p.pachistorian > 0 and p.inactiu = 0 and p.pacadreca > '''' and p.pachistorian between PD1 and PF1',
    'Apellidos,"2, 1","Código postal","4, 2",Historia,6',
    '0,Historia,,0,PACHISTORIAN,WPACIENTS_AMB_HISTORIA,PACNOMCOMPLERT,PACIENTS_HISTORIA_CODI');

-- The data-protection consent that the patient, and the tutor of a minor, sign. Tariff, town and tutor are optional.
-- The controller is the company by its legal name and NIF, as the invoices name it.
insert into listings (numero, titol, report, master)
values (1110, 'Consentimiento de protección de datos', load_file('listings/1110.xml'),
    'select p.pacregistre, p.pachistorian, p.pacnomcomplert, p.pacnif, p.pacadreca, p.pacnaixement,
            t.trfdescripcio, pob.pobnom, pob.pobcodipos, pob.pobprovincia,
            tu.pacnomcomplert tutor_nom, tu.pacnif tutor_nif,
            i.emisor empnom, i.emisor_nif empnif, e.empadreca, e.emppoblacio, e.emptelefon1, e.empemail
     from s_pacients p
     left join tarifes t on t.trfregistre = p.trfregistre
     left join s_poblacions pob on pob.pobregistre = p.pobregistre and pob.pobregistre > 0
     left join s_pacients tu on tu.pacregistre = p.pactutor and p.pactutor > 0
     left join s_empreses e on e.empregistre = (select min(empregistre) from s_empreses where activa = 1)
     left join issuers i on i.empregistre = e.empregistre
     where p.pac_te_historia = ''1'' and p.pacregistre = :pacient');

-- An occupational accident or disease report, as kept by the clinic, and the sick-leave or discharge form filled in
-- as the mutual insurers ask for it. Both over the report's episode.
insert into listings (numero, titol, report, master, detail1)
values (1265, 'Parte AT/EP', load_file('listings/1265.xml'),
    'select * from episodis where epiregistre = (select max(epiregistre) from episodis_partes)',
    'select e.epinumero_txt, e.epimalaltia, e.epiestat, p.pacnomcomplert, p.pac_historia_visible, p.pacnif,
            p.pacnss, p.pacnaixement, p.pacsexe, p.pacadreca, o.pobnom, o.pobcodipos, o.pobprovincia,
            p.pactelefon1, p.pacprofessio, t.trfdescripcio, f.prfnomcomplert, f.colegiado,
            a.regim, a.situacio, a.empresa, a.parte_baixa, a.parte_alta, a.grau_enfermetat, a.recaiguda,
            a.tipus_enfermetat, a.causa_alta, a.data_at_ep, a.data_baixa, a.data_alta, c.codigo cie9, c.titulo cietitol,
            m.empnom, m.empnif, m.empadreca, m.emppoblacio, m.emptelefon1
     from episodis e
     join episodis_partes a on a.epiregistre = e.epiregistre
     join s_pacients p on p.pacregistre = a.pacregistre
     left join s_poblacions o on o.pobregistre = p.pobregistre and p.pobregistre > 0
     left join tarifes t on t.trfregistre = a.trfregistre
     left join s_professionals f on f.prfregistre = e.prfregistre
     left join cie c on c.cieregistre = a.cieregistre and a.cieregistre > 0
     left join s_empreses m on m.empregistre = (select min(empregistre) from s_empreses where activa = 1)
     where e.epiregistre = ?EPIREGISTRE');

insert into listings (numero, titol, report, master, detail1)
select 1260, 'Parte médico de baja y alta AT/EP', load_file('listings/1260.xml'), master, detail1
from listings where numero = 1265;

-- The clinical course that the visits show as a live report: the patient's visits by episode, newest first, each with
-- its remarks, its treatments, and the reports, pictures, documents and questionnaires of its day. The objects
-- that the frame opens on a click are named (Memo4, frxD4VISOBSERVACIONS, Picture1) or carry a key in their tag
-- text ("INFORMES,", "IMATGES,", "CS_ENCUESTAS," and the key). The frame runs this master with its filters.
insert into listings (numero, titol, report, master, detail1, detail2, detail3, detail4)
values (1, 'Curso clínico', load_file('listings/1.xml'),
    'select v.visregistre, v.visdata, v.visobservacions, coalesce(v.epiregistre, 0) epiregistre, v.prfregistre,
            v.pacregistre, p.pacnomcomplert, p.pacnaixement, p.pacsexe, p.pachistorian, p.fotografia,
            f.prfnomcomplert, m.modnom, e.epinumero_txt, e.epimalaltia, e.epidata, e.epidata_fi, t.cmbsimbol
     from visites v
     join s_pacients p on p.pacregistre = v.pacregistre
     left join s_professionals f on f.prfregistre = v.prfregistre
     left join episodis e on e.epiregistre = v.epiregistre and v.epiregistre > 0
     left join s_citacions c on c.citregistre = v.citregistre and v.citregistre > 0
     left join wtipuscita t on t.cmbordre = c.cittipus
     left join moduls m on m.modregistre = f.modregistre
     where v.pacregistre = :pacregistre and v.prfregistre between :prfini and :prffin
       and exists (select 1 from s_usuaris_rc r where r.usrregistre = :usuari and r.prfregistre = v.prfregistre)
       and coalesce(f.modregistre, 0) between :modulini and :modulfin
       and (coalesce(v.epiregistre, 0) = 0 or :oberts = 0 or e.epidata_fi is null)
     order by 4 desc, v.visdata desc, v.visregistre desc',
    'select k.orden, k.concepto, t.text
     from episodis_text t
     join episodis_text_tipus k on k.tipus = t.tipus and k.idioma = IDIOMA_LL
     where t.epiregistre = ?EPIREGISTRE and t.epiregistre > 0
     union all
     select 99, traduccion(''DIAGNOSTICO_CODIFICADO'', IDIOMA_LL),
            cast(c.codigo || '' '' || c.titulo as blob sub_type text)
     from episodis_diag d join cie c on c.cieregistre = d.cieregistre
     where d.epiregistre = ?EPIREGISTRE and d.epiregistre > 0
     order by 1, 2',
    'select texte, unitats from visites_tractaments where visregistre = ?VISREGISTRE and factura_manual = 0
     order by trvregistre + 0',
    'select 1 ordre, ''INFORMES,'' || i.infregistre clau, traduccion(''INFORME'', IDIOMA_LL) classe,
            i.inftitulo titol
     from informes i where i.visregistre = ?VISREGISTRE and i.pacregistre = ?PACREGISTRE
     union all
     select 2, ''IMATGES,'' || m.minregistre, traduccion(iif(m.docregistre > 0, ''DOCUMENTO'', ''IMAGEN''), IDIOMA_LL),
            coalesce(m.imgdescripcio, m.imgnom)
     from imatges_miniatures m
     where m.pacregistre = ?PACREGISTRE and m.imgdata = ?VISDATA and m.paperera = 0
       and (m.imgregistre > 0 or m.docregistre > 0)
     union all
     select 3, ''CS_ENCUESTAS,'' || e.id_encuesta || '','' || e.id_cuestionari,
            traduccion(''CUESTIONARIO'', IDIOMA_LL), q.descripcion
     from cs_encuestas e join cs_cuestionaris q on q.id_cuestionari = e.id_cuestionari
     where e.visregistre = ?VISREGISTRE and e.pacregistre = ?PACREGISTRE
     order by 1, 4',
    'select visregistre, visobservacions from visites
     where visregistre = ?VISREGISTRE and octet_length(visobservacions) > 0');

-- The administrative record and the clinical course of one patient, as the clinical-history export writes them.
insert into listings (numero, titol, report, master)
values (1018, 'Datos de filiación del paciente', load_file('listings/1018.xml'),
    'select p.*, o.pobnom, o.pobprovincia, o.pobcodipos, r.procnom, b.entnom, b.entcodi, t.trfdescripcio,
            w.pacnomcomplert tutor
     from s_pacients p
     left join s_poblacions o on o.pobregistre = p.pobregistre and p.pobregistre > 0
     left join s_procedencias r on r.procregistre = p.procregistre and p.procregistre > 0
     left join s_entitats b on b.entregistre = p.dom_entregistre and p.dom_entregistre > 0
     left join tarifes t on t.trfregistre = p.trfregistre
     left join wtutors w on w.pacregistre = p.pactutor and p.pactutor > 0
     where p.pacregistre = (select min(pacregistre) from s_pacients where pachistorian > 0)');

insert into listings (numero, titol, report, master, detail1)
values (2, 'Curso clínico completo', load_file('listings/2.xml'),
    'select v.visregistre, coalesce(v.epiregistre, 0) epiregistre, v.visdata, v.visobservacions, f.prfnomcomplert,
            p.pacnomcomplert, p.pachistorian, p.pacnaixement, p.pacnif, e.epinumero_txt, e.epimalaltia, e.epidata,
            e.epidata_fi, t.cmbsimbol
     from visites v
     join s_pacients p on p.pacregistre = v.pacregistre
     left join s_professionals f on f.prfregistre = v.prfregistre
     left join episodis e on e.epiregistre = v.epiregistre and v.epiregistre > 0
     left join s_citacions c on c.citregistre = v.citregistre and v.citregistre > 0
     left join wtipuscita t on t.cmbordre = c.cittipus
     where v.pacregistre = (select min(pacregistre) from visites where pacregistre > 0)
     order by 2 desc, v.visdata desc, v.visregistre desc',
    'select texte, unitats from visites_tractaments where visregistre = ?VISREGISTRE and factura_manual = 0
     order by trvregistre + 0');

execute procedure traduccion_alta('DIAGNOSTICO_CODIFICADO', 'Diagnóstico codificado', 'Diagnòstic codificat');
execute procedure traduccion_alta('INFORME', 'Informe', 'Informe');
execute procedure traduccion_alta('DOCUMENTO', 'Documento', 'Document');
execute procedure traduccion_alta('IMAGEN', 'Imagen', 'Imatge');
execute procedure traduccion_alta('CUESTIONARIO', 'Cuestionario', 'Qüestionari');
execute procedure traduccion_alta('SIN_INDICAR', 'SIN INDICAR', 'SENSE INDICAR');
