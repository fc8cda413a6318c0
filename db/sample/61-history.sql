-- The regular patient also sees the physiotherapist, and has had the gums charted and plaque indexed over the years.

execute block
as
declare visit integer;
declare cita integer;
declare chain integer;
begin
    for select first 12 v.visregistre, v.citregistre, c.citnumacumulat from visites v
        join s_citacions c on c.citregistre = v.citregistre
        where c.modregistre <> 1 and v.pacregistre + 0 > 100 and v.visdata < current_date
        order by v.visdata desc, v.visregistre
        into :visit, :cita, :chain
    do begin
        update s_citacions set pacregistre = 100 where citregistre = :cita or citnumacumulat = nullif(:chain, 0);
        update visites set pacregistre = 100 where visregistre = :visit;
        update visites_tractaments set pacregistre = 100 where visregistre = :visit;
    end
end;

execute block
as
declare visit integer;
declare visit_date date;
declare seen integer = 0;
declare record_key integer;
declare tooth integer;
declare site integer;
declare depths varchar(40);
declare assignments varchar(8000);
declare marked integer;
declare sector integer;
declare letters varchar(4) = 'VMPD';
begin
    for select v.visregistre, v.visdata from visites v
        join s_citacions c on c.citregistre = v.citregistre and c.modregistre = 1
        where v.pacregistre = 100
        order by v.visdata, v.visregistre
        into :visit, :visit_date
    do begin
        seen = seen + 1;
        if (mod(seen, 40) = 1) then
        begin
            -- A periodontal record: gum and bone depths at the six sites, and here and there a bleeding quarter.
            record_key = next value for c_periodoncia;
            insert into periodoncia (prdregistre, pacregistre, visregistre, prddata, observacions)
            values (:record_key, 100, :visit, :visit_date,
                    decode(sample_random(:visit, 71, 3), 0, 'Sangrado leve en sectores posteriores.',
                           1, 'Mejoría tras el raspado.', 'Control periodontal sin cambios.'));
            assignments = '';
            for select pieza from s_piezas order by orden into :tooth
            do begin
                depths = '';
                site = 0;
                while (site < 6) do
                begin
                    depths = depths || lpad(1 + sample_random(:record_key * 100 + :tooth, site, 3), 2, '0');
                    site = site + 1;
                end
                site = 0;
                while (site < 6) do
                begin
                    depths = depths || lpad(3 + sample_random(:record_key * 100 + :tooth, 10 + site, 3), 2, '0');
                    site = site + 1;
                end
                depths = rpad(depths || iif(sample_random(:record_key * 100 + :tooth, 30, 5) = 0, '1', '0') || '0'
                              || iif(sample_random(:record_key * 100 + :tooth, 31, 6) = 0, '1', '0') || '0', 40, '0');
                assignments = assignments || iif(assignments = '', '', ', ') || 'p' || tooth || ' = ''' || depths
                              || ''', m' || tooth || ' = ' || iif(sample_random(:record_key + :tooth, 32, 9) = 0, 1, 0);
            end
            execute statement 'update periodoncia set ' || assignments || ' where prdregistre = ' || record_key;
        end
        if (mod(seen, 40) = 21) then
        begin
            -- A plaque index: the surfaces where plaque was found, fewer as the years go by.
            record_key = next value for c_index_placa;
            insert into index_placa (ipregistre, pacregistre, visregistre, index_data, observacions)
            values (:record_key, 100, :visit, :visit_date, 'Revisión de higiene oral.');
            assignments = '';
            marked = 0;
            for select pieza from s_piezas order by orden into :tooth
            do begin
                sector = 1;
                while (sector <= 4) do
                begin
                    if (sample_random(:record_key * 100 + :tooth, sector, 2 + mod(:seen / 40, 4)) = 0) then
                    begin
                        assignments = assignments || iif(assignments = '', '', ', ') || 'ip_' || tooth
                                      || substring(letters from sector for 1) || ' = ''1''';
                        marked = marked + 1;
                    end
                    sector = sector + 1;
                end
            end
            execute statement 'update index_placa set index_actual = ' || (marked * 100 / 128)
                              || iif(assignments = '', '', ', ' || assignments) || ' where ipregistre = '
                              || record_key;
        end
    end
end;
