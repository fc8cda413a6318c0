-- The outside laboratories, and their jobs for the visits' laboratory treatments: received when a month old,
-- awaited in the last month, one in twenty cancelled, and those of the last week still to send.
insert into laboratorios (labnom) values ('DENTAL SUR');
insert into laboratorios (labnom) values ('PRÓTESIS NORTE');
insert into laboratorios (labnom) values ('CERÁMICAS DEL MAR');
insert into laboratorios (labnom) values ('ORTOLAB');
insert into laboratorios (labnom) values ('ZIRCONIA CENTRO');

execute block as
declare line integer;
declare patient integer;
declare professional integer;
declare done date;
declare price numeric(15, 2);
declare n integer = 0;
declare lab integer;
begin
    for select l.trvregistre, l.pacregistre, l.prfregistre, l.data, t.trapvp
        from visites_tractaments l
        join tractaments t on t.traregistre = l.traregistre
        where t.ctrl_laboratori = '1' and l.visregistre <> 0 and l.data < current_date - 7
        order by l.trvregistre
        into line, patient, professional, done, price
    do
    begin
        n = n + 1;
        lab = 1 + mod(n, 5);
        if (mod(n, 20) = 0) then
            insert into envios_laboratorio (trvregistre, pacregistre, prfregistre, labregistre, fecha_envio,
                                            observaciones, recibido)
            values (:line, :patient, :professional, -1, :done, 'CANCELADO', '2');
        else
            insert into envios_laboratorio (trvregistre, pacregistre, prfregistre, labregistre, fecha_envio,
                                            fecha_prevista, fecha_recepcion, referencia, recibido, importe)
            values (:line, :patient, :professional, :lab, :done, dateadd(10 day to :done),
                    iif(:done < current_date - 30, dateadd(8 + mod(:n, 5) day to :done), null),
                    'L' || lpad(:n, 6, '0'), iif(:done < current_date - 30, '1', '0'),
                    round(coalesce(:price, 0) * 0.3, 2));
    end
end;
