-- What the patient searches list. The "+ 0" keeps the optimizer on the index of the column being searched.
create view wpacients as
select pacregistre, pachistorian, pac_historia_visible, pacnomcomplert, pacnom, pactelefon1, pactelefon2, pacnif,
       pacfratutor, inactiu
from s_pacients
where pacregistre + 0 > 0;

create view wpacients_amb_historia as select * from wpacients where pachistorian + 0 > 0;
create view wpacients_sense_historia as select * from wpacients where pachistorian < 0;
create view wpacients_actius as select * from wpacients_amb_historia where inactiu <> 1;
create view wpacients_tutors as select * from wpacients where pacfratutor = '1';

create view wcie_d as select cieregistre, codigo, codigo as cie9, titulo from cie where cieregistre > 0;
create view wcie_d_10 as select cieregistre, codigo, titulo from cie where cieregistre > 0 and revision = 10;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
select trim(consulta), trim(titol), trim(taula), trim(resultat), trim(resultat),
       'PACNOMCOMPLERT,PACHISTORIAN,PACTELEFON1,PACTELEFON2,PACNIF', 'Paciente,Historia,Teléfono,Móvil,Documento',
       '300,70,100,100,100'
from (select 'PACIENTS_AMB_HISTORIA', 'pacientes', 'WPACIENTS_AMB_HISTORIA', 'PACREGISTRE' from rdb$database union all
      select 'PACIENTS_HISTORIA_CODI', 'pacientes', 'WPACIENTS_AMB_HISTORIA', 'PACHISTORIAN' from rdb$database union all
      select 'PACIENTS_ACTIUS_REG', 'pacientes', 'WPACIENTS_ACTIUS', 'PACREGISTRE' from rdb$database union all
      select 'PACIENTS_ACTIUS_CODI', 'pacientes', 'WPACIENTS_ACTIUS', 'PACHISTORIAN' from rdb$database union all
      select 'PACIENTS_TOTS', 'pacientes', 'WPACIENTS', 'PACREGISTRE' from rdb$database union all
      select 'PACIENTS_TUTORS', 'tutores', 'WPACIENTS_TUTORS', 'PACREGISTRE' from rdb$database)
     consultes (consulta, titol, taula, resultat);

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('PACIENTS_SENSE_HISTORIA', 'pacientes sin historia', 'WPACIENTS_SENSE_HISTORIA', 'PACREGISTRE', 'PACREGISTRE',
        'PACNOMCOMPLERT,PACTELEFON1,PACTELEFON2,PACNIF', 'Paciente,Teléfono,Móvil,Documento', '300,100,100,100');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('CIE_D_00', 'diagnósticos', 'WCIE_D', 'CIEREGISTRE', 'CIEREGISTRE', 'TITULO,CODIGO', 'Diagnóstico,Código',
        '440,70');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('CIE_D_10_00', 'diagnósticos CIE 10', 'WCIE_D_10', 'CIEREGISTRE', 'CIEREGISTRE', 'TITULO,CODIGO',
        'Diagnóstico,Código', '440,70');

-- The same lookups in Catalan, language 0.
execute procedure consultes_en_idioma(
    'PACIENTS_AMB_HISTORIA,PACIENTS_HISTORIA_CODI,PACIENTS_ACTIUS_REG,PACIENTS_ACTIUS_CODI,PACIENTS_TOTS', 0,
    'pacients', 'Pacient,Història,Telèfon,Mòbil,Document');
execute procedure consultes_en_idioma('PACIENTS_TUTORS', 0, 'tutors', 'Pacient,Història,Telèfon,Mòbil,Document');
execute procedure consultes_en_idioma('PACIENTS_SENSE_HISTORIA', 0, 'pacients sense història',
                                      'Pacient,Telèfon,Mòbil,Document');
execute procedure consultes_en_idioma('CIE_D_00', 0, 'diagnòstics', 'Diagnòstic,Codi');
execute procedure consultes_en_idioma('CIE_D_10_00', 0, 'diagnòstics CIE 10', 'Diagnòstic,Codi');
