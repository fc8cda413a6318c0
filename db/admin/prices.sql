-- Finding a price, and changing the prices of a whole period.

create exception descuento_incorrecto 'El descuento no puede ser superior al 100 %';

-- Reserves the key of a new tariff.
create procedure tarifa_alta
returns (registre integer)
as
begin
    registre = next value for c_tarifes;
    suspend;
end;

-- The tariff's period in force on a date: of those that hold it, the one that began last. On a date that none
-- holds, the last one that ended stays in force, or else the first to come. Always one row; 0 for no such tariff.
create procedure dame_periodo_tarifa (trfregistre integer, fecha date)
returns (tperegistre integer)
as
begin
    tperegistre = 0;
    fecha = coalesce(fecha, current_date);
    select first 1 tperegistre
    from tarifes_periodes
    where trfregistre = :trfregistre
    order by case when :fecha < tpedataini then 2 when :fecha > tpedatafi then 1 else 0 end,
             iif(:fecha < tpedataini, tpedataini, null),
             iif(:fecha > tpedatafi, tpedatafi, tpedataini) desc nulls last,
             tperegistre desc
    into tperegistre;
    suspend;
end;

-- What one unit of a treatment costs the patient (precio) and the insurer (mutua) under a tariff on a date, and
-- whether the insurer's price may be changed by hand. Always one row. Prices do not vary by patient.
create procedure dame_precio (paciente integer, tratamiento integer, tarifa integer, fecha date)
returns (precio numeric(15, 2), mutua numeric(15, 2), modificar_mutua integer)
as
declare periode integer;
begin
    precio = 0;
    mutua = 0;
    modificar_mutua = 0;
    tarifa = coalesce(tarifa, 0);
    execute procedure dame_periodo_tarifa(tarifa, fecha) returning_values periode;
    select p.preu, iif(p.facturar_mutua = '1', coalesce(p.import_mutua, 0), 0), iif(t.modifica_precio_mutua = '1', 1, 0)
    from tarifes_tractament p
    join tarifes t on t.trfregistre = p.trfregistre
    where p.trfregistre = :tarifa and p.traregistre = :tratamiento and p.tperegistre = :periode
    into precio, mutua, modificar_mutua;
    suspend;
end;

-- Gives period tpe_d the prices and conditions of period tpe_o. Without such a source nothing changes.
create procedure copiar_tarifa_periodo (tpe_o integer, tpe_d integer)
as
begin
    merge into tarifes_tractament d
    using (select * from tarifes_tractament where tperegistre = :tpe_o and tperegistre <> :tpe_d) o
    on d.tperegistre = :tpe_d and d.traregistre = o.traregistre
    when matched then update set
        preu = o.preu, facturar_mutua = o.facturar_mutua, import_mutua = o.import_mutua,
        te_comisio = o.te_comisio, pagar_mutua = o.pagar_mutua, codi_mutua = o.codi_mutua,
        concepte_mutua = o.concepte_mutua, pide_volante = o.pide_volante, inactivo = o.inactivo,
        comision_fija_prf = o.comision_fija_prf;
end;

-- The same between any two tariffs' periods. Private patients have no insurer, so they take only the price.
create procedure copiar_tarifa (tarifa_o integer, tarifa_d integer)
as
begin
    if (exists (select 1 from tarifes_periodes where tperegistre = :tarifa_d and trfregistre = 0)) then
        merge into tarifes_tractament d
        using (select traregistre, preu from tarifes_tractament where tperegistre = :tarifa_o) o
        on d.tperegistre = :tarifa_d and d.traregistre = o.traregistre
        when matched then update set preu = o.preu;
    else
        execute procedure copiar_tarifa_periodo(tarifa_o, tarifa_d);
end;

-- Sets the patient's prices of a period of the tariff (by default the one in force) to the private patients'.
create procedure inicialitza_preus (tarifa integer, periode integer = null)
as
declare particulars integer;
begin
    if (periode is null) then
        execute procedure dame_periodo_tarifa(tarifa, current_date) returning_values periode;
    execute procedure dame_periodo_tarifa(0, current_date) returning_values particulars;
    merge into tarifes_tractament d
    using (select traregistre, preu from tarifes_tractament where tperegistre = :particulars) o
    on d.trfregistre = :tarifa and d.tperegistre = :periode and d.traregistre = o.traregistre
    when matched then update set preu = o.preu;
end;

-- Lowers by a percentage the patient's prices of a period of the tariff (by default the one in force).
create procedure aplica_descuento (tarifa integer, descuento numeric(9, 4), periode integer = null)
as
begin
    if (descuento > 100) then
        exception descuento_incorrecto;
    if (periode is null) then
        execute procedure dame_periodo_tarifa(tarifa, current_date) returning_values periode;
    update tarifes_tractament set preu = round(preu * (100 - :descuento) / 100, 2)
    where trfregistre = :tarifa and tperegistre = :periode;
end;

-- Gives the insurer's amounts of a period to the treatments already done in it that are on no invoice or pro-forma
-- yet. The insurer's charges follow; what the patients pay does not change.
create procedure tarifes_actualitza_retro (tperegistre integer)
as
declare tarifa integer;
declare linia integer;
declare visita integer;
declare carrec integer;
declare nuevo numeric(15, 2);
declare total numeric(15, 2);
begin
    tarifa = (select trfregistre from tarifes_periodes where tperegistre = :tperegistre);
    rdb$set_context('USER_TRANSACTION', 'REPRICING', 1);
    for select l.trvregistre, l.visregistre, v.carregistre_mutua, iif(p.facturar_mutua = '1', p.import_mutua, 0)
        from visites_tractaments l
        join visites v on v.visregistre = l.visregistre
        join tarifes_tractament p
          on p.trfregistre = :tarifa and p.traregistre = l.traregistre and p.tperegistre = :tperegistre
        where l.trfregistre = :tarifa and l.visregistre + 0 <> 0 and l.factura_mutua + 0 = 0
          and coalesce(l.pfraregistre, 0) = 0 and l.factura_manual = 0
          -- A line that the insurer owes nothing for (a later session, a credit) stays so, as does one already paid.
          and l.importe_mutua > 0 and coalesce(l.cobrado_mut, 0) = 0
          and l.importe_mutua <> iif(p.facturar_mutua = '1', p.import_mutua, 0)
          and (select tperegistre from dame_periodo_tarifa(:tarifa, l.data)) = :tperegistre
        into linia, visita, carrec, nuevo
    do
    begin
        update visites_tractaments set importe_mutua = :nuevo where trvregistre = :linia;
        if (carrec <> 0) then
        begin
            delete from carregs_lineas where carregistre = :carrec;
            insert into carregs_lineas (carregistre, concepte, unitats, import_unitari, import_total)
            select :carrec, texte, unitats, importe_mutua, total_mutua
            from visites_tractaments
            where visregistre = :visita and total_mutua <> 0
            order by trvregistre + 0;
            total = (select coalesce(sum(import_total), 0) from carregs_lineas where carregistre = :carrec);
            update carregs set total = :total, total_base = :total, base_exenta = :total, total_cobrat = :total
            where carregistre = :carrec;
        end
    end
    rdb$set_context('USER_TRANSACTION', 'REPRICING', null);
end;
