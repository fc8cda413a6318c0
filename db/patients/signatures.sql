-- A patient's tutors, by the tutored patient's key, for choosing who signs for a minor.
create view wtutorats (pacregistre, tutregistre, pacnomcomplert, pachistorian, pacnif) as
select p.pacregistre, t.pacregistre, t.pacnomcomplert, t.pachistorian, t.pacnif
from s_pacients p
join s_pacients t on t.pacregistre = p.pactutor or t.pacregistre = p.pactutor2
where t.pacregistre > 0;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TUTORATS_00', 'tutores del paciente', 'WTUTORATS', 'TUTREGISTRE', 'TUTREGISTRE',
        'PACNOMCOMPLERT,PACHISTORIAN,PACNIF', 'Tutor,Historia,Documento', '300,70,100');

execute procedure consultes_en_idioma('TUTORATS_00', 0, 'tutors del pacient', 'Tutor,Història,Document');
