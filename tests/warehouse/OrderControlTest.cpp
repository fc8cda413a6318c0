#include "warehouse/control/OrderControl.h"
#include "StockInvariants.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "platform/forms/Tabs.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "warehouse/orders/OrderWindow.h"
#include "warehouse/stock/Documents.h"

using testing::ElementsAre;

namespace {

/// An order of ten boxes of gauze that needs an authorisation, and an internal order of five.
class OrderControlWindows : public Clinic {
protected:
    OrderControlWindows()
    {
        Clock::set(QDateTime(today, QTime(10, 0)));
        run(R"(insert into m_magatzems (magregistre, magcodi, magdescripcio) values (1, 'CEN', 'CENTRAL');
            insert into m_departaments (depregistre, depcodi, depdescripcio) values (1, 'GAB', 'GABINETES');
            insert into m_proveidors (proregistre, pronom) values (1, 'DENTAL SUR');
            insert into m_articles (artregistre, artcodi, artdescripcio) values (1, 'GAS01', 'GASAS');
            insert into m_comandespro (cprregistre, cprdata, proregistre, magregistre, cprautoritzable)
            values (next value for c_comandespro, '2026-03-12', 1, 1, 1);
            insert into m_comandespro_l (cprlregistre, cprregistre, artregistre, cprlunitats, cprlpreu)
            values (next value for c_comandespro_l, 1, 1, 10, 2.5);
            insert into m_comandesint (cinregistre, cindata, depregistre, magregistre)
            values (next value for c_comandesint, '2026-03-12', 1, 1);
            insert into m_comandesint_l (cinlregistre, cinregistre, artregistre, cinlunitats)
            values (next value for c_comandesint_l, 1, 1, 5);)");
    }

    void TearDown() override
    {
        EXPECT_THAT(brokenStockInvariants(db), testing::IsEmpty());
        Clinic::TearDown();
    }

    /// Marks the current line with that many units and presses the button that moves them.
    void move(warehouse::OrderControl& window, const QString& units)
    {
        auto& lines = find<TDadesGrid>(window, "DGLinies");
        clickAt(*lines.viewport(), lines.cellRect(lines.dataSet()->row(), "SELECCIO").center());
        enter(window, "eSelUnitats", units);
        click(window, "bsEntrar");
    }

    int situation(const QString& table, const QString& column)
    {
        return value("select " + column + " from " + table).toInt();
    }

    const QDate today{2026, 3, 12};
};

TEST_F(OrderControlWindows, AnOrderIsAuthorisedReceivedInPartsReversedAndCancelled)
{
    auto& window = *ObrirFormulari<TFMGEntradesMag>();
    EXPECT_FALSE(isEnabled(window, "bsEntrar")) << "it waits for its authorisation";
    window.chooseFilter(1);
    expectQuestion("autorización de pedidos", Answer::Third);
    click(window, "bsAut");
    EXPECT_EQ(situation("m_comandespro", "cprsituacio"), 3);
    EXPECT_EQ(audited("Pedidos proveedor", "Autoriza"), 1);

    window.chooseFilter(3);
    move(window, "4");
    EXPECT_EQ(situation("m_comandespro", "cprsituacio"), 5);
    // What has moved stands out in bold; what has not is grey.
    for (const auto& [field, shown, bold] : {std::tuple{"eUnitatsDemanades", "10,00", false},
                                             {"eUnitatsServides", "4,00", true},
                                             {"eUnitatsPendents", "6,00", true},
                                             {"eUnitatsCancelades", "0,00", false}}) {
        EXPECT_EQ(textOf(window, field), shown) << field;
        EXPECT_EQ(find<TDBEditLabel>(window, field).Dbedit->font().bold(), bold) << field;
    }
    move(window, "6");
    EXPECT_EQ(situation("m_comandespro", "cprsituacio"), 6);
    EXPECT_EQ(warehouse::stockAt(db, 1, 1, today), Decimal(10));

    window.chooseFilter(0);  // fully received, it has left the pending ones
    click(window, "tsMoviments");
    // An article's receipts read as a group under its first.
    EXPECT_THAT(columnTexts(window, "DGMoviments", "GRUP_ARTCODI"), ElementsAre("GAS01", ""));
    EXPECT_THAT(columnTexts(window, "DGMoviments", "GRUP_DEMANADES"), ElementsAre("10,00", ""));
    EXPECT_THAT(columnTexts(window, "DGMoviments", "ENTRUNITATS"), ElementsAre("4,00", "6,00"));
    window.TMoviments.last();
    expectQuestion("anular esta entra", Answer::Yes);
    click(window, "bsborraEnt");
    EXPECT_EQ(situation("m_comandespro", "cprsituacio"), 5);
    EXPECT_EQ(warehouse::stockAt(db, 1, 1, today), Decimal(4));
    EXPECT_FALSE(isEnabled(window, "bsborraEnt")) << "a reversal is never reversed";

    click(window, "tsLinies");
    expectQuestion("pendiente de servir", Answer::Yes);
    click(window, "bsCancela");
    EXPECT_EQ(situation("m_comandespro", "cprsituacio"), 7);
}

TEST_F(OrderControlWindows, TheHeaderPageFollowsTheCurrentOrder)
{
    const int buyer = addUser("COMPRAS");
    run(QString(
            R"(update m_comandespro set usrregistre = %1, cprobservacions = 'URGENTE', cprdataentrega = '2026-03-20';
            insert into m_comandespro (cprregistre, cprdata, proregistre, magregistre, usrregistre)
            values (next value for c_comandespro, '2026-03-13', 1, 1, %1);
            insert into m_comandesint (cinregistre, cindata, depregistre, magregistre, usrregistre)
            values (next value for c_comandesint, '2026-03-13', 1, 1, %1);)")
            .arg(buyer));
    using warehouse::purchases, warehouse::internalOrders;
    warehouse::authorise(db, purchases, 1, buyer, today);
    warehouse::annul(db, purchases, 2, 0, today.addDays(1), "NO Autorizada");
    warehouse::authorise(db, internalOrders, 2, 0, today);
    const auto page = [](warehouse::OrderControl& window) {
        QStringList shown;
        for (const char* field : {"eNumComanda", "eDataComanda", "eProveidor", "eDepartament", "eMagatzem",
                                  "eObservacions", "eUsuari", "eTipus", "eSituacio", "eAutoritzada",
                                  "eDataAutoritzacio", "eAnulacio", "eDataAnulacio", "eMotiuAnulacio"})
            if (window.findChild<QWidget*>(field))
                shown << textOf(window, field);
        return shown.join('|');
    };

    auto& received = *ObrirFormulari<TFMGEntradesMag>();
    received.chooseFilter(0);
    click(received, "tsDades");
    EXPECT_EQ(textOf(received, "eDataEntrega"), "20/03/2026");
    EXPECT_EQ(page(received), "2026/000001|12/03/2026|DENTAL SUR|CENTRAL|URGENTE|COMPRAS|Pedido|Autorizado|COMPRAS|"
                              "12/03/2026|||");
    received.TComandes.next();
    EXPECT_EQ(page(received), "2026/000002|13/03/2026|DENTAL SUR|CENTRAL||COMPRAS|Pedido|Anulados||"
                              "|SUPERVISOR|13/03/2026|NO Autorizada");
    EXPECT_FALSE(isEnabled(received, "bsborraEnt")) << "reversing is done on the receipts' page";

    auto& exits = *ObrirFormulari<TFMGSortidesMag>();
    EXPECT_EQ(find<controls::Choice>(exits, "rgEstats").caption(), " Estado pedidos int.");
    exits.chooseFilter(0);
    click(exits, "tsDades");
    EXPECT_EQ(page(exits), "2026/000001|12/03/2026|GABINETES|CENTRAL||SUPERVISOR|Pedido interno|Nuevo|||||");
    exits.TComandes.next();
    EXPECT_EQ(page(exits), "2026/000002|13/03/2026|GABINETES|CENTRAL||COMPRAS|Pedido interno|Autorizado|"
                           "SUPERVISOR|12/03/2026|||");
}

TEST_F(OrderControlWindows, ANewOrderIsWrittenWhileTheControlWaitsAndThenListedToAuthorise)
{
    auto& control = *ObrirFormulari<TFMGEntradesMag>();
    click(control, "bsNou");
    EXPECT_FALSE(control.isEnabled());
    auto* orders = FormulariObert<TFMGComandes>();
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->TComandes.state(), data::State::Insert);
    enter(*orders, "fProveidor", "1");
    enter(*orders, "fMagatzem", "1");
    click(*orders, "neGravar");
    orders->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(control.isEnabled());
    EXPECT_EQ(control.TComandes.recordCount(), 2);  // both wait for their authorisation
}

TEST_F(OrderControlWindows, TheAdministratorCanKeepAButtonDisabled)
{
    run("update m_comandespro set cprsituacio = 3, cprautoritzacio = 1, cprautoritzable = 0;");
    denyRight("TFMGEntradesMag", "bsEntrar", "enabled");
    auto& window = *ObrirFormulari<TFMGEntradesMag>();
    EXPECT_FALSE(isEnabled(window, "bsEntrar"));
    EXPECT_TRUE(isEnabled(window, "bsCancela"));
}

TEST_F(OrderControlWindows, AnInternalOrderIsServedReversedServedAgainAndCancelled)
{
    warehouse::directPurchase(db, {.date = today,
                                   .party = 1,
                                   .warehouse = 1,
                                   .lines = {{.article = 1, .units = Decimal(10), .price = Decimal(3)}}});
    auto& window = *ObrirFormulari<TFMGSortidesMag>();
    window.chooseFilter(0);
    ASSERT_TRUE(window.TComandes.locate("CINREGISTRE", 1));
    move(window, "2");
    EXPECT_EQ(situation("m_comandesint", "cinsituacio"), 5);
    click(window, "tsMoviments");
    expectQuestion("eliminar el registro", Answer::Yes);
    click(window, "bsborraEnt");
    EXPECT_EQ(situation("m_comandesint", "cinsituacio"), 0);
    click(window, "tsLinies");
    move(window, "2");
    expectQuestion("pendiente de servir", Answer::Yes);
    click(window, "bsCancela");
    EXPECT_EQ(situation("m_comandesint", "cinsituacio"), 7);
    EXPECT_EQ(warehouse::stockAt(db, 1, 1, today), Decimal(8));
    EXPECT_THAT(texts("select sorunitats, sorpreu from m_sortides order by sorregistre"),
                ElementsAre("2|3", "-2|3", "2|3"));
    click(window, "tsMoviments");
    EXPECT_THAT(columnTexts(window, "DGMoviments", "GRUP_CONCEPTE"), ElementsAre("GASAS", "", ""));
    EXPECT_THAT(columnTexts(window, "DGMoviments", "SORUNITATS"), ElementsAre("2,00", "-2,00", "2,00"));
}

}  // namespace
