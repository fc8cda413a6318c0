-- What the agenda's day and week pages show.

-- The chosen professionals, as rows in choosing order.
create procedure agenda_triats (
    p1 integer, p2 integer, p3 integer, p4 integer, p5 integer, p6 integer, p7 integer,
    p8 integer, p9 integer, p10 integer, p11 integer, p12 integer, p13 integer, p14 integer,
    p15 integer, p16 integer, p17 integer, p18 integer, p19 integer, p20 integer)
returns (prfregistre integer, ordre integer)
as
begin
    ordre = 1;
    while (ordre <= 20) do
    begin
        prfregistre = decode(ordre, 1, p1, 2, p2, 3, p3, 4, p4, 5, p5, 6, p6, 7, p7, 8, p8, 9, p9, 10, p10, 11, p11,
                             12, p12, 13, p13, 14, p14, 15, p15, 16, p16, 17, p17, 18, p18, 19, p19, p20);
        if (prfregistre > 0) then
            suspend;
        ordre = ordre + 1;
    end
end;

-- One professional's half-day in order of time: every appointment row, and every slot that none of them takes.
-- An urgency takes no slot. A closed half has, instead of free slots, one row that says why (motiu).
-- numicono: -1 free, 0 to 4 the appointment's state, 5 blocked hour, 10 absence, 13 holiday.
create procedure agenda_franges (professional integer, data date, meitat integer)
returns (hora varchar(5), repetida boolean, citregistre integer, numicono integer, extra varchar(1), motiu varchar(30))
as
    declare inici integer;
    declare final integer;
    declare minuts integer;
    declare tancat integer;
    declare lliure integer;  -- the start of the next slot not yet dealt with
    declare comenca integer;
    declare anterior integer = -1;
begin
    select coalesce(inici, 0), coalesce(inici + franges * minuts, 0), minuts, tancat, nom
    from agenda_horari(:professional, :data, :meitat)
    into :inici, :final, :minuts, :tancat, :motiu;
    lliure = inici;

    if (tancat > 0) then
    begin
        hora = minuts_a_hora(maxvalue(inici, iif(meitat = 1, 0, 900)));
        repetida = true;
        citregistre = 0;
        numicono = iif(tancat = 13, 13, 10);
        extra = '0';
        if (final > inici or meitat = 1 or tancat = 22) then
            suspend;
        lliure = final;
    end
    motiu = null;

    -- A closing row without appointment lets the loop deliver the slots that follow the last one. The hours are
    -- converted in place, as hora_a_minuts and minuts_a_hora do: calling them for each row took a fifth of the time.
    for select cithora, citregistre, pacregistre, citestat, citextra, citinterval
        from (select cithora, citregistre, pacregistre, citestat, citextra, citinterval
              from s_citacions
              where citdata = :data and prfregistre = :professional
                and cithora between iif(:meitat = 1, '00:00', '15:00') and iif(:meitat = 1, '14:59', '99:98')
              union all
              select '99:99', null, null, null, '0', 0 from rdb$database)
        order by cithora, citextra, citregistre
        as cursor c
    do
    begin
        comenca = cast(substring(c.cithora from 1 for 2) as integer) * 60
                  + cast(substring(c.cithora from 4 for 2) as integer);
        while (lliure < final and lliure + iif(c.citextra = '1', 0, minuts) <= comenca) do
        begin
            hora = lpad(lliure / 60, 2, '0') || ':' || lpad(mod(lliure, 60), 2, '0');
            repetida = false;
            citregistre = 0;
            numicono = -1;
            extra = '0';
            suspend;
            anterior = lliure;
            lliure = lliure + minuts;
        end
        if (c.citregistre is null) then
            exit;
        while (c.citextra = '0' and lliure < final and lliure < comenca + c.citinterval) do
            lliure = lliure + minuts;

        hora = c.cithora;
        repetida = comenca = anterior;
        citregistre = c.citregistre;
        numicono = iif(c.pacregistre < 0, 5, cast(c.citestat as integer));
        extra = iif(c.citextra = '0' and comenca >= inici and comenca < final, '0', '1');
        suspend;
        anterior = comenca;
    end
end;

-- One half (0 morning, 1 afternoon) of a day for up to twenty professionals, by time and then in choosing order.
-- hora is blank where it would repeat the professional's previous row, and in the row of an absence.
-- The slots are put in order before the appointments' details join them, so that only their keys are sorted.
create procedure agenda_dia_multi (
    p1 integer, p2 integer, p3 integer, p4 integer, p5 integer, p6 integer, p7 integer,
    p8 integer, p9 integer, p10 integer, p11 integer, p12 integer, p13 integer, p14 integer,
    p15 integer, p16 integer, p17 integer, p18 integer, p19 integer, p20 integer, data date, meitat integer)
returns (hora varchar(5), horanomostrar varchar(5), hora_real varchar(5), box1 integer, pac1 integer,
         nompaciente varchar(150), traregistre integer, nomtractament varchar(150), tracodi varchar(8), citregistre integer,
         numicono integer, citestat varchar(1), extra varchar(1), fila integer, pac_historia_visible integer,
         citobservacions varchar(30), prfregistre integer, citnumacumulat integer, citacumulada varchar(1), color integer,
         confirmado integer, trfdescripcio varchar(70), abierto integer, cita_online varchar(1), cittipus integer)
as
begin
    fila = 0;
    for select iif(f.repetida, '', f.hora), f.hora, iif(f.numicono > 9, '', f.hora), coalesce(c.boxregistre, 0),
               coalesce(c.pacregistre, 0),
               case f.numicono
                   when 5 then coalesce(nullif(c.citobservacions, ''), 'Hora bloqueada')
                   when 10 then 'Ausencia '
                   when 13 then 'Festivo '
                   else coalesce(p.pacnomcomplert, '')
               end,
               coalesce(c.traregistre, 0), iif(t.tracodi <> '0', t.tranom, ''), coalesce(nullif(c.tracodi, '0'), ''),
               f.citregistre, f.numicono, coalesce(c.citestat, '0'), f.extra, p.pac_historia_visible,
               coalesce(f.motiu, c.citobservacions, ''), f.prfregistre, coalesce(c.citnumacumulat, 0),
               coalesce(c.citacumulada, '0'),
               -- The row's background (0xBBGGRR) by its icon.
               case f.numicono
                   when -1 then 0xFFFFFF
                   when 0 then iif(f.extra = '1', 0xFAE4EE, 0xFCEFE1)
                   when 1 then 0xC2EFFF
                   when 2 then 0xE9EDE9
                   when 3 then 0xE0E0FC
                   when 4 then 0xCDF0D2
                   when 5 then 0xDCDAD8
                   else 0xD6E4F0
               end,
               coalesce(c.confirmado, 0), r.trfdescripcio,
               iif(c.citestat = '4', 1, 0), coalesce(c.cita_online, '0'), coalesce(c.cittipus, 0)
        from (select s.prfregistre, s.ordre, f.hora, f.repetida, f.citregistre, f.numicono, f.extra, f.motiu
              from agenda_triats(:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, :p14, :p15, :p16, :p17, :p18, :p19, :p20) s
              left join agenda_franges(s.prfregistre, :data, :meitat + 1) f on true
              where f.hora is not null
              order by f.hora, s.ordre, f.numicono < 10, f.repetida, f.citregistre) f
        left join s_citacions c on c.citregistre = nullif(f.citregistre, 0)
        left join s_pacients p on p.pacregistre = c.pacient_ref
        left join tractaments t on t.traregistre = c.traregistre
        left join tarifes r on r.trfregistre = c.trfregistre
        into :hora, :horanomostrar, :hora_real, :box1, :pac1, :nompaciente, :traregistre, :nomtractament, :tracodi,
             :citregistre, :numicono, :citestat, :extra, :pac_historia_visible, :citobservacions, :prfregistre,
             :citnumacumulat, :citacumulada, :color, :confirmado, :trfdescripcio, :abierto, :cita_online, :cittipus
    do
    begin
        fila = fila + 1;
        suspend;
    end
end;

-- A whole day for the week page.
create procedure agenda_dia_multi_dia (
    p1 integer, p2 integer, p3 integer, p4 integer, p5 integer, p6 integer, p7 integer,
    p8 integer, p9 integer, p10 integer, p11 integer, p12 integer, p13 integer, p14 integer,
    p15 integer, p16 integer, p17 integer, p18 integer, p19 integer, p20 integer, data date)
returns (hora varchar(5), pac1 integer, nompaciente varchar(150), citregistre integer, numicono integer, color integer,
         prfregistre integer, citobservacions varchar(30), citacumulada varchar(1))
as
    declare meitat integer = 0;
begin
    while (meitat < 2) do
    begin
        for select hora, pac1, nompaciente, citregistre, numicono, color, prfregistre, citobservacions, citacumulada
            from agenda_dia_multi(:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, :p14, :p15, :p16, :p17, :p18, :p19, :p20,
                                  :data, :meitat)
            into :hora, :pac1, :nompaciente, :citregistre, :numicono, :color, :prfregistre, :citobservacions, :citacumulada
        do
            suspend;
        meitat = meitat + 1;
    end
end;

-- The day's appointments of the chosen professionals, counted.
create procedure agenda_visitas_dia (
    p1 integer, p2 integer, p3 integer, p4 integer, p5 integer, p6 integer, p7 integer,
    p8 integer, p9 integer, p10 integer, p11 integer, p12 integer, p13 integer, p14 integer,
    p15 integer, p16 integer, p17 integer, p18 integer, p19 integer, p20 integer, data date)
returns (urgencias integer, mati integer, tarda integer, total integer, total_urgencias varchar(7))
as
begin
    select count(iif(c.citextra = '1', 1, null)), count(iif(c.cithora < '15:00', 1, null)),
           count(iif(c.cithora >= '15:00', 1, null)), count(c.citregistre)
    from agenda_triats(:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, :p14, :p15, :p16, :p17, :p18, :p19, :p20) s
    left join s_citacions c
        on c.citdata = :data and c.prfregistre = s.prfregistre and c.citacumulada = '0' and c.pacregistre + 0 > 0
    into :urgencias, :mati, :tarda, :total;
    total_urgencias = urgencias;
    suspend;
end;

-- The whole clinic's appointments of a day by state; whoever is in the waiting room is still pending.
create procedure agenda_citas_x_estado (fecha date)
returns (pendents integer, nopresentats integer, visitats integer, encurs integer)
as
begin
    select count(iif(citestat in ('0', '1'), 1, null)), count(iif(citestat = '3', 1, null)),
           count(iif(citestat = '2', 1, null)), count(iif(citestat = '4', 1, null))
    from s_citacions
    where citdata = :fecha and citacumulada = '0' and pacregistre + 0 > 0
    into :pendents, :nopresentats, :visitats, :encurs;
    suspend;
end;

-- The urgencies in the waiting room that a professional may take: always their own, and by the clinic's setting
-- those of their specialities (1), everybody's (2) or those of the urgencies professional (3).
create procedure dame_urgencias (professional integer, fecha date)
returns (citregistre integer)
as
begin
    for select c.citregistre
        from s_citacions c
        left join parametres s on s.terminal = 1
        where c.citdata = :fecha and c.citestat = '1' and c.citextra = '1' and c.citacumulada = '0'
          and (c.prfregistre + 0 = :professional
               or s.visitas_urgencias = 2
               or s.visitas_urgencias = 3 and c.prfregistre = s.visitas_urgencias_prof
               or s.visitas_urgencias = 1 and exists (select 1 from s_professionals_esp e
                                                      where e.prfregistre = :professional and e.modregistre = c.modregistre))
        order by c.cithora
        into :citregistre
    do
        suspend;
end;
