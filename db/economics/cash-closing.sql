-- The daily cash: each day's collections by the user whose box took them, and their closing.

create sequence c_cierres;

-- One row, locked by whoever closes or reopens a day or writes the cash book, so that they take turns.
create table cash_lock (
    id smallint not null primary key
);

insert into cash_lock (id) values (1);

-- One row per closing: the day, the box (-1 every box) and who closed it.
create table cierres_caja (
    cierre         integer not null primary key,
    cobdata        date not null,
    usuari         integer not null,
    diposit        smallint default 1 not null,
    usrregistre    integer,
    ultmodificacio timestamp
);

create index cierres_caja_data on cierres_caja (cobdata);
create index cobraments_caixa on cobraments (cobdata, cierre, usrregistre);
create index cobraments_cierre on cobraments (cierre, usrregistre);

create procedure lock_cash
as
declare found smallint;
begin
    select id from cash_lock where id = 1 with lock into :found;
end;

-- The day's movements of patients in one box (the user who took them; -1 every box): money (TIPO 0), advances
-- included, and, with DIPOSIT 1, what moves only the patients' deposits (TIPO 1). ESTADO is 1 once closed.
create procedure dame_caja_diaria (fecha date, usuari integer, diposit smallint)
returns (pacregistre integer, cobregistre integer, historia integer, paciente varchar(72), forma_pago integer,
         forma_pago_txt varchar(40), importe numeric(15, 2), tipo integer, estado integer, import numeric(15, 2),
         factura varchar(20), usrnom varchar(30))
as
begin
    for select m.pacregistre, m.cobregistre, p.pachistorian, left(p.pacnomcomplert, 72), m.forma_pago, f.nombre,
               m.total, iif(f.deposito = '1', 1, 0), iif(m.cierre > 0, 1, 0), m.total,
               coalesce(nullif(m.fracodi, ''), c.codi), u.usrnom
        from cobraments m
        join formas_pago f on f.forma_pago = m.forma_pago
        left join s_pacients p on p.pacregistre = m.pacregistre
        left join carregs c on c.carregistre = m.carregistre and m.carregistre <> 0
        left join s_usuaris u on u.usrregistre = m.usrregistre
        where m.cobdata = :fecha and (m.usrregistre = :usuari or :usuari = -1)
          and (f.deposito <> '1' or :diposit = 1)
        order by m.cierre, p.pacnomcomplert, m.cobregistre
        into :pacregistre, :cobregistre, :historia, :paciente, :forma_pago, :forma_pago_txt, :importe, :tipo, :estado,
             :import, :factura, :usrnom
    do
        suspend;
end;

-- Closes the day's open movements of the box, the deposit charges with them when DIPOSIT is 1, under one new
-- closing number. The caller has taken lock_cash.
create procedure genera_cierre_caja (fecha date, usuari integer, diposit smallint)
returns (cierre integer)
as
begin
    cierre = next value for c_cierres;
    insert into cierres_caja (cierre, cobdata, usuari, diposit, usrregistre, ultmodificacio)
    values (:cierre, :fecha, :usuari, :diposit, rdb$get_context('USER_SESSION', 'USRREGISTRE'), localtimestamp);
    update cobraments m set cierre = :cierre
    where m.cobdata = :fecha and m.cierre = 0 and (m.usrregistre = :usuari or :usuari = -1)
      and (:diposit = 1 or not exists(select 1 from formas_pago f where f.forma_pago = m.forma_pago
                                                                  and f.deposito = '1'));
    suspend;
end;

-- Reopens every box of the day. The caller has taken lock_cash.
create procedure genera_anula_cierre (fecha date)
as
begin
    update cobraments set cierre = 0 where cobdata = :fecha and cierre > 0;
    delete from cierres_caja where cobdata = :fecha;
end;

-- A box by its name: -1 every box, else the box of that user, in that language, by default the session's.
create function nombre_caja (usuari integer, idioma integer = null) returns varchar(30)
as
declare name varchar(30);
begin
    if (usuari >= 0) then
        name = (select trim(usrnom) from s_usuaris where usrregistre = :usuari);
    if (name is null) then
        return left(traduccion('CAJA_GENERAL', :idioma), 30);
    return left(traduccion('CAJA', :idioma) || ' ' || name, 30);
end;

-- "Cierre de": every box, then the box of each user who has movements still open.
create view caixes_diaries (registre, nom) as
select -1, nombre_caja(-1) from rdb$database
union all
select u.usrregistre, nombre_caja(u.usrregistre)
from s_usuaris u
where exists(select 1 from cobraments m where m.cierre = 0 and m.usrregistre = u.usrregistre);

execute procedure traduccion_alta('CAJA_GENERAL', 'Caja general', 'Caixa general');
execute procedure traduccion_alta('CAJA', 'Caja', 'Caixa');
update s_traduccions set text = decode(idioma, 3, 'Encerramento Geral', 5, 'Closing General', 'Fermeture générale')
where proces = 'CAJA_GENERAL' and idioma in (3, 5, 6);
update s_traduccions set text = decode(idioma, 3, 'Dinheiro', 5, 'Cash', 'Trésorerie')
where proces = 'CAJA' and idioma in (3, 5, 6);
-- A clinic in Italian has its own names for the boxes, though no window speaks it.
insert into s_traduccions (proces, idioma, text) values ('CAJA_GENERAL', 7, 'Chiusura generale');
insert into s_traduccions (proces, idioma, text) values ('CAJA', 7, 'Contanti');

insert into s_blocks (nom, texte) values ('CAIXES_DIARIES', 'select registre, nom from caixes_diaries');

-- The cash sheet: PARAMETRE01 the day, PARAMETRE02 the box, PARAMETRE03 whether the deposit charges go in.
insert into s_sql (modulo, tipo, sentencia)
values ('LLISTATS', 'CAIXA_DIARIA', 'select d.*, cast(''PARAMETRE01'' as date) dia,
       nombre_caja(PARAMETRE02, IDIOMA_LL) caixa
from dame_caja_diaria(''PARAMETRE01'', PARAMETRE02, PARAMETRE03) d
order by d.tipo, d.forma_pago_txt, d.paciente');
