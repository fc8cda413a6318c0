-- The history of documents and movements.

-- What the insurer has paid for the lines of its charge, and what it still owes for them.
create function insurer_charge_paid (charge integer) returns numeric(15, 2)
as
begin
    return (select coalesce(sum(cobrado_mut), 0) from visites_tractaments where carregistre_mutua = :charge);
end;

create function insurer_charge_owed (charge integer) returns numeric(15, 2)
as
begin
    return (select coalesce(sum(neto_mutua - cobrado_mut), 0) from visites_tractaments
            where carregistre_mutua = :charge);
end;

-- Every document with the names it is shown with. On an insurer's charge, what is collected and pending is the
-- insurer's, for its lines; the other columns are the table's, so that filters on them use its indexes. The names are
-- looked up only for the rows that are read: a total over the view reads none of them.
create view whistoric_carregs (carregistre, pacregistre, prfregistre, trfregistre, empregistre, cardata, fradata,
                               estat, codi, mutua, total, total_cobrat, pendent_cobrar, deposito, serie, exercici,
                               fraregistre, nomestat, trfdescripcio, pacnomcomplert, pachistorian, prfnomcomplert,
                               documento) as
select c.carregistre, c.pacregistre, c.prfregistre, c.trfregistre, c.empregistre, c.cardata, c.fradata, c.estat, c.codi,
       c.mutua, c.total, iif(c.mutua > 0, insurer_charge_paid(c.carregistre), c.total_cobrat),
       iif(c.mutua > 0, insurer_charge_owed(c.carregistre), c.pendent_cobrar), c.deposito, c.serie, c.exercici,
       c.fraregistre,
       nombre_estado('CARREGS', c.estat),
       (select trfdescripcio from tarifes where trfregistre = c.trfregistre),
       (select pacnomcomplert from s_pacients where pacregistre = c.pacregistre),
       (select pachistorian from s_pacients where pacregistre = c.pacregistre),
       (select prfnomcomplert from s_professionals where prfregistre = c.prfregistre),
       iif(c.mutua > 0, coalesce((select numero_fra from donem_numero_fra_mutua(c.carregistre)), ''), c.codi)
from carregs c
where c.carregistre <> 0;

-- The documents of the history; the window adds the states and the order.
insert into s_blocks (nom, texte) values ('HISTORIC_FACTURES',
'select a.* from whistoric_carregs a
where a.pacregistre between :PACINI and :PACFIN and a.fradata between :DATINI and :DATFIN
  and a.trfregistre between :TRFINI and :TRFFIN ');

-- The movements of a period: the patients' (collections, returns and payments out of the deposit; advances;
-- refunds) and the insurers' (collections and advances, the insurer's name as pacient).
create procedure dame_historico_cobros (datini date, datfin date, pacients smallint, mutues smallint, cobros smallint,
                                        anticipos smallint, reintegros smallint, fpini integer, fpfin integer)
returns (fecha date, importe numeric(15, 2), cobro varchar(30), factura varchar(20), pacient varchar(102),
         forma_de_pago varchar(40))
as
declare advance smallint;
declare refund smallint;
declare returned varchar(1);
begin
    if (pacients = 1) then
        for select m.cobdata, m.total, m.es_anticipo, m.es_reintegro, m.devolucion,
                   coalesce(m.fracodi, (select first 1 c.codi from cobraments_carregs l
                                        join carregs c on c.carregistre = l.carregistre
                                        where l.cobregistre = m.cobregistre)),
                   p.pacnomcomplert, f.nombre
            from cobraments m
            left join s_pacients p on p.pacregistre = m.pacregistre
            left join formas_pago f on f.forma_pago = m.forma_pago
            where m.cobdata between :datini and :datfin and m.forma_pago between :fpini and :fpfin
            order by m.cobdata, m.cobregistre
            into :fecha, :importe, :advance, :refund, :returned, :factura, :pacient, :forma_de_pago
        do begin
            cobro = traduccion(case when advance = 1 then 'ANTICIPO' when refund = 1 then 'REINTEGRO'
                                    when returned = '1' then 'DEVOLUCION' else 'COBRO' end);
            if ((advance = 1 and anticipos = 1) or (refund = 1 and reintegros = 1)
                or (advance = 0 and refund = 0 and cobros = 1)) then
                suspend;
        end
    if (mutues = 1) then
        for select cast(m.cbmdata as date), m.total, m.es_deposito, m.fracodi, t.trfdescripcio, f.nombre
            from tarifes_cobraments m
            left join tarifes t on t.trfregistre = m.trfregistre
            left join formas_pago f on f.forma_pago = m.forma_pago
            where m.cbmdata >= :datini and m.cbmdata < dateadd(1 day to :datfin)
              and m.forma_pago between :fpini and :fpfin
            order by m.cbmdata, m.cbmregistre
            into :fecha, :importe, :advance, :factura, :pacient, :forma_de_pago
        do begin
            cobro = traduccion(iif(advance = 1, 'ANTICIPO_MUTUA', 'COBRO_MUTUA'));
            if ((advance = 1 and anticipos = 1) or (advance = 0 and cobros = 1)) then
                suspend;
        end
end;

execute procedure traduccion_alta('REINTEGRO', 'Reintegro', 'Reintegrament');
execute procedure traduccion_alta('DEVOLUCION', 'Devolución', 'Devolució');
execute procedure traduccion_alta('COBRO', 'Cobro', 'Cobrament');
execute procedure traduccion_alta('ANTICIPO_MUTUA', 'Anticipo mutua', 'Bestreta mútua');
execute procedure traduccion_alta('COBRO_MUTUA', 'Cobro mutua', 'Cobrament mútua');
