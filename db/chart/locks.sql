-- Records that a workstation is busy with: kind 2 an appointment whose visit is being made, 3 a visit being charged.
-- Kind 333 is the SMS sender's run mark, which keeps its own rules.

create table semaforos (
    semaforo   integer not null,
    registro   integer default 0 not null,
    usuari     varchar(20),
    modificado timestamp default localtimestamp,
    primary key (semaforo, registro)
);

-- A lock is held for an instant and never across a dialog, so one over a minute old was left by a workstation that
-- stopped.
create function lock_is_live (taken_at timestamp) returns boolean
as
begin
    return (taken_at > dateadd(-1 minute to localtimestamp)) is true;
end;

-- Takes the lock in one step. When somebody else has it, gives false and that user.
create procedure take_record_lock (kind integer, record_id integer, user_name varchar(250))
returns (taken boolean, holder varchar(20))
as
begin
    begin
        delete from semaforos where semaforo = :kind and registro = :record_id and not lock_is_live(modificado);
        insert into semaforos (semaforo, registro, usuari) values (:kind, :record_id, left(:user_name, 20));
        taken = true;
        when gdscode unique_key_violation, gdscode deadlock, gdscode update_conflict do
        begin
            taken = false;
            -- Read committed, the scan can meet both the lock just replaced and the one that replaced it.
            holder = coalesce((select first 1 usuari from semaforos where semaforo = :kind and registro = :record_id
                               order by modificado desc), '');
        end
    end
    suspend;
end;
