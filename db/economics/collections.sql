-- Applying money to charges, and taking it back.

create exception e_collection_settled 'No se puede eliminar el cobro, al haber sido efectuada la liquidación';
create exception e_transfer_origin 'Para anular el traspaso, debes eliminar el anticipo generado en el paciente destino';
create exception e_deposit_not_positive 'No se pueden hacer cargos al depósito negativos o con importe cero';

-- 1 for a method that pays out of the patient's deposit, 2 for one that returns into it, else 0.
create function deposit_role (method integer) returns smallint
as
begin
    return coalesce((select sistema from formas_pago
                     where forma_pago = :method and deposito = '1' and sistema in (1, 2)), 0);
end;

-- Applies `amount` of a movement to a charge, moving the deposit as the movement's method asks.
create procedure apply_movement (movement integer, charge integer, amount numeric(15, 2), multi varchar(1) = ' ',
                                 only_advance integer = 0)
as
declare role_of_method smallint;
begin
    role_of_method = deposit_role((select forma_pago from cobraments where cobregistre = :movement));
    if ((role_of_method = 1 and amount <= 0) or (role_of_method = 2 and amount >= 0)) then
        exception e_deposit_not_positive;
    insert into cobraments_carregs (cobregistre, carregistre, import_parcial, deposito_parcial, multi)
    values (:movement, :charge, :amount, iif(:role_of_method = 0, 0, -:amount), :multi);
    if (role_of_method = 1) then
        execute procedure draw_deposit(movement, charge, amount, only_advance);
end;

-- A movement of its own for one document; negative to pay back. Nothing happens for 0.
create procedure pay_document (charge integer, amount numeric(15, 2), method integer, paid_on date)
as
declare movement integer;
declare into_deposit boolean;
begin
    if (amount = 0) then
        exit;
    movement = next value for c_cobraments;
    into_deposit = deposit_role(method) = 2;
    insert into cobraments (cobregistre, pacregistre, carregistre, prfregistre, cobdata, total, forma_pago, deposito,
                            es_anticipo)
    select :movement, pacregistre, carregistre, prfregistre, :paid_on, :amount, :method, iif(:into_deposit, -:amount, 0),
           iif(:into_deposit, 1, 0)
    from carregs where carregistre = :charge;
    execute procedure apply_movement(movement, charge, amount);
end;

-- Deleting a movement undoes all that it did, or fails if something has been built on it.
create trigger cobraments_unwind for cobraments before delete position 0 as
declare other integer;
begin
    execute procedure lock_patient(old.pacregistre);
    if (old.liqregistre <> 0) then
        exception e_collection_settled;
    if (old.es_reintegro = 1 and exists(select 1 from carregs own
                                        join carregs half on half.traspas_relacio = own.traspas_relacio
                                        where own.carregistre = old.carregistre and half.anticipo > 0)) then
        exception e_transfer_origin;
    if (exists(select 1 from cobraments_carregs l
               where l.cobregistre = old.cobregistre and l.deposito_parcial > 0
                 and (exists(select 1 from cobraments_bestretes where carrec_bestreta = l.carregistre)
                      or exists(select 1 from carregs where credited_advance = l.carregistre)))) then
        exception e_deposit_drawn;

    if (old.devolucion = '1') then
        update cobraments_carregs set vinculo = 0
        where vinculo = old.cobregistre
          and cobregistre = (select vinculo from cobraments_carregs where cobregistre = old.cobregistre);
    else if (old.es_deposito = '0') then
        for select vinculo from cobraments_carregs where cobregistre = old.cobregistre and vinculo <> 0 into :other do
            delete from cobraments where cobregistre = :other;

    for select rectificativa from cobraments_bestretes where cobregistre = old.cobregistre into :other as cursor draws do
    begin
        delete from cobraments_bestretes where current of draws;
        if (other <> 0) then
            execute procedure drop_document(other);
    end
    delete from cobraments_carregs where cobregistre = old.cobregistre;
end;

-- An advance or a refund is nothing without its movement, nor is half a transfer without the other.
create trigger cobraments_drop_document for cobraments after delete position 0 as
declare relation integer;
declare refund integer;
begin
    if (not exists(select 1 from carregs where carregistre = old.carregistre and estat in (3, 5))) then
        exit;
    relation = (select traspas_relacio from carregs where carregistre = old.carregistre);
    execute procedure drop_document(old.carregistre);
    for select carregistre from carregs where traspas_relacio = :relation into :refund do
        delete from cobraments where carregistre = :refund;
end;

insert into bancs (banregistre, descripcio) values (next value for c_bancs, 'CUENTA PRINCIPAL');

insert into formas_pago (forma_pago, nombre) values (0, 'EFECTIVO');
insert into formas_pago (forma_pago, nombre) values (1, 'TARJETA');
insert into formas_pago (forma_pago, nombre) values (2, 'TRANSFERENCIA');
insert into formas_pago (forma_pago, nombre, banregistre)
values (3, 'RECIBO BANCARIO', (select min(banregistre) from bancs where banregistre > 0));
insert into formas_pago (forma_pago, nombre, deposito, sistema) values (10, 'CARGO AL DEPÓSITO', '1', 1);
insert into formas_pago (forma_pago, nombre, deposito, sistema) values (11, 'ABONO AL DEPÓSITO', '1', 2);
insert into formas_pago (forma_pago, nombre, deposito, sistema) values (12, 'TRASPASO DE SALDO', '1', 3);
insert into formas_pago (forma_pago, nombre, deposito) values (20, 'ANTICIPO EN EFECTIVO', '2');
insert into formas_pago (forma_pago, nombre, deposito) values (21, 'ANTICIPO CON TARJETA', '2');
insert into formas_pago (forma_pago, nombre, deposito) values (22, 'FINANCIACIÓN', '2');
