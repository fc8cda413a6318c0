#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "platform/data/Query.h"
#include "support/Bench.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/query/FilterList.h"
#include "warehouse/query/UMGConsultaMov.h"
#include "warehouse/stock/Orders.h"

namespace {

/// Reads every row of a select, as a grid that shows them all would.
int fetchAll(const QString& sql, const db::Params& params)
{
    data::Query rows(DMArxius.FIBDades(), sql);
    rows.open(params);
    return rows.recordCount();
}

}  // namespace

/// The stock query of every article in every warehouse for this month.
void TheStockOfAllArticlesThisMonth(benchmark::State& state)
{
    BenchClinic clinic;
    const QDate today = QDate::currentDate();
    int rows = 0;
    measure(state, [&] {
        rows =
            fetchAll("select * from donem_estocs_art_x_data(:first, :last)",
                     {{"first", QDateTime(QDate(today.year(), today.month(), 1), {})}, {"last", QDateTime(today, {})}});
    });
    EXPECT_GT(rows, 50);
    state.SetLabel(QString("%1 rows, %2 movements").arg(rows).arg(clinic.count("m_moviments")).toStdString());
}
CLINIC_BENCHMARK(TheStockOfAllArticlesThisMonth);

/// The stock query's window coming back from its movements page to its stock page, which runs the query of this
/// month's stock of every article in every warehouse again and shows its rows.
void QueryTheStockInItsWindow(benchmark::State& state)
{
    BenchClinic clinic;
    auto& window = *ObrirFormulari<TFMGConsultaMov>();
    window.resize(1240, 700);
    showWindow(window);
    measure(
        state, [&] { click(window, "tsEstocs"); }, [&] { click(window, "tsMoviments"); });
    EXPECT_GT(window.TEstocs.recordCount(), 50);
    state.SetLabel(QString("%1 rows").arg(window.TEstocs.recordCount()).toStdString());
    window.close();
}
CLINIC_BENCHMARK(QueryTheStockInItsWindow);

/// The movements of the most moved article over the last year, as the movements page reads them.
void TheMovementsOfAnArticleOverAYear(benchmark::State& state)
{
    BenchClinic clinic;
    const int article =
        clinic.value("select first 1 artregistre from m_moviments group by 1 order by count(*) desc").toInt();
    auto& query = *ObrirFormulari<TFMGConsultaMov>();
    click(query, "tsMoviments");
    click(query, "dfMovimentsrbAny");
    query.movementArticles->add(article);
    measure(state, [&] {
        query.ObrirM();
        query.TMoviments.recordCount();
    });
    EXPECT_GT(query.TMoviments.recordCount(), 0);
    state.SetLabel(QString("%1 rows").arg(query.TMoviments.recordCount()).toStdString());
    query.close();
}
CLINIC_BENCHMARK(TheMovementsOfAnArticleOverAYear);

/// "Entrar artículos" on an authorised order of twenty lines, all marked.
void ReceivingAnOrderOfTwentyLines(benchmark::State& state)
{
    BenchClinic clinic;
    db::Connection& db = DMArxius.FIBDades();
    int order = 0;
    measure(
        state, [&] { warehouse::moveMarked(db, warehouse::purchases, order, {.date = QDate::currentDate()}); },
        [&] {
            order = db.call("insert into m_comandespro (cprdata, proregistre, magregistre, cprsituacio, "
                            "cprautoritzacio) values (current_date, 1, 1, 3, 1) returning cprregistre")[0]
                        .toInt();
            for (int line = 1; line <= 20; ++line)
                db.execute("insert into m_comandespro_l (cprregistre, artregistre, cprlunitats, cprlpreu, seleccio, "
                           "seleccio_unitats) values (:order, :article, 5, 3, 1, 5)",
                           {{"order", order}, {"article", line * 4}});
        });
    EXPECT_EQ(clinic.value("select cprsituacio from m_comandespro where cprregistre = :o", {{"o", order}}).toInt(), 6);
}
CLINIC_BENCHMARK(ReceivingAnOrderOfTwentyLines);

/// The laboratory's list of materials still to send, as its window reads it.
void TheLaboratorysPendingList(benchmark::State& state)
{
    BenchClinic clinic;
    auto& control = *ObrirFormulari<TFLaboratorio>();
    measure(state, [&] {
        control.reload();
        control.TPendents.recordCount();
    });
    state.SetLabel(QString("%1 pending of %2 lines")
                       .arg(control.TPendents.recordCount())
                       .arg(clinic.count("visites_tractaments"))
                       .toStdString());
    control.close();
}
CLINIC_BENCHMARK(TheLaboratorysPendingList);
