-- The SMS queue. State 1 is pending and 3 not to be posted; any other is the gateway's final word.
-- Writers take the highest id plus one. Patient 0 is a test message and -3 a notice to a professional.
create table s_mensajessms (
    id integer not null primary key,
    pacregistre integer default 0,
    citregistre integer default 0,
    prfregistre integer,
    mensaje varchar(160),
    telefono varchar(14),
    hora_envio timestamp,
    usuario varchar(20),
    estado integer default 1 not null
);

create descending index s_mensajessms_last on s_mensajessms (id);
create index s_mensajessms_hora on s_mensajessms (hora_envio);
create index s_mensajessms_cita on s_mensajessms (citregistre);

-- The gateway's reply codes and the state that each leaves; code 0 is a post that got no reply.
create table s_mensajeserrorsms (
    id integer not null primary key,
    mensaje varchar(160),
    estadofinal integer not null
);

-- The reminder's text in each language.
create table s_mensajessms_idiomes (
    idioma integer not null primary key,
    text varchar(160)
);

-- A professional, or a speciality when prfregistre is 0, whose patients get no reminders.
create table s_mensajessms_bloqueig (
    prfregistre integer default 0 not null,
    modregistre integer default 0 not null,
    primary key (prfregistre, modregistre)
);

-- Each reminder queued for an appointment: one per notice (1 the first, 2 the second) and appointment date, and at
-- most one a day, whichever workstation builds them.
create table s_mensajessms_avisos (
    citregistre integer not null,
    citdata date not null,
    avis smallint not null,
    enviament date not null,  -- the day it was queued
    id integer not null,      -- the message
    constraint pk_mensajessms_avisos primary key (citregistre, citdata, avis),
    constraint uq_mensajessms_avisos_dia unique (citregistre, enviament)
);

-- The appointments of a day that are due a reminder: the first row of each, of a patient who wants reminders, by a
-- professional and of a speciality that are not blocked, with the patient's mobile as stored. Given a notice and the
-- day of sending, those that already had that notice for this date, or any reminder that day, are left out.
create procedure dame_pacientes_sms (dia integer, mes integer, "ANY" integer, avis integer = 0, enviament date = null)
returns (telefon varchar(14), pacregistre varchar(11), hora varchar(5), citregistre integer, pacnom varchar(30),
         paccognoms varchar(40), prfnom varchar(30), prfcognoms varchar(70))
as
    declare data date;
begin
    data = cast(lpad("ANY", 4, '0') || '-' || lpad(mes, 2, '0') || '-' || lpad(dia, 2, '0') as date);
    for select p.pactelefon2, p.pacregistre, c.cithora, c.citregistre, p.pacnom, p.paccognoms, f.prfnom, f.prfcognoms
        from s_citacions c
        join s_pacients p on p.pacregistre = c.pacregistre
        join s_professionals f on f.prfregistre = c.prfregistre
        where c.citdata = :data and c.citacumulada = '0' and c.pacregistre > 0 and p.aviso_sms = '1'
          and not exists (select 1 from s_mensajessms_bloqueig b
                          where b.prfregistre = c.prfregistre and b.prfregistre <> 0
                             or b.prfregistre = 0 and b.modregistre = c.modregistre)
          and not exists (select 1 from s_mensajessms_avisos a
                          where a.citregistre = c.citregistre
                            and (a.citdata = :data and a.avis = :avis or a.enviament = :enviament))
        order by c.cithora, c.citregistre
        into telefon, pacregistre, hora, citregistre, pacnom, paccognoms, prfnom, prfcognoms
    do
        suspend;
end;

-- The gateway's replies. Code 0 stands for a post that got none: no connection, an error status or a broken reply.
insert into s_mensajeserrorsms (id, mensaje, estadofinal) values (0, 'Error de comunicación con la pasarela', 4);
insert into s_mensajeserrorsms (id, mensaje, estadofinal) values (1, 'Enviado correctamente', 2);
insert into s_mensajeserrorsms (id, mensaje, estadofinal) values (2, 'Clínica o usuario no reconocidos', 5);
insert into s_mensajeserrorsms (id, mensaje, estadofinal) values (3, 'Saldo insuficiente', 6);
insert into s_mensajeserrorsms (id, mensaje, estadofinal) values (4, 'Teléfono no válido', 7);
insert into s_mensajeserrorsms (id, mensaje, estadofinal) values (5, 'Texto vacío o demasiado largo', 8);

-- The clinic's centre at the gateway, sent with every message.
insert into parametres_generals (acronim, descripcio, valor_text)
values ('REP2_ORVO_ID', 'Identificador del centro en el servicio de SMS', '');
