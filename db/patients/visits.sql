-- The specialities to choose from; -1 stands for all of them.
create procedure dame_especialidades
returns (registro integer, especialidad varchar(30))
as
begin
    registro = -1;
    especialidad = 'TODAS';
    suspend;
    for select modregistre, modnom from moduls where modregistre > 0 and activo = '1' order by modnom
        into registro, especialidad
    do
        suspend;
end;

-- A patient's appointments with the user's professionals, newest first (TIPUS 1). With DETALLAT = 1 each is followed
-- by the treatments of its visit (TIPUS 0), whose amounts are given only with PREUS = 1.
-- ICONO, TANCAT, LIQUIDAT and BONUS are picture numbers.
create procedure dame_citas_paciente (pacregistre integer, detallat smallint, preus smallint, mod_ini integer,
                                      mod_fin integer, usuario integer)
returns (icono integer, fecha date, hora varchar(5), profesional varchar(102), especialitat varchar(30),
         text varchar(320), unitats integer, tancat integer, import numeric(15, 2), import_mutua numeric(15, 2),
         cobrat numeric(15, 2), cobrat_mutua numeric(15, 2), pressupost varchar(10), bonus integer, liquidat integer,
         tipus smallint)
as
declare cita integer;
declare per_repartir numeric(15, 2);
begin
    for select c.citregistre, c.icono, c.citdata, c.cithora, f.prfnomcomplert, m.modnom,
               iif(t.tracodi = '0', '', coalesce(t.tranom || ' ', '')) || coalesce(c.citobservacions, ''), 1,
               null, null, null, null, null, null, null, null, null
        from s_citacions c
        left join s_professionals f on f.prfregistre = c.prfregistre
        left join moduls m on m.modregistre = c.modregistre
        left join tractaments t on t.traregistre = c.traregistre
        where c.pacregistre = :pacregistre and c.citacumulada <> '1' and c.modregistre + 0 between :mod_ini and :mod_fin
          and exists (select 1 from s_usuaris_rc where usrregistre = :usuario and prfregistre = c.prfregistre)
        order by c.citdata desc, c.cithora desc
        into cita, icono, fecha, hora, profesional, especialitat, text, tipus,
             unitats, tancat, import, import_mutua, cobrat, cobrat_mutua, pressupost, bonus, liquidat
    do
    begin
        suspend;
        if (detallat <> 1) then
            continue;
        -- What was collected is known by visit: it pays for the lines in their order.
        select coalesce(sum(cobrat), 0) from visites where citregistre = :cita into per_repartir;
        for select null, null, null, null, null, 0, l.texte, l.unitats, iif(l.tancat = '1', 10, 0),
                   iif(:preus = 1, l.import_total, null), iif(:preus = 1, l.total_mutua, null),
                   iif(:preus = 1, coalesce(l.cobrado_mut, 0), null), p.prenumero_txt,
                   iif(l.bonregistre <> 0, 12, 0), iif(l.liqregistre <> 0, 11, 0)
            from visites v
            left join visites_tractaments l on l.visregistre = v.visregistre
            left join pressupostos p on p.preregistre = nullif(l.preregistre, 0)
            where v.citregistre = :cita and l.trvregistre is not null
            order by l.trvregistre
            into icono, fecha, hora, profesional, especialitat, tipus, text, unitats, tancat, import, import_mutua,
                 cobrat_mutua, pressupost, bonus, liquidat
        do
        begin
            cobrat = minvalue(import, per_repartir);
            per_repartir = per_repartir - cobrat;
            suspend;
        end
    end
end;

-- One row for each month in which the patient had appointments with the user's professionals; each day holds the
-- picture number of its appointment's state, or null.
create procedure dame_visitas_paciente (pacregistre integer, mod_ini integer, mod_fin integer, usuario integer)
returns (any_old integer, mes_old integer, periodo varchar(7),
         dia01 integer, dia02 integer, dia03 integer, dia04 integer, dia05 integer, dia06 integer, dia07 integer,
         dia08 integer, dia09 integer, dia10 integer, dia11 integer, dia12 integer, dia13 integer, dia14 integer,
         dia15 integer, dia16 integer, dia17 integer, dia18 integer, dia19 integer, dia20 integer, dia21 integer,
         dia22 integer, dia23 integer, dia24 integer, dia25 integer, dia26 integer, dia27 integer, dia28 integer,
         dia29 integer, dia30 integer, dia31 integer)
as
begin
    for select anyo, mes, lpad(mes, 2, '0') || '/' || anyo,
               max(iif(dia = 1, icono, null)), max(iif(dia = 2, icono, null)), max(iif(dia = 3, icono, null)),
               max(iif(dia = 4, icono, null)), max(iif(dia = 5, icono, null)), max(iif(dia = 6, icono, null)),
               max(iif(dia = 7, icono, null)), max(iif(dia = 8, icono, null)), max(iif(dia = 9, icono, null)),
               max(iif(dia = 10, icono, null)), max(iif(dia = 11, icono, null)), max(iif(dia = 12, icono, null)),
               max(iif(dia = 13, icono, null)), max(iif(dia = 14, icono, null)), max(iif(dia = 15, icono, null)),
               max(iif(dia = 16, icono, null)), max(iif(dia = 17, icono, null)), max(iif(dia = 18, icono, null)),
               max(iif(dia = 19, icono, null)), max(iif(dia = 20, icono, null)), max(iif(dia = 21, icono, null)),
               max(iif(dia = 22, icono, null)), max(iif(dia = 23, icono, null)), max(iif(dia = 24, icono, null)),
               max(iif(dia = 25, icono, null)), max(iif(dia = 26, icono, null)), max(iif(dia = 27, icono, null)),
               max(iif(dia = 28, icono, null)), max(iif(dia = 29, icono, null)), max(iif(dia = 30, icono, null)),
               max(iif(dia = 31, icono, null))
        from (select extract(year from citdata), extract(month from citdata), extract(day from citdata), icono
              from s_citacions c
              where pacregistre = :pacregistre and citacumulada <> '1' and modregistre + 0 between :mod_ini and :mod_fin
                and exists (select 1 from s_usuaris_rc where usrregistre = :usuario and prfregistre = c.prfregistre))
             cites (anyo, mes, dia, icono)
        group by anyo, mes
        into any_old, mes_old, periodo,
             dia01, dia02, dia03, dia04, dia05, dia06, dia07, dia08, dia09, dia10, dia11, dia12, dia13, dia14,
             dia15, dia16, dia17, dia18, dia19, dia20, dia21, dia22, dia23, dia24, dia25, dia26, dia27, dia28,
             dia29, dia30, dia31
    do
        suspend;
end;
