-- A patient's history of visits, as the history's tree shows it.

-- The tree's nodes, one a row, each after its parent: a node for each year (tipo 0, newest first), the patient's
-- visits of that year under it, newest first (tipo 1 for the dental speciality, 2 for any other), and each visit's
-- treatment lines under the visit (tipo -1). A visit's key is its own; a year's is the year negated, a line's
-- its key negated less 10000, so that no two nodes share one. The user restricts nothing: the history is whole.
create procedure dame_historico (pacregistre integer, usuario integer)
returns (visregistre integer, padre integer, titulo varchar(110), tipo integer, especialidad integer,
         fecha timestamp, visita integer)
as
declare year_shown integer;
declare visit_year integer;
declare visit_key integer;
declare visit_date date;
declare visit_hour varchar(5);
declare professional varchar(102);
declare speciality varchar(30);
declare speciality_key integer;
begin
    year_shown = null;
    for select v.visregistre, v.visdata, c.cithora, f.prfnomcomplert,
               coalesce(nullif(c.modregistre, 0), f.modregistre, 1), m.modnom
        from visites v
        left join s_citacions c on c.citregistre = v.citregistre and v.citregistre <> 0
        left join s_professionals f on f.prfregistre = v.prfregistre
        left join moduls m on m.modregistre = coalesce(nullif(c.modregistre, 0), f.modregistre, 1)
        where v.pacregistre = :pacregistre
        order by v.visdata desc, c.cithora desc nulls last, v.visregistre desc
        into :visit_key, :visit_date, :visit_hour, :professional, :speciality_key, :speciality
    do begin
        visit_year = extract(year from visit_date);
        if (year_shown is distinct from visit_year) then
        begin
            year_shown = visit_year;
            visregistre = -visit_year;
            padre = null;
            titulo = visit_year;
            tipo = 0;
            especialidad = 0;
            fecha = null;
            visita = 0;
            suspend;
        end
        visregistre = visit_key;
        padre = -visit_year;
        titulo = left(lpad(extract(day from visit_date), 2, '0') || '.' || lpad(extract(month from visit_date), 2, '0')
                      || '.' || visit_year || ' - ' || coalesce(trim(professional), '') || ' - '
                      || coalesce(trim(speciality), ''), 110);
        tipo = iif(speciality_key = 1, 1, 2);
        especialidad = speciality_key;
        fecha = iif(visit_hour similar to '[0-2][0-9]:[0-5][0-9]',
                    dateadd(minute, cast(substring(visit_hour from 1 for 2) as integer) * 60
                                    + cast(substring(visit_hour from 4 for 2) as integer),
                            cast(visit_date as timestamp)),
                    cast(visit_date as timestamp));
        visita = visit_key;
        suspend;
        for select l.trvregistre, left(coalesce(nullif(trim(l.texte), ''), t.tranom, ''), 110)
            from visites_tractaments l
            left join tractaments t on t.traregistre = l.traregistre
            where l.visregistre = :visit_key
            order by l.trvregistre + 0
            into :visregistre, :titulo
        do begin
            visregistre = -visregistre - 10000;
            padre = visit_key;
            tipo = -1;
            suspend;
        end
    end
end;

-- Whether the patient has an initial situation: tiene counts its records, and its remark when it says something.
create procedure dame_historico_sbi (pacregistre integer, usuario integer)
returns (tiene integer)
as
begin
    tiene = (select count(*) from situacio_bucal where pacregistre = :pacregistre)
            + (select count(*) from situacio_bucal_observacions
               where pacregistre = :pacregistre and char_length(trim(coalesce(observacions, ''))) > 0);
    suspend;
end;
