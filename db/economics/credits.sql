-- Credit notes and rectifying invoices.

create exception e_deposit_drawn 'El depósito ya ha sido utilizado, debes eliminar antes los cargos al depósito';
create exception e_rectifies_draw
    'Esta rectificativa esta vinculada a un cargo al depósito, debes eliminar el cargo al depósito directamente';

-- Numbers and writes the header of a credit document of `total` that corrects the document `origin`. It is a
-- rectifying invoice when the origin is an invoice. For an advance, `drawn` tells the rectifying invoice of a draw,
-- which leaves nothing to pay back, from a credit that lowers the advance itself.
create procedure new_credit_document (origin integer, series integer, wanted_number integer, issued date,
                                      total numeric(15, 2), drawn boolean = false)
returns (charge integer)
as
declare number integer;
begin
    number = take_credit_number(wanted_number, extract(year from issued), series);
    charge = next value for c_carrecs;
    insert into carregs (carregistre, pacregistre, cardata, abono, serie, total, total_base, base_exenta, total_cobrat,
                         trfregistre, empregistre, rectifica_fra, rectifica_fra_exercici, rectifica_bestreta,
                         credited_advance)
    select :charge, o.pacregistre, :issued, :number, :series, :total, :total, :total, iif(:drawn, :total, 0),
           iif(o.estat = 3, o.trfregistre, p.trfregistre),
           iif(o.estat = 3, o.empregistre,
               coalesce((select first 1 empregistre from s_empreses where serie_fre = :series), o.empregistre)),
           maxvalue(o.fraregistre, 0), iif(o.fraregistre > 0, o.exercici, 0), iif(o.estat = 3, 1, 0),
           iif(o.estat = 3 and not :drawn, o.carregistre, null)
    from carregs o join s_pacients p on p.pacregistre = o.pacregistre
    where o.carregistre = :origin;
end;

-- The visit that holds a credit document's lines.
create procedure new_credit_visit (charge integer)
returns (visit integer)
as
begin
    visit = next value for c_visites;
    insert into visites (visregistre, pacregistre, visdata, empregistre, carregistre, cobrat, facturada, viscarregada)
    select :visit, pacregistre, cardata, empregistre, carregistre, total_cobrat, '1', '1'
    from carregs where carregistre = :charge;
end;

create procedure add_charge_line (charge integer, concept varchar(750), amount numeric(15, 2))
as
begin
    insert into carregs_lineas (carregistre, concepte, import_unitari, import_total)
    values (:charge, :concept, :amount, :amount);
end;

-- Adds to a credit document, and to its visit, the credit of `amount` on a treatment line of the document `origin`.
create procedure credit_line (charge integer, visit integer, line integer, origin integer, amount numeric(15, 2))
as
declare concept varchar(250);
declare credit integer;
begin
    concept = traduccion('ABONO_DE') || ' ' || (select codi from carregs where carregistre = :origin);
    credit = next value for c_visites_tractaments;
    insert into visites_tractaments (trvregistre, visregistre, carregistre, traregistre, tracodi, peca1, peca2,
                                     pacregistre, texte, prfregistre, trfregistre, tipus_liquidacio, observacions,
                                     trvimport_unitari, ivaregistre, hitregistre, sesion)
    select :credit, :visit, :charge, traregistre, tracodi, peca1, peca2, pacregistre, texte, prfregistre, trfregistre,
           tipus_liquidacio, :concept, :amount, 0, next value for c_historic_tra, next value for c_sesion_trv
    from visites_tractaments where trvregistre = :line;
    insert into credited_lines (credit_line, line, carregistre) values (:credit, :line, :origin);
    execute procedure add_charge_line(charge, concept, amount);
end;

-- The treatment lines that may be credited along with a document: its own and, when it is no invoice, those of the
-- patient's other uninvoiced charges. Each line comes once, on one document, with what that document charged for it
-- less what has been credited of it there.
create procedure credit_candidates (charge integer)
returns (trvregistre integer, carregistre integer, serie integer, codi varchar(20), cardata date, tracodi varchar(8),
         texte varchar(250), unitats integer, trvimport_unitari numeric(15, 2), dto_import numeric(15, 2),
         import_total numeric(15, 2), left_to_credit numeric(15, 2))
as
declare patient integer;
declare invoiced boolean;
begin
    select pacregistre, fraregistre > 0 from carregs where carregistre = :charge into :patient, :invoiced;
    for select t.trvregistre, c.carregistre, c.serie, c.codi, c.cardata, t.tracodi, t.texte, t.unitats,
               t.trvimport_unitari, t.dto_import, t.import_total,
               iif(c.carregistre = t.carregistre, t.import_total, t.total_mutua)
               + (select coalesce(sum(k.import_total), 0) from credited_lines l
                  join visites_tractaments k on k.trvregistre = l.credit_line
                  where l.line = t.trvregistre and l.carregistre = c.carregistre)
        from visites_tractaments t
        left join carregs own on own.carregistre = t.carregistre
        left join carregs c on c.carregistre =
            iif(t.carregistre = :charge or (own.estat = 0 and t.carregistre <> 0 and t.carregistre_mutua <> :charge),
                t.carregistre, iif(t.factura_mutua = 0, t.carregistre_mutua, 0))
        where t.pacregistre = :patient and c.carregistre <> 0
          and iif(:invoiced, c.carregistre = :charge and c.estat = 1, c.estat in (0, 2))
        order by c.cardata, t.trvregistre
        into :trvregistre, :carregistre, :serie, :codi, :cardata, :tracodi, :texte, :unitats, :trvimport_unitari,
             :dto_import, :import_total, :left_to_credit
    do suspend;
end;

-- The candidates that still have something left to credit.
create procedure creditable_lines (charge integer)
returns (trvregistre integer, carregistre integer, serie integer, codi varchar(20), cardata date, tracodi varchar(8),
         texte varchar(250), unitats integer, trvimport_unitari numeric(15, 2), dto_import numeric(15, 2),
         import_total numeric(15, 2), left_to_credit numeric(15, 2))
as
begin
    for select trvregistre, carregistre, serie, codi, cardata, tracodi, texte, unitats, trvimport_unitari, dto_import,
               import_total, left_to_credit
        from credit_candidates(:charge) where left_to_credit > 0
        into :trvregistre, :carregistre, :serie, :codi, :cardata, :tracodi, :texte, :unitats, :trvimport_unitari,
             :dto_import, :import_total, :left_to_credit
    do suspend;
end;

-- Deletes a document that nothing is applied to, with the lines and the visit that only it gave rise to.
create procedure drop_document (charge integer)
as
declare visit integer;
begin
    for select visregistre from visites where carregistre = :charge into :visit do
    begin
        update visites set carregistre = 0 where visregistre = :visit;
        delete from visites where visregistre = :visit;
    end
    delete from visites_tractaments where carregistre = :charge;
    delete from carregs where carregistre = :charge;
end;

-- Cancels a credit document with what was paid back on it, unless that went to the deposit and has been drawn on.
create procedure anula_abono (cargo integer)
as
declare movement integer;
begin
    execute procedure lock_patient((select pacregistre from carregs where carregistre = :cargo));
    if (not exists(select 1 from carregs where carregistre = :cargo and estat = 4)) then
        exit;
    if (exists(select 1 from cobraments_bestretes where rectificativa = :cargo)) then
        exception e_rectifies_draw;
    for select cobregistre from cobraments_carregs where carregistre = :cargo order by cobregistre + 0 desc
        into :movement
    do delete from cobraments where cobregistre = :movement;
    execute procedure drop_document(cargo);
end;

insert into s_blocks (nom, texte) values ('ANULA_ABONO', 'execute procedure anula_abono(:cargo)');

execute procedure traduccion_alta('ABONO_DE', 'Abono correspondiente a', 'Abonament corresponent a');
