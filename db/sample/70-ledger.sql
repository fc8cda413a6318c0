-- Every visit is charged on its day. Most are paid there and then, some later, the dearest out of an advance, and a
-- few recent ones are still owed.

execute block
as
declare charge integer;
declare invoice integer;
declare series integer;
declare advance integer;
declare credit integer;
declare credit_visit integer;
declare luck integer;
declare method integer;
declare paid numeric(15, 2);
declare from_deposit numeric(15, 2);
begin
    for select v.visregistre, v.pacregistre, v.visdata, v.total, p.pacvolfactura
        from visites v left join s_pacients p on p.pacregistre = v.pacregistre
        where v.visregistre > 0 order by v.visregistre
        as cursor v
    do begin
        luck = sample_random(v.visregistre, 71, 100);
        method = iif(v.total < 100 and mod(luck, 2) = 0, 0, iif(mod(luck, 9) = 0, 2, 1));
        paid = iif(luck < 6, 0, v.total);

        from_deposit = 0;
        if (v.total >= 300 and luck >= 70) then
        begin
            from_deposit = 200;
            paid = v.total - from_deposit;
            execute procedure procesa_entrega_acuenta(v.pacregistre, v.visdata, 200, 0, 0,
                iif(luck >= 90, take_invoice_number(0, extract(year from v.visdata), 0), 0), 0) returning_values advance;
            execute procedure record_advance(advance, 200, 21);
        end

        execute procedure procesa_visita(v.visregistre,
            iif(v.total > 0 and (v.pacvolfactura = '1' or v.total >= 100 or mod(luck, 3) = 0), '1', '0'),
            method, 0, paid, 0, 0, v.visdata, v.visdata) returning_values charge, invoice, series;
        execute procedure pay_document(charge, from_deposit, 10, v.visdata);

        if (luck < 6 and v.visdata < current_date - 60) then
            execute procedure pay_document(charge, v.total, 3, v.visdata + 15);
        else if (luck = 6 and v.total >= 40) then
        begin
            execute procedure new_credit_document(charge, series + iif(invoice > 0, 50, 0), 0, v.visdata, -10)
                returning_values credit;
            execute procedure new_credit_visit(credit) returning_values credit_visit;
            execute procedure credit_line(credit, credit_visit,
                (select min(trvregistre + 0) from visites_tractaments where visregistre = :v.visregistre), charge, -10);
            execute procedure pay_document(credit, -10, method, v.visdata);
        end
    end

    -- Advances on treatments still to come.
    for select pacregistre from s_pacients where pachistorian > 0 and mod(pacregistre, 40) = 5 as cursor p do
    begin
        execute procedure procesa_entrega_acuenta(p.pacregistre, current_date - sample_random(p.pacregistre, 72, 45), 0, 0,
                                                  0, 0, 0) returning_values advance;
        execute procedure record_advance(advance, 100 + 50 * sample_random(p.pacregistre, 73, 8), 20);
    end
    execute procedure record_transfer(45, 46, 50, 12, current_date, 'tratamiento de un familiar', null)
        returning_values charge;
end;
