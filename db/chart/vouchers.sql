-- Vouchers: a line of a voucher treatment sells one, and the lines that name it use its sessions.

create exception e_voucher_cancelled 'El bono está cancelado';
create exception e_voucher_used_up 'El bono no tiene sesiones pendientes';

-- A line of a voucher treatment that names no voucher sells one, for the line's patient, starting on its date, with the
-- treatment's sessions. A line that names one uses it: the voucher is locked, and refused once cancelled or used up.
create trigger visites_tractaments_voucher for visites_tractaments before insert position 2 as
declare sessions integer;
declare done integer;
declare cancelled date;
begin
    if (new.carregistre <> 0) then
        exit;
    if (new.bonregistre = 0) then
    begin
        select trasessions from tractaments where traregistre = new.traregistre and trabonus = 1 into :sessions;
        if (sessions is null) then
            exit;
        new.bonregistre = next value for c_tractaments_bonus;
        insert into tractaments_bonus (bonregistre, pacregistre, traregistre, iniciat, sessions)
        values (new.bonregistre, new.pacregistre, new.traregistre, new.data, :sessions);
    end
    else
    begin
        select cancelat, sessions, sessions_fetes from tractaments_bonus where bonregistre = new.bonregistre with lock
        into :cancelled, :sessions, :done;
        if (cancelled is not null) then
            exception e_voucher_cancelled;
        if (done + new.unitats * coalesce(new.con_sesion, 1) > sessions) then
            exception e_voucher_used_up;
    end
end;

-- What a voucher has used: the sessions of its lines.
create procedure count_voucher_sessions (voucher integer)
as
begin
    if (voucher = 0) then
        exit;
    if (not exists(select 1 from visites_tractaments where bonregistre = :voucher)) then
        delete from tractaments_bonus where bonregistre = :voucher;
    else
        update tractaments_bonus
        set sessions_fetes = (select coalesce(sum(unitats * coalesce(con_sesion, 1)), 0) from visites_tractaments
                              where bonregistre = :voucher)
        where bonregistre = :voucher;
end;

-- A voucher whose last line is deleted was never sold.
create trigger visites_tractaments_sessions for visites_tractaments after insert or update or delete position 1 as
begin
    if (not deleting) then
        execute procedure count_voucher_sessions(new.bonregistre);
    if (not inserting and old.bonregistre is distinct from new.bonregistre) then
        execute procedure count_voucher_sessions(old.bonregistre);
end;
