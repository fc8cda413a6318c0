-- Banks, the clinic's accounts, payment methods and accounting concepts.

create sequence c_entitats;
create sequence c_bancs;
create sequence c_forma_pago start with 100;  -- lower keys are those of the built-in methods
create sequence c_conceptes;
create sequence c_conceptes_factures_m;

create table s_entitats (
    entregistre integer not null primary key,
    entcodi     varchar(4),
    entnom      varchar(40) collate unicode_ci_ai,
    entbic      varchar(11),
    id          integer
);

create index s_entitats_codi on s_entitats (entcodi);

create trigger s_entitats_alta for s_entitats before insert
as
begin
    if (new.entregistre is null) then
        new.entregistre = next value for c_entitats;
end;

create table bancs (
    banregistre integer not null primary key,
    descripcio  varchar(60) collate unicode_ci_ai,
    empregistre integer default 1 not null references s_empreses,
    entregistre integer default 0 not null references s_entitats,
    entitat     varchar(4),
    agencia     varchar(4),
    digits      varchar(2),
    cc          varchar(10),
    iban        varchar(40),
    sufijo      varchar(3) default '000',
    cuenta      varchar(10),
    ccoste      varchar(10),
    id          integer
);

-- A Spanish IBAN holds the four parts of the domestic account number.
create trigger bancs_compte for bancs before insert or update
as
declare iban varchar(40);
begin
    iban = replace(new.iban, ' ', '');
    if (iban similar to 'ES[0-9]{22}') then
    begin
        new.entitat = substring(iban from 5 for 4);
        new.agencia = substring(iban from 9 for 4);
        new.digits = substring(iban from 13 for 2);
        new.cc = substring(iban from 15 for 10);
    end
end;

create table formas_pago (
    forma_pago  integer not null primary key,
    nombre      varchar(40) collate unicode_ci_ai,
    comision    numeric(5, 2) default 0,
    banregistre integer default 0 not null references bancs,
    deposito    d_flag not null,  -- '0' ordinary, '1' draws on the patient's deposit, '2' adds to it
    sistema     smallint default 0,  -- 1 payment from the deposit, 2 return into it, 3 balance transfer
    inactiva    integer default 0,
    cuenta      varchar(15),
    tipo_conta  varchar(1),
    grup        integer,
    id          integer
);

create table conceptes (
    conregistre   integer not null primary key,
    condescripcio varchar(30) collate unicode_ci_ai,
    cuenta        varchar(7),
    id            integer
);

-- What can be invoiced to an insurer besides treatments.
create table conceptes_factures_m (
    cofregistre   integer not null primary key,
    cofdescripcio varchar(70) collate unicode_ci_ai,
    cofcta_venta  varchar(15),
    cofcco_venta  varchar(15),
    id            integer
);

insert into s_entitats (entregistre, entcodi, entnom) values (0, '', '');
insert into bancs (banregistre, descripcio) values (0, '');
insert into conceptes (conregistre, condescripcio) values (0, '');
insert into conceptes_factures_m (cofregistre, cofdescripcio) values (0, '');

execute procedure estado_alta('FORMAS_PAGO', 0, 'No influye', 'No influeix');
execute procedure estado_alta('FORMAS_PAGO', 1, 'Cargo al depósito', 'Càrrec al dipòsit');
execute procedure estado_alta('FORMAS_PAGO', 2, 'Ingreso al depósito', 'Ingrés al dipòsit');
