-- The free-day search and the month's occupation, over a set of professionals written as six digits each.

-- The weekday's name in a language (0 Catalan, 3 Portuguese, 5 English, 6 French, 7 Italian, 8 German; Spanish else).
create function nom_dia (data date, idioma integer) returns varchar(15) deterministic as
    declare dia integer;
begin
    dia = dia_horari(data) - 1;  -- 1 Monday .. 7 Sunday
    return trim(case idioma
        when 0 then decode(dia, 1, 'Dilluns', 2, 'Dimarts', 3, 'Dimecres', 4, 'Dijous', 5, 'Divendres', 6, 'Dissabte', 'Diumenge')
        when 3 then decode(dia, 1, 'Segunda-feira', 2, 'Terça-feira', 3, 'Quarta-feira', 4, 'Quinta-feira', 5, 'Sexta-feira', 6, 'Sábado', 'Domingo')
        when 5 then decode(dia, 1, 'Monday', 2, 'Tuesday', 3, 'Wednesday', 4, 'Thursday', 5, 'Friday', 6, 'Saturday', 'Sunday')
        when 6 then decode(dia, 1, 'Lundi', 2, 'Mardi', 3, 'Mercredi', 4, 'Jeudi', 5, 'Vendredi', 6, 'Samedi', 'Dimanche')
        when 7 then decode(dia, 1, 'Lunedì', 2, 'Martedì', 3, 'Mercoledì', 4, 'Giovedì', 5, 'Venerdì', 6, 'Sabato', 'Domenica')
        when 8 then decode(dia, 1, 'Montag', 2, 'Dienstag', 3, 'Mittwoch', 4, 'Donnerstag', 5, 'Freitag', 6, 'Samstag', 'Sonntag')
        else decode(dia, 1, 'Lunes', 2, 'Martes', 3, 'Miércoles', 4, 'Jueves', 5, 'Viernes', 6, 'Sábado', 'Domingo')
    end);
end;

-- Whether the professional has a slot with nothing in it in one half of the day (1 morning, 2 afternoon), within a
-- part of it (cuando: 0 any, 1 the first hour, 2 the middle, 3 the last hour). Holidays, absences and blocked days
-- close the half; blocked hours take their slots, as on the day pages.
create function agenda_te_lloc (professional integer, data date, meitat integer, cuando integer) returns boolean as
    declare inici integer;
    declare franges integer;
    declare minuts integer;
    declare tancat integer;
    declare final integer;
    declare baix integer;
    declare dalt integer;
    declare lliures integer;
    declare preses integer;
begin
    select inici, franges, minuts, tancat from agenda_horari(:professional, :data, :meitat)
    into :inici, :franges, :minuts, :tancat;
    if (tancat > 0 or franges <= 0) then
        return false;
    final = inici + franges * minuts;
    baix = inici;
    dalt = final;
    if (cuando = 1) then
        dalt = minvalue(inici + 60, final);
    else if (cuando = 2) then
    begin
        baix = inici + 60;
        dalt = final - 60;
    end
    else if (cuando = 3) then
        baix = maxvalue(final - 60, inici);
    if (baix >= dalt) then
        return false;
    -- The slots that start inside [baix, dalt).
    lliures = (dalt - inici + minuts - 1) / minuts - (baix - inici + minuts - 1) / minuts;
    if (lliures <= 0) then
        return false;
    select count(distinct cithora) from s_citacions
    where citdata = :data and prfregistre = :professional
      and cithora >= minuts_a_hora(:baix) and cithora < minuts_a_hora(:dalt) and pacregistre <> 0
    into :preses;
    return preses < lliures;
end;

-- From the date, the first 30 days on which the professionals (modo 0 every one of them, 1 any) have room on the
-- weekday (dia: 0 Monday .. 6 Sunday; 7 or more any), in the half of horario's units (0 morning, 1 afternoon,
-- 2 either) and the part of its tens (see agenda_te_lloc). One row per day and professional with room, looking no
-- further than a year.
create procedure primerdia (profesionales varchar(6000), contiene integer, data date, dia integer, horario integer,
                            modo integer)
returns (fecha date, nombre varchar(100), profesional integer, color integer, nomdia varchar(15))
as
    declare meitat integer;
    declare cuando integer;
    declare dies integer = 0;
    declare fi date;
    declare i integer;
    declare total integer;
    declare tots boolean;
    declare algun boolean;
    declare lloc boolean;
    declare idioma integer;
begin
    meitat = mod(horario, 10);
    cuando = horario / 10;
    total = minvalue(coalesce(contiene, 0), char_length(coalesce(profesionales, '')) / 6);
    if (total <= 0 or data is null) then
        exit;
    idioma = coalesce((select idioma from parametres where terminal = 1), 1);
    fecha = data;
    fi = dateadd(1 year to data);
    while (fecha <= fi and dies < 30) do
    begin
        if (dia >= 7 or dia < 0 or dia_horari(fecha) - 2 = dia) then
        begin
            nomdia = nom_dia(fecha, idioma);
            -- Every one must have room: look first, then list them.
            tots = true;
            i = 0;
            while (modo = 0 and tots and i < total) do
            begin
                profesional = cast(substring(profesionales from i * 6 + 1 for 6) as integer);
                tots = (meitat <> 1 and agenda_te_lloc(profesional, fecha, 1, cuando))
                       or (meitat <> 0 and agenda_te_lloc(profesional, fecha, 2, cuando));
                i = i + 1;
            end
            algun = false;
            i = 0;
            while (tots and i < total) do
            begin
                profesional = cast(substring(profesionales from i * 6 + 1 for 6) as integer);
                lloc = modo = 0
                       or (meitat <> 1 and agenda_te_lloc(profesional, fecha, 1, cuando))
                       or (meitat <> 0 and agenda_te_lloc(profesional, fecha, 2, cuando));
                if (lloc) then
                begin
                    select prfnomcomplert, prfcolor from s_professionals where prfregistre = :profesional
                    into :nombre, :color;
                    algun = true;
                    suspend;
                end
                i = i + 1;
            end
            if (algun) then
                dies = dies + 1;
        end
        fecha = fecha + 1;
    end
end;

-- For each day of the month of data_inici, what the professionals have in one half (mati: 0 morning, 1 afternoon,
-- 2 both): the hours worked, the appointments, how full the slots are (ocupacio: 0 nothing booked, 1 under half,
-- 2 half or more, 3 all, 9 no timetable) and the kind of day (tipus: 13 a clinic holiday, 11 every one of them
-- away or blocked, else 0).
create procedure ocupacio_mes (professionals varchar(6000), data_inici date, mati integer)
returns (dia date, hores numeric(9, 2), cites integer, ocupacio integer, tipus integer)
as
    declare fi date;
    declare total integer;
    declare i integer;
    declare professional integer;
    declare meitat integer;
    declare inici integer;
    declare franges integer;
    declare minuts integer;
    declare tancat integer;
    declare slots integer;
    declare preses integer;
    declare obertes integer;
    declare tancades integer;
    declare n integer;
    declare c integer;
begin
    total = char_length(coalesce(professionals, '')) / 6;
    dia = dateadd(1 - extract(day from data_inici) day to data_inici);
    fi = dateadd(-1 day to dateadd(1 month to dia));
    while (dia <= fi) do
    begin
        hores = 0;
        cites = 0;
        slots = 0;
        preses = 0;
        obertes = 0;
        tancades = 0;
        tipus = iif(exists (select 1 from dies_festius where fesdata = :dia), 13, 0);
        i = 0;
        while (tipus = 0 and i < total) do
        begin
            professional = cast(substring(professionals from i * 6 + 1 for 6) as integer);
            meitat = iif(mati = 1, 2, 1);
            while (meitat <= iif(mati = 0, 1, 2)) do
            begin
                select inici, franges, minuts, tancat from agenda_horari(:professional, :dia, :meitat)
                into :inici, :franges, :minuts, :tancat;
                if (tancat > 0) then
                    tancades = tancades + 1;
                else if (franges > 0) then
                begin
                    obertes = obertes + 1;
                    hores = hores + franges * minuts / 60.00;
                    slots = slots + franges;
                    select count(distinct iif(cithora >= minuts_a_hora(:inici)
                                              and cithora < minuts_a_hora(:inici + :franges * :minuts), cithora, null)),
                           count(iif(citacumulada = '0' and pacregistre > 0, 1, null))
                    from s_citacions
                    where citdata = :dia and prfregistre = :professional and pacregistre <> 0
                      and (cithora < '15:00') = (:meitat = 1)
                    into :n, :c;
                    preses = preses + n;
                    cites = cites + c;
                end
                meitat = meitat + 1;
            end
            i = i + 1;
        end
        if (tipus = 0 and obertes = 0 and tancades > 0) then
            tipus = 11;
        ocupacio = case
            when slots = 0 then 9
            when preses = 0 then 0
            when preses >= slots then 3
            when preses * 2 >= slots then 2
            else 1
        end;
        suspend;
        dia = dia + 1;
    end
end;
