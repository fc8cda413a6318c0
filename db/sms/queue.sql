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
