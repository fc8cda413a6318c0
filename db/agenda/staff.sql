-- Lists of professionals for the windows and lookups.

-- The professionals that each user may work with: the trusted ones, or only their own when their access is limited.
create view wprf_confio as
select r.usrregistre, p.prfregistre, p.prfnomcomplert, p.modregistre, p.prfcodi
from s_usuaris_rc r
join s_usuaris u on u.usrregistre = r.usrregistre
join s_professionals p on p.prfregistre = r.prfregistre
where p.activo = 1
  and (u.usr_agenda_acces_limitat is distinct from 1 or coalesce(u.prfregistre, 0) in (0, p.prfregistre));

-- One entry per professional and speciality; modregistre_nof is the speciality again, under a name that the
-- lookups' filter by module leaves alone.
create view wprofessionals_act_esp as
select e.id id_consulta, p.prfregistre, p.prfcodi, p.prfnomcomplert, p.activo, e.principal, e.modregistre,
       e.modregistre modregistre_nof, m.modnom
from s_professionals p
join s_professionals_esp e on e.prfregistre = p.prfregistre
join moduls m on m.modregistre = e.modregistre;

-- A professional's special terms, with the names of what they apply to.
create procedure donem_professionals_ce (professional integer)
returns (id integer, prfregistre integer, trgregistre integer, trfregistre integer, grtregistre integer, traregistre integer,
         tipo smallint, percentatge d_money, percentatge_mutua d_money, percentatgemat d_money, import_fix d_money,
         tipus_liquidacio varchar(1), ordre_percentatges varchar(1), aplicable integer, tracodi varchar(8),
         nomestat varchar(30), tarifa varchar(70), tractament varchar(150))
as
begin
    for select c.id, c.prfregistre, c.trgregistre, c.trfregistre, c.grtregistre, c.traregistre, c.tipo, c.percentatge,
               c.percentatge_mutua, c.percentatgemat, c.import_fix, c.tipus_liquidacio, c.ordre_percentatges, c.aplicable,
               c.tracodi,
               nombre_estado('S_PROFESSIONALS_CE', iif(c.tipo between 1 and 5, c.tipo, 6)),
               case when c.tipo = 1 then rg.trggrup when c.tipo in (2, 4, 6) then r.trfdescripcio end,
               case when c.tipo in (3, 4) then tg.grtnom when c.tipo in (5, 6) then t.tranom end
        from s_professionals_ce c
        left join tarifes_grups rg on rg.trgregistre = c.trgregistre
        left join tarifes r on r.trfregistre = c.trfregistre
        left join grups_tractaments tg on tg.grtregistre = c.grtregistre
        left join tractaments t on t.traregistre = c.traregistre
        where c.prfregistre = :professional
        order by c.trgregistre, c.trfregistre, c.grtregistre, c.traregistre
        into :id, :prfregistre, :trgregistre, :trfregistre, :grtregistre, :traregistre, :tipo, :percentatge,
             :percentatge_mutua, :percentatgemat, :import_fix, :tipus_liquidacio, :ordre_percentatges, :aplicable, :tracodi,
             :nomestat, :tarifa, :tractament
    do
        suspend;
end;

-- Moves a professional one place up (opcio -1) or down (1) and returns the new position, or -1 at either end.
-- Positions are renumbered from 1 first, so the caller's posicio, which may be stale, is not relied on.
create procedure professionals_ordre_agenda (opcio integer, registre integer, posicio integer)
returns (novaposicio integer)
as
    declare n integer = 0;
begin
    for select prfregistre from s_professionals where prfregistre <> 0 order by prfordreagenda, prfnomcomplert as cursor p do
    begin
        n = n + 1;
        update s_professionals set prfordreagenda = :n where prfregistre = :p.prfregistre and prfordreagenda <> :n;
        if (p.prfregistre = registre) then
            posicio = n;
    end
    novaposicio = iif(posicio + opcio between 1 and n, posicio + opcio, -1);
    if (novaposicio > 0) then
        update s_professionals set prfordreagenda = iif(prfregistre = :registre, :novaposicio, :posicio)
        where prfregistre = :registre or prfordreagenda = :novaposicio;
    suspend;
end;

execute procedure estado_alta('S_PROFESSIONALS_CE', 1, 'Grupo tarifas', 'Grup de tarifes');
execute procedure estado_alta('S_PROFESSIONALS_CE', 2, 'Tarifa', 'Tarifa');
execute procedure estado_alta('S_PROFESSIONALS_CE', 3, 'Grupo tratamientos', 'Grup de tractaments');
execute procedure estado_alta('S_PROFESSIONALS_CE', 4, 'Tarifa/Gpo. tratamientos', 'Tarifa/Grup de tractaments');
execute procedure estado_alta('S_PROFESSIONALS_CE', 5, 'Tratamiento', 'Tractament');
execute procedure estado_alta('S_PROFESSIONALS_CE', 6, 'Tarifa/Tratamiento', 'Tarifa/Tractament');
