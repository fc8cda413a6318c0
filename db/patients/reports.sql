-- Report templates and the reports written from them: one table, templates having no patient.
create generator inf_comptador;

create table informes (
    infregistre         integer not null constraint pk_informes primary key,
    modregistre         integer default 0 not null,
    usrregistre         integer default 0 not null,
    inftipodocumento    smallint default 0 not null check (inftipodocumento in (0, 1, 2)),
    inftipodocumentotxt varchar(30),
    infdata             timestamp default current_timestamp,
    inftitulo           varchar(40) collate unicode_ci_ai,
    infpath             varchar(150),
    prfregistre         integer default 0 not null,
    visregistre         integer default 0 not null,
    pacregistre         integer,
    infprivacidad       varchar(1),
    infclave            varchar(255),
    informe             blob sub_type text,
    infusrmodificacion  integer,
    infusrdatamod       date,
    infestado           varchar(1),
    plantilla           integer default 0 not null,
    sdoregistre         integer default 0 not null,
    centro_origen       integer default 0 not null,
    id                  integer
);

create index ix_informes_pacient on informes (pacregistre, infdata);
create index ix_informes_visita on informes (visregistre);
create index ix_informes_plantilla on informes (plantilla);

-- The kind's name in the session's language, Spanish where that language has none.
create trigger informes_tipus_text for informes before insert or update as
begin
    if (inserting or new.inftipodocumento is distinct from old.inftipodocumento) then
        new.inftipodocumentotxt = nombre_estado('INFORMES', new.inftipodocumento);
end;

-- The designer's tree: a group node per kind (PADRE -10, INFREGISTRE minus the kind minus one), each template under
-- its kind's node.
create procedure dame_plantillas_base
returns (padre integer, infregistre integer, inftipodocumento smallint, inftitulo varchar(40))
as
begin
    for select -10, -(e.estat + 1), e.estat, e.nomestat
        from s_estados e
        where e.tabla = 'INFORMES'
          and e.idioma = coalesce((select idioma from parametres where terminal = 1), 1)
        union all
        select -(i.inftipodocumento + 1), i.infregistre, i.inftipodocumento, i.inftitulo
        from informes i
        where i.pacregistre is null
        into padre, infregistre, inftipodocumento, inftitulo
    do
        suspend;
end;

-- The templates that a user may start a report from: those of no speciality, and those of a speciality of one of
-- the user's professionals, under the same group nodes.
create procedure dame_informes_base (usuario integer)
returns (padre integer, infregistre integer, inftipodocumento smallint, inftitulo varchar(40))
as
begin
    for select padre, infregistre, inftipodocumento, inftitulo
        from dame_plantillas_base b
        where b.padre = -10
           or exists (select 1 from informes i
                      where i.infregistre = b.infregistre
                        and (i.modregistre = 0
                             or exists (select 1 from s_usuaris_rc r
                                        join s_professionals p on p.prfregistre = r.prfregistre
                                        where r.usrregistre = :usuario and p.modregistre = i.modregistre)))
        into padre, infregistre, inftipodocumento, inftitulo
    do
        suspend;
end;

-- A patient's reports under a group node per kind, newest first. Shown with kind 2 (the integrated economic window)
-- medical reports are left out when LOPD_VER_INFMED_EN_GI is on; with kind 1 (the visits) administration reports when
-- LOPD_VER_INFADM_EN_GV is.
create procedure dame_informes_paciente (pacregistre integer, usrregistre integer, tipo integer)
returns (padre integer, infregistre integer, inftipodocumento smallint, inftitulo varchar(80), infprivado varchar(1),
         infdata timestamp)
as
    declare variable fuera integer = -1;
begin
    select iif(:tipo = 2 and lopd_ver_infmed_en_gi = '1', 1, iif(:tipo = 1 and lopd_ver_infadm_en_gv = '1', 2, -1))
    from parametres where terminal = 1
    into fuera;
    fuera = coalesce(fuera, -1);
    for select -10, -(e.estat + 1), e.estat, e.nomestat, '0', null
        from s_estados e
        where e.tabla = 'INFORMES' and e.estat <> :fuera
          and e.idioma = coalesce((select idioma from parametres where terminal = 1), 1)
        order by e.estat
        into padre, infregistre, inftipodocumento, inftitulo, infprivado, infdata
    do
        suspend;
    for select -(i.inftipodocumento + 1), i.infregistre, i.inftipodocumento,
               i.inftitulo || ' - ' || lpad(extract(day from i.infdata), 2, '0') || '/' ||
               lpad(extract(month from i.infdata), 2, '0') || '/' || extract(year from i.infdata),
               coalesce(i.infprivacidad, '0'), i.infdata
        from informes i
        where i.pacregistre = :pacregistre and i.inftipodocumento <> :fuera
        order by i.infdata desc, i.infregistre desc
        into padre, infregistre, inftipodocumento, inftitulo, infprivado, infdata
    do
        suspend;
end;

-- The merge items of a report: each output is an item that templates name. Texts that may be rich are blobs.
create procedure informes_donem_items (informe integer)
returns (
    paciente           varchar(72),
    nombre             varchar(30),
    apellidos          varchar(80),
    sexo               varchar(10),
    fecha_nacimiento   date,
    edad               integer,
    nif                varchar(15),
    direccion          varchar(70),
    poblacion          varchar(40),
    codigo_postal      varchar(10),
    telefono1          varchar(20),
    telefono2          varchar(20),
    historia           integer,
    tarifa             varchar(50),
    profesional        varchar(80),
    especialidad       varchar(30),
    colegiado          varchar(20),
    fecha_visita       date,
    observaciones      blob sub_type text,
    tratamientos       blob sub_type text,
    episodio           varchar(15),
    diagnostico        blob sub_type text,
    antecedentes       blob sub_type text,
    empresa            varchar(150),
    direccion_empresa  varchar(250),
    nif_empresa        varchar(14),
    fecha_hoy          date)
as
    declare variable pacient integer;
    declare variable professional integer;
    declare variable visita integer;
    declare variable episodi integer;
    declare variable empresa_visita integer;
    declare variable linea varchar(300);
begin
    select pacregistre, prfregistre, visregistre from informes where infregistre = :informe
    into pacient, professional, visita;
    fecha_hoy = current_date;

    select p.pacnomcomplert, p.pacnom, trim(coalesce(p.paccognom1, '') || ' ' || coalesce(p.paccognom2, '')),
           p.pacsexe, p.pacnaixement, datediff(year from p.pacnaixement to current_date)
               - iif(dateadd(datediff(year from p.pacnaixement to current_date) year to p.pacnaixement) > current_date, 1, 0),
           p.pacnif, p.pacadreca, b.pobnom, p.paccp, p.pactelefon1, p.pactelefon2, p.pachistorian, t.trfdescripcio
    from s_pacients p
    left join s_poblacions b on b.pobregistre = p.pobregistre
    left join tarifes t on t.trfregistre = p.trfregistre
    where p.pacregistre = :pacient
    into paciente, nombre, apellidos, sexo, fecha_nacimiento, edad, nif, direccion, poblacion, codigo_postal,
         telefono1, telefono2, historia, tarifa;

    select trim(coalesce(f.prfnom, '') || ' ' || coalesce(f.prfcognoms, '')), m.modnom, f.colegiado
    from s_professionals f
    left join moduls m on m.modregistre = f.modregistre
    where f.prfregistre = :professional
    into profesional, especialidad, colegiado;

    select v.visdata, v.visobservacions, v.epiregistre, v.empregistre
    from visites v where v.visregistre = :visita
    into fecha_visita, observaciones, episodi, empresa_visita;

    tratamientos = null;
    for select coalesce(t.tranom, '') || iif(coalesce(vt.texte, '') = '', '', ' - ' || vt.texte)
        from visites_tractaments vt
        left join tractaments t on t.traregistre = vt.traregistre
        where vt.visregistre = :visita and :visita <> 0
        order by vt.trvregistre + 0
        into linea
    do
        tratamientos = iif(tratamientos is null, linea, tratamientos || ascii_char(13) || ascii_char(10) || linea);

    select e.epinumero_txt from episodis e where e.epiregistre = :episodi and :episodi <> 0 into episodio;
    diagnostico = null;
    for select c.codigo || ' ' || c.titulo
        from episodis_diag d join cie c on c.cieregistre = d.cieregistre
        where d.epiregistre = :episodi and :episodi <> 0 and d.cieregistre <> 0
        into linea
    do
        diagnostico = iif(diagnostico is null, linea, diagnostico || ascii_char(13) || ascii_char(10) || linea);

    antecedentes = null;
    for select a.descripcion || iif(coalesce(a.texte, '') = '', '', ': ' || a.texte)
        from antecedentes_pac a
        where a.pacregistre = :pacient and a.padre > 0
        order by a.padre, a.antregistre
        into linea
    do
        antecedentes = iif(antecedentes is null, linea, antecedentes || ascii_char(13) || ascii_char(10) || linea);

    select first 1 e.empnom, e.empadreca, e.empnif
    from s_empreses e
    where e.empregistre = coalesce(nullif(:empresa_visita, 0), e.empregistre)
    order by iif(e.empregistre = :empresa_visita, 0, 1), e.empregistre
    into empresa, direccion_empresa, nif_empresa;
    suspend;
end;

execute procedure estado_alta('INFORMES', 0, 'Ámbito general', 'Àmbit general');
execute procedure estado_alta('INFORMES', 1, 'Informes médicos', 'Informes mèdics');
execute procedure estado_alta('INFORMES', 2, 'Administración', 'Administració');

-- Starter templates, so that a new clinic can write a report at once.
insert into informes (infregistre, inftipodocumento, inftitulo, infestado, informe)
values (1, 1, 'Informe clínico', '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss ;}}\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\headery567\footery567{\header\pard\qr{\b {\field{\*\fldinst MERGEFIELD EMPRESA}{\fldrslt \{EMPRESA\}}}}\par\pard\qr {\field{\*\fldinst MERGEFIELD DIRECCION_EMPRESA}{\fldrslt \{DIRECCION_EMPRESA\}}}\par}{\footer\pard\qc {\chpgn}\par}\pard\qc{\b\fs32 Informe cl\''ednico}\par\pard\par\pard Paciente: {\b {\field{\*\fldinst MERGEFIELD PACIENTE}{\fldrslt \{PACIENTE\}}}}\par\pard Fecha de nacimiento: {\field{\*\fldinst MERGEFIELD FECHA_NACIMIENTO}{\fldrslt \{FECHA_NACIMIENTO\}}} (edad {\field{\*\fldinst MERGEFIELD EDAD}{\fldrslt \{EDAD\}}})\par\pard N\''ba de historia: {\field{\*\fldinst MERGEFIELD HISTORIA}{\fldrslt \{HISTORIA\}}}\par\pard\par\trowd\trgaph60\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx2800\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx9638
\pard\intbl Fecha de la visita\cell\pard\intbl {\field{\*\fldinst MERGEFIELD FECHA_VISITA}{\fldrslt \{FECHA_VISITA\}}}\cell\row\trowd\trgaph60\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx2800\clbrdrt\brdrs\clbrdrl\brdrs\clbrdrb\brdrs\clbrdrr\brdrs\cellx9638
\pard\intbl Diagn\''f3stico\cell\pard\intbl {\field{\*\fldinst MERGEFIELD DIAGNOSTICO}{\fldrslt \{DIAGNOSTICO\}}}\cell\row\pard\par\pard{\b Exploraci\''f3n y observaciones}\par\pard {\field{\*\fldinst MERGEFIELD OBSERVACIONES}{\fldrslt \{OBSERVACIONES\}}}\par\pard\par\pard{\b Tratamientos}\par\pard {\field{\*\fldinst MERGEFIELD TRATAMIENTOS}{\fldrslt \{TRATAMIENTOS\}}}\par\pard\par\pard\qr {\field{\*\fldinst MERGEFIELD PROFESIONAL}{\fldrslt \{PROFESIONAL\}}}\par\pard\qr N\''ba de colegiado {\field{\*\fldinst MERGEFIELD COLEGIADO}{\fldrslt \{COLEGIADO\}}}\par}');
insert into informes (infregistre, inftipodocumento, inftitulo, infestado, informe)
values (2, 2, 'Certificado de asistencia', '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss ;}}\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\headery567\footery567{\header\pard\qr{\b {\field{\*\fldinst MERGEFIELD EMPRESA}{\fldrslt \{EMPRESA\}}}}\par\pard\qr {\field{\*\fldinst MERGEFIELD DIRECCION_EMPRESA}{\fldrslt \{DIRECCION_EMPRESA\}}}\par}{\footer\pard\qc {\chpgn}\par}\pard\qc{\b\fs32 Certificado de asistencia}\par\pard\par\pard\qj {\field{\*\fldinst MERGEFIELD PROFESIONAL}{\fldrslt \{PROFESIONAL\}}}, con n\''famero de colegiado {\field{\*\fldinst MERGEFIELD COLEGIADO}{\fldrslt \{COLEGIADO\}}}, certifica que {\field{\*\fldinst MERGEFIELD PACIENTE}{\fldrslt \{PACIENTE\}}}, con NIF {\field{\*\fldinst MERGEFIELD NIF}{\fldrslt \{NIF\}}}, ha sido atendido/a en este centro el d\''eda {\field{\*\fldinst MERGEFIELD FECHA_VISITA}{\fldrslt \{FECHA_VISITA\}}}.\par\pard\par\pard\qj Y para que conste, firma el presente certificado a petici\''f3n del interesado.\par\pard\par\pard\qr {\field{\*\fldinst MERGEFIELD FECHA_HOY}{\fldrslt \{FECHA_HOY\}}}\par}');
insert into informes (infregistre, inftipodocumento, inftitulo, infestado, informe)
values (3, 0, 'Consentimiento informado', '1', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss ;}}\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\headery567\footery567{\header\pard\qr{\b {\field{\*\fldinst MERGEFIELD EMPRESA}{\fldrslt \{EMPRESA\}}}}\par\pard\qr {\field{\*\fldinst MERGEFIELD DIRECCION_EMPRESA}{\fldrslt \{DIRECCION_EMPRESA\}}}\par}{\footer\pard\qc {\chpgn}\par}\pard\qc{\b\fs32 Consentimiento informado}\par\pard\par\pard\qj Yo, {\field{\*\fldinst MERGEFIELD PACIENTE}{\fldrslt \{PACIENTE\}}}, con NIF {\field{\*\fldinst MERGEFIELD NIF}{\fldrslt \{NIF\}}}, declaro que {\field{\*\fldinst MERGEFIELD PROFESIONAL}{\fldrslt \{PROFESIONAL\}}} me ha explicado el tratamiento propuesto, sus riesgos y las alternativas, que he podido preguntar cuanto he querido y que consiento en que se me practique.\par\pard\par\pard Tratamiento: {\field{\*\fldinst MERGEFIELD TRATAMIENTOS}{\fldrslt \{TRATAMIENTOS\}}}\par\pard\par\trowd\trgaph60\cellx4819\cellx9638
\pard\intbl El paciente\line !!signature1!!\cell\pard\intbl El profesional\line !!signature2!!\cell\row\pard\par}');
alter sequence inf_comptador restart with 3;

insert into fusio_taules (taula, concepte) values ('INFORMES', 'Informes');
