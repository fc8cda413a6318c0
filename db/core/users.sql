create sequence c_usuaris;
create sequence c_usuaris_perfils;

create table s_usuaris_perfils (
    pefregistre integer not null primary key,
    pefnom varchar(20) not null collate unicode_ci_ai
);

create trigger s_usuaris_perfils_key for s_usuaris_perfils before insert
as
begin
    if (new.pefregistre is null) then
        new.pefregistre = next value for c_usuaris_perfils;
end;

-- Row -1 is a template, not a user. The first user, 0, is created by the first login.
create table s_usuaris (
    usrregistre integer not null primary key,
    usrnom varchar(10) not null unique,
    usrclau varchar(255),                    -- Argon2id hash
    usrcorreu smallint default 0,            -- password state: 0 old, 1 own, 2 provisional, 3 reset
    usrnivell integer default 1,
    usrgrup smallint default 0,              -- 1 for an administrator
    usractiu d_flag default '1',
    usrauditoria d_flag,
    usraccessos varchar(255),
    usrpaleta varchar(500),
    usrmaxboto integer default 0,
    usrespecial integer default 0,
    usrnotes varchar(250),
    pefregistre integer default 1 references s_usuaris_perfils,
    prfregistre integer default 0,
    usr_nom varchar(40) collate unicode_ci_ai,
    usr_cognom1 varchar(40) collate unicode_ci_ai,
    usr_cognom2 varchar(40) collate unicode_ci_ai,
    usr_nomcomplert varchar(122) computed by
        (trim(coalesce(usr_nom, '') || ' ' || coalesce(usr_cognom1, '') || ' ' || coalesce(usr_cognom2, ''))),
    usr_telefon varchar(30),
    usr_mail varchar(70),
    usr_sincroweb smallint default 0,
    usr_agenda_acces_limitat smallint default 0,
    id integer,
    id_online integer
);

-- Each user's enciphered state: blocked mark, date of the last password change and the last three passwords.
create table s_usuaris_p (
    usrregistre integer not null primary key references s_usuaris on delete cascade,
    usrclau varchar(1000)
);

-- The professionals whose data a user may see.
create table s_usuaris_rc (
    usrregistre integer not null references s_usuaris on delete cascade,
    prfregistre integer not null,
    primary key (usrregistre, prfregistre)
);

-- Per-user options. A process may have several rows, as the entries of a quick menu do.
create table s_usuaris_config (
    usrregistre integer not null references s_usuaris on delete cascade,
    modulo varchar(30) not null,
    proceso varchar(30) not null,
    registro integer,
    texto varchar(250)
);

create index s_usuaris_config_option on s_usuaris_config (usrregistre, modulo, proceso);

-- Stores the single value of a user's option.
create procedure s_usr_config (usrregistre integer, modulo varchar(30), proceso varchar(30), registro integer)
as
begin
    update or insert into s_usuaris_config (usrregistre, modulo, proceso, registro)
    values (:usrregistre, :modulo, :proceso, :registro)
    matching (usrregistre, modulo, proceso);
end;

-- Texts kept by key: the state of a user's windows, and the mail accounts.
create table s_usuaris_storage (
    clau varchar(100) not null primary key,
    dades blob sub_type text
);

-- Tells the connection who is working and in which language, for the statements that read USER_SESSION.
create procedure inicio_sesion (usrregistre integer, maquina varchar(30))
as
begin
    rdb$set_context('USER_SESSION', 'USRREGISTRE', usrregistre);
    rdb$set_context('USER_SESSION', 'MAQUINA', maquina);
    rdb$set_context('USER_SESSION', 'IDIOMA', coalesce((select idioma from parametres where terminal = 1), 1));
end;

insert into s_usuaris_perfils (pefnom) values ('GENERAL');

insert into s_usuaris (usrregistre, usrnom, usractiu) values (-1, '(sistema)', '0');

insert into s_usuaris_storage (clau, dades)
values ('MASTER_MAIL_1', '<p>Tu clave provisional de acceso es <b>nuevaclaveprovisional</b></p>'
                      || '<p>Deberás cambiarla al entrar en el programa.</p>');
insert into s_usuaris_storage (clau, dades)
values ('MASTER_MAIL_0', '<p>La teva clau provisional d''accés és <b>nuevaclaveprovisional</b></p>'
                      || '<p>Hauràs de canviar-la en entrar al programa.</p>');
