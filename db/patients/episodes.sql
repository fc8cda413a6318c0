create sequence c_episodis_numero;

-- An illness or process followed over several visits. Row 0 is "no episode".
-- EPIESTAT: 0 open, 1 occupational report closed, 2 discharged.
create table episodis (
    epiregistre     integer not null constraint pk_episodis primary key,
    pacregistre     integer default 0 not null constraint fk_episodis_pacient references s_pacients,
    pachistoria     integer,
    prfregistre     integer default 0 not null,
    modregistre     integer default 0 not null,
    epinumero       integer,
    epinumero_pac   integer,
    epinumero_txt   varchar(15),
    epiprocesos_txt varchar(30),
    epidata         date default current_date,
    epidata_fi      date,
    epiestat        integer default 0 not null,
    epimalaltia     varchar(60) collate unicode_ci_ai,
    epiobservacions blob sub_type text,
    centro_origen   integer default 0
);

-- Numbers an episode once it has a patient, as "history/ordinal", and renumbers it when it passes to another.
-- The discharge date opens and closes it.
create trigger episodis_derivats for episodis before insert or update as
begin
    if (new.pacregistre > 0 and new.pacregistre is distinct from old.pacregistre) then
    begin
        if (coalesce(new.epinumero, 0) = 0) then
            new.epinumero = next value for c_episodis_numero;
        select coalesce(max(epinumero_pac), 0) + 1 from episodis where pacregistre = new.pacregistre
        into new.epinumero_pac;
        select pachistorian from s_pacients where pacregistre = new.pacregistre into new.pachistoria;
        new.epinumero_txt = left(maxvalue(new.pachistoria, 0) || '/' || new.epinumero_pac, 15);
    end
    if (new.epidata_fi is distinct from old.epidata_fi) then
        new.epiestat = iif(new.epidata_fi is null, 0, 2);
end;

-- TIPUS: 1 anamnesis, 2 exploration, 3 tests, 4 diagnosis, 5 judgement, 6 treatment, 7 evolution, 8 physiotherapy.
create table episodis_text (
    epiregistre integer not null constraint fk_episodis_text_episodi references episodis on delete cascade,
    tipus       integer not null,
    text        blob sub_type text,
    constraint pk_episodis_text primary key (epiregistre, tipus)
);

-- The panels of the episode window, per language.
create table episodis_text_tipus (
    panel    varchar(20) not null,
    idioma   smallint not null,
    tipus    integer,  -- the text that it shows; null for the coded diagnoses
    orden    integer not null,
    concepto varchar(40) not null,
    visible  smallint default 1 not null,
    altura   integer default 70 not null,
    abierto  smallint default 1 not null,
    constraint pk_episodis_text_tipus primary key (panel, idioma)
);

create table episodis_diag (
    epiregistre integer not null constraint fk_episodis_diag_episodi references episodis on delete cascade,
    cieregistre integer not null constraint fk_episodis_diag_cie references cie,
    constraint pk_episodis_diag primary key (epiregistre, cieregistre)
);

-- The occupational accident or disease report of an episode. The choices hold -1 while unset.
create table episodis_partes (
    epiregistre      integer not null constraint pk_episodis_partes primary key
                     constraint fk_episodis_partes_episodi references episodis on delete cascade,
    pacregistre      integer default 0 not null constraint fk_episodis_partes_pacient references s_pacients,
    trfregistre      integer default 0 not null,
    regim            integer default -1,
    situacio         integer default -1,
    empresa          varchar(60) collate unicode_ci_ai,
    cieregistre      integer default 0 not null constraint fk_episodis_partes_cie references cie,
    parte_baixa      d_flag,
    parte_alta       d_flag,
    grau_enfermetat  integer default -1,
    recaiguda        varchar(1),
    tipus_enfermetat integer default -1,
    causa_alta       integer default -1,
    data_at_ep       date default current_date,
    data_baixa       date,
    data_alta        date
);

-- Stores one of an episode's texts; an empty one is removed.
create procedure episodis_graba_textos (episodi integer, tipus integer, text blob sub_type text)
as
begin
    if (coalesce(octet_length(text), 0) = 0) then
        delete from episodis_text where epiregistre = :episodi and tipus = :tipus;
    else
        update or insert into episodis_text (epiregistre, tipus, text) values (:episodi, :tipus, :text);
end;

insert into episodis (epiregistre, epidata) values (0, null);

insert into episodis_text_tipus (panel, idioma, tipus, orden, concepto, visible, altura, abierto)
with recursive
    idiomes (idioma) as (select 0 from rdb$database union all select idioma + 1 from idiomes where idioma < 6),
    panells (panel, orden, castella, catala, visible, altura, abierto) as (
        select 'PANAMNESIS', 1, 'Anamnesis', 'Anamnesi', 1, 84, 1 from rdb$database union all
        select 'PEXPLORACIONS', 2, 'Exploración', 'Exploració', 1, 72, 1 from rdb$database union all
        select 'PPROVES', 3, 'Pruebas complementarias', 'Proves complementàries', 1, 72, 0 from rdb$database union all
        select 'PDIAGNOSTICTXT', 4, 'Diagnóstico', 'Diagnòstic', 1, 72, 1 from rdb$database union all
        select 'PDIAGNOSTICS', 5, 'Diagnósticos codificados', 'Diagnòstics codificats', 1, 110, 1 from rdb$database
        union all
        select 'PJUICIO', 6, 'Juicio clínico', 'Judici clínic', 1, 72, 0 from rdb$database union all
        select 'PTRATAMIENTOTXT', 7, 'Tratamiento', 'Tractament', 1, 72, 1 from rdb$database union all
        select 'PEVOLUCION', 8, 'Evolución', 'Evolució', 1, 72, 1 from rdb$database union all
        select 'PEVOLUCIONF', 9, 'Evolución fisioterapia', 'Evolució fisioteràpia', 0, 72, 0 from rdb$database)
select trim(panel), idioma, case when orden < 5 then orden when orden > 5 then orden - 1 end, orden,
       trim(iif(idioma = 0, catala, castella)), visible, altura, abierto
from panells cross join idiomes;

-- A patient's episodes with the user's professionals, newest first (TIPUS 1, with their latest visit), each followed
-- when asked by its visits (TIPUS 0), with their remarks in place of the doctor.
create procedure episodis_del_pacient (pacient integer, usuari integer, amb_visites smallint, totes smallint)
returns (epinumero_txt varchar(15), epidata date, prfnomcomplert varchar(102), epidata_fi date, epiestat integer,
         epiregistre integer, modnom varchar(30), motiu varchar(60), tipus smallint, visregistre integer,
         observacions blob sub_type text)
as
begin
    for select e.epinumero_txt, e.epidata, f.prfnomcomplert, e.epidata_fi, e.epiestat, e.epiregistre, m.modnom,
               e.epimalaltia, 1,
               coalesce((select first 1 visregistre from visites where epiregistre = e.epiregistre
                         order by visdata desc, visregistre desc), 0)
        from episodis e
        left join s_professionals f on f.prfregistre = e.prfregistre
        left join moduls m on m.modregistre = e.modregistre
        where e.pacregistre = :pacient and e.epiregistre + 0 > 0 and (:totes = 1 or e.epiestat <> 2)
          and exists (select 1 from s_usuaris_rc where usrregistre = :usuari and prfregistre = e.prfregistre)
        order by e.epinumero desc
        into epinumero_txt, epidata, prfnomcomplert, epidata_fi, epiestat, epiregistre, modnom, motiu, tipus,
             visregistre
    do
    begin
        observacions = null;
        suspend;
        -- The remarks whole: cut short, rich text would lose its contents.
        if (amb_visites = 1) then
            for select null, visdata, null, null, null, null, null, 0, visregistre, visobservacions
                from visites
                where epiregistre = :epiregistre
                order by visdata desc, visregistre desc
                into epinumero_txt, epidata, prfnomcomplert, epidata_fi, epiestat, modnom, motiu, tipus, visregistre,
                     observacions
            do
                suspend;
    end
end;

insert into s_blocks (nom, texte)
values ('EPISODIS_SELECCIONA', 'select * from episodis_del_pacient(:pacregistre, :usrregistre, :treuvisites, :totes)');
