-- What insurers pay: collections of their invoices, and advances that wait in the insurer's deposit until a
-- collection paid out of it draws on them.
--
-- A collection of an invoice is spread over its lines still owed, or takes the lines ticked for it (by_items); each
-- line's cobrado_mut is the sum of its links. Changing or deleting a collection gives back what it took first.

create sequence c_tarifes_cobraments;
create sequence c_tarifes_cobraments_bestretes;

create exception e_insurer_mixed_signs 'No se admiten importes de distinto signo';
create exception e_insurer_above_pending 'El importe es superior al pendiente de cobrar';
create exception e_insurer_nothing_ticked 'No queda ningún tratamiento seleccionado pendiente de cobro';
create exception e_insurer_deposit_exceeded 'El importe es superior al depósito disponible de la mutua';
create exception e_insurer_deposit_drawn 'El anticipo ya ha sido utilizado, debes eliminar antes los cobros con cargo al depósito';
create exception e_insurer_wrong_method 'Esta forma de pago no se puede usar con mutuas';
create exception e_insurer_needed 'Debe indicar una mutua';
create exception e_insurer_not_an_invoice 'El cobro debe ser de una factura';

create table tarifes_cobraments (
    cbmregistre  integer not null primary key,
    frmregistre  integer default 0 not null,  -- 0 on an advance
    trfregistre  integer default 0 not null references tarifes,  -- derived from the invoice
    cbmdata      timestamp default current_timestamp not null,
    total        d_money not null,
    forma_pago   integer default 0 not null references formas_pago,
    fracodi      varchar(20),  -- derived: the invoice's number, or "Anticipo" in the clinic's language
    cobnumero    varchar(15),
    numero       integer,
    devolucion   varchar(1) default '0',
    cierre       integer default 0,
    conta        integer default 0,
    observacions varchar(70),
    despeses     d_money,
    conregistre  integer default 0,
    es_deposito  smallint default 0 not null,
    -- Derived: what an advance put into the deposit, or what a collection took out of it (negative).
    deposito     d_money not null,
    by_items     smallint default 0 not null  -- 1: the lines ticked for it when it was saved
);

create index tarifes_cobraments_factura on tarifes_cobraments (frmregistre);
create index tarifes_cobraments_deposit on tarifes_cobraments (trfregistre, es_deposito);
create index tarifes_cobraments_data on tarifes_cobraments (cbmdata);

-- What one collection paid of one line.
create table tarifes_cobraments_p (
    cbmregistre integer not null references tarifes_cobraments on delete cascade,
    trvregistre integer not null references visites_tractaments,
    import      d_money not null,
    primary key (cbmregistre, trvregistre)
);

create index tarifes_cobraments_p_linia on tarifes_cobraments_p (trvregistre);

-- What a collection paid out of the deposit took from one advance.
create table tarifes_cobraments_bestretes (
    cbbregistre integer not null primary key,
    cbmregistre integer not null references tarifes_cobraments on delete cascade,
    bestreta    integer not null references tarifes_cobraments,
    import      d_money not null check (import > 0)
);

create index tarifes_cobraments_bestretes_b on tarifes_cobraments_bestretes (bestreta);

-- What is left of an advance.
create function insurer_advance_left (advance integer) returns numeric(15, 2)
as
begin
    return (select a.total - coalesce((select sum(d.import) from tarifes_cobraments_bestretes d
                                       where d.bestreta = a.cbmregistre), 0)
            from tarifes_cobraments a where a.cbmregistre = :advance and a.es_deposito = 1);
end;

-- What is left of the insurer's advances.
create function insurer_deposit (insurer integer) returns numeric(15, 2)
as
begin
    return (select coalesce(sum(deposito), 0) from tarifes_cobraments where trfregistre = :insurer);
end;

-- What the invoice's lines still owe.
create function insurer_invoice_pending (invoice integer) returns numeric(15, 2)
as
begin
    return (select coalesce(sum(neto_mutua - cobrado_mut), 0) from visites_tractaments where factura_mutua = :invoice);
end;

create trigger tarifes_cobraments_checks for tarifes_cobraments before insert or update position 0 as
declare role smallint;
declare pending numeric(15, 2);
declare available numeric(15, 2);
begin
    if (new.cbmregistre is null) then
        new.cbmregistre = next value for c_tarifes_cobraments;
    new.frmregistre = coalesce(new.frmregistre, 0);
    new.es_deposito = iif(new.frmregistre = 0, 1, 0);
    if (new.es_deposito = 0) then
        new.trfregistre = (select trfregistre from tarifes_factures where frmregistre = new.frmregistre and tipus < 4);
    if (new.trfregistre is null) then
        exception e_insurer_not_an_invoice;
    if (new.trfregistre = 0) then
        exception e_insurer_needed;
    execute procedure lock_insurer(new.trfregistre);
    if (updating and old.trfregistre <> new.trfregistre) then
        execute procedure lock_insurer(old.trfregistre);

    role = coalesce((select iif(deposito = '1', sistema, 0) from formas_pago where forma_pago = new.forma_pago), 0);
    if (role in (2, 3) or (role = 1 and new.es_deposito = 1)) then
        exception e_insurer_wrong_method;

    if (new.es_deposito = 1) then
    begin
        new.fracodi = left(traduccion('ANTICIPO'), 20);
        new.by_items = 0;
        if (new.total <= 0) then
            exception e_insurer_mixed_signs;
        if (updating and old.es_deposito = 1 and new.total < old.total - insurer_advance_left(old.cbmregistre)) then
            exception e_insurer_deposit_drawn;
        new.deposito = new.total;
        exit;
    end

    new.fracodi = (select frmnumerotxt from tarifes_factures where frmregistre = new.frmregistre);
    if (updating and (new.total <> old.total or new.frmregistre <> old.frmregistre
                      or new.forma_pago <> old.forma_pago)) then
        new.by_items = 0;  -- its ticks are gone: it is spread again
    if (inserting and new.by_items = 1) then
    begin
        new.total = (select coalesce(sum(neto_mutua - cobrado_mut), 0) from visites_tractaments
                     where factura_mutua = new.frmregistre and selec_cobro = 1 and neto_mutua <> cobrado_mut);
        if (not exists(select 1 from visites_tractaments
                       where factura_mutua = new.frmregistre and selec_cobro = 1 and neto_mutua <> cobrado_mut)) then
            exception e_insurer_nothing_ticked;
    end
    else
    begin
        -- What is owed now, with what this collection took before it is given back.
        pending = insurer_invoice_pending(new.frmregistre);
        if (updating and old.frmregistre = new.frmregistre) then
            pending = pending + old.total;
        if (new.total = 0 or (pending <> 0 and sign(new.total) <> sign(pending))) then
            exception e_insurer_mixed_signs;
        if (abs(new.total) > abs(pending) or sign(new.total) <> sign(pending)) then
            exception e_insurer_above_pending;
    end

    new.deposito = iif(role = 1, -new.total, 0);
    if (role = 1) then
    begin
        if (new.total < 0) then
            exception e_insurer_mixed_signs;
        available = insurer_deposit(new.trfregistre);
        if (updating and old.trfregistre = new.trfregistre) then
            available = available - old.deposito;
        if (new.total > available) then
            exception e_insurer_deposit_exceeded;
    end
end;

-- Pays the lines and draws on the advances, as the collection says.
create procedure apply_insurer_collection (collection integer)
as
declare invoice integer;
declare insurer integer;
declare amount numeric(15, 2);
declare from_deposit numeric(15, 2);
declare by_items smallint;
declare line integer;
declare owed numeric(15, 2);
declare share numeric(15, 2);
declare advance integer;
declare left_of_it numeric(15, 2);
begin
    select frmregistre, trfregistre, total, -deposito, by_items from tarifes_cobraments
    where cbmregistre = :collection and es_deposito = 0
    into :invoice, :insurer, :amount, :from_deposit, :by_items;
    if (invoice is null) then
        exit;
    for select trvregistre, neto_mutua - cobrado_mut from visites_tractaments
        where factura_mutua = :invoice and neto_mutua <> cobrado_mut and (:by_items = 0 or selec_cobro = 1)
        order by data, trvregistre
        into :line, :owed
    do begin
        if (by_items = 1) then
            share = owed;
        else if (sign(owed) <> sign(amount)) then
            share = 0;
        else
            share = iif(abs(owed) < abs(amount), owed, amount);
        if (share <> 0) then
        begin
            insert into tarifes_cobraments_p (cbmregistre, trvregistre, import) values (:collection, :line, :share);
            update visites_tractaments set cobrado_mut = cobrado_mut + :share where trvregistre = :line;
            amount = amount - share;
        end
        if (by_items = 0 and amount = 0) then
            leave;
    end
    update visites_tractaments set selec_cobro = 0 where factura_mutua = :invoice and selec_cobro <> 0;

    for select cbmregistre, insurer_advance_left(cbmregistre) from tarifes_cobraments
        where trfregistre = :insurer and es_deposito = 1 and :from_deposit > 0
        order by cbmdata, cbmregistre
        into :advance, :left_of_it
    do begin
        share = minvalue(left_of_it, from_deposit);
        if (share > 0) then
        begin
            insert into tarifes_cobraments_bestretes (cbbregistre, cbmregistre, bestreta, import)
            values (next value for c_tarifes_cobraments_bestretes, :collection, :advance, :share);
            from_deposit = from_deposit - share;
        end
        if (from_deposit = 0) then
            leave;
    end
    if (from_deposit > 0) then
        exception e_insurer_deposit_exceeded;
end;

-- Gives back what the collection took from the lines and the advances.
create procedure unapply_insurer_collection (collection integer)
as
begin
    merge into visites_tractaments l
    using (select trvregistre, import from tarifes_cobraments_p where cbmregistre = :collection) p
    on l.trvregistre = p.trvregistre
    when matched then update set cobrado_mut = l.cobrado_mut - p.import;
    delete from tarifes_cobraments_p where cbmregistre = :collection;
    delete from tarifes_cobraments_bestretes where cbmregistre = :collection;
end;

create trigger tarifes_cobraments_apply for tarifes_cobraments after insert or update position 0 as
begin
    if (updating and new.total = old.total and new.frmregistre = old.frmregistre and new.forma_pago = old.forma_pago
        and new.deposito = old.deposito) then
        exit;
    if (updating) then
        execute procedure unapply_insurer_collection(old.cbmregistre);
    execute procedure apply_insurer_collection(new.cbmregistre);
end;

create trigger tarifes_cobraments_unwind for tarifes_cobraments before delete position 0 as
begin
    execute procedure lock_insurer(old.trfregistre);
    if (exists(select 1 from tarifes_cobraments_bestretes where bestreta = old.cbmregistre)) then
        exception e_insurer_deposit_drawn;
    execute procedure unapply_insurer_collection(old.cbmregistre);
end;

-- The payment method that puts an amount into an insurer's deposit.
create view wfpago_a_deposito (forma_pago) as
select forma_pago from formas_pago where deposito = '2' and coalesce(inactiva, 0) = 0 order by forma_pago;

-- The insurers' invoices (kinds 0 to 3) with what is collected, pending and paid out of advances, and their
-- advances with what is left of them as deposito. pendents 1 keeps what is not settled, 2 what is, 0 everything.
create procedure dame_cobros_mutua (trf_ini integer, trf_fin integer, pendents integer, emp_ini integer,
                                    emp_fin integer)
returns (fecha timestamp, factura varchar(12), importe numeric(15, 2), cobrado numeric(15, 2),
         pendiente numeric(15, 2), deposito numeric(15, 2), mutua varchar(50), trfregistre integer,
         frmregistre integer, anticipo smallint, cbmregistre integer)
as
begin
    anticipo = 0;
    cbmregistre = 0;
    for select f.frmdata, f.frmnumerotxt, f.frmimport_net, f.trfregistre, f.frmregistre, t.trfdescripcio,
               (select coalesce(sum(c.total), 0) from tarifes_cobraments c where c.frmregistre = f.frmregistre),
               (select -coalesce(sum(c.deposito), 0) from tarifes_cobraments c where c.frmregistre = f.frmregistre)
        from tarifes_factures f
        left join tarifes t on t.trfregistre = f.trfregistre
        where f.trfregistre between :trf_ini and :trf_fin and f.tipus < 4 and f.frmregistre <> 0
          and f.empregistre between :emp_ini and :emp_fin
        into :fecha, :factura, :importe, :trfregistre, :frmregistre, :mutua, :cobrado, :deposito
    do begin
        pendiente = importe - cobrado;
        if (pendents = 0 or (pendents = 1 and pendiente <> 0) or (pendents = 2 and pendiente = 0)) then
            suspend;
    end

    anticipo = 1;
    frmregistre = 0;
    pendiente = 0;
    for select c.cbmdata, c.fracodi, c.total, c.trfregistre, c.cbmregistre, t.trfdescripcio,
               insurer_advance_left(c.cbmregistre)
        from tarifes_cobraments c
        left join tarifes t on t.trfregistre = c.trfregistre
        where c.es_deposito = 1 and c.trfregistre between :trf_ini and :trf_fin
        into :fecha, :factura, :importe, :trfregistre, :cbmregistre, :mutua, :deposito
    do begin
        cobrado = importe;
        if (pendents = 0 or (pendents = 1 and deposito <> 0) or (pendents = 2 and deposito = 0)) then
            suspend;
    end
end;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('FORMA_PAGODEP', 'formas de pago a depósito',
        '(select * from formas_pago where deposito = ''2'' and coalesce(inactiva, 0) = 0)',
        'FORMA_PAGO', 'FORMA_PAGO', 'NOMBRE', '"Forma de pago"', '320');
execute procedure consultes_en_idioma('FORMA_PAGODEP', 0, 'formes de pagament a dipòsit', '"Forma de pagament"');

execute procedure traduccion_alta('ANTICIPO', 'Anticipo', 'Bestreta');
