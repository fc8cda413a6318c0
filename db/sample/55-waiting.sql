-- Waiting lists with entries that wait, were booked or were removed, and their comments, over the sample's years;
-- recall notices over the years too, of a type with a letter and of one without; and on-line bookings around today,
-- some still to confirm.
execute block as
    declare n integer = 0;
    declare entrades integer;
    declare entrada integer;
    declare pacient integer;
    declare tarifa integer;
    declare cita integer;
    declare prf integer;
    declare alta date;
    declare dies integer;
begin
    -- Sixty a year in the small sample's two, six hundred in each of the large one's ten.
    dies = iif(sample_size() > 10000, 3650, 730);
    entrades = iif(sample_size() > 10000, 6000, 120);
    while (n < entrades) do
    begin
        n = n + 1;
        pacient = 1 + sample_random(n, 71, sample_size());
        select trfregistre from s_pacients where pacregistre = :pacient into :tarifa;
        entrada = next value for c_llistes;
        alta = current_date - sample_random(n, 72, dies);
        insert into listas (lisregistre, lstregistre, pacregistre, trfregistre, prfregistre, lisdata, estado,
                            lisref_externa, citregistre, cerrada, alta_usr)
        values (:entrada, 1 + sample_random(:n, 73, 5), :pacient, coalesce(:tarifa, 0),
                iif(sample_random(:n, 74, 3) = 0, 1 + sample_random(:n, 75, 20), 0), :alta, sample_random(:n, 76, 4),
                trim(decode(sample_random(:n, 77, 5), 0, 'PREFIERE TARDES', 1, 'AVISAR CON UN DÍA', 2,
                            'PUEDE VENIR CUALQUIER DÍA', '')),
                0, iif(mod(:n, 9) = 0 or :alta < current_date - 240, 2, 0), 1);
        insert into listas_comentarios (lscregistre, lisregistre, data, usrregistre, comentarios)
        values (gen_id(c_listas_comentarios, 1) + 1, :entrada, :alta + 1, 1, 'LLAMADO, NO CONTESTA');
        if (mod(n, 4) = 0) then
            insert into listas_comentarios (lscregistre, lisregistre, data, usrregistre, comentarios)
            values (gen_id(c_listas_comentarios, 1) + 1, :entrada, :alta + 3, 2, 'HA CONFIRMADO QUE SIGUE INTERESADO');
        -- Every third entry of the last months still on its list was given one of the patient's coming appointments;
        -- an older one, the patient's next appointment after it joined, or else it was removed.
        if (mod(n, 9) <> 0 and (mod(n, 3) = 0 or alta < current_date - 240)) then
        begin
            cita = null;
            select first 1 citregistre, prfregistre from s_citacions
            where pacregistre = :pacient and citdata > maxvalue(:alta, current_date - 240) and citacumulada = '0'
              and citestat = iif(:alta < current_date - 240, '2', '0') and coalesce(lisregistre, 0) = 0
            order by citdata
            into :cita, :prf;
            if (cita is not null) then
            begin
                update listas set citregistre = :cita, prfregistre = :prf, cerrada = 0 where lisregistre = :entrada;
                update s_citacions set lisregistre = :entrada where citregistre = :cita;
            end
        end
    end
end;

-- A revision that takes a letter, beside the sample's hygiene reminder, which does not.
insert into tipus_avis (tavregistre, tavcodi, tavnom, tavcarta, tavtexte)
values (next value for c_tipus_avis, 'REVA', 'REVISIÓN ANUAL', '1',
        'Le recordamos que ya ha pasado un año desde su última revisión. Llámenos y le daremos hora.');

execute block as
    declare pacient integer = 0;
    declare dia date;
    declare tipus integer;
    declare codi varchar(8);
    declare dies integer;
begin
    dies = iif(sample_size() > 10000, 3650, 730);
    while (pacient < sample_size()) do
    begin
        pacient = pacient + 7;
        dia = current_date - dies + sample_random(pacient, 81, dies + 365);
        select first 1 tavregistre, tavcodi from tipus_avis
        where tavregistre > 0 and tavcodi = iif(sample_random(:pacient, 82, 3) = 0, 'HIG', 'REVA')
        into :tipus, :codi;
        insert into avisos (pacregistre, avidata, avimarcat, avitext, prfregistre, prfcodi, tavregistre, tavcodi)
        select p.pacregistre, :dia, iif(:dia < current_date - 30 and sample_random(:pacient, 83, 4) > 0, 'X', ' '),
               iif(:codi = 'HIG', 'HIGIENE Y REVISIÓN DE ENCÍAS', 'REVISIÓN ANUAL'), f.prfregistre, f.prfcodi,
               :tipus, :codi
        from s_pacients p cross join s_professionals f
        where p.pacregistre = :pacient and f.prfregistre = 1 + mod(:pacient, 20);
    end
end;

-- On-line bookings: the patients' own requests of the coming days, made today and yesterday.
execute block as
    declare n integer = 0;
begin
    for select first 12 c.citregistre from s_citacions c
        where c.citdata between current_date + 1 and current_date + 14 and c.citacumulada = '0' and c.pacregistre > 0
          and c.citestat = '0'
        order by c.citregistre
        into :n
    do
        update s_citacions
        set cita_online = '1', emision = dateadd(-mod(:n, 2) day to cast(current_date as timestamp) + 0.3),
            pendent_confirmar = iif(mod(:n, 3) = 0, '1', '0')
        where citregistre = :n;
end;
