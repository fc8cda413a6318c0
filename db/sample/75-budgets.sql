-- Budgets in every state. The accepted ones have a down payment taken at the desk and monthly direct debits,
-- invoiced month by month in runs of their own, as were those of the stopped ones until they were stopped; some of
-- their lines were billed at later visits. A few patients pay a member fee. In the large sample one patient has forty
-- budgets of twenty lines.

update s_empreses set empnif = 'B08123457' where sistema = 1 and coalesce(empnif, '') = '';
update bancs set entregistre = 1, iban = 'ES3699010418450200051332', sufijo = '000', cuenta = '57200001'
where banregistre = (select min(banregistre) from bancs where banregistre > 0) and iban is null;

execute block
as
declare budget integer;
declare line integer;
declare professional integer;
declare module integer;
declare tariff integer;
declare made date;
declare state integer;
declare luck integer;
declare lines integer;
declare n integer;
declare treatment integer;
declare total numeric(15, 2);
declare down numeric(15, 2);
declare instalment integer;
declare advance integer;
declare visit_line integer;
declare iban varchar(40);
declare member boolean;
declare budgets integer;
declare b integer;
begin
    for select pacregistre, pachistorian, trfregistre, pacnomcomplert, pacnif, pacadreca, paccp, pobregistre
        from s_pacients
        where pachistorian > 0 and (mod(pacregistre, 23) = 4 or mod(pacregistre, 97) = 11 or pacregistre = 100
                                    or (sample_size() > 10000 and pacregistre = 101))
        order by pacregistre
        as cursor p
    do begin
        budgets = iif(p.pacregistre = 101, 40, 1);
        b = 0;
        while (b < budgets) do
        begin
            b = b + 1;
            luck = sample_random(p.pacregistre * 41 + b, 75, 100);
            member = mod(p.pacregistre, 97) = 11 and b = 1;
            select first 1 prfregistre, modregistre from s_professionals
            where prfregistre > 0 and activo = 1 and modregistre = 1
            order by mod(prfregistre * 7 + :p.pacregistre, 13), prfregistre
            into :professional, :module;
            tariff = coalesce(p.trfregistre, 0);
            made = current_date - 20 - sample_random(p.pacregistre + b, 76, iif(sample_size() > 10000, 3600, 640));
            iban = decode(mod(p.pacregistre, 4), 0, 'ES9121000418450200051332', 1, 'ES7921000813610123456789',
                          2, 'ES1000492352082414205416', 'ES6000491500051234567892');
            state = iif(member, 1, case when luck < 25 then 0 when luck < 70 then 1 when luck < 80 then 2 else 3 end);
            budget = next value for c_pressupostos;
            insert into pressupostos (preregistre, predata, pacregistre, pachistorian, prfregistre, prfregistre_esp,
                                      prfcodi, modregistre, trfregistre, comercial, idioma, facturacion_periodica,
                                      facturacion_periodica_periode, facturacion_periodica_p_text,
                                      facturacion_periodica_inici, dom_titular, dom_nom, dom_adreca, dom_pobregistre,
                                      dom_cp, dom_dni, dom_iban)
            select :budget, :made, :p.pacregistre, :p.pachistorian, prfregistre,
                   (select first 1 id_consulta from wprofessionals_act_esp where prfregistre = :professional),
                   prfcodi, :module, :tariff, 0, 1, iif(:member, '1', '0'), iif(:member, 0, null),
                   iif(:member, 'MENSUAL', null), iif(:member, dateadd(1 month to :made), null),
                   :p.pacnomcomplert, :p.pacnomcomplert, :p.pacadreca, :p.pobregistre, :p.paccp, :p.pacnif,
                   iif(mod(:p.pacregistre, 5) = 0, null, :iban)
            from s_professionals where prfregistre = :professional;
            -- A patient without an IBAN on the budget pays from the one on the record.
            if (mod(p.pacregistre, 5) = 0) then
                update s_pacients set dom_titular = :p.pacnomcomplert, dom_iban = :iban
                where pacregistre = :p.pacregistre;

            lines = iif(member, 1, iif(p.pacregistre = 101, 20, 2 + sample_random(p.pacregistre + b, 77, 3)));
            n = 0;
            while (n < lines) do
            begin
                n = n + 1;
                treatment = null;
                -- First what the patient was treated with after the budget, then anything of the speciality.
                if (n = 1 and not member) then
                    select first 1 l.traregistre from visites_tractaments l join visites v on v.visregistre = l.visregistre
                    where l.pacregistre = :p.pacregistre and v.visdata >= :made and l.ptrregistre = 0
                      and l.traregistre > 0
                    order by v.visdata, l.trvregistre
                    into :treatment;
                if (treatment is null) then
                    select first 1 traregistre from tractaments
                    where modregistre = 1 and trapvp > 0 and inactivo = 0 and coalesce(trapont, '0') = '0'
                    order by mod(traregistre * 31 + :p.pacregistre * 7 + :n + :b, 17), traregistre
                    into :treatment;
                insert into pressupostos_tractaments (preregistre, traregistre, tracodi, texte, unitats, peca1,
                                                      import_unitari, predto)
                select :budget, traregistre, tracodi, tranom || iif(trapeces = '1', ' de la pieza ' || (11 + mod(:n, 7)), ''),
                       iif(:member, 1, 1 + sample_random(:budget + :n, 78, 2)), iif(trapeces = '1', 11 + mod(:n, 7), null),
                       (select precio from dame_precio(:p.pacregistre, traregistre, :tariff, :made)),
                       iif(sample_random(:budget + :n, 79, 5) = 0, 10, 0)
                from tractaments where traregistre = :treatment;
            end
            total = (select import_total from pressupostos where preregistre = :budget);

            if (state <> 0 and not member and total > 0) then
            begin
                -- A fifth down, the rest in three months.
                down = round(total / 5, 0);
                insert into pressupostos_quotes (preregistre, tipus, data, total)
                values (:budget, 'C', :made, :down) returning quoregistre into :instalment;
                insert into pressupostos_quotes (preregistre, tipus, data, total)
                values (:budget, 'D', dateadd(1 month to :made), round((:total - :down) / 3, 0));
                insert into pressupostos_quotes (preregistre, tipus, data, total)
                values (:budget, 'D', dateadd(2 month to :made), round((:total - :down) / 3, 0));
                insert into pressupostos_quotes (preregistre, tipus, data, total)
                values (:budget, 'D', dateadd(3 month to :made), :total - :down - 2 * round((:total - :down) / 3, 0));
                execute procedure procesa_entrega_acuenta(p.pacregistre, made, 0, budget, 0, 0, 0)
                    returning_values advance;
                execute procedure record_advance(advance, down, 20);
                update cobraments set quoregistre = :instalment where carregistre = :advance;
                update pressupostos_quotes set carregistre = :advance where quoregistre = :instalment;
            end
            if (member) then
                insert into pressupostos_quotes (preregistre, tipus, data, total)
                select preregistre, 'D', facturacion_periodica_inici, import_total from pressupostos
                where preregistre = :budget;
            if (state <> 0) then
                -- One to be stopped stays accepted, with the day it is stopped, until the runs are made.
                update pressupostos
                set preestat = iif(:state = 2, 1, :state),
                    data_estat = iif(:state = 2, minvalue(:made + 75, current_date), :made + 1),
                    motiu_estat = iif(:state = 2, 'APLAZADO POR EL PACIENTE', null)
                where preregistre = :budget;

            -- The first line was billed at the visit that treated it.
            if (state in (1, 2)) then
            begin
                select first 1 l.trvregistre, t.ptrregistre
                from pressupostos_tractaments t
                join visites_tractaments l on l.pacregistre = t.pacregistre and l.traregistre = t.traregistre
                join visites v on v.visregistre = l.visregistre
                where t.preregistre = :budget and l.ptrregistre = 0 and v.visdata >= :made
                order by t.ordre, v.visdata
                into :visit_line, :line;
                if (visit_line is not null) then
                    update visites_tractaments set ptrregistre = :line, preregistre = :budget
                    where trvregistre = :visit_line;
                visit_line = null;
            end
        end
    end
end;

-- A run at the start of each month invoices the direct debits due in the month before.
execute block
as
declare first_day date;
declare run_file integer;
declare advance integer;
declare bank integer;
begin
    bank = (select min(banregistre) from bancs where banregistre > 0);
    first_day = (select dateadd(1 - extract(day from min(q.data)) day to cast(min(q.data) as date))
                 from pressupostos_quotes q where q.tipus = 'D');
    while (first_day < current_date - 30) do
    begin
        insert into arxius_domiciliacions (banregistre, fecha, fecha_cargo)
        values (:bank, dateadd(1 month to :first_day), dateadd(1 month to :first_day) + 4)
        returning arxregistre into :run_file;
        for select q.quoregistre, q.preregistre, p.pacregistre, q.total, q.data
            from pressupostos_quotes q join pressupostos p on p.preregistre = q.preregistre
            where p.preestat = 1 and (p.motiu_estat is null or dateadd(1 month to :first_day) + 4 < p.data_estat)
              and q.tipus = 'D' and q.carregistre = 0 and q.total > 0 and q.data >= :first_day
              and q.data < dateadd(1 month to :first_day)
            order by q.data, q.quoregistre
            as cursor q
        do
            execute procedure genera_factura_pre(q.pacregistre, dateadd(1 month to :first_day) + 4, q.total,
                                                 q.preregistre, q.quoregistre, run_file)
                returning_values advance;
        if (not exists(select 1 from pressupostos_quotes where arxregistre = :run_file)) then
            delete from arxius_domiciliacions where arxregistre = :run_file;
        first_day = dateadd(1 month to first_day);
    end
end;

update pressupostos set preestat = 2 where preestat = 1 and motiu_estat = 'APLAZADO POR EL PACIENTE';
