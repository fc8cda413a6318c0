#include "Invariants.h"

#include "platform/db/Connection.h"

namespace {

struct Invariant {
    const char* name;
    const char* offenders;
};

const Invariant invariants[] = {
    {"a header adds up",
     R"(select carregistre from carregs
        where pendent_cobrar <> total - total_cobrat or total <> total_base + total_iva)"},
    {"a document is the sum of its lines",
     R"(select carregistre from carregs c
        where estat in (0, 1, 2, 4)
          and total <> (select coalesce(sum(import_total), 0) from carregs_lineas where carregistre = c.carregistre))"},
    {"a processed visit equals its charges and its lines",
     R"(select visregistre from visites v
        where viscarregada = '1'
          and (total <> (select total from carregs where carregistre = v.carregistre)
               or cobrat <> (select total_cobrat from carregs where carregistre = v.carregistre)
               or total_mutua <> (select total from carregs where carregistre = v.carregistre_mutua)
               or total <> (select coalesce(sum(import_total), 0) from visites_tractaments
                            where visregistre = v.visregistre)))"},
    {"visits and lines point at charges that exist",
     R"(select carregistre from (select carregistre from visites union select carregistre_mutua from visites
                                 union select carregistre from visites_tractaments) v
        where not exists(select 1 from carregs where carregistre = v.carregistre))"},
    {"what is collected is the sum of the links",
     R"(select carregistre from carregs c
        where total_cobrat <>
            iif(estat in (2, 3) or exists(select 1 from cobraments_bestretes where rectificativa = c.carregistre), total,
                (select coalesce(sum(import_parcial), 0) from cobraments_carregs where carregistre = c.carregistre)))"},
    {"a movement is the sum of its links",
     R"(select cobregistre from cobraments m
        where total is distinct from (select iif(m.es_deposito = '1', sum(deposito_parcial), sum(import_parcial))
                                      from cobraments_carregs where cobregistre = m.cobregistre))"},
    {"what a movement takes from the deposit is the sum of its draws",
     R"(select cobregistre from cobraments m
        where (select coalesce(sum(minvalue(deposito_parcial, 0)), 0) from cobraments_carregs
               where cobregistre = m.cobregistre)
           <> (select -coalesce(sum(import_cobrat), 0) from cobraments_bestretes where cobregistre = m.cobregistre))"},
    {"no advance is overdrawn, and the advances add up to the deposit",
     R"(select pacregistre from s_pacients p
        where exists(select 1 from donem_bestretes_pac(p.pacregistre) where saldo < 0)
           or (select coalesce(sum(saldo), 0) from donem_bestretes_pac(p.pacregistre))
              <> (select coalesce(sum(deposito), 0) from carregs where pacregistre = p.pacregistre))"},
    {"an advance raises the balance by its amount once",
     R"(select carregistre from carregs c
        where estat = 3 and total_cobrat + deposito - total
            is distinct from (select sum(total) from cobraments where carregistre = c.carregistre))"},
    {"a draw on an invoiced advance, and no other, has its rectifying invoice",
     R"(select d.cobregistre from cobraments_bestretes d
        join carregs a on a.carregistre = d.carrec_bestreta
        join carregs r on r.carregistre = d.rectificativa
        where iif(a.estat = 3 and a.fraregistre > 0,
                  r.total <> -d.import_cobrat or r.rectifica_fra <> a.fraregistre or r.rectifica_bestreta <> 1,
                  d.rectificativa <> 0))"},
    {"the balance is the money received less what was charged",
     R"(select pacregistre from s_pacients p
        where (select coalesce(sum(total_cobrat + deposito - total
                                   + iif(estat in (2, 3) or rectifica_bestreta = 1, 0, total)), 0)
               from carregs where pacregistre = p.pacregistre)
           <> (select coalesce(sum(m.total), 0) from cobraments m left join formas_pago f on f.forma_pago = m.forma_pago
               where m.pacregistre = p.pacregistre and not (f.deposito = '1' and f.sistema in (1, 2))))"},
    {"the stored balance is the opposite of the balance",
     R"(select pacregistre from s_pacients p
        where pacsaldo <> (select coalesce(sum(total - total_cobrat - deposito), 0) from carregs
                           where pacregistre = p.pacregistre))"},
    {"the halves of a transfer cancel out",
     R"(select traspas_relacio from carregs where traspas_relacio > 0
        group by 1 having count(*) <> 2 or sum(deposito) <> 0)"},
    {"an invoice number belongs to one patient",
     R"(select fraregistre from carregs where fraregistre > 0
        group by serie, exercici, fraregistre having count(distinct pacregistre) > 1)"},
    {"a credit number is given once",
     R"(select abono from carregs where abono > 0 group by credit_series, credit_year, abono having count(*) > 1)"},
    {"a budget's total is the sum of its lines, and what is left to spread its total less its instalments",
     R"(select preregistre from pressupostos p
        where preregistre <> 0
          and (import_total <> (select coalesce(sum(import_total), 0) from pressupostos_tractaments
                                where preregistre = p.preregistre)
               or import_per_assignar <> iif(facturacion_periodica = '1', 0, import_total
                   - (select coalesce(sum(total), 0) from pressupostos_quotes where preregistre = p.preregistre))))"},
    {"an invoiced direct debit is its advance, of its budget's patient",
     R"(select q.quoregistre from pressupostos_quotes q
        join pressupostos p on p.preregistre = q.preregistre
        left join carregs c on c.carregistre = q.carregistre
        where q.carregistre <> 0
          and (c.carregistre is null or c.pacregistre <> p.pacregistre or c.estat <> 3
               or q.tipus = 'D' and (c.total <> q.total or c.deposito <> q.total)))"},
    {"no document invoices two instalments",
     R"(select carregistre from pressupostos_quotes where carregistre <> 0 group by carregistre having count(*) > 1)"},
    {"a direct-debit file counts and sums its instalments",
     R"(select arxregistre from arxius_domiciliacions a
        where arxregistre <> 0
          and (numrebuts <> (select count(*) from pressupostos_quotes where arxregistre = a.arxregistre)
               or total <> (select coalesce(sum(total), 0) from pressupostos_quotes where arxregistre = a.arxregistre)))"},
    {"a budget line's billed units are those of the visit lines that bill it",
     R"(select ptrregistre from pressupostos_tractaments t
        where num_visites <> (select coalesce(sum(l.unitats), 0) from visites_tractaments l
                              where l.ptrregistre = t.ptrregistre and l.visregistre <> 0))"},
};

}  // namespace

QStringList brokenInvariants(db::Connection& db)
{
    QStringList broken;
    for (const auto& [name, offenders] : invariants) {
        if (const db::Row row = db.selectRow(offenders))
            broken << QString("%1 (%2)").arg(name, row[0].toString());
    }
    return broken;
}
