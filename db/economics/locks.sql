-- Rows that writers lock to take turns, and that nothing else writes.
--
-- Under load, a writer that reads committed rows and waits for one of them is at times answered with a collision
-- instead of the lock, its holder having ended meanwhile. Having done nothing under the lock yet, it asks again in
-- place. A deadlock is answered the same way, and only a transaction's end breaks it, so the third collision in a row
-- goes through to the caller, who runs the operation again from the start. So does the first for a snapshot's
-- writer, which may have read what the holder changed as it was before.

-- A patient's row, for the writers of the patient's ledger. It is no data of the patient's: a merge or a deletion
-- takes the merged or deleted patient's row away, and leaves the other's.
create table patient_lock (
    patient integer not null primary key
);

create trigger patient_lock_row for s_pacients after insert or delete position 10 as
begin
    if (inserting) then
        insert into patient_lock (patient) values (new.pacregistre);
    else
        delete from patient_lock where patient = old.pacregistre;
end;

-- Serialises the writers of one patient's ledger until the transaction ends.
create procedure lock_patient (patient integer)
as
declare found integer;
declare tries integer = 0;
begin
    while (1 = 1) do
    begin
        tries = tries + 1;
        select l.patient from patient_lock l where l.patient = :patient with lock into :found;
        leave;
        when gdscode deadlock do
            if (tries = 3 or rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') <> 'READ COMMITTED') then
                exception;
    end
end;
