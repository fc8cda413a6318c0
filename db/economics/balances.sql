-- What the ledger derives by itself: a document's state, code and amounts, and the patient's stored balance.

create function padded (number integer, digits integer) returns varchar(11)
as
begin
    return lpad(number, maxvalue(digits, char_length(number)), '0');
end;

-- 'F2026-00-00012': the kind of document, its year, its series and its number.
create function series_code (kind varchar(1), fiscal_year integer, series integer, number integer) returns varchar(20)
as
begin
    return kind || fiscal_year || '-' || padded(series, 2) || '-' || padded(number, 5);
end;

create trigger carregs_derived for carregs before insert or update position 0 as
begin
    if (new.carregistre is null) then
        new.carregistre = next value for c_carrecs;
    if (new.carregistre = 0) then
        exit;
    if (new.fradata is null or (new.fraregistre = 0 and old.fraregistre <> 0)) then
        new.fradata = new.cardata;
    new.exercici = extract(year from new.fradata);

    if (inserting and new.abono > 0) then
    begin
        new.credit_series = new.serie;
        new.credit_year = new.exercici;
        if (new.credited_advance is not null) then
            new.deposito = new.total;
    end
    else if (inserting and new.anticipo = 0 and new.reintegro = 0 and new.cargo = 0) then
        new.cargo = next value for c_charge_number;

    new.estat = case when new.anticipo > 0 then 3
                     when new.reintegro > 0 then 5
                     when new.abono > 0 then 4
                     when new.mutua > 0 then 2
                     when new.fraregistre <> 0 then 1
                     else 0 end;
    new.codi = case when new.fraregistre > 0 then series_code('F', new.exercici, new.serie, new.fraregistre)
                    when new.fraregistre < 0 then series_code('P', new.exercici, new.serie, -new.fraregistre)
                    when new.abono > 0 then series_code(iif(new.rectifica_fra > 0, 'R', 'A'), new.credit_year,
                                                        new.credit_series, new.abono)
                    when new.anticipo > 0 then 'ANT-' || padded(new.anticipo, 6)
                    when new.reintegro > 0 then 'REI-' || padded(new.reintegro, 6)
                    else 'C-' || padded(new.cargo, 6) end;
    new.pendent_cobrar = new.total - new.total_cobrat;
end;

-- Stores what the patient owes: the opposite of the balance.
create procedure sum_patient (patient integer)
as
declare owed numeric(15, 2);
begin
    execute procedure lock_patient(patient);
    select coalesce(sum(total - total_cobrat - deposito), 0) from carregs where pacregistre = :patient into :owed;
    update s_pacients set pacsaldo = :owed where pacregistre = :patient and pacsaldo <> :owed;
end;

create trigger carregs_followers for carregs after insert or update or delete position 0 as
declare owed_before numeric(15, 2);
declare owed_now numeric(15, 2);
begin
    owed_before = coalesce(old.pendent_cobrar - old.deposito, 0);
    owed_now = coalesce(new.pendent_cobrar - new.deposito, 0);
    if (owed_before <> owed_now or new.pacregistre <> old.pacregistre) then
        execute procedure sum_patient(coalesce(new.pacregistre, old.pacregistre));
    if (new.pacregistre <> old.pacregistre) then
        execute procedure sum_patient(old.pacregistre);

    if (new.total_cobrat <> old.total_cobrat) then
        update visites set cobrat = new.total_cobrat where carregistre = new.carregistre;
    if (new.codi <> old.codi) then
    begin
        update cobraments_carregs set codi = new.codi where carregistre = new.carregistre;
        update cobraments set fraregistre = new.fraregistre, fracodi = new.codi, exercici = new.exercici
        where carregistre = new.carregistre;
    end
    if (deleting) then
        update pressupostos_quotes set carregistre = 0 where carregistre = old.carregistre;
end;

create trigger carregs_lineas_key for carregs_lineas before insert position 0 as
begin
    if (new.clnregistre is null) then
        new.clnregistre = next value for c_carrecs_lineas;
end;

create trigger cobraments_derived for cobraments before insert position 0 as
begin
    if (new.cobregistre is null) then
        new.cobregistre = next value for c_cobraments;
    new.cobro_numero = next value for c_receipt_number;
    new.cobro_texto = 'RC-' || padded(new.cobro_numero, 6);
    new.numero = new.cobro_numero;
    new.cobnumero = new.cobro_texto;
    new.usrregistre = coalesce(new.usrregistre, rdb$get_context('USER_SESSION', 'USRREGISTRE'));
    new.ultmodificacio = localtimestamp;
    if (new.carregistre <> 0) then
        select fraregistre, codi, exercici from carregs where carregistre = new.carregistre
        into new.fraregistre, new.fracodi, new.exercici;
end;

create trigger cobraments_carregs_code for cobraments_carregs before insert position 0 as
begin
    new.codi = (select codi from carregs where carregistre = new.carregistre);
end;

-- Advances, their draws' rectifying invoices and insurers' charges are born collected; the rest follow their links.
create procedure add_to_charge (charge integer, collected numeric(15, 2), deposited numeric(15, 2))
as
begin
    update carregs
    set total_cobrat = total_cobrat + iif(anticipo > 0 or mutua > 0, 0, :collected), deposito = deposito + :deposited
    where carregistre = :charge;
end;

create trigger cobraments_carregs_totals for cobraments_carregs after insert or update or delete position 0 as
begin
    if (new.carregistre = old.carregistre and new.import_parcial = old.import_parcial
        and new.deposito_parcial = old.deposito_parcial) then
        exit;
    if (not inserting) then
        execute procedure add_to_charge(old.carregistre, -old.import_parcial, -old.deposito_parcial);
    if (not deleting) then
        execute procedure add_to_charge(new.carregistre, new.import_parcial, new.deposito_parcial);
end;

create trigger cobraments_bestretes_key for cobraments_bestretes before insert position 0 as
begin
    if (new.cbbregistre is null) then
        new.cbbregistre = next value for c_cobraments_bestretes;
    new.rectificativa = coalesce(new.rectificativa, 0);
end;

-- Positive when the clinic owes the patient.
create function patient_balance (patient integer) returns numeric(15, 2)
as
begin
    return (select -coalesce(sum(total - total_cobrat - deposito), 0) from carregs where pacregistre = :patient);
end;

-- What the patient has on deposit: the sum of what is left of the advances.
create function patient_deposit (patient integer) returns numeric(15, 2)
as
begin
    return (select coalesce(sum(deposito), 0) from carregs where pacregistre = :patient);
end;
