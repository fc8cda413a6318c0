-- The clinic's settings: the row whose terminal is 1.
create table parametres (
    terminal integer not null primary key,
    identificador varchar(30),
    acronimo varchar(30),

    -- Identity
    nomclinica varchar(70),
    adreca_clinica varchar(250),
    poblacio_clinica varchar(30),
    provincia_clinica varchar(30),
    pais_clinica varchar(40),
    cp_clinica varchar(15),
    telefonos_clinica varchar(30),
    nif_clinica varchar(14),
    mail_clinica varchar(40),
    logoclinica blob sub_type binary,
    imatge_blanc blob sub_type binary,
    imagen_okvisita blob sub_type binary,

    -- Language and currency
    idioma integer default 1,
    decimales integer default 2,
    moneda varchar(3) default '€',
    moneda_txt varchar(10) default 'Euros',

    -- Invoicing
    banc_mov_auto integer default 0,
    conc_mov_auto integer default 0,
    texto_mov_auto varchar(70),
    sufijo_presentador varchar(3) default '000',
    ent_presentador varchar(4),
    ofi_presentador varchar(4),
    cc_presentador varchar(34),
    euros_presentador d_flag,
    mutua_irpf_porcentaje numeric(5, 2) default 0,
    mutua_facturar_irpf d_flag,
    por_iva numeric(5, 2) default 21,
    por_iva_reducido numeric(5, 2) default 10,
    por_iva_sreducido numeric(5, 2) default 4,
    tutores_tarifas d_flag,
    tutores_facturar d_flag,
    tutores_saldo d_flag,
    validar_nif d_flag,
    ttodirecto d_flag,
    facturar_siempre d_flag,
    facturar_check_visible d_flag default '1',
    facturar_no_emitir_imp_0 d_flag,
    bloqueo_tarifas integer default 0,
    cierre_cajas smallint default 0,
    cierre_cajas_si_todo_procesado smallint default 0,
    liquid_mostrar_ceros d_flag,
    liquid_solo_cerrados d_flag,
    pptos_caducidad integer default 0,
    pptos_texto_caducidad varchar(150),
    cabecera_factura d_flag default '1',
    cabecera_recibo d_flag default '1',
    texte_rebut_1 varchar(250),
    texte_rebut_2 varchar(250),

    -- Counters (s_rangos is what numbering reads)
    cont_pac_editable d_flag,
    cont_pac_huecos d_flag,
    cont_pac_huecos_auto d_flag,
    cont_fra_editable d_flag,
    cont_fra_huecos d_flag,
    cont_fra_huecos_auto d_flag,
    cont_pre_editable d_flag,
    cont_pre_huecos d_flag,
    cont_pre_huecos_auto d_flag,
    cont_digitos_en_factura integer default 6,
    rango_pac_min integer default 1,
    rango_pac_max integer default 99999999,

    -- Agenda
    movercitasenbox integer default 0,
    usa_domingo integer default 0,
    bloqueo_mutuas integer default 0,
    moduls_ordre_agenda integer default 0,
    t_refresco integer default 5,
    t_sala_espera integer default 15,
    calendaris integer default 1,
    mantenercitextra integer default 0,

    -- Patients and visits
    valores_poblacion_paciente integer default 0,
    visitas_cerrar_tratamiento d_flag default '1',
    curso_clinico integer default 0,
    no_solicitar_nueva_visita integer default 0,
    episodios integer default 0,
    episodis_text varchar(30),
    episodis_numeracio integer default 0,
    episodios_ocultar_textos_vacios integer default 0,
    visitas_urgencias integer default 0,
    visitas_urgencias_prof integer default 0,
    accidentes integer default 0,
    gris_zezozudadaruz integer default 0,
    telemedicina_activa integer default 0,

    -- Data protection; 0 is no limit
    caracteres_clave integer default 6,
    lopd_bloqueo integer default 0,          -- failed logins that block a user
    lopd_caducidad integer default 0,        -- months that a password lasts
    lopd_caducidad_datos integer default 0,  -- days during which a visit may be changed
    lopd_ver_infadm_en_gv d_flag,
    lopd_ver_infmed_en_gi d_flag,
    lopd_ver_cuemed_en_gi d_flag,
    lopd_ver_cueadm_en_gv d_flag,

    -- SMS reminders
    sms_actiu integer default 0,
    sms_nenvios integer default 0,           -- 0 one notice, 1 two
    sms_1er_avis integer default 1,
    sms_2_avis integer default 7,
    sms_hora_inici integer default 9,
    sms_hora_fi integer default 21,
    sms_tempsenviament integer default 900000,
    sms_mostranomcognom integer default 0,
    sms_mostranomcognom_prf integer default 1,
    sms_mensaje varchar(160),
    sms_domini varchar(250),
    sms_reintentsenviament integer default 3,
    sms_avissaldoinferior integer default 0,
    sms_desarrollo integer default 0,
    sms_semafor integer default 0,
    sms_semafor_hora timestamp,
    sms_semafor_minuts_vermell integer default 30,

    -- Web replication
    clinicas_rep integer default 0,
    num_clinica_rep integer default 0,
    rep_domini varchar(250),
    rep_api_version varchar(20),
    sincro_mavrin integer default 0
);

insert into parametres (terminal, nomclinica, pais_clinica, texto_mov_auto, sms_mensaje)
values (1, 'Mi clínica', 'ESPAÑA', 'Cobros del día',
        '<paciente>, le recordamos su cita en <clinica> el <fecha> a las <hora> con <doctor>.');

-- Further settings, found by acronym. Each module inserts the rows that only it reads.
create table parametres_generals (
    acronim varchar(40) not null,
    idioma integer default 1 not null,
    grup integer default 1 not null,
    subgrup integer default 1 not null,
    ordre integer default 0 not null,
    descripcio varchar(150),
    valor_text varchar(1000),
    valor_enter integer,
    valor_boolea smallint,
    primary key (acronim, idioma)
);

insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('ITEMSUPDATE', 'Actualizar los datos automáticos de los cuestionarios', 0);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('EDITAR_ACCEPTATS', 'Permitir editar presupuestos aceptados', 1);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('FACTURAR_PLATERAP', 'Facturar el plan terapéutico', 1);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('ACONSEJAR_MAIL', 'Aconsejar que se indique el e-mail del paciente', 0);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('EMAIL_BIENVENIDA', 'Enviar un e-mail de bienvenida', 0);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('NO_MOV_CAJA_CERRADA', 'Impedir movimientos en una caja cerrada', 0);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('CURSCLINIC_VEURETOT', 'Mostrar todo el curso clínico', 0);
insert into parametres_generals (acronim, descripcio, valor_boolea)
values ('NO_TLF_GESTIO_VISITA', 'Ocultar los teléfonos en la gestión de la visita', 0);
insert into parametres_generals (acronim, descripcio, valor_enter)
values ('UNITAT_PER_LINIA', 'Una unidad por línea', 0);
insert into parametres_generals (acronim, descripcio, valor_enter)
values ('INICIARSINCROWEB', 'Citas on-line', 0);
insert into parametres_generals (acronim, descripcio, valor_enter)
values ('TEMPSCONSULTA', 'Milisegundos entre consultas de citas on-line', 250000);
insert into parametres_generals (acronim, descripcio, valor_text)
values ('ESPECIAL_CLIENT', 'Código de cliente', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('URLHELP', 'Dirección del servicio de ayuda', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('RUTA_HID', 'Base de datos de archivo histórico', '');

-- What belongs to one computer. Colours have red in the low byte.
create table parametres_maquina (
    maquina varchar(30) not null primary key,
    port_pedal varchar(60) default '/dev/ttyS1',  -- the serial port of the foot switch of the video capture
    te_trophy d_flag,
    path_trophy varchar(250),
    prfregistre integer default 0,
    prfcodi varchar(3) default '0',
    color_encia integer default 255,
    ancho_encia integer default 1,
    color_hueso integer default 16711680,
    ancho_hueso integer default 1
);

-- The outside programs that a computer may link to.
create table parametres_app (
    app varchar(10) not null primary key,
    icono blob sub_type binary,
    ayuda blob sub_type text
);

create table parametres_maquina_app (
    maquina varchar(30) not null references parametres_maquina on update cascade on delete cascade,
    app varchar(10) not null references parametres_app on update cascade on delete cascade,
    mostrar d_flag,
    path varchar(500),
    primary key (maquina, app)
);

-- The workstations attached to the database, for the settings' list: each one's program where the server knows it;
-- an embedded engine knows none, and the database's name stands in for it.
create view wusuaris_connectats (pid, nom, ip, conexio) as
select mon$server_pid, cast(coalesce(mon$remote_process, mon$attachment_name) as varchar(250)), mon$remote_address,
       mon$timestamp
from mon$attachments
where mon$system_flag = 0;
