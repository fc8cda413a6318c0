-- The treatments that a visit may be given.

-- Those of a speciality that have a price in the tariff on that date. `offered` leaves out the inactive and internal
-- ones, which old lines may still name.
create procedure tariff_treatments (speciality integer, tariff integer, on_date date)
returns (tracodi varchar(8), tranom varchar(70) collate unicode_ci_ai, traregistre integer, trapeces varchar(1),
         traobturacio varchar(1), trapont varchar(1), trabonus smallint, peptractamentbmp integer, travenda integer,
         pide_volante integer, preu numeric(15, 2), offered boolean)
as
declare period integer;
begin
    if (not exists(select 1 from tarifes_especialitats
                   where trfregistre = :tariff and modregistre = :speciality and activa = 1)) then
        exit;
    execute procedure dame_periodo_tarifa(tariff, on_date) returning_values period;
    for select t.tracodi, t.tranom, t.traregistre, t.trapeces, t.traobturacio,
               iif(t.trapont = '1' or t.traprotesis = '1', '1', '0'), t.trabonus, t.peptractamentbmp, t.travenda,
               p.pide_volante, p.preu,
               t.inactivo = 0 and coalesce(p.inactivo, 0) = 0 and (t.tranivell >= 0 or t.travenda <> 0)
        from tractaments t
        join tarifes_tractament p on p.traregistre = t.traregistre and p.trfregistre = :tariff and p.tperegistre = :period
        where t.modregistre = :speciality and t.tracodi <> '0'
        into :tracodi, :tranom, :traregistre, :trapeces, :traobturacio, :trapont, :trabonus, :peptractamentbmp, :travenda,
             :pide_volante, :preu, :offered
    do suspend;
end;

-- The treatments with what they cost today under the general tariff: what the lookup lists until a visit offers its own.
create view tractaments_tarifa0 (tranom, tracodi, preu, traregistre, modregistre) as
select t.tranom, t.tracodi, p.preu, t.traregistre, t.modregistre
from tractaments t
cross join dame_periodo_tarifa(0, current_date) d
join tarifes_tractament p on p.traregistre = t.traregistre and p.trfregistre = 0 and p.tperegistre = d.tperegistre
where t.tracodi <> '0' and t.inactivo = 0;

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('TRACTAMENTS_TARIFA', 'tratamientos', 'TRACTAMENTS_TARIFA0', 'TRACODI', 'TRACODI', 'TRANOM,TRACODI,PREU',
        'Tratamiento,Código,Precio', '360,80,80');

-- The same lookup in Catalan, language 0.
execute procedure consultes_en_idioma('TRACTAMENTS_TARIFA', 0, 'tractaments', 'Tractament,Codi,Preu');
