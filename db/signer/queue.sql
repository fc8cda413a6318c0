-- The signing devices: VIDSIGNER is the outside service, TOPAZ the pad at the workstation.
create table s_se_dispositius (
    sedregistre integer not null primary key,
    tipus varchar(15) not null,
    descripcio varchar(60),
    inactiu smallint default 0 not null
);

-- The service is offered once a company has its account switched on (the trigger on s_empreses below); the pad, a
-- tablet or the mouse at the workstation, always.
insert into s_se_dispositius (sedregistre, tipus, descripcio, inactiu) values (1, 'VIDSIGNER', 'Firma a distancia', 1);
insert into s_se_dispositius (sedregistre, tipus, descripcio, inactiu) values (2, 'TOPAZ', 'Tableta de firma', 0);

-- One row per signature request. The main program knows it as sdoregistre and the companion as id_rsv; both are the
-- key of the DOCUMENTS row that holds the PDF, which pdf_final shows, so that there is one copy of it to sign, to
-- replace by the signed one and to read back.
--
-- ESTAT: null not sent yet; 1 sent, waiting for the signers; 2 signed; 3 rejected; 4 deleted at the service;
-- 5 the send failed, with the reason in ERROR; 6 still unsigned, set aside until the companion's poll ends.
create table s_se_documents (
    sdoregistre integer not null primary key,
    id_rsv integer not null unique,
    id_sep integer,
    pacregistre integer,
    docregistre integer,
    minregistre integer,
    sedregistre integer references s_se_dispositius,
    document varchar(150),
    informe integer,
    pdf_final computed by ((select d.document from documents d where d.docregistre = s_se_documents.docregistre)),
    signatures integer default 1,
    enviat_usr integer,
    enviat_data timestamp,
    hash varchar(250),
    estat smallint,
    estat_txt varchar(12) computed by (cast(nombre_estado('S_SE_DOCUMENTS', iif(estat between 1 and 6, estat, 0))
                                            as varchar(12))),
    error varchar(1000),
    signat smallint default 0,
    signat_data_descarrega timestamp,
    refusat smallint default 0,
    refusat_data_descarrega timestamp,
    rci_enviat_usr integer,
    rci_enviat_data timestamp,
    rci_hash varchar(250),
    rci_estat smallint,
    rci_estat_txt varchar(12),
    rci_error varchar(1000),
    rci_signat smallint,
    rci_signat_data_descarrega timestamp,
    rci_refusat smallint,
    rci_refusat_data_descarrega timestamp,
    rci_signatures integer
);

create index s_se_documents_estat on s_se_documents (estat);
create index s_se_documents_pacient on s_se_documents (pacregistre);
-- The list of requests shows the newest first, and its first screen without reading them all.
create descending index s_se_documents_enviat on s_se_documents (enviat_data, sdoregistre);

create trigger s_se_documents_keys for s_se_documents before insert
as
begin
    new.sdoregistre = coalesce(new.sdoregistre, new.id_rsv);
    new.id_rsv = new.sdoregistre;
    new.docregistre = coalesce(new.docregistre, new.sdoregistre);
end;

-- Notes when the outcome arrived, and forgets an earlier outcome when the request goes out again.
create trigger s_se_documents_outcome for s_se_documents before update
as
begin
    new.id_rsv = new.sdoregistre;
    if (new.estat is not distinct from old.estat) then
        exit;
    if (new.estat = 2) then
    begin
        new.signat = 1;
        new.signat_data_descarrega = localtimestamp;
    end
    else if (new.estat = 3) then
    begin
        new.refusat = 1;
        new.refusat_data_descarrega = localtimestamp;
    end
    else if (new.estat = 1 and old.estat is distinct from 6) then
    begin
        new.signat = 0;
        new.signat_data_descarrega = null;
        new.refusat = 0;
        new.refusat_data_descarrega = null;
    end
end;

-- The signers of a request, with the place of each one's signature box.
create table s_se_signants (
    sdoregistre integer not null references s_se_documents on delete cascade,
    id_rsv integer not null,
    signant integer not null,
    tipus varchar(15),
    id varchar(20),
    nom varchar(130),
    document varchar(20),
    numero varchar(30),
    pos_page integer,
    pos_x integer,
    pos_y integer,
    size_x integer default 75,
    size_y integer default 20,
    tag varchar(30),
    primary key (sdoregistre, signant)
);

create index s_se_signants_rsv on s_se_signants (id_rsv);

-- The anchor is the text that the service looks for in the PDF to place the signer's box.
create trigger s_se_signants_keys for s_se_signants before insert
as
begin
    new.sdoregistre = coalesce(new.sdoregistre, new.id_rsv);
    new.id_rsv = new.sdoregistre;
    new.tag = coalesce(new.tag, '!!signature' || new.signant || '!!');
end;

-- The e-signature service's account. VIDPASS is kept enciphered under the installation's key: the companion
-- enciphers a value that it finds in the clear.
insert into parametres_generals (acronim, descripcio, valor_text)
values ('VIDSIGNER_API_URL', 'Dirección del servicio de firma electrónica (https)', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('VIDSIGNER_API_VERSIO', 'Versión de la interfaz del servicio de firma electrónica', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('VIDUSER', 'Usuario del servicio de firma electrónica', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('VIDPASS', 'Clave del servicio de firma electrónica', '');

-- The service is offered exactly while an active company has e-signature switched on.
create trigger s_empreses_firma for s_empreses after insert or update or delete
as
begin
    update s_se_dispositius
    set inactiu = iif(exists(select 1 from s_empreses where activa = 1 and fe_activa = 1), 0, 1)
    where tipus = 'VIDSIGNER';
end;

execute procedure estado_alta('S_SE_DOCUMENTS', 0, 'No enviado', 'No enviat');
execute procedure estado_alta('S_SE_DOCUMENTS', 1, 'Enviado', 'Enviat');
execute procedure estado_alta('S_SE_DOCUMENTS', 2, 'Firmado', 'Signat');
execute procedure estado_alta('S_SE_DOCUMENTS', 3, 'Rechazado', 'Rebutjat');
execute procedure estado_alta('S_SE_DOCUMENTS', 4, 'Eliminado', 'Eliminat');
execute procedure estado_alta('S_SE_DOCUMENTS', 5, 'Error', 'Error');
execute procedure estado_alta('S_SE_DOCUMENTS', 6, 'Enviado', 'Enviat');
