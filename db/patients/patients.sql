create sequence c_pacients;

-- Provisional patients (only a name was taken) carry minus the next value as their history number.
create sequence c_historia_negativa;

-- Kinds of identity document. OBLIGATORIO: 0 number optional, 1 required, 2 required and validated.
create table tipus_document (
    pdcregistre integer not null,
    idioma      smallint not null,
    descripcion varchar(30) not null collate unicode_ci_ai,
    obligatorio smallint default 0 not null,
    constraint pk_tipus_document primary key (pdcregistre, idioma)
);

-- Row 0 is "no patient". PACHISTORIAN is negative while a patient is provisional.
create table s_pacients (
    pacregistre          integer not null constraint pk_pacients primary key,
    pachistorian         integer not null,
    pac_historia_visible integer default 0,
    pac_te_historia      d_flag,
    pdcregistre          integer default 0,
    pacnif               varchar(15),
    pacdatainici         date default current_date,
    pacnom               varchar(30) collate unicode_ci_ai,
    paccognom1           varchar(40) collate unicode_ci_ai,
    paccognom2           varchar(40) collate unicode_ci_ai,
    paccognoms           varchar(40) collate unicode_ci_ai,
    pacnomcomplert       varchar(72) collate unicode_ci_ai,
    pacadreca            varchar(70) collate unicode_ci_ai,
    pobregistre          integer default 0 not null constraint fk_pacients_poblacio references s_poblacions,
    paccp                varchar(5),
    fotografia           blob sub_type binary,
    pactelefon1          varchar(14),
    pactelefon2          varchar(14),
    aviso_sms            d_flag,
    publicitat_sms       smallint default 0,
    pacemail             varchar(150),
    emailing             d_flag,
    pacnaixement         date,
    pacmes_naixement     smallint,
    pacany_naixement     smallint,
    pacedat              smallint,
    pacsexe              varchar(10),
    pacestcivil          varchar(15),
    pacfills             smallint,
    pacprofessio         varchar(30) collate unicode_ci_ai,
    pacnss               varchar(15),
    paclopd              d_flag,
    sdoregistre          integer default 0,
    pacobservacions      blob sub_type text,
    alertes_agenda       varchar(150),
    cmrregistre          integer default 0 not null constraint fk_pacients_comercial references s_comercials,
    procregistre         integer default 0 not null constraint fk_pacients_procedencia references s_procedencias,
    procedencia_otros    varchar(60),
    orgregistre          integer default 0 not null constraint fk_pacients_origen references s_origenes,
    origen_otros         varchar(60),
    pacremitent          varchar(15),
    pacidioma            smallint default 1,
    trfregistre          integer default 0 not null constraint fk_pacients_tarifa references tarifes,
    mutregistre          integer default 0,
    acuregistre          integer default 0,
    pacpolissa           varchar(30),
    pacdescompte         numeric(5, 2) default 0,
    pactutor             integer default 0 not null constraint fk_pacients_tutor references s_pacients,
    pactutor2            integer default 0 not null constraint fk_pacients_tutor2 references s_pacients,
    pacfratutor          d_flag,
    pacvolfactura        d_flag,
    pacfacturar          varchar(15),
    pacespac             d_flag,
    paccarregat          d_money,
    paccobrat            d_money,
    pacsaldo             d_money,
    pacobs_sitbucal      varchar(250),
    sit_intro            d_flag,
    dom_nom              varchar(72) collate unicode_ci_ai,
    dom_adreca           varchar(70),
    dom_pobregistre      integer default 0 not null constraint fk_pacients_dom_poblacio references s_poblacions,
    dom_cp               varchar(5),
    dom_titular          varchar(72) collate unicode_ci_ai,
    dom_dni              varchar(14),
    dom_iban             varchar(40),
    dom_entregistre      integer default 0 not null constraint fk_pacients_dom_entitat references s_entitats,
    dom_entcodi          varchar(4),
    dom_agencia          varchar(4),
    dom_digits           varchar(2),
    dom_compte           varchar(10),
    dom_error            d_flag,
    inactiu              smallint default 0 not null,
    inactiu_data         date,
    inactiu_motiu        varchar(60),
    id                   integer,
    id_online            integer,
    centro_origen        integer default 0,
    centre               integer default 0,
    empresa_tipo_pac     integer,
    empresa_tipo         integer,
    empresa_ref          varchar(30),
    empresa_gl           varchar(30),
    modificado           smallint default 0,
    modificado_fecha     timestamp,
    replicar             smallint default 0
);

create unique index uq_pacients_historia on s_pacients computed by (iif(pachistorian > 0, pachistorian, null));
create index ix_pacients_historia on s_pacients (pachistorian);
create descending index ix_pacients_historia_desc on s_pacients (pachistorian);
create index ix_pacients_historia_visible on s_pacients (pac_historia_visible);
create index ix_pacients_nomcomplert on s_pacients (pacnomcomplert);
create index ix_pacients_cognoms on s_pacients (paccognoms);
create index ix_pacients_datainici on s_pacients (pacdatainici);
create index ix_pacients_nif on s_pacients (pacnif);
create index ix_pacients_telefon1 on s_pacients (pactelefon1);
create index ix_pacients_telefon2 on s_pacients (pactelefon2);

-- A patient stored without a history number is provisional.
create trigger pacients_claus for s_pacients before insert position 0 as
begin
    if (new.pacregistre is null) then
        new.pacregistre = next value for c_pacients;
    if (new.pachistorian is null) then
        new.pachistorian = -(next value for c_historia_negativa);
end;

-- Derives "SURNAMES, NAME" and the birthday columns, and stores an emptied reference as 0.
create trigger pacients_derivats for s_pacients before insert or update position 1 as
begin
    if (new.paccognom1 is not null) then
        new.paccognoms = left(trim(trim(new.paccognom1) || ' ' || trim(coalesce(new.paccognom2, ''))), 40);
    new.pacnomcomplert = coalesce(nullif(new.paccognoms, '') || ', ' || nullif(trim(new.pacnom), ''),
                                  nullif(new.paccognoms, ''), trim(new.pacnom), '');
    new.pacmes_naixement = extract(month from new.pacnaixement);
    new.pacany_naixement = extract(year from new.pacnaixement);

    new.pobregistre = coalesce(new.pobregistre, 0);
    new.cmrregistre = coalesce(new.cmrregistre, 0);
    new.procregistre = coalesce(new.procregistre, 0);
    new.orgregistre = coalesce(new.orgregistre, 0);
    new.trfregistre = coalesce(new.trfregistre, 0);
    new.pactutor = coalesce(new.pactutor, 0);
    new.pactutor2 = coalesce(new.pactutor2, 0);
    new.dom_pobregistre = coalesce(new.dom_pobregistre, 0);
    new.dom_entregistre = coalesce(new.dom_entregistre, 0);
    new.inactiu = coalesce(new.inactiu, 0);
    new.pacsaldo = coalesce(new.pacsaldo, 0);
end;

insert into s_pacients (pacregistre, pachistorian, pacnom, pacdatainici) values (0, 0, '', null);

-- The keys run from 0 without gaps, because the signature request uses them as list positions.
execute block as
declare idioma smallint = 0;
begin
    while (idioma <= 6) do
    begin
        insert into tipus_document values (0, :idioma, 'NIF', 2);
        insert into tipus_document values (1, :idioma,
            trim(decode(:idioma, 0, 'PASSAPORT', 3, 'PASSAPORTE', 5, 'PASSPORT', 6, 'PASSEPORT', 'PASAPORTE')), 1);
        insert into tipus_document values (2, :idioma,
            trim(decode(:idioma, 0, 'ALTRES', 3, 'OUTROS', 5, 'OTHER', 6, 'AUTRE', 'OTROS')), 0);
        insert into tipus_document values (3, :idioma, 'NIE', 2);
        idioma = idioma + 1;
    end
end;
