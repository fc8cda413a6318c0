create sequence c_cie;

-- The international classification of diseases. Row 0 is "no diagnosis".
create table cie (
    cieregistre integer not null constraint pk_cie primary key,
    revision    smallint default 10 not null,
    codigo      varchar(6) not null,
    titulo      varchar(250) not null collate unicode_ci_ai,
    constraint uq_cie_codigo unique (codigo, revision)
);

create index ix_cie_titulo on cie (titulo);

create trigger cie_clau for cie before insert as
begin
    if (new.cieregistre is null) then
        new.cieregistre = next value for c_cie;
end;

insert into cie (cieregistre, codigo, titulo) values (0, '', '');

-- ICD-10, K00 to K14: diseases of the oral cavity, salivary glands and jaws.
insert into cie (codigo, titulo) values ('K00.0', 'Anodoncia');
insert into cie (codigo, titulo) values ('K00.1', 'Dientes supernumerarios');
insert into cie (codigo, titulo) values ('K00.2', 'Anomalías del tamaño y de la forma del diente');
insert into cie (codigo, titulo) values ('K00.3', 'Dientes moteados');
insert into cie (codigo, titulo) values ('K00.4', 'Alteraciones en la formación dentaria');
insert into cie (codigo, titulo) values ('K00.5', 'Alteraciones hereditarias de la estructura dentaria');
insert into cie (codigo, titulo) values ('K00.6', 'Alteraciones en la erupción dentaria');
insert into cie (codigo, titulo) values ('K00.7', 'Síndrome de la erupción dentaria');
insert into cie (codigo, titulo) values ('K00.8', 'Otros trastornos del desarrollo de los dientes');
insert into cie (codigo, titulo) values ('K00.9', 'Trastorno del desarrollo de los dientes, no especificado');
insert into cie (codigo, titulo) values ('K01.0', 'Dientes incluidos');
insert into cie (codigo, titulo) values ('K01.1', 'Dientes impactados');
insert into cie (codigo, titulo) values ('K02.0', 'Caries limitada al esmalte');
insert into cie (codigo, titulo) values ('K02.1', 'Caries de la dentina');
insert into cie (codigo, titulo) values ('K02.2', 'Caries del cemento');
insert into cie (codigo, titulo) values ('K02.3', 'Caries dentaria detenida');
insert into cie (codigo, titulo) values ('K02.4', 'Odontoclasia');
insert into cie (codigo, titulo) values ('K02.5', 'Caries con exposición pulpar');
insert into cie (codigo, titulo) values ('K02.8', 'Otras caries dentales');
insert into cie (codigo, titulo) values ('K02.9', 'Caries dental, no especificada');
insert into cie (codigo, titulo) values ('K03.0', 'Atrición excesiva de los dientes');
insert into cie (codigo, titulo) values ('K03.1', 'Abrasión de los dientes');
insert into cie (codigo, titulo) values ('K03.2', 'Erosión de los dientes');
insert into cie (codigo, titulo) values ('K03.3', 'Reabsorción patológica de los dientes');
insert into cie (codigo, titulo) values ('K03.4', 'Hipercementosis');
insert into cie (codigo, titulo) values ('K03.5', 'Anquilosis dental');
insert into cie (codigo, titulo) values ('K03.6', 'Depósitos en los dientes');
insert into cie (codigo, titulo) values ('K03.7', 'Cambios posteruptivos del color de los dientes');
insert into cie (codigo, titulo) values ('K03.8', 'Otras enfermedades de los tejidos duros de los dientes');
insert into cie (codigo, titulo) values ('K03.9', 'Enfermedad no especificada de los tejidos dentales duros');
insert into cie (codigo, titulo) values ('K04.0', 'Pulpitis');
insert into cie (codigo, titulo) values ('K04.1', 'Necrosis de la pulpa');
insert into cie (codigo, titulo) values ('K04.2', 'Degeneración de la pulpa');
insert into cie (codigo, titulo) values ('K04.3', 'Formación anormal de tejido duro en la pulpa');
insert into cie (codigo, titulo) values ('K04.4', 'Periodontitis apical aguda originada en la pulpa');
insert into cie (codigo, titulo) values ('K04.5', 'Periodontitis apical crónica');
insert into cie (codigo, titulo) values ('K04.6', 'Absceso periapical con fístula');
insert into cie (codigo, titulo) values ('K04.7', 'Absceso periapical sin fístula');
insert into cie (codigo, titulo) values ('K04.8', 'Quiste radicular');
insert into cie (codigo, titulo) values ('K04.9', 'Otras enfermedades de la pulpa y del tejido periapical');
insert into cie (codigo, titulo) values ('K05.0', 'Gingivitis aguda');
insert into cie (codigo, titulo) values ('K05.1', 'Gingivitis crónica');
insert into cie (codigo, titulo) values ('K05.2', 'Periodontitis aguda');
insert into cie (codigo, titulo) values ('K05.3', 'Periodontitis crónica');
insert into cie (codigo, titulo) values ('K05.4', 'Periodontosis');
insert into cie (codigo, titulo) values ('K05.5', 'Otras enfermedades periodontales');
insert into cie (codigo, titulo) values ('K05.6', 'Enfermedad del periodonto, no especificada');
insert into cie (codigo, titulo) values ('K06.0', 'Retracción gingival');
insert into cie (codigo, titulo) values ('K06.1', 'Hiperplasia gingival');
insert into cie (codigo, titulo) values ('K06.2', 'Lesiones de la encía y de la zona edéntula por traumatismo');
insert into cie (codigo, titulo) values ('K06.8', 'Otros trastornos de la encía y de la zona edéntula');
insert into cie (codigo, titulo) values ('K06.9', 'Trastorno no especificado de la encía y de la zona edéntula');
insert into cie (codigo, titulo) values ('K07.0', 'Anomalías evidentes del tamaño de los maxilares');
insert into cie (codigo, titulo) values ('K07.1', 'Anomalías de la relación maxilobasilar');
insert into cie (codigo, titulo) values ('K07.2', 'Anomalías de la relación entre los arcos dentarios');
insert into cie (codigo, titulo) values ('K07.3', 'Anomalías de la posición del diente');
insert into cie (codigo, titulo) values ('K07.4', 'Maloclusión de tipo no especificado');
insert into cie (codigo, titulo) values ('K07.5', 'Anomalías dentofaciales funcionales');
insert into cie (codigo, titulo) values ('K07.6', 'Trastornos de la articulación temporomaxilar');
insert into cie (codigo, titulo) values ('K07.8', 'Otras anomalías dentofaciales');
insert into cie (codigo, titulo) values ('K07.9', 'Anomalía dentofacial, no especificada');
insert into cie (codigo, titulo) values ('K08.0', 'Exfoliación de los dientes debida a causas sistémicas');
insert into cie (codigo, titulo) values ('K08.1', 'Pérdida de dientes por accidente o enfermedad local');
insert into cie (codigo, titulo) values ('K08.2', 'Atrofia del reborde alveolar desdentado');
insert into cie (codigo, titulo) values ('K08.3', 'Raíz dental retenida');
insert into cie (codigo, titulo) values ('K08.8', 'Otras afecciones de los dientes y de su sostén');
insert into cie (codigo, titulo) values ('K08.9', 'Trastorno de los dientes y de su sostén, no especificado');
insert into cie (codigo, titulo) values ('K09.0', 'Quistes originados por el desarrollo de los dientes');
insert into cie (codigo, titulo) values ('K09.1', 'Quistes de las fisuras (no odontogénicos)');
insert into cie (codigo, titulo) values ('K09.2', 'Otros quistes de los maxilares');
insert into cie (codigo, titulo) values ('K09.8', 'Otros quistes de la región bucal');
insert into cie (codigo, titulo) values ('K09.9', 'Quiste de la región bucal, sin otra especificación');
insert into cie (codigo, titulo) values ('K10.0', 'Trastornos del desarrollo de los maxilares');
insert into cie (codigo, titulo) values ('K10.1', 'Granuloma central de células gigantes');
insert into cie (codigo, titulo) values ('K10.2', 'Afecciones inflamatorias de los maxilares');
insert into cie (codigo, titulo) values ('K10.3', 'Alveolitis del maxilar');
insert into cie (codigo, titulo) values ('K10.8', 'Otras enfermedades especificadas de los maxilares');
insert into cie (codigo, titulo) values ('K10.9', 'Enfermedad de los maxilares, no especificada');
insert into cie (codigo, titulo) values ('K11.0', 'Atrofia de glándula salival');
insert into cie (codigo, titulo) values ('K11.1', 'Hipertrofia de glándula salival');
insert into cie (codigo, titulo) values ('K11.2', 'Sialadenitis');
insert into cie (codigo, titulo) values ('K11.3', 'Absceso de glándula salival');
insert into cie (codigo, titulo) values ('K11.4', 'Fístula de glándula salival');
insert into cie (codigo, titulo) values ('K11.5', 'Sialolitiasis');
insert into cie (codigo, titulo) values ('K11.6', 'Mucocele de glándula salival');
insert into cie (codigo, titulo) values ('K11.7', 'Alteraciones de la secreción salival');
insert into cie (codigo, titulo) values ('K11.8', 'Otras enfermedades de las glándulas salivales');
insert into cie (codigo, titulo) values ('K11.9', 'Enfermedad de glándula salival, no especificada');
insert into cie (codigo, titulo) values ('K12.0', 'Estomatitis aftosa recurrente');
insert into cie (codigo, titulo) values ('K12.1', 'Otras formas de estomatitis');
insert into cie (codigo, titulo) values ('K12.2', 'Celulitis y absceso de boca');
insert into cie (codigo, titulo) values ('K12.3', 'Mucositis oral');
insert into cie (codigo, titulo) values ('K13.0', 'Enfermedades de los labios');
insert into cie (codigo, titulo) values ('K13.1', 'Mordedura del labio y de la mejilla');
insert into cie (codigo, titulo) values ('K13.2', 'Leucoplasia y otras alteraciones del epitelio bucal');
insert into cie (codigo, titulo) values ('K13.3', 'Leucoplasia pilosa');
insert into cie (codigo, titulo) values ('K13.4', 'Granuloma y lesiones semejantes de la mucosa bucal');
insert into cie (codigo, titulo) values ('K13.5', 'Fibrosis de la submucosa bucal');
insert into cie (codigo, titulo) values ('K13.6', 'Hiperplasia irritativa de la mucosa bucal');
insert into cie (codigo, titulo) values ('K13.7', 'Otras lesiones de la mucosa bucal');
insert into cie (codigo, titulo) values ('K14.0', 'Glositis');
insert into cie (codigo, titulo) values ('K14.1', 'Lengua geográfica');
insert into cie (codigo, titulo) values ('K14.2', 'Glositis romboidea mediana');
insert into cie (codigo, titulo) values ('K14.3', 'Hipertrofia de las papilas linguales');
insert into cie (codigo, titulo) values ('K14.4', 'Atrofia de las papilas linguales');
insert into cie (codigo, titulo) values ('K14.5', 'Lengua plegada');
insert into cie (codigo, titulo) values ('K14.6', 'Glosodinia');
insert into cie (codigo, titulo) values ('K14.8', 'Otras enfermedades de la lengua');
insert into cie (codigo, titulo) values ('K14.9', 'Enfermedad de la lengua, no especificada');
