-- One patient in fifty has an episode with the first dentist; every other one is discharged.
execute block as
declare pacient integer;
declare episodi integer = 0;
begin
    for select pacregistre from s_pacients where pachistorian > 0 and mod(pacregistre, 50) = 1 order by 1 into pacient do
    begin
        episodi = episodi + 1;
        insert into episodis (epiregistre, pacregistre, prfregistre, modregistre, epidata, epidata_fi, epimalaltia)
        values (:episodi, :pacient, 1, 1, current_date - 40, iif(mod(:episodi, 2) = 1, current_date - 5, null),
                'DOLOR EN MOLAR INFERIOR IZQUIERDO');
        execute procedure episodis_graba_textos(episodi, 1,
            'Dolor espontáneo y pulsátil desde hace cuatro días, que aumenta por la noche y con el calor.');
        execute procedure episodis_graba_textos(episodi, 2,
            'Caries ocluso-distal profunda en 36. Percusión dolorosa y respuesta prolongada al frío.');
        execute procedure episodis_graba_textos(episodi, 4, '{\rtf1 {\b Pulpitis irreversible} de la pieza 36.}');
        execute procedure episodis_graba_textos(episodi, 6,
            'Endodoncia de tres conductos y reconstrucción. Se recomienda una corona y revisión a los seis meses.');
        insert into episodis_diag (epiregistre, cieregistre)
        select :episodi, cieregistre from cie where codigo in ('K02.1', 'K04.0');
    end
end;

insert into predefinidos (tpdregistre, descripcion, especialidad) values (1, 'TEXTOS COMUNES', -1);
insert into predefinidos (tpdregistre, padre, tipo, descripcion) values (2, 1, 1, 'EXPLORACIÓN');
insert into predefinidos (tpdregistre, padre, tipo, descripcion) values (3, 2, 1000, 'Sin hallazgos');
insert into predefinidos (tpdregistre, padre, tipo, descripcion) values (4, 1, 1, 'INSTRUCCIONES');
insert into predefinidos (tpdregistre, padre, tipo, descripcion) values (5, 4, 1000, 'Tras una extracción');
update predefinidos_textos set texto = 'Mucosas, encías y articulación sin hallazgos. Buena higiene.' where tpdregistre = 3;
update predefinidos_textos
set texto = '{\rtf1 {\b Durante 24 horas:} no enjuagarse, no fumar y tomar alimentos blandos y fríos.\par '
    || 'Si sangra, morder una gasa durante media hora.}'
where tpdregistre = 5;
