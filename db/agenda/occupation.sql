-- The day seen by box.

-- The rows of the occupation grid: every slot of the boxes' timetable, with citregistre 0, and every appointment row
-- that has a box, with the key of its appointment's first row and the minutes that it takes.
create procedure boxes_ocupacion_llenar (data date)
returns (hora varchar(5), boxregistre integer, boxnom varchar(10), citregistre integer, pacregistre integer,
         prfregistre integer, modregistre integer, pachistoria integer, color integer, prfnomcomplert varchar(102),
         tracodi varchar(8), observacions varchar(30), tranom varchar(150), traregistre integer, extra integer,
         citestat varchar(1), pacient varchar(150), trfregistre integer, numicono integer, minuts integer)
as
    declare meitat integer = 1;
    declare minut integer;
    declare final integer;
    declare fila integer;
    declare acumulada varchar(1);
    declare numacumulat integer;
    declare cadena integer = -1;
    declare primera integer;
    declare box integer = -1;
    declare professional integer = -1;
    declare patient integer = -1;
    declare treatment integer = -1;
begin
    citregistre = 0;
    while (meitat <= 2) do
    begin
        select inici, inici + franges * minuts, minuts from agenda_horari(0, :data, :meitat) into :minut, :final, :minuts;
        while (minut < final) do
        begin
            hora = minuts_a_hora(minut);
            suspend;
            minut = minut + minuts;
        end
        meitat = meitat + 1;
    end

    -- The day's rows come by professional in order of time, and mostly in one box for each; a chain's rows follow
    -- one another. What they join, the box, the professional, the patient and the treatment, is read in one step
    -- when one of them changes from the row before, and the chain's first row when the chain changes.
    for select c.cithora, c.citinterval, c.boxregistre, c.citregistre, c.citacumulada, c.citnumacumulat,
               c.pacregistre, c.prfregistre, c.modregistre, c.tracodi, c.citobservacions, c.traregistre, c.citextra,
               c.citestat, c.trfregistre, c.icono
        from s_citacions c
        where c.citdata = :data and c.boxregistre <> 0
        into :hora, :minuts, :boxregistre, :fila, :acumulada, :numacumulat, :pacregistre, :prfregistre,
             :modregistre, :tracodi, :observacions, :traregistre, :extra, :citestat, :trfregistre, :numicono
    do
    begin
        -- A chain's first row is its one row of citacumulada '0', as in cita_larga_dame_primera.
        if (acumulada = '0' or numacumulat = 0) then
            citregistre = fila;
        else
        begin
            if (numacumulat is distinct from cadena) then
            begin
                primera = null;
                select first 1 r.citregistre from s_citacions r
                where r.citnumacumulat = :numacumulat and r.citacumulada = '0' order by r.cithora
                into :primera;
                cadena = numacumulat;
            end
            citregistre = primera;
            if (citregistre is null) then
                select citregistre from cita_larga_dame_primera(:fila) into :citregistre;
        end
        if (boxregistre is distinct from box or prfregistre is distinct from professional
            or pacregistre is distinct from patient or traregistre is distinct from treatment) then
        begin
            select b.boxnom, f.prfcolor, f.prfnomcomplert, p.pachistorian, p.pacnomcomplert, t.tranom
            from rdb$database
            left join s_boxes b on b.boxregistre = :boxregistre
            left join s_professionals f on f.prfregistre = :prfregistre
            left join s_pacients p on p.pacregistre = :pacregistre
            left join tractaments t on t.traregistre = :traregistre
            into :boxnom, :color, :prfnomcomplert, :pachistoria, :pacient, :tranom;
            box = boxregistre;
            professional = prfregistre;
            patient = pacregistre;
            treatment = traregistre;
        end
        suspend;
    end
end;

-- The codes of the professionals whose timetable covers an hour.
create procedure dame_profesionales_box (data date, hora varchar(5))
returns (profesionales varchar(500))
as
begin
    select left(list(prfcodi, ' '), 500)
    from (select p.prfcodi from s_professionals p
          where p.activo = 1 and p.usa_box = 1 and (select extra from es_citextra(p.prfregistre, :data, :hora)) = 0
          order by p.prfordreagenda)
    into :profesionales;
    suspend;
end;

-- When each professional of the boxes is in on a day, as a range of minutes for each half of the day that is worked,
-- in the agenda's order: an hour lies in a range exactly when dame_profesionales_box lists the professional for it.
-- Each timetable is read once, where asking hour by hour reads each of them for every hour.
create procedure boxes_dame_presencias (data date)
returns (prfcodi varchar(3), desde integer, fins integer)
as
    declare meitat integer;
begin
    for select p.prfcodi, m.meitat, h.inici, h.inici + h.franges * h.minuts - 1
        from s_professionals p
        cross join (select 1 meitat from rdb$database union all select 2 from rdb$database) m
        left join agenda_horari(p.prfregistre, :data, m.meitat) h on true
        where p.activo = 1 and p.usa_box = 1 and h.tancat = 0 and h.franges > 0
        order by p.prfordreagenda, p.prfregistre, m.meitat
        into :prfcodi, :meitat, :desde, :fins
    do
    begin
        -- As in es_citextra, the morning's timetable rules the hours before 15:00 and the afternoon's the rest.
        if (meitat = 1) then
            fins = minvalue(fins, hora_a_minuts('15:00') - 1);
        else
            desde = maxvalue(desde, hora_a_minuts('15:00'));
        if (desde <= fins) then
            suspend;
    end
end;

create procedure boxes_dame_observaciones (citregistre integer)
returns (observacions varchar(30), tractament varchar(150), especialitat varchar(70))
as
begin
    for select c.citobservacions, iif(t.tracodi <> '0', t.tranom, ''), m.modnom
        from s_citacions c
        left join tractaments t on t.traregistre = c.traregistre
        left join moduls m on m.modregistre = c.modregistre
        where c.citregistre = :citregistre
        into :observacions, :tractament, :especialitat
    do
        suspend;
end;
