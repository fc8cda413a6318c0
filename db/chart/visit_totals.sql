-- What a visit's lines cost, and the totals that follow them.

-- Locks the visit against being charged meanwhile, and fails if it has been already.
create procedure require_uncharged_visit (visit integer)
as
declare charged boolean;
begin
    if (visit = 0) then
        exit;
    select carregistre <> 0 or carregistre_mutua <> 0 from visites where visregistre = :visit with lock into :charged;
    if (charged) then
        exception e_visit_charged;
end;

-- A line inserted with its charge already set is part of a credit document, not a treatment.
create trigger visites_tractaments_guard for visites_tractaments before insert or update or delete position 0 as
begin
    if (inserting) then
    begin
        if (new.carregistre = 0) then
            execute procedure require_uncharged_visit(new.visregistre);
    end
    else if (deleting) then
        execute procedure require_uncharged_visit(old.visregistre);
    else if (new.visregistre <> old.visregistre or new.traregistre <> old.traregistre
        or new.unitats is distinct from old.unitats or new.ivaregistre is distinct from old.ivaregistre
        or new.trvimport_unitari is distinct from old.trvimport_unitari
        or (new.importe_mutua is distinct from old.importe_mutua
            and rdb$get_context('USER_TRANSACTION', 'REPRICING') is null)  -- set by tarifes_actualitza_retro
        or new.dto_percent is distinct from old.dto_percent or new.dto_import is distinct from old.dto_import
        or new.peca1 is distinct from old.peca1 or new.peca2 is distinct from old.peca2) then
    begin
        execute procedure require_uncharged_visit(old.visregistre);
        execute procedure require_uncharged_visit(new.visregistre);
    end
end;

-- The line's total is rounded once, half away from zero. A discount percentage wins over a discount amount.
create trigger visites_tractaments_amounts for visites_tractaments before insert or update position 1 as
declare gross numeric(15, 2);
begin
    if (new.trvregistre is null) then
        new.trvregistre = next value for c_visites_tractaments;
    if (new.data is null) then
        new.data = coalesce((select visdata from visites where visregistre = nullif(new.visregistre, 0)), current_date);

    if (new.ivaregistre is null or (updating and new.traregistre <> old.traregistre)) then
        new.ivaregistre = coalesce((select iva from tractaments where traregistre = new.traregistre), 0);
    if (new.ivaregistre = 0) then
        new.ivapercent = 0;
    else if (new.ivaregistre is distinct from old.ivaregistre) then
        new.ivapercent = coalesce((select decode(new.ivaregistre, 1, por_iva, 2, por_iva_reducido, 3, por_iva_sreducido)
                                   from parametres where terminal = 1), 0);

    new.unitats = coalesce(new.unitats, 0);
    new.trvimport_unitari = coalesce(new.trvimport_unitari, 0);
    new.importe_mutua = coalesce(new.importe_mutua, 0);
    new.dto_percent = coalesce(new.dto_percent, 0);
    gross = new.unitats * new.trvimport_unitari;
    if (new.dto_percent <> 0) then
        new.import_total = round(gross * (100 - new.dto_percent) * 0.01, 2);
    else
        new.import_total = gross - coalesce(new.dto_import, 0);
    new.dto_import = gross - new.import_total;
    new.base_imp = round(new.import_total * 100.00 / (100 + new.ivapercent), 2);
    new.ivaimport = new.import_total - new.base_imp;
    new.total_mutua = new.unitats * new.importe_mutua;
end;

-- Sets the visit's totals to the sums of its lines. One that was processed with nothing to charge is open again.
create procedure sum_visit (visit integer)
as
declare total numeric(15, 2);
declare insurer numeric(15, 2);
declare units integer;
begin
    if (visit = 0) then
        exit;
    select coalesce(sum(import_total), 0), coalesce(sum(total_mutua), 0), coalesce(sum(unitats), 0)
    from visites_tractaments where visregistre = :visit
    into :total, :insurer, :units;
    update visites
    set total = :total, total_mutua = :insurer, tractaments_unitats = :units,
        viscarregada = iif(carregistre = 0 and carregistre_mutua = 0, '0', viscarregada)
    where visregistre = :visit;
end;

create trigger visites_tractaments_totals for visites_tractaments after insert or update or delete position 0 as
begin
    if (updating and new.visregistre = old.visregistre and new.import_total = old.import_total
        and new.total_mutua = old.total_mutua and new.unitats = old.unitats) then
        exit;
    if (not deleting) then
        execute procedure sum_visit(new.visregistre);
    if (not inserting and old.visregistre is distinct from new.visregistre) then
        execute procedure sum_visit(old.visregistre);
end;

-- The lines follow their visit's patient and date, and the appointment shows whether it has been processed.
create trigger visites_followers for visites after update position 0 as
begin
    if (new.pacregistre <> old.pacregistre or new.visdata <> old.visdata) then
        update visites_tractaments set pacregistre = new.pacregistre, data = new.visdata
        where visregistre = new.visregistre;
    if (new.viscarregada <> old.viscarregada) then
        update s_citacions set facturada_txt = iif(new.viscarregada = '1', 'X', null)
        where citregistre = new.citregistre and facturada_txt is distinct from iif(new.viscarregada = '1', 'X', null);
end;

create trigger visites_keep_charged for visites before delete position 0 as
begin
    if (old.carregistre <> 0 or old.carregistre_mutua <> 0) then
        exception e_visit_charged;
end;
