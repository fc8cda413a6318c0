#include "Invariants.h"
#include "QuietAppointments.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/Find.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "support/Clinic.h"
#include "support/Grids.h"

namespace {

/// Selling a product at the front desk: the line names the warehouse it leaves, and the stock follows the line.
class WarehouseSale : public SampleClinic {
protected:
    void TearDown() override
    {
        EXPECT_THAT(brokenInvariants(db), testing::IsEmpty());
        SampleClinic::TearDown();
    }

    Decimal stock(int article, int warehouse)
    {
        return value("select m_stock_at(:a, :w, current_date) from rdb$database", {{"a", article}, {"w", warehouse}})
            .toDecimal();
    }
};

TEST_F(WarehouseSale, AProductLineOffersTheWarehouseAndMovesTheStockUntilDeleted)
{
    const int cita = value(quietAppointments("first 1 a.citregistre")).toInt();
    ASSERT_NE(cita, 0);
    const db::Row product = db.selectRow("select first 1 t.tracodi, t.travenda, a.magregistre from s_citacions c "
                                         "cross join tariff_treatments(c.modregistre, c.trfregistre, c.citdata) t "
                                         "join m_articles a on a.artregistre = t.travenda "
                                         "where c.citregistre = :c and t.offered and t.travenda <> 0",
                                         {{"c", cita}});
    ASSERT_TRUE(product);
    const int article = product[1].toInt(), warehouse = product[2].toInt();
    const Decimal before = stock(article, warehouse);

    auto& window = *ObrirFormulari<TFGestio_Economica>();
    showWindow(window);
    auto& day = find<TDadesGrid>(window, "DadesGrid3");
    ASSERT_TRUE(day.dataSet()->locate("CITREGISTRE", cita));
    doubleClickCell(window, "DadesGrid3", day.dataSet()->row(), "PACNOMCOMPLERT");

    click(window, "sbNew");
    EXPECT_FALSE(isShown(window, "DBFind1"));
    enter(window, "ETractament", product[0].toString());
    EXPECT_TRUE(isShown(window, "DBFind1"));
    EXPECT_EQ(find<TDBFind>(window, "DBFind1").code(), QString::number(warehouse));
    screenshot(window, "warehouse-frontdesk-sale");
    click(window, "sbOk");
    EXPECT_EQ(stock(article, warehouse), before - Decimal(1));
    EXPECT_EQ(count("m_moviments m join visites_tractaments l on l.mveregistre = m.mveregistre "
                    "join visites v on v.visregistre = l.visregistre where v.citregistre = :c and m.mvetipus = 4",
                    {{"c", cita}}),
              1);

    expectQuestion("eliminar el tratamiento", Answer::Yes);
    click(window, "sbDel");
    EXPECT_EQ(stock(article, warehouse), before);
}

}  // namespace
