#include "StockInvariants.h"

#include "platform/db/Connection.h"

namespace {

struct Invariant {
    const char* name;
    const char* offenders;
};

const Invariant invariants[] = {
    {"a receipt has one ledger row of its article, warehouse, day and units",
     R"(select e.entrregistre from m_entrades e
        join m_comandespro_l l on l.cprlregistre = e.cprlregistre
        where (select count(*) from m_moviments m where m.entrregistre = e.entrregistre) <> 1
           or not exists (select 1 from m_moviments m where m.entrregistre = e.entrregistre and m.mvetipus = 2
                            and m.artregistre = e.artregistre and m.magregistre = e.magregistre
                            and m.mvedata = cast(e.entrdata as timestamp) and m.mveusortides = 0
                            and m.mveuregularitzacions = 0
                            and m.mveuentrades = units_in_exit_format(e.entrunitats, l.cprlformatoperacio,
                                                                      l.cprlformatcoeficient)))"},
    {"an exit has one ledger row of its article, warehouse, day and units",
     R"(select s.sorregistre from m_sortides s
        where (select count(*) from m_moviments m where m.sorregistre = s.sorregistre) <> 1
           or not exists (select 1 from m_moviments m where m.sorregistre = s.sorregistre and m.mvetipus = 4
                            and m.artregistre = s.artregistre and m.magregistre = s.magregistre
                            and m.mvedata = cast(s.sordata as timestamp) and m.mveusortides = s.sorunitats
                            and m.mveuentrades = 0 and m.mveuregularitzacions = 0))"},
    {"a regularisation has one ledger row, which it names",
     R"(select r.regregistre from m_regularitzacions r
        where (select count(*) from m_moviments m where m.regregistre = r.regregistre) <> 1
           or not exists (select 1 from m_moviments m where m.mveregistre = r.mveregistre
                            and m.regregistre = r.regregistre and m.mvetipus = 5 and m.artregistre = r.artregistre
                            and m.magregistre = r.magregistre and m.mvedata = r.regdata
                            and m.mveuregularitzacions = r.regunitats and m.mveuentrades = 0
                            and m.mveusortides = 0))"},
    {"a transfer has two ledger rows that cancel out, which it names",
     R"(select t.tpmregistre from m_traspassos t
        where (select count(*) from m_moviments m where m.tpmregistre = t.tpmregistre) <> 2
           or not exists (select 1 from m_moviments m where m.mveregistre = t.mveregistre_o
                            and m.tpmregistre = t.tpmregistre and m.mvetipus = 6 and m.magregistre = t.magregistre_o
                            and m.artregistre = t.artregistre and m.mvedata = cast(t.tpmdata as timestamp)
                            and m.mveuregularitzacions = -t.tpmunitats)
           or not exists (select 1 from m_moviments m where m.mveregistre = t.mveregistre_d
                            and m.tpmregistre = t.tpmregistre and m.mvetipus = 6 and m.magregistre = t.magregistre_d
                            and m.artregistre = t.artregistre and m.mvedata = cast(t.tpmdata as timestamp)
                            and m.mveuregularitzacions = t.tpmunitats))"},
    {"a visit line of a product has one ledger row, which it names; any other line none",
     R"(select l.trvregistre from visites_tractaments l
        join tractaments t on t.traregistre = l.traregistre
        where (select count(*) from m_moviments m where m.trvregistre = l.trvregistre) <> iif(t.travenda <> 0, 1, 0)
           or (t.travenda <> 0 and not exists (
                   select 1 from m_moviments m where m.mveregistre = l.mveregistre and m.trvregistre = l.trvregistre
                     and m.mvetipus = 4 and m.artregistre = t.travenda and m.mveusortides = l.unitats
                     and m.mvedata = cast(l.data as timestamp))))"},
    {"no ledger row lacks its source, and none is of kind 0",
     R"(select mveregistre from m_moviments
        where coalesce(entrregistre, sorregistre, regregistre, tpmregistre, trvregistre) is null or mvetipus = 0)"},
    {"the kept stocks are the sums of the ledger",
     R"(select e.artregistre from m_estocs e
        where e.estoc <> (select coalesce(sum(mveuentrades + mveuregularitzacions - mveusortides), 0) from m_moviments
                          where artregistre = e.artregistre and magregistre = e.magregistre)
        union all
        select m.artregistre from m_moviments m
        where not exists (select 1 from m_estocs e where e.artregistre = m.artregistre and e.magregistre = m.magregistre))"},
    {"the stock query agrees with the ledger this month",
     R"(select p.artregistre from donem_estocs_art_x_data(dateadd(1 - extract(day from current_date) day
                                                                  to current_date), current_date) p
        where p.estoc_final <> m_stock_at(p.artregistre, p.magregistre, current_date)
           or p.estoc_ini <> m_stock_at(p.artregistre, p.magregistre,
                                        dateadd(-extract(day from current_date) day to current_date))
           or p.estoc_final <> p.estoc_ini + p.entrades + p.regularitzacions - p.sortides
           or p.estoc_virtual <> p.estoc_final + p.entrades_pendents - p.sortides_pendents
           or p.entrades_pendents <> (select coalesce(sum(units_in_exit_format(l.cprlunitatspendents,
                                                              l.cprlformatoperacio, l.cprlformatcoeficient)), 0)
                                      from m_comandespro_l l join m_comandespro c on c.cprregistre = l.cprregistre
                                      where c.cprsituacio in (0, 3, 4, 5) and l.artregistre = p.artregistre
                                        and l.magregistre = p.magregistre)
           or p.sortides_pendents <> (select coalesce(sum(l.cinlunitatspendents), 0)
                                      from m_comandesint_l l join m_comandesint c on c.cinregistre = l.cinregistre
                                      where c.cinsituacio in (0, 3, 4, 5) and l.artregistre = p.artregistre
                                        and c.magregistre = p.magregistre))"},
    {"the stock query lists every article and warehouse of the ledger",
     // One call of the stock query: correlated with the ledger's rows, it ran once for every movement.
     R"(select x.artregistre from (select artregistre, magregistre, 0 listed from m_moviments
                                   union all
                                   select artregistre, magregistre, 1
                                   from donem_estocs_art_x_data(current_date, current_date)) x
        where not exists (select 1 from m_filtres where finestra = 'ESTOCS')
        group by x.artregistre, x.magregistre having max(x.listed) = 0)"},
    {"a purchase line's served units are its receipts, and pending what is left",
     R"(select l.cprlregistre from m_comandespro_l l
        where l.cprlunitatsservides <> (select coalesce(sum(entrunitats), 0) from m_entrades
                                        where cprlregistre = l.cprlregistre)
           or l.cprlunitatspendents <> maxvalue(0, l.cprlunitatsdemanades - l.cprlunitatsservides
                                                   - l.cprlunitatscancelades)
           or l.cprlunitatspendents < 0)"},
    {"an internal line's served units are its exits, and pending what is left",
     R"(select l.cinlregistre from m_comandesint_l l
        where l.cinlunitatsservides <> (select coalesce(sum(sorunitats), 0) from m_sortides
                                        where cinlregistre = l.cinlregistre)
           or l.cinlunitatspendents <> maxvalue(0, l.cinlunitatsdemanades - l.cinlunitatsservides
                                                   - l.cinlunitatscancelades))"},
    {"a purchase order's situation follows its lines",
     R"(select c.cprregistre from m_comandespro c
        where c.cprsituacio < 7
          and iif(exists (select 1 from m_comandespro_l where cprregistre = c.cprregistre
                            and cprlunitatsservides <> 0),
                  iif(exists (select 1 from m_comandespro_l where cprregistre = c.cprregistre
                                and cprlunitatspendents > 0), 5, 6), -1) not in (-1, c.cprsituacio))"},
    {"an internal order's situation follows its lines",
     R"(select c.cinregistre from m_comandesint c
        where c.cinsituacio < 7
          and iif(exists (select 1 from m_comandesint_l where cinregistre = c.cinregistre
                            and cinlunitatsservides <> 0),
                  iif(exists (select 1 from m_comandesint_l where cinregistre = c.cinregistre
                                and cinlunitatspendents > 0), 5, 6), -1) not in (-1, c.cinsituacio))"},
    {"a receipt is reversed at most once, by one row of the opposite units, linked both ways",
     R"(select e.entrregistre from m_entrades e
        join m_entrades r on r.entrregistre = e.anulacio
        where e.anulacio <> 0
          and (r.anulacio <> e.entrregistre or r.entrunitats <> -e.entrunitats or r.cprlregistre <> e.cprlregistre)
        union all
        select entrregistre from m_entrades e where e.anulacio <> 0
          and not exists (select 1 from m_entrades r where r.entrregistre = e.anulacio))"},
    {"an exit is reversed at most once, by one row of the opposite units, linked both ways",
     R"(select s.sorregistre from m_sortides s
        join m_sortides r on r.sorregistre = s.anulacio
        where s.anulacio <> 0
          and (r.anulacio <> s.sorregistre or r.sorunitats <> -s.sorunitats or r.cinlregistre <> s.cinlregistre)
        union all
        select sorregistre from m_sortides s where s.anulacio <> 0
          and not exists (select 1 from m_sortides r where r.sorregistre = s.anulacio))"},
    {"order numbers are unique in their year",
     R"(select cprnumero from m_comandespro group by cprexercici, cprnumero having count(*) > 1
        union all
        select cinnumero from m_comandesint group by cinexercici, cinnumero having count(*) > 1)"},
    {"an article's average cost is the weighted average of its live receipts",
     R"(select a.artregistre from m_articles a
        where a.artcostmig <> coalesce((select round(sum(e.entrunitats * e.entrpreunet)
                                               / sum(units_in_exit_format(e.entrunitats, l.cprlformatoperacio,
                                                                          l.cprlformatcoeficient)), 2)
                                        from m_entrades e join m_comandespro_l l on l.cprlregistre = e.cprlregistre
                                        where e.artregistre = a.artregistre and e.anulacio = 0
                                          and e.entrunitats > 0), 0))"},
    {"an article's kept purchase sums are those of its live receipts",
     R"(select a.artregistre from m_articles a left join m_articles_compres c on c.artregistre = a.artregistre
        left join (select e.artregistre, sum(units_in_exit_format(e.entrunitats, l.cprlformatoperacio,
                                                                  l.cprlformatcoeficient)) unitats,
                          sum(e.entrunitats * e.entrpreunet) import
                   from m_entrades e join m_comandespro_l l on l.cprlregistre = e.cprlregistre
                   where e.anulacio = 0 and e.entrunitats > 0 group by e.artregistre) r
            on r.artregistre = a.artregistre
        where coalesce(c.unitats, 0) <> coalesce(r.unitats, 0) or coalesce(c.import, 0) <> coalesce(r.import, 0))"},
};

}  // namespace

QStringList brokenStockInvariants(db::Connection& db)
{
    QStringList broken;
    for (const auto& [name, offenders] : invariants) {
        if (const db::Row row = db.selectRow(offenders))
            broken << QString("%1 (%2)").arg(name, row[0].toString());
    }
    return broken;
}
