-- Twenty professionals, each with a box, a timetable and every user's trust.
-- Number 4 is the hygienist and number 5 the physiotherapist.
execute block as
    declare n integer = 0;
    declare periode integer;
begin
    while (n < 20) do
    begin
        n = next value for c_professionals;
        insert into s_boxes (boxregistre, boxnom, boxdescripcion, boxordre)
        values (next value for c_boxes, 'BOX ' || :n, 'GABINETE ' || :n, :n);

        insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre, prfcolor, dni, colegiado,
                                     prfadreca, pobregistre, prftelefon1, prftelefons2, prfemail, prfpercentatge,
                                     percentatge_mutua, irpf, usa_urgencias)
        values (:n, :n, trim(decode(mod(:n - 1, 5), 0, 'MARTA', 1, 'JORDI', 2, 'ELENA', 3, 'NÚRIA', 'PABLO')),
                trim(decode(mod(:n + (:n - 1) / 5 - 1, 5), 0, 'SOLER', 1, 'FERRER', 2, 'NAVARRO', 3, 'CAMPS', 'IBÁÑEZ')) || ' '
                    || trim(decode(mod(:n - 1, 4), 0, 'VIDAL', 1, 'ROCA', 2, 'MOLINA', 'PUIG')),
                iif(:n = 5, 2, 1), decode(mod(:n - 1, 5), 0, 0xF2D2A6, 1, 0xB8E2B4, 2, 0xCBC2F7, 3, 0xA0DFFB, 0xF0C6D9),
                (46200100 + :n) || substring('TRWAGMYFPDXBNJZSQVHLCKE' from mod(46200100 + :n, 23) + 1 for 1),
                '0800' || (4100 + 37 * :n), 'C/ MAYOR, ' || (3 * :n), 1, '9355502' || lpad(:n, 2, '0'),
                '6005502' || lpad(:n, 2, '0'), 'profesional' || :n || '@clinica.example', 40, 35, 15, iif(:n <= 2, 1, 0));

        periode = next value for c_periodes;
        insert into periodes (perregistre, prfregistre, pernom, perinici, perfinal)
        values (:periode, :n, 'HORARIO HABITUAL', dateadd(-11 year to current_date), dateadd(2 year to current_date));
        -- Weekday mornings and afternoons but for one free afternoon; the first two also on Saturday morning.
        update s_estructura
        set estactivat1 = '1', estactivat2 = '1', estinterval = 15, estnum1 = 20,
            esthora1 = 540, esthora2 = 840, esthora1text = '09:00', esthora2text = '14:00'
        where perregistre = :periode and estdia <= iif(:n <= 2, 7, 6);
        update s_estructura
        set estactivat3 = '1', estnum2 = 18, esthora3 = 930, esthora4 = 1200, esthora3text = '15:30', esthora4text = '20:00'
        where perregistre = :periode and estdia <= 6 and estdia <> 6 - mod(:n - 1, 5);

        -- The sample is lively on whatever day it is made.
        if (dia_horari(current_date) >= 7) then
        begin
            insert into festius_excepcions values (:n, current_date, 1, '09:00', '14:00', 15);
            insert into festius_excepcions values (:n, current_date, 2, '15:30', '20:00', 15);
        end
    end
end;

insert into s_usuaris_rc (usrregistre, prfregistre)
select u.usrregistre, p.prfregistre from s_usuaris u cross join s_professionals p where u.usrregistre >= 0 and p.prfregistre > 0;

insert into s_professionals_mutuas (prfregistre, trfregistre)
select p.prfregistre, t.trfregistre from s_professionals p cross join tarifes t where p.prfregistre > 0 and t.trfregistre > 0;

insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, fesnom)
values (next value for c_festius, 3, current_date + 16, current_date + 18, 'CONGRESO DE ENDODONCIA');
insert into festius (fesregistre, prfregistre, fesdatainici, fesdatafinal, fesnom)
values (next value for c_festius, 5, current_date + 40, current_date + 54, 'VACACIONES');

insert into dies_festius (fesdata, fesnom)
select data, trim(nom)
from (select cast((extract(year from current_date) + a.mes) || f.dia as date) data, f.nom
      from (select 0 from rdb$database union all select 1 from rdb$database) a (mes)
      cross join (select '-01-01', 'AÑO NUEVO' from rdb$database union all
                  select '-01-06', 'REYES' from rdb$database union all
                  select '-05-01', 'DÍA DEL TRABAJO' from rdb$database union all
                  select '-08-15', 'LA ASUNCIÓN' from rdb$database union all
                  select '-10-12', 'FIESTA NACIONAL' from rdb$database union all
                  select '-12-25', 'NAVIDAD' from rdb$database) f (dia, nom))
where data <> current_date;
