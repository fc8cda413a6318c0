/*
 * Drives the adjustments window through its controls and checks both what it shows and what
 * reaches the database. The fixture stocks two warehouses with a direct purchase, so the expected
 * figures follow from ten units and one unit at 2.50. One test books and then edits a
 * regularisation, the other books a transfer. After each test the stock invariants are checked
 * over whatever the test wrote.
 */
#include "StockInvariants.h"
#include "controls/lookup/Navigator.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "warehouse/adjustments/UMGRegularitzacions.h"
#include "warehouse/stock/Documents.h"

using testing::ElementsAre;

namespace {

/// Ten units of gauze in the central warehouse at 2.50, and one at the front desk.
class Adjustments : public Clinic {
protected:
    Adjustments()
    {
        // The member initialisers run before this body, so `today` is ready here and the window is
        // already open when the clock is set and the rows are inserted.
        Clock::set(QDateTime(today, QTime(10, 0)));
        run(R"(insert into m_magatzems (magregistre, magcodi, magdescripcio) values (1, 'CEN', 'CENTRAL');
            insert into m_magatzems (magregistre, magcodi, magdescripcio) values (2, 'REC', 'RECEPCIÓN');
            insert into m_proveidors (proregistre, pronom) values (1, 'DENTAL SUR');
            insert into m_articles (artregistre, artcodi, artdescripcio) values (1, 'GAS01', 'GASAS');)");
        // The second line names warehouse 2 itself, which overrides the document's warehouse 1 for
        // that line.
        warehouse::directPurchase(
            db, {.date = today.addDays(-3),
                 .party = 1,
                 .warehouse = 1,
                 .lines = {{.article = 1, .units = Decimal(10), .price = Decimal::fromUnits(250, 2)},
                           {.article = 1, .units = Decimal(1), .price = Decimal::fromUnits(250, 2), .warehouse = 2}}});
    }

    void TearDown() override
    {
        // Runs while the test's rows are still there, before the base class tears down.
        EXPECT_THAT(brokenStockInvariants(db), testing::IsEmpty());
        Clinic::TearDown();
    }

    const QDate today{2026, 3, 12};
    TFMGRegularitzacions& window = *ObrirFormulari<TFMGRegularitzacions>();
};

TEST_F(Adjustments, ARegularisationShowsItsStockAndValueAndLeavesItselfOutWhenChanged)
{
    click(find<TBBNavigator>(window, "BBRegularitzacions"), "neInsertar");
    enter(window, "fRegMagatzem", "1");
    enter(window, "fRegArticle", "GAS01");
    enter(window, "eRegUnitats", "-3");
    enter(window, "eRegConcepte", "rotura");
    EXPECT_EQ(textOf(window, "eRegInicial"), "10,00");
    EXPECT_EQ(textOf(window, "eRegFinal"), "7,00");
    EXPECT_EQ(textOf(window, "eRegImport"), "-7,50");
    click(find<TBBNavigator>(window, "BBRegularitzacions"), "neGravar");
    EXPECT_THAT(texts("select regestocinicial, regestocfinal, regimport, regconcepte from m_regularitzacions"),
                ElementsAre("10|7|-7,5|ROTURA"));

    // Editing starts again from 10,00 and not from the 7,00 just saved, because the row's own -3
    // is not counted. With -4 the stock ends at 10 - 4 = 6, not 3.
    click(find<TBBNavigator>(window, "BBRegularitzacions"), "neEditar");
    enter(window, "fRegArticle", "GAS01");
    enter(window, "eRegUnitats", "-4");
    EXPECT_EQ(textOf(window, "eRegInicial"), "10,00");
    click(find<TBBNavigator>(window, "BBRegularitzacions"), "neGravar");
    EXPECT_EQ(warehouse::stockAt(db, 1, 1, today), Decimal(6));
}

TEST_F(Adjustments, ATransferShowsBothWarehousesAndNeedsThem)
{
    click(window, "tsTraspassos");
    click(find<TBBNavigator>(window, "BBTraspassos"), "neInsertar");
    enter(window, "fTpmArticle", "GAS01");
    enter(window, "eTpmUnitats", "4");
    enter(window, "fMagOrigen", "1");
    EXPECT_EQ(textOf(window, "eOrigenFinal"), "6,00");
    EXPECT_EQ(textOf(window, "eDestiFinal"), "");  // no destination yet
    expectMessage("Debes seleccionar un almacén");
    click(find<TBBNavigator>(window, "BBTraspassos"), "neGravar");
    // The refused save left the transfer open, so filling in the destination is enough to go on: 1
    // + 4 = 5 there, 10 - 4 = 6 at the origin.
    enter(window, "fMagDesti", "2");
    EXPECT_EQ(textOf(window, "eDestiInicial"), "1,00");
    EXPECT_EQ(textOf(window, "eDestiFinal"), "5,00");
    click(find<TBBNavigator>(window, "BBTraspassos"), "neGravar");
    EXPECT_EQ(warehouse::stockAt(db, 1, 2, today), Decimal(5));
    EXPECT_EQ(warehouse::stockAt(db, 1, 1, today), Decimal(6));
}

}  // namespace
