-- What the database keeps by itself about an appointment.

-- The key, the issue stamp, and the columns that only repeat others.
create trigger s_citacions_fill for s_citacions before insert or update as
begin
    if (inserting) then
    begin
        if (new.citregistre is null) then
            new.citregistre = next value for c_citacions;
        new.emision = coalesce(new.emision, localtimestamp);
        new.emision_usr = coalesce(new.emision_usr, rdb$get_context('USER_SESSION', 'USRREGISTRE'));
        if (new.citinterval is null) then
            new.citinterval = agenda_interval(new.prfregistre, new.citdata, new.cithora);
    end
    else if (new.citestat <> old.citestat) then
        new.estado_anterior = old.citestat;

    if (new.prfregistre is distinct from old.prfregistre) then
        new.prfcodi = (select prfcodi from s_professionals where prfregistre = new.prfregistre);
    new.pacient_ref = nullif(new.pacregistre, -1);
    new.icono = cast(new.citestat as integer);
end;

-- Notes when the patient arrives, enters the box and leaves. Going back a state forgets the later times, except
-- that reopening a finished visit changes nothing.
create trigger s_citacions_times for s_citacions after insert or update as
begin
    if (new.citacumulada <> '0' or new.citestat = coalesce(old.citestat, '0') or inserting and new.citestat <> '1') then
        exit;

    if (new.citestat in ('0', '3')) then
        delete from s_citacions_temps where citregistre = new.citregistre;
    else
        merge into s_citacions_temps t
        using rdb$database on t.citregistre = new.citregistre
        when matched then update set
            entrada = iif(new.citestat = '1', null, coalesce(t.entrada, localtimestamp)),
            sortida = decode(new.citestat, '1', null, '2', coalesce(t.sortida, localtimestamp), t.sortida)
        when not matched then insert (citregistre, arribada, entrada, sortida)
            values (new.citregistre, localtimestamp, iif(new.citestat = '1', null, localtimestamp),
                    iif(new.citestat = '2', localtimestamp, null));
end;

-- Removes a provisional patient to whom nothing but the appointments' archive refers.
create procedure pacient_provisional_allibera (pacient integer)
as
    declare referit integer;
begin
    if (not exists (select 1 from s_pacients where pacregistre = :pacient and pachistorian + 0 < 0)
        or exists (select 1 from s_citacions where pacregistre = :pacient)) then
        exit;

    -- Many references cascade, or have no foreign key: every table that names a patient is asked.
    for select trim(r.rdb$relation_name) taula
        from rdb$relation_fields f
        join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name
        where f.rdb$field_name = 'PACREGISTRE' and r.rdb$relation_type = 0
          and r.rdb$relation_name not in ('S_PACIENTS', 'S_CITACIONS', 'S_CITACIONS_OCULTS')
        as cursor t
    do
    begin
        execute statement ('select first 1 1 from "' || t.taula || '" where pacregistre = ?') (pacient) into :referit;
        if (referit = 1) then
            exit;
    end
    delete from s_pacients where pacregistre = :pacient;
    when gdscode foreign_key do
        exit;
end;

-- An appointment's first row takes the rest of its chain with it, and a provisional patient's last appointment
-- the patient.
create trigger s_citacions_release for s_citacions after delete as
begin
    if (old.citacumulada <> '0' or old.pacregistre < 0) then
        exit;
    if (old.citnumacumulat <> 0) then
        delete from s_citacions where citnumacumulat = old.citnumacumulat;
    execute procedure pacient_provisional_allibera(old.pacregistre);
end;

-- Who last changed a note and when; its former text goes to the top of its history.
create trigger s_citacions_notes_history for s_citacions_notes before insert or update as
begin
    if (updating and new.nota is distinct from old.nota) then
        new.historic = lpad(extract(day from old.ultima_modif), 2, '0') || '/' || lpad(extract(month from old.ultima_modif), 2, '0')
            || '/' || extract(year from old.ultima_modif) || ' ' || left(cast(old.ultima_modif as time), 5) || ' '
            || coalesce((select usrnom from s_usuaris where usrregistre = old.usrregistre), '') || ascii_char(10)
            || coalesce(old.nota, '') || ascii_char(10) || ascii_char(10) || coalesce(old.historic, '');
    new.usrregistre = rdb$get_context('USER_SESSION', 'USRREGISTRE');
    new.ultima_modif = localtimestamp;
end;
