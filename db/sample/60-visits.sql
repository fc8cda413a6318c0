-- A visit, with its treatments, for every appointment that was kept. Patient 100 is the regular, with 500 of them.

execute block
as
declare wanted integer;
declare step integer;
declare seen integer = 0;
begin
    wanted = 500 - (select count(*) from s_citacions where pacregistre = 100 and citestat = '2' and citacumulada = '0');
    step = maxvalue(1, (select count(*) from s_citacions
                        where citestat = '2' and citacumulada = '0' and modregistre = 1 and pacregistre > 100) / 510);
    for select citregistre, citnumacumulat from s_citacions
        where citestat = '2' and citacumulada = '0' and modregistre = 1 and pacregistre + 0 > 100
          and citdata + 0 < current_date
        order by citdata + 0 desc, citregistre
        as cursor c
    do begin
        seen = seen + 1;
        if (wanted > 0 and mod(seen, step) = 0) then
        begin
            update s_citacions set pacregistre = 100, trfregistre = 0
            where citregistre = :c.citregistre or citnumacumulat = nullif(:c.citnumacumulat, 0);
            wanted = wanted - 1;
        end
    end
end;

execute block
as
declare visit integer;
declare check_up integer;
declare x_ray integer;
declare physiotherapy integer;

-- Adds a treatment at the tariff's price, on teeth and surfaces that suit it.
declare procedure add_line (visit integer, patient integer, professional integer, tariff integer, visit_date date,
                            treatment integer)
as
declare tooth integer;
declare last_tooth integer;
declare surfaces varchar(5);
begin
    for select tracodi, tranom, trapeces, traobturacio, trapont, traprotesis, peptractamentbmp picture
        from tractaments where traregistre = :treatment and trabonus = 0
        as cursor t
    do begin
        -- Wisdom teeth are the ones taken out, so that nothing is later done on a tooth that is gone.
        tooth = iif(t.trapeces = '1', 10 + 10 * sample_random(visit, 61, 4)
                                      + iif(t.picture = 1, 8, 7 - sample_random(visit, 62, iif(t.picture = 10, 4, 7))), 0);
        last_tooth = 0;
        if (t.trapont = '1' or t.traprotesis = '1') then
        begin
            tooth = decode(sample_random(visit, 61, 4), 0, 16, 1, 24, 2, 46, 34);
            last_tooth = tooth + iif(tooth in (16, 46), -2, 2);
        end
        surfaces = iif(t.traobturacio = '1',
                       decode(sample_random(visit, 63, 5), 0, '01100', 1, '00110', 2, '10000', 3, '01110', '00100'),
                       '00000');
        insert into visites_tractaments (visregistre, pacregistre, prfregistre, trfregistre, data, traregistre, tracodi,
            texte, peca1, peca2, trvobt2, trvobt4, trvobt5, trvobt6, trvobt8, unitats, trvimport_unitari, importe_mutua,
            dto_percent, hitregistre)
        select :visit, :patient, :professional, :tariff, :visit_date, :treatment, :t.tracodi,
               :t.tranom || iif(:tooth = 0, '', ' de la pieza ' || :tooth)
                         || iif(:last_tooth = 0, '', ' a la pieza ' || :last_tooth),
               :tooth, :last_tooth, substring(:surfaces from 1 for 1), substring(:surfaces from 2 for 1),
               substring(:surfaces from 3 for 1), substring(:surfaces from 4 for 1), substring(:surfaces from 5 for 1),
               iif(:t.trapont = '1', 3, 1), p.precio, p.mutua,
               iif(:tariff = 0 and sample_random(:patient, 64, 12) = 0, 10, 0), next value for c_historic_tra
        from dame_precio(:patient, :treatment, :tariff, :visit_date) p;
    end
end

begin
    check_up = (select traregistre from tractaments where tracodi = 'REV');
    x_ray = (select traregistre from tractaments where tracodi = 'RXP');
    physiotherapy = (select traregistre from tractaments where tracodi = 'ATM');
    for select citregistre, pacregistre, prfregistre, boxregistre, trfregistre, modregistre, traregistre, citdata
        from s_citacions where citestat = '2' and citacumulada = '0' and pacregistre + 0 > 0
        order by citdata + 0, cithora, citregistre
        as cursor c
    do begin
        visit = next value for c_visites;
        insert into visites (visregistre, pacregistre, prfregistre, citregistre, boxregistre, visdata, empregistre,
                             visobservacions)
        values (:visit, :c.pacregistre, :c.prfregistre, :c.citregistre, :c.boxregistre, :c.citdata,
                invoicing_company(:c.prfregistre),
                decode(sample_random(:visit, 65, 12),
                       0, 'Buena evolución. Se citará para control.',
                       1, 'Refiere sensibilidad al frío. Se recomienda pasta desensibilizante.',
                       2, 'Se insiste en la técnica de cepillado y en el uso de hilo dental.',
                       3, 'Sin incidencias.'));
        execute procedure add_line(visit, c.pacregistre, c.prfregistre, c.trfregistre, c.citdata,
                                   case when c.modregistre <> 1 then physiotherapy
                                        when c.traregistre > 0 then c.traregistre
                                        else check_up end);
        if (c.modregistre = 1 and sample_random(visit, 66, 5) = 0) then
            execute procedure add_line(visit, c.pacregistre, c.prfregistre, c.trfregistre, c.citdata, x_ray);
    end
end;
