-- The appointment book: two years of it (ten in the large sample) visited, today as it stands at 11:30, and eight
-- weeks ahead filling up.
execute block as
    declare gran boolean;
    declare dia date;
    declare passats integer;     -- days before today
    declare pacients integer = 20;  -- those registered by the day
    declare ocupacio integer;    -- the chance, in percent, that a free slot starts an appointment
    declare minut integer;
    declare final integer;
    declare clau integer;
    declare codi varchar(8);
    declare tractament integer;
    declare minuts integer;
    declare pacient integer;
    declare tarifa integer;
    declare estat varchar(1);
    declare cadena integer;
    declare fila integer;
    declare cita integer;
    declare inici timestamp;
begin
    gran = sample_size() > 10000;
    dia = current_date - iif(gran, 3650, 730);
    while (dia <= current_date + 56) do
    begin
        passats = current_date - dia;
        ocupacio = case when passats < 0 then maxvalue(4, 55 + 2 * passats) when passats = 0 then 65
                        when gran then 42 when passats < 8 then 55 else 3 end;
        while (pacients < sample_size() and (select pacdatainici from s_pacients where pacregistre = :pacients + 1) <= dia) do
            pacients = pacients + 1;

        for select p.prfregistre, p.modregistre, h.inici, h.franges
            from s_professionals p
            cross join (select 1 meitat from rdb$database union all select 2 from rdb$database) m
            left join agenda_horari(p.prfregistre, :dia, m.meitat) h on true
            where p.prfregistre > 0 and h.franges > 0 and h.tancat = 0
            as cursor torn
        do
        begin
            minut = torn.inici;
            final = torn.inici + torn.franges * 15;
            while (minut < final) do
            begin
                clau = ((passats + 100) * 21 + torn.prfregistre) * 96 + minut / 15;
                minuts = 15;
                if (sample_random(clau, 1, 100) < ocupacio) then
                begin
                    codi = trim(substring(
                        case when torn.modregistre = 2 then 'FVA ATM ATM ATM ATM ATM ATM ATM ATM ATM ATM ATM ATM ATM FVA ATM '
                             when torn.prfregistre = 4 then 'HIG HIG HIG HIG HIG HIG HIG HIG HIG FLU FLU RAR MAN SEL HIG BLA '
                             else 'PV  PV  REV REV REV REV CTO CTO OBS OBS OBS OBC EXS EN1 CMC IMP ' end
                        from 4 * sample_random(clau, 2, 16) + 1 for 4));
                    select traregistre, minvalue(traminuts, :final - :minut) from tractaments
                    where tracodi = :codi and modregistre = :torn.modregistre into :tractament, :minuts;
                    pacient = 1 + sample_random(clau, 3, pacients);
                    select trfregistre from s_pacients where pacregistre = :pacient into :tarifa;
                    estat = case when passats < 0 or passats = 0 and minut > 720 then '0'
                                 when passats = 0 and minut > 690 then '1'
                                 when passats = 0 and minut + minuts > 690 then '4'
                                 when sample_random(clau, 4, 100) < iif(passats = 0, 15, 4) then '3'
                                 else '2' end;
                    cadena = 0;
                    if (minuts > 15) then
                        cadena = next value for c_cita_acumulada;
                    inici = dateadd(minut minute to cast(dia as timestamp));

                    fila = 0;
                    while (fila * 15 < minuts) do
                    begin
                        insert into s_citacions (prfregistre, pacregistre, modregistre, boxregistre, trfregistre, traregistre,
                                                 tracodi, citdata, cithora, citinterval, cittemps, citacumulada,
                                                 citnumacumulat, citestat, confirmado, cittipus, citobservacions, emision,
                                                 emision_usr)
                        values (:torn.prfregistre, :pacient, :torn.modregistre, :torn.prfregistre, :tarifa, :tractament,
                                :codi, :dia, minuts_a_hora(:minut + :fila * 15), 15, iif(:fila = 0, :minuts, null),
                                iif(:fila = 0, '0', '1'), :cadena, :estat,
                                iif(:passats between -3 and 0 and sample_random(:clau, 5, 3) = 0, 14, 0),
                                iif(:fila = 0, decode(:codi, 'PV', 1, 'REV', 2, 'EXS', 4, 'IMP', 4, 0), 0),
                                iif(:fila = 0, trim(decode(sample_random(:clau, 6, 24), 0, 'MOLESTIAS AL MASTICAR',
                                                           1, 'TRAE RADIOGRAFÍA', 2, 'LLAMAR EL DÍA ANTES')), null),
                                minvalue(:inici, localtimestamp) - 1 - sample_random(:clau, 7, 30), 0)
                        returning citregistre into :cita;

                        if (fila = 0 and passats < 30 and estat in ('1', '2', '4')) then
                            update or insert into s_citacions_temps (citregistre, arribada, entrada, sortida)
                            values (:cita, dateadd(-sample_random(:clau, 8, 12) minute to
                                                   minvalue(:inici, dateadd(690 + 1440 * :passats minute to cast(:dia as timestamp)))),
                                    iif(:estat = '1', null, :inici),
                                    iif(:estat = '2', dateadd(:minuts - 2 minute to :inici), null));
                        fila = fila + 1;
                    end
                end
                minut = minut + minuts;
            end
        end
        dia = dia + 1;
    end
end;

-- Each provisional patient has a first visit coming, in a slot that was still free.
execute block as
    declare dia date;
begin
    dia = current_date + 1;
    for select pacregistre from s_pacients where pachistorian < 0 order by pacregistre as cursor p do
    begin
        while (not exists (select 1 from agenda_franges(1, :dia, 1) where numicono = -1)) do
            dia = dia + 1;
        insert into s_citacions (prfregistre, pacregistre, modregistre, boxregistre, citdata, cithora, cittemps, cittipus, emision_usr)
        select first 1 1, :p.pacregistre, 1, 1, :dia, hora, 15, 1, 0 from agenda_franges(1, :dia, 1) where numicono = -1;
        dia = dia + 1;
    end
end;

insert into s_citacions_notes (citregistre, tipus, nota)
select first 1 citregistre, 17, 'Toma anticoagulantes: confirmar que ha seguido la pauta.'
from s_citacions
where citdata = current_date and prfregistre = 1 and citestat = '0' and citacumulada = '0'
order by cithora;

insert into s_citacions_obs_prf (data, prfregistre, observacions) values (current_date, 2, 'Hoy debe salir a las 19:30.');
