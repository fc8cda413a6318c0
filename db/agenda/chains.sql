-- Whole appointments: lengthening, moving and copying their chains of rows.

-- The first row of an appointment, given any of its rows.
create procedure cita_larga_dame_primera (cita integer)
returns (citregistre integer)
as
    declare cadena integer;
begin
    citregistre = cita;
    select citnumacumulat from s_citacions where citregistre = :cita into :cadena;
    if (cadena <> 0) then
        select first 1 citregistre from s_citacions where citnumacumulat = :cadena order by citacumulada, cithora
        into :citregistre;
    suspend;
end;

-- The keys of an appointment's rows in order, given any of them. The list is fixed before the first is returned,
-- so callers may add and delete rows as they go.
create procedure cita_files (cita integer)
returns (citregistre integer)
as
begin
    for select coalesce(r.citregistre, c.citregistre)
        from s_citacions c
        left join s_citacions r on r.citnumacumulat = nullif(c.citnumacumulat, 0)
        where c.citregistre = :cita
        order by r.citacumulada, r.cithora, r.citregistre
        into :citregistre
    do
        suspend;
end;

-- One row per run of slots with the same treatment, in order: its first row, and its length in slots and minutes.
create procedure cita_trat_box_duracion (cita integer)
returns (tratamiento integer, box integer, duracion integer, minutos integer, citregistre integer)
as
begin
    duracion = 0;
    for select c.citregistre, c.traregistre, c.boxregistre, c.citinterval
        from cita_files(:cita) f
        left join s_citacions c on c.citregistre = f.citregistre
        as cursor fila
    do
    begin
        if (duracion > 0 and fila.traregistre <> tratamiento) then
        begin
            suspend;
            duracion = 0;
        end
        if (duracion = 0) then
        begin
            tratamiento = fila.traregistre;
            box = fila.boxregistre;
            citregistre = fila.citregistre;
            minutos = 0;
        end
        duracion = duracion + 1;
        minutos = minutos + fila.citinterval;
    end
    if (duracion > 0) then
        suspend;
end;

-- Adds a continuation row like the given one at an hour, making a chain of a single row first.
create procedure cita_afegeix_fila (model integer, hora varchar(5), minuts integer)
as
begin
    update s_citacions set citnumacumulat = next value for c_cita_acumulada where citregistre = :model and citnumacumulat + 0 = 0;
    insert into s_citacions (prfregistre, pacregistre, traregistre, tracodi, modregistre, boxregistre, trfregistre, epiregistre,
                             lisregistre, citdata, cithora, citinterval, citacumulada, citnumacumulat, citestat, confirmado)
    select prfregistre, pacregistre, traregistre, tracodi, modregistre, boxregistre, trfregistre, epiregistre,
           lisregistre, citdata, :hora, :minuts, '1', citnumacumulat, citestat, confirmado
    from s_citacions
    where citregistre = :model;
end;

-- Adds (diferencia > 0) or removes slots at the end of an appointment, whose first row always stays.
-- olddurada is the minute at which its last slot starts, temps its new length in minutes.
create procedure alarga_cita (cita integer, diferencia integer, intervalo integer, olddurada integer, temps integer)
as
    declare darrera integer;
    declare cadena integer;
begin
    select citregistre from cita_larga_dame_primera(:cita) into :cita;
    for select citregistre from cita_files(:cita) as cursor fila do
        darrera = fila.citregistre;
    select citnumacumulat, maxvalue(:olddurada, hora_a_minuts(cithora)) from s_citacions where citregistre = :darrera
    into :cadena, :olddurada;

    if (diferencia < 0 and cadena <> 0) then
        delete from s_citacions where citnumacumulat = :cadena and citregistre <> :cita order by cithora desc rows -:diferencia;
    while (diferencia > 0) do
    begin
        olddurada = olddurada + intervalo;
        execute procedure cita_afegeix_fila(darrera, minuts_a_hora(olddurada), intervalo);
        diferencia = diferencia - 1;
    end
    update s_citacions
    set cittemps = :temps, citnumacumulat = iif((select count(*) from cita_files(:cita)) > 1, citnumacumulat, 0)
    where citregistre = :cita;
end;

-- Cuts an appointment into slots of another length, so that each of its treatments keeps its time.
-- The hours of the rows only keep their order: the caller sets them.
create procedure cita_reparteix (cita integer, minuts integer)
as
    declare sobren integer;
begin
    for select d.citregistre, d.duracion, minvalue(d.minutos, coalesce(nullif(c.cittemps, 0), d.minutos)) minutos,
               c.cithora, c.citnumacumulat
        from cita_trat_box_duracion(:cita) d
        left join s_citacions c on c.citregistre = d.citregistre
        order by c.cithora
        as cursor tram
    do
    begin
        sobren = tram.duracion - (tram.minutos + minuts - 1) / minuts;
        if (sobren > 0) then
            delete from s_citacions where citnumacumulat = :tram.citnumacumulat and cithora > :tram.cithora
            order by cithora rows :sobren;
        while (sobren < 0) do
        begin
            execute procedure cita_afegeix_fila(tram.citregistre, tram.cithora, minuts);
            sobren = sobren + 1;
        end
    end
end;

-- Puts a whole appointment at another time; professional 0 and box 0 keep the present ones. On another day the
-- patient has neither arrived nor confirmed, and with a professional of another speciality it takes that one.
create procedure cita_situa (cita integer, data date, minut integer, professional integer, box integer)
as
    declare minuts integer;
    declare modul integer;
    declare extra integer;
begin
    select coalesce(nullif(:professional, 0), prfregistre), modregistre from s_citacions where citregistre = :cita
    into :professional, :modul;
    if (not exists (select 1 from s_professionals_esp where prfregistre = :professional and modregistre = :modul)) then
        select modregistre from s_professionals where prfregistre = :professional into :modul;
    select extra from es_citextra(:professional, :data, minuts_a_hora(:minut)) into :extra;

    select coalesce((select minuts from agenda_horari(:professional, :data, iif(:minut < 900, 1, 2))), citinterval)
    from s_citacions where citregistre = :cita into :minuts;
    if (minuts <> (select citinterval from s_citacions where citregistre = :cita)) then
        execute procedure cita_reparteix(cita, minuts);

    for select citregistre from cita_files(:cita) as cursor fila do
    begin
        update s_citacions
        set citestat = iif(citdata <> :data and citestat = '1', '0', citestat),
            confirmado = iif(citdata <> :data, 0, confirmado),
            traregistre = iif(modregistre = :modul, traregistre, 0),
            citdata = :data, cithora = minuts_a_hora(:minut), citvhora = iif(citvhora is null, null, minuts_a_hora(:minut)),
            citinterval = :minuts, prfregistre = :professional, modregistre = :modul,
            boxregistre = coalesce(nullif(:box, 0), boxregistre), citextra = :extra, citmodificable = '0', citmodtext = ''
        where citregistre = :fila.citregistre;
        minut = minut + minuts;
    end
end;

-- Moves the appointment that a row belongs to, so that it starts at that time.
create procedure mover_cita (cita integer, fechadest date, hora varchar(5), horaint integer, prfregistre integer, box integer)
as
begin
    select citregistre from cita_larga_dame_primera(:cita) into :cita;
    execute procedure cita_situa(cita, fechadest, horaint, prfregistre, box);
    update s_citacions_ocults
    set a_data = :fechadest, a_hora = :hora, a_prfregistre = (select prfregistre from s_citacions where citregistre = :cita)
    where cita_nova = :cita and tipus = 3 and a_data is null;
end;

-- Books a pending copy of a whole appointment at that time, and returns its first row.
create procedure mover_cita_copiando (cita integer, fechadest date, hora varchar(5), horaint integer, prfregistre integer,
                                      box integer)
returns (nova_cita integer)
as
    declare cadena integer;
    declare clau integer;
begin
    cadena = iif((select count(*) from cita_files(:cita)) > 1, next value for c_cita_acumulada, 0);
    for select citregistre from cita_files(:cita) as cursor fila do
    begin
        insert into s_citacions (prfregistre, pacregistre, pachistorian, traregistre, tracodi, modregistre, boxregistre,
                                 trfregistre, epiregistre, citdata, cithora, citinterval, cittemps, citacumulada,
                                 citnumacumulat, citobservacions, cittipus)
        select prfregistre, pacregistre, pachistorian, traregistre, tracodi, modregistre, boxregistre,
               trfregistre, epiregistre, :fechadest, cithora, citinterval, cittemps, citacumulada,
               :cadena, citobservacions, cittipus
        from s_citacions
        where citregistre = :fila.citregistre
        returning citregistre into :clau;
        nova_cita = coalesce(nova_cita, clau);
    end
    execute procedure cita_situa(nova_cita, fechadest, horaint, prfregistre, box);
    suspend;
end;

-- error is 1 when the appointment has treatments of a speciality that the professional lacks.
create procedure mover_cita_control_tto (cita integer, prof integer)
returns (error integer)
as
begin
    error = iif(exists (select 1
                        from cita_files(:cita) f
                        left join s_citacions c on c.citregistre = f.citregistre
                        left join tractaments t on t.traregistre = c.traregistre
                        where c.traregistre <> 0 and t.tracodi <> '0' and c.prfregistre <> :prof
                          and not exists (select 1 from s_professionals_esp e
                                          where e.prfregistre = :prof and e.modregistre = c.modregistre)), 1, 0);
    suspend;
end;
