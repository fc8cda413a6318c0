-- What a patient takes home of a budget: its treatments, its instalments, and its treatments drawn on the
-- odontogram; the forecast of direct debits; and the budgets' listings.

create sequence c_imatge_temporal;

-- A picture made for one printing, kept only while it prints.
create table imatge_temporal (
    id       integer not null primary key,
    registre integer default 0 not null,
    imagen   blob sub_type binary
);

create trigger imatge_temporal_alta for imatge_temporal before insert
as
begin
    if (new.id is null) then
        new.id = next value for c_imatge_temporal;
end;

-- Lays a budget's treatments, as odontogram entries dated the budget's day, under `pacient`, a key of no patient.
create procedure tractaments_pressupost_temporal (pressupost integer, pacient integer)
as
declare made date;
begin
    made = (select cast(predata as date) from pressupostos where preregistre = :pressupost);
    for select traregistre, peca1, peca2, obturacions from pressupostos_tractaments
        where preregistre = :pressupost and coalesce(peca1, 0) <> 0 order by ordre
        as cursor l
    do
        execute procedure lay_treatment(pacient, coalesce(made, current_date), l.traregistre, l.peca1, l.peca2,
                                        coalesce(l.obturacions, '00000'), 0, 0);
end;

insert into listings (numero, titol, report, master, detail1)
values (1016, 'Presupuesto', load_file('listings/1016.xml'),
    'select p.preregistre, p.prenumero_txt, p.predata, p.import_total, p.observacions,
            nombre_estado(''PRESSUPOSTOS'', p.preestat, IDIOMA_LL) preestat_txt,
            s.pacnomcomplert, s.pachistorian, s.pacnif, s.pacadreca, f.prfnomcomplert, e.emisor, e.emisor_nif,
            e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto,
            (select first 1 imagen from imatge_temporal where registre = p.preregistre and id = ?IMATGE) odontograma
     from pressupostos p join s_pacients s on s.pacregistre = p.pacregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     left join issuers e on e.empregistre = coalesce(f.empregistre, 1)
     where p.preregistre = ?PREREGISTRE',
    'select ordre, tracodi, texte, unitats, import_unitari, predto, import_dte, import_total, observaciones
     from pressupostos_tractaments where preregistre = ?PREREGISTRE order by ordre');

insert into listings (numero, titol, report, master, detail1)
values (1049, 'Presupuesto con odontograma', load_file('listings/1049.xml'),
    'select p.preregistre, p.prenumero_txt, p.predata, p.import_total, p.observacions,
            nombre_estado(''PRESSUPOSTOS'', p.preestat, IDIOMA_LL) preestat_txt,
            s.pacnomcomplert, s.pachistorian, s.pacnif, s.pacadreca, f.prfnomcomplert, e.emisor, e.emisor_nif,
            e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto,
            (select first 1 imagen from imatge_temporal where registre = p.preregistre and id = ?IMATGE) odontograma
     from pressupostos p join s_pacients s on s.pacregistre = p.pacregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     left join issuers e on e.empregistre = coalesce(f.empregistre, 1)
     where p.preregistre = ?PREREGISTRE',
    'select ordre, tracodi, texte, unitats, import_unitari, predto, import_dte, import_total, observaciones
     from pressupostos_tractaments where preregistre = ?PREREGISTRE order by ordre');

insert into listings (numero, titol, report, master, detail1)
values (1017, 'Presupuesto: relación de cuotas', load_file('listings/1017.xml'),
    'select p.preregistre, p.prenumero_txt, p.predata, p.import_total, p.import_per_assignar, p.observacions,
            s.pacnomcomplert, s.pachistorian, s.pacnif, s.pacadreca, f.prfnomcomplert, e.emisor, e.emisor_nif,
            e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto, p.dom_titular, p.dom_iban
     from pressupostos p join s_pacients s on s.pacregistre = p.pacregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     left join issuers e on e.empregistre = coalesce(f.empregistre, 1)
     where p.preregistre = ?PREREGISTRE',
    'select q.data, traduccion(''PRESSUPOST_QUOTA_'' || q.tipus, IDIOMA_LL) forma, q.total, c.codi
     from pressupostos_quotes q left join carregs c on c.carregistre = q.carregistre and q.carregistre <> 0
     where q.preregistre = ?PREREGISTRE order by q.data, q.quoregistre');

-- The windows read the masters of the three layouts here; PARAMETRE01 is the budget and PARAMETRE02 the picture.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'PRESSUPOST_ODONTO',
    'select p.preregistre, p.prenumero_txt, p.predata, p.import_total, p.observacions,
            nombre_estado(''PRESSUPOSTOS'', p.preestat, IDIOMA_LL) preestat_txt,
            s.pacnomcomplert, s.pachistorian, s.pacnif, s.pacadreca, f.prfnomcomplert, e.emisor, e.emisor_nif,
            e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto,
            (select first 1 imagen from imatge_temporal where registre = p.preregistre and id = PARAMETRE02) odontograma
     from pressupostos p join s_pacients s on s.pacregistre = p.pacregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     left join issuers e on e.empregistre = coalesce(f.empregistre, 1)
     where p.preregistre = PARAMETRE01');
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'PRESSUPOST_QUOTES',
    'select p.preregistre, p.prenumero_txt, p.predata, p.import_total, p.import_per_assignar, p.observacions,
            s.pacnomcomplert, s.pachistorian, s.pacnif, s.pacadreca, f.prfnomcomplert, e.emisor, e.emisor_nif,
            e.emisor_direccion, e.emisor_poblacion, e.emisor_contacto, p.dom_titular, p.dom_iban
     from pressupostos p join s_pacients s on s.pacregistre = p.pacregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     left join issuers e on e.empregistre = coalesce(f.empregistre, 1)
     where p.preregistre = PARAMETRE01');

insert into listings (numero, titol, report, master)
values (1030, 'Previsión de cuotas domiciliadas', load_file('listings/1030.xml'),
    'select q.tipus, q.data, q.total, p.prenumero_txt, p.dom_error, p.dom_adreca, p.dom_cp, s.pacnomcomplert,
            s.pachistorian, o.pobnom, f.prfnomcomplert
     from pressupostos_quotes q join pressupostos p on p.preregistre = q.preregistre
     join s_pacients s on s.pacregistre = p.pacregistre
     join s_poblacions o on o.pobregistre = p.dom_pobregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     where p.preestat = 1 and q.carregistre = 0 and q.data >= current_date - 36500
     order by q.tipus, q.data, p.prenumero_txt');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2800, 'PRESSUPOSTOS', 'Presupuestos por estado', load_file('listings/2800.xml'),
    'select nombre_estado(''PRESSUPOSTOS'', p.preestat, IDIOMA_LL) preestat_txt, p.predata, p.prenumero_txt,
            s.pacnomcomplert, s.pachistorian, f.prfnomcomplert,
            p.import_total, p.import_facturat, p.import_pendent
     from pressupostos p join s_pacients s on s.pacregistre = p.pacregistre
     left join s_professionals f on f.prfregistre = p.prfregistre
     where p.preregistre > 0 and p.predata >= PD1 and p.predata < cast(PF1 as date) + 1 PCH2',
    'Fecha,"p.preestat, p.predata",Paciente,"p.preestat, s.pacnomcomplert"',
    '0,Fechas,99/99/9999,2',
    '3,Estado,0,Pendientes,Aceptados,Detenidos,Cancelados,"p.preestat = 0",,"p.preestat = 1",,"p.preestat = 2",,"p.preestat = 3"');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1)
values (2810, 'PRESSUPOSTOS', 'Cuotas domiciliadas facturadas', load_file('listings/2810.xml'),
    'select a.nom_arxiu, a.ordre, a.fecha_cargo, c.codi, p.prenumero_txt, s.pacnomcomplert, q.total
     from pressupostos_quotes q join arxius_domiciliacions a on a.arxregistre = q.arxregistre
     join pressupostos p on p.preregistre = q.preregistre join s_pacients s on s.pacregistre = p.pacregistre
     left join carregs c on c.carregistre = q.carregistre
     where q.arxregistre > 0 and a.fecha_cargo between PD1 and PF1',
    'Fichero,"a.fecha_cargo, a.ordre, c.codi",Paciente,"a.fecha_cargo, a.ordre, s.pacnomcomplert"',
    '0,"Fechas de cargo",99/99/9999,2');

execute procedure traduccion_alta('PRESSUPOST_QUOTA_C', 'Entrega a cuenta', 'Lliurament a compte');
execute procedure traduccion_alta('PRESSUPOST_QUOTA_D', 'Domiciliación', 'Domiciliació');
