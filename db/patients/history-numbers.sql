create exception historias_agotadas 'No quedan números de historia libres en el rango de este centro.';

-- The free history numbers between two bounds, lowest first.
create procedure historias_libres_asc (minim integer, maxim integer)
returns (registre integer)
as
declare usat integer;
begin
    registre = minim;
    for select pachistorian from s_pacients where pachistorian between :minim and :maxim order by pachistorian
        into usat
    do
    begin
        while (registre < usat) do
        begin
            suspend;
            registre = registre + 1;
        end
        registre = usat + 1;
    end
    while (registre <= maxim) do
    begin
        suspend;
        registre = registre + 1;
    end
end;

-- The number after the highest in use, then the gaps below it, highest first.
create procedure historias_libres_desc (minim integer, maxim integer)
returns (registre integer)
as
declare usat integer;
begin
    for select pachistorian from s_pacients where pachistorian between :minim and :maxim order by pachistorian desc
        into usat
    do
    begin
        registre = coalesce(registre, minvalue(usat + 1, maxim));
        while (registre > usat) do
        begin
            suspend;
            registre = registre - 1;
        end
        registre = usat - 1;
    end
    registre = coalesce(registre, minim);
    while (registre >= minim) do
    begin
        suspend;
        registre = registre - 1;
    end
end;

-- With an order ('ASC' or 'DESC') and a count, lists free history numbers of the clinic's range. With two nulls, returns
-- the number to give now, and locks the range until the transaction ends so that nobody else is given the same.
create procedure alta_historia (ordre varchar(4), registros integer)
returns (registre integer)
as
declare minim integer = 1;
declare maxim integer = 2147483646;
declare huecos smallint = 0;
declare orden varchar(4);
begin
    select maxvalue(minimo, 1), minvalue(maximo, :maxim), usa_huecos * automaticos, upper(orden) from s_rangos
    where tabla = 'S_PACIENTS' and tipo = 'HISTORIA'
    into minim, maxim, huecos, orden;

    if (ordre = 'ASC') then
        for select first (:registros) registre from historias_libres_asc(:minim, :maxim) into registre do suspend;
    else if (ordre = 'DESC') then
        for select first (:registros) registre from historias_libres_desc(:minim, :maxim) into registre do suspend;
    else
    begin
        select minimo from s_rangos where tabla = 'S_PACIENTS' and tipo = 'HISTORIA' with lock into registre;
        select coalesce(max(pachistorian) + 1, :minim) from s_pacients where pachistorian between :minim and :maxim
        into registre;
        if (huecos = 1) then
        begin
            if (orden = 'DESC') then
                select first 1 registre from historias_libres_desc(:minim, :maxim) where registre < :registre
                into registre;
            else
                select first 1 registre from historias_libres_asc(:minim, :maxim) into registre;
        end
        if (registre > maxim) then
            exception historias_agotadas;
        suspend;
    end
end;

insert into s_sql (modulo, tipo, sentencia)
values ('HUECOS', 'HISTORIA', 'select registre from alta_historia(:ordre, :registros)');

-- Gives a provisional patient its history number, also where its appointments, recalls and budgets repeat it.
-- A patient who has been given one meanwhile keeps it.
create procedure pacient_dona_historia (pacient integer, historia integer)
as
begin
    update s_pacients
    set pachistorian = iif(pachistorian > 0, pachistorian, :historia),
        pac_historia_visible = iif(pachistorian > 0, pachistorian, :historia), pac_te_historia = '1'
    where pacregistre = :pacient
    returning pachistorian into historia;
    -- Rows written while the patient was provisional hold its negative number, or none.
    update s_citacions set pachistorian = :historia where pacregistre = :pacient and coalesce(pachistorian, 0) <= 0;
    update avisos set pachistorian = :historia where pacregistre = :pacient and coalesce(pachistorian, 0) <= 0;
    update pressupostos set pachistorian = :historia where pacregistre = :pacient and coalesce(pachistorian, 0) <= 0;
end;
