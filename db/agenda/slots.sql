-- The slot model: what a professional's timetable gives on a date. The morning ends at 15:00.

create function hora_a_minuts (hora varchar(5)) returns integer deterministic as
begin
    return cast(substring(hora from 1 for 2) as integer) * 60 + cast(substring(hora from 4 for 2) as integer);
end;

create function minuts_a_hora (minuts integer) returns varchar(5) deterministic as
begin
    return lpad(minuts / 60, 2, '0') || ':' || lpad(mod(minuts, 60), 2, '0');
end;

-- The weekday as the timetables number it: 2 Monday .. 8 Sunday.
create function dia_horari (data date) returns integer deterministic as
begin
    return mod(extract(weekday from data) + 6, 7) + 2;
end;

-- The timetable in force for one half (1 morning, 2 afternoon) of a day: always one row.
-- tancat is 0 when open, 13 on a clinic holiday, and 20 + festipo during an absence; nom says why.
create procedure agenda_horari (professional integer, data date, meitat integer)
returns (inici integer, franges integer, minuts integer, modificat boolean, limit_hora integer, limit_meitat integer,
         tancat integer, nom varchar(30))
as
begin
    franges = 0;
    tancat = 0;
    modificat = false;

    select first 1 iif(:meitat = 1, e.esthora1, e.esthora3),
           iif(e.estactivat1 = '1' and iif(:meitat = 1, e.estactivat2, e.estactivat3) = '1',
               iif(:meitat = 1, e.estnum1, e.estnum2), 0),
           nullif(e.estinterval, 0), e.limit_hora, iif(:meitat = 1, e.limit_mati, e.limit_tarda)
    from periodes p
    join s_estructura e on e.perregistre = p.perregistre and e.estdia = dia_horari(:data)
    where p.prfregistre = :professional and p.perfinal >= :data and p.perinici <= :data
    -- Sorting the few periods found, rather than walking every period of the clinic in key order.
    order by p.perregistre + 0
    into :inici, :franges, :minuts, :limit_hora, :limit_meitat;

    select hora_a_minuts(hora_ini), (hora_a_minuts(hora_fin) - hora_a_minuts(hora_ini) + interval / 2) / interval, interval, true
    from festius_excepcions
    where prfregistre = :professional and data = :data and tipo = :meitat
    into :inici, :franges, :minuts, :modificat;

    if (minuts is null) then
        franges = 0;
    if (not modificat) then
    begin
        if (not exists (select 1 from festius_excepcions where prfregistre = :professional and data = :data)) then
            select first 1 20 + festipo, fesnom from festius
            where prfregistre = :professional and fesdatafinal >= :data and fesdatainici <= :data and festipo in (0, :meitat)
            order by festipo
            into :tancat, :nom;
        if (tancat = 0) then
            select 13, fesnom from dies_festius where fesdata = :data into :tancat, :nom;
    end
    suspend;
end;

-- The slot length in force; null on a day that is not worked.
create procedure donem_interval_prf_dia (data date, mati_tarda integer, professional integer)
returns (interval integer)
as
begin
    select minuts from agenda_horari(:professional, :data, :mati_tarda) into :interval;
    suspend;
end;

-- The slot length at an hour, or the default row's when the day is not worked. Never 0.
create function agenda_interval (professional integer, data date, hora varchar(5)) returns integer as
begin
    return coalesce((select minuts from agenda_horari(:professional, :data, iif(:hora < '15:00', 1, 2))),
                    (select nullif(estinterval, 0) from s_estructura where estregistre = iif(dia_horari(:data) = 7, -2, -1)),
                    5);
end;

-- 1 when the hour lies outside the professional's timetable, or the professional is away then.
create procedure es_citextra (prof integer, data date, hora varchar(5))
returns (extra integer)
as
begin
    select iif(tancat = 0 and franges > 0 and hora_a_minuts(:hora) between inici and inici + franges * minuts - 1, 0, 1)
    from agenda_horari(:prof, :data, iif(:hora < '15:00', 1, 2))
    into :extra;
    suspend;
end;

-- 1 when one more appointment at that hour would exceed the limit of its slot or of its half of the day.
create procedure limite_superado (prof integer, data date, hora varchar(5))
returns (superado integer)
as
    declare limit_hora integer;
    declare limit_meitat integer;
begin
    select nullif(limit_hora, 0), nullif(limit_meitat, 0) from agenda_horari(:prof, :data, iif(:hora < '15:00', 1, 2))
    into :limit_hora, :limit_meitat;

    select iif(count(iif(cithora = :hora, 1, null)) >= :limit_hora
               or count(iif(citacumulada = '0' and (cithora < '15:00') = (:hora < '15:00'), 1, null)) >= :limit_meitat, 1, 0)
    from s_citacions
    where citdata = :data and prfregistre = :prof and pacregistre + 0 > 0
    into :superado;
    suspend;
end;

-- The kind of a half-day (tipo: 1 morning, 2 afternoon), which decides what may be blocked or lifted:
--   2 ordinary, 3 not worked, 13 clinic holiday, 20 the day is blocked, 21 the morning, 22 the afternoon,
--   23 some hours are, 31 and 32 the morning or the afternoon has its own hours.
-- Professional 0 stands for several: 23 as soon as anybody has a block.
create procedure agenda_es_festiu (data date, professional integer, tipo integer)
returns (nom varchar(30), tipus integer)
as
begin
    if (professional = 0) then
    begin
        tipus = 2;
        select fesnom, 13 from dies_festius where fesdata = :data into :nom, :tipus;
        if (exists (select 1 from festius where :data between fesdatainici and fesdatafinal)
            or exists (select 1 from s_citacions where pacregistre = -1 and citdata = :data)) then
            tipus = 23;
    end
    else
        select nom,
               case
                   when tancat > 0 then tancat
                   when exists (select 1 from s_citacions
                                where pacregistre = -1 and citdata = :data and prfregistre + 0 = :professional
                                  and (cithora < '15:00') = (:tipo = 1)) then 23
                   when modificat then 30 + :tipo
                   when franges = 0 then 3
                   else 2
               end
        from agenda_horari(:professional, :data, :tipo)
        into :nom, :tipus;
    suspend;
end;
