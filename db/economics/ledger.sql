-- The patients' ledger: documents, the money that moves, and how each movement is applied.
--
-- A patient's balance is -sum(total - total_cobrat - deposito) over the patient's documents, positive when the clinic
-- owes. Whoever writes here locks the patient first (lock_patient). See docs/ledger.md.

create sequence c_carrecs;
create sequence c_carrecs_lineas;
create sequence c_cobraments;
create sequence c_cobraments_bestretes;
create sequence c_charge_number;
create sequence c_advance_number;
create sequence c_refund_number;
create sequence c_receipt_number;
create sequence record_id;  -- ties the two halves of a transfer

-- Every document: a visit's charge, an invoice, an advance, a refund, a credit note or a rectifying invoice.
create table carregs (
    carregistre            integer not null primary key,
    pacregistre            integer default 0 not null references s_pacients,
    prfregistre            integer default 0 not null references s_professionals,
    trfregistre            integer default 0 not null,
    empregistre            integer references s_empreses,
    preregistre            integer default 0 not null,
    cardata                date default current_date not null,
    -- Derived: 0 charge, 1 invoice, 2 the insurer's charge, 3 advance, 4 credit document, 5 refund.
    estat                  smallint default 0 not null,
    codi                   varchar(20),  -- derived: the number as shown and printed
    mutua                  smallint default 0 not null,

    total                  d_money not null,
    total_base             d_money not null,
    total_iva              d_money not null,
    base_exenta            d_money not null,  -- the part of total_base that bears no tax
    total_cobrat           d_money not null,
    deposito               d_money not null,  -- how much this document added to the patient's deposit, or took
    pendent_cobrar         d_money not null,

    cargo                  integer default 0 not null,
    anticipo               integer default 0 not null,
    reintegro              integer default 0 not null,
    serie                  integer default 0 not null,
    exercici               smallint,
    fraregistre            integer default 0 not null,  -- 0 not invoiced, below 0 provisional
    fradata                date,
    -- A credit document's number. It keeps the series and year it was issued in when it later joins an invoice.
    abono                  integer default 0 not null,
    credit_series          integer,
    credit_year            smallint,
    rectifica_fra          integer default 0 not null,
    rectifica_fra_exercici integer default 0 not null,
    rectifica_bestreta     smallint default 0 not null,
    credited_advance       integer references carregs,  -- the advance that this document lowers by its total

    selec                  smallint default 0,
    traspas_usr            integer,
    traspas_data           date,
    traspas_relacio        integer,
    traspas_motiu          varchar(500),
    exporta_arxiu          varchar(250),
    exporta_num            integer,
    exporta_data           date,
    exporta_usr            integer,
    conta                  integer default 0
);

create index carregs_data on carregs (cardata);
create index carregs_data_factura on carregs (fradata);
create descending index carregs_factura on carregs (serie, exercici, fraregistre);
create descending index carregs_abono on carregs (credit_series, credit_year, abono);
create index carregs_traspas on carregs (traspas_relacio);

create table carregs_lineas (
    clnregistre    integer not null primary key,
    carregistre    integer not null references carregs on delete cascade,
    concepte       varchar(750),
    unitats        integer default 1 not null,
    import_unitari d_money not null,
    import_total   d_money not null
);

-- One movement of money: a collection, an advance, a refund or a payment out of the deposit.
create table cobraments (
    cobregistre       integer not null primary key,
    pacregistre       integer not null references s_pacients,
    carregistre       integer default 0 not null references carregs,  -- 0 when only the links tell what it pays
    prfregistre       integer default 0 not null,
    cobdata           date default current_date not null,
    total             d_money not null,
    forma_pago        integer default 0 not null references formas_pago,
    deposito          d_money not null,
    es_deposito       d_flag not null,
    es_anticipo       smallint default 0 not null,
    es_reintegro      smallint default 0 not null,
    devolucion        d_flag not null,  -- the bank's return of another movement
    preregistre       integer default 0,
    quoregistre       integer default 0,
    cobro_numero      integer,
    cobro_texto       varchar(20),
    numero            integer,
    cobnumero         varchar(15),
    fraregistre       integer,
    fracodi           varchar(20),
    exercici          smallint,
    comision_banco    d_money,
    total_liquidacio  d_money,
    cost_material_prf d_money,
    pendent_material  d_flag,
    liquidat          d_flag,
    liquidacio_pagada d_flag,
    liqregistre       integer default 0 not null,
    cierre            integer default 0 not null,
    usrregistre       integer,
    ultmodificacio    timestamp,
    exporta_arxiu     varchar(250),
    exporta_num       integer,
    exporta_data      date,
    exporta_usr       integer,
    conta             integer default 0
);

create index cobraments_data on cobraments (cobdata);

-- The share of a movement that goes to one document.
create table cobraments_carregs (
    cobregistre      integer not null references cobraments,
    carregistre      integer not null references carregs,
    import_parcial   d_money not null,
    deposito_parcial d_money not null,
    multi            varchar(1) default ' ',  -- 'M' when the movement was made for several charges
    -- Of a returned collection and its return: the other movement. Of a refund: the document it draws on.
    vinculo          integer default 0 not null,
    es_deposito      d_flag not null,
    codi             varchar(20),
    primary key (cobregistre, carregistre)
);

-- What a movement took from one advance.
create table cobraments_bestretes (
    cbbregistre     integer not null primary key,
    carrec_bestreta integer not null references carregs,
    pacregistre     integer not null references s_pacients,
    cobregistre     integer not null references cobraments,
    import_cobrat   d_money not null check (import_cobrat > 0),
    rectificativa   integer default 0 not null references carregs,
    carrec_pagat    integer not null references carregs
);

-- Which treatment line, charged on which document, a line of a credit document credits.
create table credited_lines (
    credit_line integer not null primary key references visites_tractaments on delete cascade,
    line        integer not null references visites_tractaments on delete cascade,
    carregistre integer not null references carregs on delete cascade
);

create index credited_lines_line on credited_lines (line, carregistre);

-- One row per series and year, locked by whoever gives out a number in it.
create table numbering_locks (
    serie    integer not null,
    exercici smallint not null,
    primary key (serie, exercici)
);

create view wcobcata_carrec (cobdata, carregistre) as
select m.cobdata, l.carregistre from cobraments m join cobraments_carregs l on l.cobregistre = m.cobregistre;

insert into carregs (carregistre, cardata) values (0, date '1900-01-01');
