-- Invoices and pro-formas issued to insurers. Their lines are rows of visites_tractaments.

create sequence c_factures_mutua;

create table tarifes_factures (
    frmregistre      integer not null primary key,
    trfregistre      integer default 0 not null references tarifes,
    empregistre      integer default 1 not null references s_empreses,
    tipus            integer default 0 not null,  -- named in s_estados
    frmdata          timestamp,
    frmnumero        integer,  -- null while it is only a pro-forma
    frmnumerotxt     varchar(12),
    serie            integer,
    exercici         integer,
    mes              integer,
    periode_ini      timestamp,
    periode_fin      timestamp,
    epiregistre      integer default 0,
    proforma         smallint default 0,
    pfradata         timestamp,
    pfranumero       integer default 0,
    pfranumerotxt    varchar(12),
    frmmanual        smallint default 0,
    rectificativa    smallint default 0,
    regularitzacio   integer default 0,  -- the invoice that regularises this one
    frmimport        d_money,
    frmtotal_base    d_money,
    frmtotal_iva     d_money,
    frmirpf_p        d_money,
    frmirpf_import   d_money,
    frmimport_net    d_money,
    frmtotal         d_money,
    frmimport_cobrat d_money,
    cobrat           smallint default 0,
    capitatiu        smallint default 0,
    conta            integer default 0,
    venciment        date
);

create index tarifes_factures_numero on tarifes_factures (serie, exercici, frmnumero);
create index tarifes_factures_data on tarifes_factures (frmdata);

execute procedure estado_alta('TARIFES_FACTURES', 0, 'Factura');
execute procedure estado_alta('TARIFES_FACTURES', 1, 'Manual');
execute procedure estado_alta('TARIFES_FACTURES', 2, 'Rectificativa');
execute procedure estado_alta('TARIFES_FACTURES', 3, 'Regularización', 'Regularització');
execute procedure estado_alta('TARIFES_FACTURES', 4, 'Pro-forma');

insert into tarifes_factures (frmregistre) values (0);
