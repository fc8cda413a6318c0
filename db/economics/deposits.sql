-- The patient's deposit: advances, the draws on them, and refunds.

create exception e_deposit_exceeded 'Se supera el importe TOTAL de depósito disponible';

-- The patient's advances, and the credits returned into the deposit, oldest first, each with what is left of it.
-- `factura` is the code of an invoiced advance.
create procedure donem_bestretes_pac (pacregistre integer)
returns (carregistre integer, cardata date, diposit numeric(15, 2), f_pagament varchar(60), saldo numeric(15, 2),
         factura varchar(20))
as
begin
    for select c.carregistre, c.cardata, sum(l.deposito_parcial), max(f.nombre),
               max(iif(c.anticipo > 0 and c.fraregistre > 0, c.codi, ''))
        from carregs c
        left join cobraments_carregs l on l.carregistre = c.carregistre
        left join cobraments m on m.cobregistre = l.cobregistre
        left join formas_pago f on f.forma_pago = m.forma_pago
        where c.pacregistre = :pacregistre and l.deposito_parcial > 0
        group by c.cardata, c.carregistre
        order by c.cardata, c.carregistre
        into :carregistre, :cardata, :diposit, :f_pagament, :factura
    do begin
        saldo = diposit
            - (select coalesce(sum(import_cobrat), 0) from cobraments_bestretes where carrec_bestreta = :carregistre)
            + (select coalesce(sum(total), 0) from carregs where credited_advance = :carregistre);
        suspend;
    end
end;

-- Writes the document of an advance (abono 0) or of a refund (abono 1); its movement is the caller's to record.
-- With a number it is an invoice of `importe` in `serie`; otherwise its total is 0.
create procedure procesa_entrega_acuenta (pacregistre integer, fecha date, importe numeric(15, 2), preregistre integer,
                                          abono integer, factura integer, serie integer)
returns (carregistre integer)
as
declare company integer;
begin
    execute procedure lock_patient(pacregistre);
    select first 1 empregistre, coalesce(:serie, serie_fra, 0) from s_empreses
    where serie_fra = :serie or sistema = 1
    order by iif(serie_fra = :serie, 0, 1), sistema desc, empregistre
    into :company, :serie;
    if (factura > 0) then
        factura = take_invoice_number(factura, extract(year from fecha), serie);
    else
    begin
        factura = 0;
        importe = 0;
    end
    carregistre = next value for c_carrecs;
    insert into carregs (carregistre, pacregistre, cardata, preregistre, empregistre, serie, fraregistre, total,
                         total_base, base_exenta, total_cobrat, trfregistre, anticipo, reintegro)
    select :carregistre, pacregistre, :fecha, coalesce(:preregistre, 0), :company, :serie, :factura, :importe, :importe,
           :importe, :importe, trfregistre, iif(:abono = 0, next value for c_advance_number, 0),
           iif(:abono = 0, 0, next value for c_refund_number)
    from s_pacients where pacregistre = :pacregistre;
    suspend;
end;

-- The rectifying invoice for drawing `amount` on an invoiced advance.
create procedure rectify_draw (advance integer, amount numeric(15, 2), drawn_on date)
returns (charge integer)
as
declare series integer;
declare concept varchar(250);
declare visit integer;
begin
    select coalesce(nullif(e.serie_fre, 0), a.serie + 50), traduccion('ABONO_ANTICIPO') || ' ' || a.codi
    from carregs a left join s_empreses e on e.empregistre = a.empregistre
    where a.carregistre = :advance
    into :series, :concept;
    execute procedure new_credit_document(advance, series, 0, drawn_on, -amount, true) returning_values charge;
    execute procedure add_charge_line(charge, concept, -amount);
    execute procedure new_credit_visit(charge) returning_values visit;
    insert into visites_tractaments (visregistre, carregistre, pacregistre, texte, trvimport_unitari, hitregistre, sesion)
    select :visit, carregistre, pacregistre, :concept, total, next value for c_historic_tra, next value for c_sesion_trv
    from carregs where carregistre = :charge;
end;

-- Takes `amount` from the patient's advances, oldest first, or from `only_advance` if that is not 0, to pay the
-- document `paid` with `movement`. Each draw on an invoiced advance is rectified. Fails when they do not cover it.
create procedure draw_deposit (movement integer, paid integer, amount numeric(15, 2), only_advance integer = 0)
as
declare patient integer;
declare drawn_on date;
declare advance integer;
declare drawn numeric(15, 2);
declare invoice varchar(20);
declare rectifying integer;
begin
    select pacregistre, cobdata from cobraments where cobregistre = :movement into :patient, :drawn_on;
    while (amount > 0) do
    begin
        advance = null;
        select first 1 carregistre, minvalue(saldo, :amount), factura from donem_bestretes_pac(:patient)
        where saldo > 0 and :only_advance in (0, carregistre)
        into :advance, :drawn, :invoice;
        if (advance is null) then
            exception e_deposit_exceeded;
        rectifying = 0;
        if (invoice <> '') then
            execute procedure rectify_draw(advance, drawn, drawn_on) returning_values rectifying;
        insert into cobraments_bestretes (carrec_bestreta, pacregistre, cobregistre, import_cobrat, rectificativa,
                                          carrec_pagat)
        values (:advance, :patient, :movement, :drawn, :rectifying, :paid);
        amount = amount - drawn;
    end
end;

-- Records the money of an advance document. A transfer brings in none: it only moves the deposit.
create procedure record_advance (charge integer, amount numeric(15, 2), method integer)
as
declare movement integer;
declare transfer boolean;
declare concept varchar(250);
begin
    transfer = (select traspas_relacio is not null from carregs where carregistre = :charge);
    movement = next value for c_cobraments;
    insert into cobraments (cobregistre, pacregistre, carregistre, cobdata, total, deposito, forma_pago, es_deposito,
                            es_anticipo, preregistre)
    select :movement, pacregistre, carregistre, cardata, :amount, :amount, :method, '1', 1, preregistre
    from carregs where carregistre = :charge;
    insert into cobraments_carregs (cobregistre, carregistre, import_parcial, deposito_parcial, es_deposito)
    values (:movement, :charge, iif(:transfer, 0, :amount), :amount, iif(:transfer, '1', '0'));
    if (transfer) then
        exit;

    concept = left(traduccion('BESTRETA_FACTURADA_0'), 250);
    insert into visites_tractaments (carregistre, data, texte, trvimport_unitari)
    select carregistre, cardata, :concept, :amount from carregs where carregistre = :charge;
end;

-- Records the money of a refund document, and takes it from the advances.
create procedure record_refund (charge integer, amount numeric(15, 2), method integer)
as
declare movement integer;
declare patient integer;
declare transfer boolean;
begin
    select pacregistre, traspas_relacio is not null from carregs where carregistre = :charge into :patient, :transfer;
    movement = next value for c_cobraments;
    insert into cobraments (cobregistre, pacregistre, carregistre, cobdata, total, deposito, forma_pago, es_deposito,
                            es_reintegro)
    select :movement, pacregistre, carregistre, cardata, -:amount, iif(:transfer, -:amount, :amount), :method, '1', 1
    from carregs where carregistre = :charge;
    insert into cobraments_carregs (cobregistre, carregistre, deposito_parcial, es_deposito, vinculo)
    values (:movement, :charge, -:amount, '1',
            iif(:transfer, :charge, coalesce((select first 1 carregistre from carregs
                                              where pacregistre = :patient and (anticipo > 0 or abono > 0)
                                              order by cardata + 0, carregistre), 0)));
    execute procedure draw_deposit(movement, charge, amount);
end;

-- Moves `amount` of the deposit of `origin` to `destination`: a refund and an advance under one relation number.
create procedure record_transfer (origin integer, destination integer, amount numeric(15, 2), method integer,
                                  made_on date, reason varchar(500), user_id integer)
returns (refund integer)
as
declare advance integer;
declare relation integer;
begin
    relation = next value for record_id;
    execute procedure procesa_entrega_acuenta(origin, made_on, 0, 0, 1, 0, null) returning_values refund;
    execute procedure procesa_entrega_acuenta(destination, made_on, 0, 0, 0, 0, null) returning_values advance;
    update carregs
    set traspas_usr = :user_id, traspas_data = :made_on, traspas_relacio = :relation, traspas_motiu = :reason
    where carregistre in (:refund, :advance);
    execute procedure add_charge_line(refund, (select traduccion('TRASPASO_A') || ' ' || pacnomcomplert || ' ('
                                                      || pachistorian || ') ' || traduccion('TRASPASO_POR') || ' '
                                               from s_pacients where pacregistre = :destination) || reason, -amount);
    execute procedure add_charge_line(advance, (select traduccion('TRASPASO_DE') || ' ' || pacnomcomplert || ' ('
                                                       || pachistorian || ') ' || traduccion('TRASPASO_POR') || ' '
                                                from s_pacients where pacregistre = :origin) || reason, amount);
    execute procedure record_refund(refund, amount, method);
    execute procedure record_advance(advance, amount, method);
    suspend;
end;

execute procedure traduccion_alta('BESTRETA_FACTURADA_0', 'Anticipo a cuenta de tratamientos',
                                  'Bestreta a compte de tractaments');

execute procedure traduccion_alta('ABONO_ANTICIPO', 'Abono de anticipo', 'Abonament de bestreta');
execute procedure traduccion_alta('TRASPASO_A', 'Traspaso a', 'Traspàs a');
execute procedure traduccion_alta('TRASPASO_DE', 'Traspaso de', 'Traspàs de');
execute procedure traduccion_alta('TRASPASO_POR', 'por', 'per');
