-- The record of what was deleted, copied and moved.

-- Keeps a row as it is now, with the reason. tipus: 1 it is being deleted (nova 0), 2 it was copied as nova,
-- 3 it is being moved (nova is its own key; mover_cita then notes where it went).
create procedure cita_pasa_a_historico (citregistre integer, motiu varchar(1000), tipus integer, nova integer)
as
begin
    insert into s_citacions_ocults (
        tipus, cita_nova, motiu, usrregistre, a_data, a_hora, a_prfregistre, pacnomcomplert, pachistorian,
        citregistre, prfregistre, pacregistre, traregistre, modregistre, boxregistre, trfregistre, epiregistre,
        fraregistre, citdata, cithora, citvhora, citinterval, cittemps, citatesa, citacumulada, citnumacumulat,
        citstrdata, citextra, citdiatext, citmodificable, citmodtext, citcontrol, citestat, estado_anterior, icono,
        citextra_txt, facturada_txt, tracodi, citobservacions, prfcodi, emision, emision_usr, confirmado, lisregistre,
        exercici, mes, id, cita_online, pendent_confirmar, cittipus)
    select
        :tipus, :nova, :motiu, rdb$get_context('USER_SESSION', 'USRREGISTRE'), n.citdata, n.cithora, n.prfregistre,
        p.pacnomcomplert, p.pachistorian,
        c.citregistre, c.prfregistre, c.pacregistre, c.traregistre, c.modregistre, c.boxregistre, c.trfregistre,
        c.epiregistre, c.fraregistre, c.citdata, c.cithora, c.citvhora, c.citinterval, c.cittemps, c.citatesa,
        c.citacumulada, c.citnumacumulat, c.citstrdata, c.citextra, c.citdiatext, c.citmodificable, c.citmodtext,
        c.citcontrol, c.citestat, c.estado_anterior, c.icono, c.citextra_txt, c.facturada_txt, c.tracodi,
        c.citobservacions, c.prfcodi, c.emision, c.emision_usr, c.confirmado, c.lisregistre, c.exercici, c.mes, c.id,
        c.cita_online, c.pendent_confirmar, c.cittipus
    from s_citacions c
    left join s_pacients p on p.pacregistre = c.pacient_ref
    left join s_citacions n on n.citregistre = :nova and :tipus = 2
    where c.citregistre = :citregistre;
end;

create view wcitacions_moviments as
select o.emitida, u.usrnom usuario, o.citdata fecha, o.cithora hora, maxvalue(o.pachistorian, 0) historia,
       o.pacnomcomplert paciente, f.prfnomcomplert profesional, o.tracodi tratamiento, o.citobservacions observaciones,
       o.motiu motivo, o.a_data a_fecha, o.a_hora, a.prfnomcomplert a_profesional,
       nombre_estado('S_CITACIONS_OCULTS', decode(o.tipus, 1, 1, 2, 2, 3)) estado, o.tipus estat, o.citregistre
from s_citacions_ocults o
left join s_usuaris u on u.usrregistre = o.usrregistre
left join s_professionals f on f.prfregistre = o.prfregistre
left join s_professionals a on a.prfregistre = o.a_prfregistre;

execute procedure estado_alta('S_CITACIONS_OCULTS', 1, 'Borrada', 'Esborrada');
execute procedure estado_alta('S_CITACIONS_OCULTS', 2, 'Copiada', 'Copiada');
execute procedure estado_alta('S_CITACIONS_OCULTS', 3, 'Movida', 'Moguda');
