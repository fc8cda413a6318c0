-- The agenda's options, value lists and lookups.

-- Value lists by table, list and language.
create table s_combos (
    cmbtaula varchar(30) not null,
    cmbcombo varchar(30) not null,
    idioma   integer default 1 not null,
    cmbordre integer not null,
    cmbvalor varchar(30),
    primary key (cmbtaula, cmbcombo, idioma, cmbordre)
);

-- The kinds of appointment in the clinic's language.
create view wtipus_cita as
select cmbordre, cmbvalor
from s_combos
where cmbtaula = 'S_CITACIONS' and cmbcombo = 'TIPUS_CITA' and idioma = (select idioma from parametres where terminal = 1);

insert into s_combos (cmbtaula, cmbcombo, idioma, cmbordre, cmbvalor)
select 'S_CITACIONS', 'TIPUS_CITA', i.idioma, t.ordre, trim(iif(i.idioma = 0, t.catala, t.castellano))
from codigos_idioma i
cross join (select 1, 'Primera visita', 'Primera visita' from rdb$database union all
            select 2, 'Revisión', 'Revisió' from rdb$database union all
            select 3, 'Tratamiento', 'Tractament' from rdb$database union all
            select 4, 'Cirugía', 'Cirurgia' from rdb$database union all
            select 5, 'Urgencia', 'Urgència' from rdb$database) t (ordre, castellano, catala);

-- The kinds of absence.
insert into ut_missatges (id, idioma, text)
select t.id, i.idioma, trim(iif(i.idioma = 0, t.catala, t.castellano))
from codigos_idioma i
cross join (select 2000, 'Todo el día', 'Tot el dia' from rdb$database union all
            select 2001, 'Solo mañana', 'Només matí' from rdb$database union all
            select 2002, 'Solo tarde', 'Només tarda' from rdb$database) t (id, castellano, catala);

-- 1 switches an option on: ask why an appointment is moved or deleted, print or mail a notice, tell by SMS.
insert into s_blocks (nom, texte)
values ('PARAMETRES_AGENDA_01',
        'select 0 motiucopiar, 0 MotiuBorrar, 0 PrintNotif, 0 SmsNotif, 0 MailNotif from rdb$database');

insert into s_blocks (nom, texte)
values ('AGENDA_HORA_BOX', 'select citdata, cithora from s_citacions where citregistre = :cita');

insert into parametres_generals (acronim, grup, subgrup, ordre, descripcio, valor_text)
select trim(acronim), 1, 5, ordre, trim(descripcio), color
from (select 'COLOR_RES', 1, 'Día sin citas', 'D9F2DC' from rdb$database union all
      select 'COLOR_POC', 2, 'Día con poca ocupación', 'FFF6C2' from rdb$database union all
      select 'COLOR_MIG', 3, 'Día con ocupación media', 'FFD9A0' from rdb$database union all
      select 'COLOR_PLE', 4, 'Día completo', 'F4A6A0' from rdb$database union all
      select 'COLOR_FES', 5, 'Día festivo', 'D5C8EE' from rdb$database union all
      select 'COLOR_BLO', 6, 'Día bloqueado', 'B8BEC6' from rdb$database union all
      select 'COLOR_SIN', 7, 'Día sin horario', 'F1F2F4' from rdb$database) c (acronim, ordre, descripcio, color);

insert into parametres_generals (acronim, descripcio, valor_text)
values ('URL_CITAS', 'Dirección de la página de citas del centro, para los avisos por SMS', '');

-- Without a MODREGISTRE column, so that the lookup dialog lists every speciality.
create view wprofessionals as
select p.prfregistre, p.prfcodi, p.prfnomcomplert, p.activo, m.modnom
from s_professionals p
left join moduls m on m.modregistre = p.modregistre
where p.prfregistre <> 0;

create view wprofessionals_actius as select * from wprofessionals where activo = 1;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
select trim(consulta), 'profesionales', trim(taula), trim(resultat), trim(resultat),
       'PRFNOMCOMPLERT,PRFCODI,MODNOM', 'Profesional,Código,Especialidad', '280,60,160'
from (select 'PROFESSIONALS_00', 'WPROFESSIONALS', 'PRFREGISTRE' from rdb$database union all
      select 'PROFESSIONALS_CODI', 'WPROFESSIONALS', 'PRFCODI' from rdb$database union all
      select 'PROFESSIONALS_ACTIUS', 'WPROFESSIONALS_ACTIUS', 'PRFCODI' from rdb$database union all
      select 'PROFESSIONALS_ACTIUS2', 'WPROFESSIONALS_ACTIUS', 'PRFREGISTRE' from rdb$database)
     c (consulta, taula, resultat);

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('PROFESSIONALS_ESP', 'profesionales',
        '(select id_consulta, prfnomcomplert, prfcodi, modnom from wprofessionals_act_esp where activo = 1)',
        'ID_CONSULTA', 'ID_CONSULTA', 'PRFNOMCOMPLERT,PRFCODI,MODNOM', 'Profesional,Código,Especialidad', '280,60,160');

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('BOXES_00', 'boxes', '(select * from s_boxes where boxregistre <> 0)',
        'BOXREGISTRE', 'BOXREGISTRE', 'BOXNOM,BOXDESCRIPCION', 'Box,Descripción', '110,280');

-- The booking dialogs list their own selection of treatments through this one.
insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TRACTAMENTS_CITA', 'tratamientos', '(select * from tractaments where traregistre <> 0 and inactivo = 0)',
        'TRACODI', 'TRACODI', 'TRANOM,TRACODI,TRAMINUTS', 'Tratamiento,Código,Minutos', '320,70,70');

-- The same lookups in Catalan, language 0.
execute procedure consultes_en_idioma(
    'PROFESSIONALS_00,PROFESSIONALS_CODI,PROFESSIONALS_ACTIUS,PROFESSIONALS_ACTIUS2,PROFESSIONALS_ESP', 0,
    'professionals', 'Professional,Codi,Especialitat');
execute procedure consultes_en_idioma('BOXES_00', 0, 'boxes i gabinets', 'Box,Descripció');
execute procedure consultes_en_idioma('TRACTAMENTS_CITA', 0, 'tractaments', 'Tractament,Codi,Minuts');
