-- Series of visits.
--
-- intervalo: 0 daily, 1 weekly, 2 fortnightly, 3 monthly, 4 chosen weekdays, 5 every so many days.
-- metodo, for a day outside the timetable: 0 book it anyway, 1 take the next day that serves and keep the rhythm,
-- 2 take it and count from there, 3 skip a turn.
-- d1..d7: for chosen weekdays, the days to skip (0 Monday .. 6 Sunday, else -1); for 5, d1 is the step in days.

create exception e_serie_sin_fecha 'No es posible asignar fecha para todas las citas';

-- One turn of a series after a date. saltats holds the digits of the weekdays to skip.
create function serie_pas (data date, intervalo integer, dies integer, saltats varchar(14)) returns date as
    declare dia integer;
begin
    if (intervalo = 3) then
    begin
        dia = extract(day from data);
        data = dateadd(1 month to data);
        if (dia >= 30 and extract(month from data) = 2) then
            data = data - extract(day from data) + 28;
    end
    else
        data = data + decode(intervalo, 1, 7, 2, 14, 5, dies, 1);

    if (intervalo in (0, 3) and dia_horari(data) = 8) then
        data = data + 1;
    while (intervalo = 4 and saltats containing dia_horari(data) - 2) do
        data = data + 1;
    return data;
end;

-- The dates of the visits that follow the first. The booking dialog checks the box on these very dates.
create procedure seguent_data (professional integer, primera date, hora varchar(5), intervalo integer, numvisitas integer,
                               metodo integer, d1 integer, d2 integer, d3 integer, d4 integer, d5 integer, d6 integer, d7 integer)
returns (data date)
as
    declare base date;
    declare refusats integer;
    declare saltats varchar(14);
begin
    saltats = replace(d1 || d2 || d3 || d4 || d5 || d6 || d7, '-1', '');
    if (intervalo = 4 and char_length(saltats) = 7 or intervalo = 5 and d1 < 1) then
        exception e_serie_sin_fecha;
    if (intervalo in (0, 4, 5) and metodo > 0) then
        metodo = 3;

    base = primera;
    while (numvisitas > 1) do
    begin
        data = serie_pas(base, intervalo, d1, saltats);
        refusats = 0;
        while (metodo > 0 and (select extra from es_citextra(:professional, :data, :hora)) = 1) do
        begin
            refusats = refusats + 1;
            if (refusats > 400) then
                exception e_serie_sin_fecha;
            data = iif(metodo = 3, serie_pas(data, intervalo, d1, saltats), data + 1);
        end
        suspend;

        base = iif(metodo = 1, data - refusats, data);
        -- After a long absence, catch up with the rhythm so that the next visit comes after this one.
        if (metodo = 1 and serie_pas(base, intervalo, d1, saltats) <= data) then
            while (serie_pas(base, iif(intervalo = 2, 1, intervalo), d1, saltats) <= data) do
                base = serie_pas(base, iif(intervalo = 2, 1, intervalo), d1, saltats);
        numvisitas = numvisitas - 1;
    end
end;

-- Repeats an appointment, given any of its rows, until there are numvisitas of them.
create procedure cita_multiple (citregistre integer, intervalo integer, numvisitas integer, metodo integer,
                                d1 integer, d2 integer, d3 integer, d4 integer, d5 integer, d6 integer, d7 integer)
as
    declare professional integer;
    declare data date;
    declare hora varchar(5);
    declare copia integer;
begin
    select citregistre from cita_larga_dame_primera(:citregistre) into :citregistre;
    select prfregistre, citdata, cithora from s_citacions where citregistre = :citregistre into :professional, :data, :hora;
    for select data from seguent_data(:professional, :data, :hora, :intervalo, :numvisitas, :metodo, :d1, :d2, :d3, :d4, :d5, :d6, :d7)
        as cursor visita
    do
        select nova_cita from mover_cita_copiando(:citregistre, :visita.data, :hora, hora_a_minuts(:hora), 0, 0) into :copia;
end;
