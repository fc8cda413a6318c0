/*
 * Tests the dialogs that enter a direct purchase or a direct delivery, from typing the lines to
 * the stock movements they generate. The dialogs are modal, so a test registers a handler first
 * and then opens the dialog, and the handler does the typing while it is open. A document is held
 * in the dialog until `sbGenerar` writes it. Stock invariants are checked after each test,
 * including the one that generates nothing.
 */
#include "warehouse/documents/DirectDocument.h"
#include "StockInvariants.h"
#include "controls/lookup/Navigator.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "warehouse/control/OrderControl.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class DirectDocuments : public Clinic {
protected:
    DirectDocuments()
    {
        Clock::set(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        // No keys are given here; the tests refer to the warehouse, department and supplier as 1.
        run(R"(insert into m_magatzems (magcodi, magdescripcio) values ('CEN', 'CENTRAL');
            insert into m_departaments (depcodi, depdescripcio) values ('GAB', 'GABINETES');
            insert into m_proveidors (pronom) values ('DENTAL SUR');
            insert into m_articles (artcodi, artdescripcio) values ('GAS01', 'GASAS');)");
    }

    void TearDown() override
    {
        EXPECT_THAT(brokenStockInvariants(db), testing::IsEmpty());
        Clinic::TearDown();
    }

    // Adds one GAS01 line and stores it with the button. An empty price means a delivery, whose
    // last field is the units, so these are typed without leaving the field. In a purchase the
    // price and the discount follow, so leaving the units is harmless.
    static void addLine(QDialog& dialog, const QString& units, const QString& price = {})
    {
        click(dialog, "nvInsertar");
        enter(dialog, "fArticle", "GAS01");
        // Leaving a delivery's units would store the line and start the next.
        (price.isEmpty() ? type : enter)(dialog, "eUnitats", units);
        if (!price.isEmpty())
            enter(dialog, "ePreu", price);
        click(dialog, "nvGravar");
    }
};

TEST_F(DirectDocuments, TwoPurchasesAverageTheCostAndThePurchasesListShowsThem)
{
    auto& window = *ObrirFormulari<TFMGEntradesMag>();
    onDialog("FMGCompresDirectes", [this](QDialog& dialog) {
        // Generating needs a saved line, a supplier and a warehouse together; the steps below
        // supply them one after another.
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar"));
        addLine(dialog, "10", "2");
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar")) << "no supplier nor warehouse yet";
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        EXPECT_TRUE(isEnabled(dialog, "sbGenerar"));
        expectQuestion("generar la entrada", Answer::Yes);
        click(dialog, "sbGenerar");
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar")) << "emptied for the next";
        // Generating cleared the header as well as the lines, so both are entered again for the
        // second purchase.
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        addLine(dialog, "10", "4");
        expectQuestion("generar la entrada", Answer::Yes);
        click(dialog, "sbGenerar");
        click(dialog, "sbSortir");
    });
    click(window, "bsDirecta");
    // The average weighs both purchases: (10 x 2 + 10 x 4) / 20 = 3.
    EXPECT_EQ(value("select artcostmig from m_articles where artcodi = 'GAS01'").toDecimal(), Decimal(3));
    EXPECT_EQ(window.TComandes.recordCount(), 2);
    EXPECT_THAT(texts("select cprtipus, cprsituacio from m_comandespro"), ElementsAre("1|6", "1|6"));
}

TEST_F(DirectDocuments, APurchasesLinesCarryTheirAmountsVatAndWarehouseAndTheTotalsSumThem)
{
    setParameters("por_iva = 21");
    run(R"(update m_articles set ivaregistre = 1;
        insert into m_magatzems (magcodi, magdescripcio) values ('REC', 'RECEPCIÓN');)");
    // The test owns the dialog object, so the handler can read its line table as well as its
    // controls.
    TFMGCompresDirectes purchase;
    onDialog("FMGCompresDirectes", [&](QDialog& dialog) {
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        addLine(dialog, "10", "12,1");
        click(dialog, "nvInsertar");
        enter(dialog, "fArticle", "GAS01");
        EXPECT_EQ(purchase.TLinies["MAGCODI"].toString(), "CEN") << "a new line goes to the header's warehouse";
        enter(dialog, "fMagatzemLinia", "2");
        enter(dialog, "eUnitats", "2,5");
        enter(dialog, "ePreu", "10");
        type(dialog, "eDte", "10");  // leaving it would store the line and start the next
        click(dialog, "nvGravar");
        // The discount comes off the unit price: 10 less 10 % is 9, and 2,5 units at 9 make 22,50.
        EXPECT_EQ(textOf(dialog, "ePreuNet"), "9,0000");
        EXPECT_EQ(textOf(dialog, "eTotal"), "22,50");
        EXPECT_THAT(columnTexts(dialog, "DGLinies", "MAGCODI"), ElementsAre("CEN", "REC"));
        EXPECT_THAT(columnTexts(dialog, "DGLinies", "TOTAL"), ElementsAre("121,00", "22,50"));
        // Moves the second line above the first; the current row must follow it to position 0.
        click(dialog, "nvUp");
        EXPECT_THAT(columnTexts(dialog, "DGLinies", "TOTAL"), ElementsAre("22,50", "121,00"));
        EXPECT_EQ(purchase.TLinies.row(), 0) << "it stays on the line it moved";
        // 121 holds 21 of VAT at 21 %, and 22,50 holds 3,90.
        EXPECT_THAT(textOf(dialog, "lTotals").toStdString(),
                    HasSubstr("Importe bruto 146,00   Total Dtos. 2,50   Total Impuestos 24,90   "
                              "<b>Importe TOTAL 143,50</b>"));
        // Prices include VAT, so tax is taken out of the total and not added to it. Gross is 121 +
        // 25 = 146, less the discount of 2,50 gives 143,50, of which 21 + 3,90 = 24,90 is tax.
        expectQuestion("generar la entrada", Answer::Yes);
        click(dialog, "sbGenerar");
        click(dialog, "sbSortir");
    });
    purchase.exec();
    // Each line enters stock in its own warehouse, 1 and 2. Sorting by units makes the result
    // independent of the line that was moved.
    EXPECT_THAT(texts("select l.cprlunitats, l.ivaimport, l.cprltotal, e.magregistre, e.entrunitats "
                      "from m_comandespro_l l join m_entrades e on e.cprlregistre = l.cprlregistre order by 1 desc"),
                ElementsAre("10|21|121|1|10", "2,5|3,9|22,5|2|2,5"));
}

TEST_F(DirectDocuments, LeavingADeliveryNotGeneratedAsksAndWritesNothing)
{
    TFMGEntreguesDirectes delivery;
    onDialog("FMGEntreguesDirectes", [](QDialog& dialog) {
        enter(dialog, "fDepartament", "1");
        enter(dialog, "fMagatzem", "1");
        addLine(dialog, "3");
        EXPECT_TRUE(isEnabled(dialog, "sbGenerar")) << "offered once a line is saved";
        click(dialog, "sbSortir");
    });
    // Registered before `exec`, since the question comes up while the dialog is closing. Answering
    // No still lets it close.
    expectQuestion("perderás los datos", Answer::No);
    delivery.exec();
    // Counts cannot be negative, so a sum of zero means that neither orders nor issues were
    // written.
    EXPECT_EQ(count("m_comandesint") + count("m_sortides"), 0);
}

TEST_F(DirectDocuments, PurchasesAndDeliveriesAreTypedFromTheKeyboardOneLineAfterAnother)
{
    run("insert into m_articles (artcodi, artdescripcio) values ('GUA01', 'GUANTES');");
    // Sends the keys to whichever control has the focus, so the strings must follow the tab order.
    // An empty string just tabs past a field and keeps its value. The Tab after the last field
    // stores the line and starts another.
    const auto typeLine = [](const QStringList& fields) {
        for (const QString& field : fields) {
            typeKeys(field);
            press(Qt::Key_Tab);
        }
    };
    TFMGCompresDirectes purchase;
    onDialog("FMGCompresDirectes", [&](QDialog& dialog) {
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        enter(dialog, "eObservacions", "ALBARÁN 7");
        // A failed ASSERT here leaves the handler, not the whole test.
        ASSERT_EQ(purchase.TLinies.state(), data::State::Insert) << "leaving the header starts the first line";
        typeLine({"GAS01", "", "10", "2", "0"});  // the line's warehouse is the header's
        typeLine({"GUA01", "", "5", "1,5", "10"});
        EXPECT_EQ(purchase.TLinies.recordCount(), 3) << "two stored and the next begun";
        EXPECT_EQ(purchase.TLinies.state(), data::State::Insert);
        expectQuestion("generar la entrada", Answer::Yes);
        click(dialog, "sbGenerar");
        // Generating drops the empty line still being inserted, and the dialog is left with no
        // lines and no edit under way.
        EXPECT_EQ(purchase.TLinies.state(), data::State::Browse);
        EXPECT_TRUE(purchase.TLinies.isEmpty());
        click(dialog, "sbSortir");
    });
    purchase.exec();
    EXPECT_THAT(texts("select artcodi, entrunitats, entrpreu, entrdte from m_entrades e "
                      "join m_articles a on a.artregistre = e.artregistre order by e.entrregistre"),
                ElementsAre("GAS01|10|2|0", "GUA01|5|1,5|10"))
        << "the line left open is no part of it";

    TFMGEntreguesDirectes delivery;
    onDialog("FMGEntreguesDirectes", [&](QDialog& dialog) {
        enter(dialog, "fDepartament", "1");
        enter(dialog, "fMagatzem", "1");
        // Entering an empty remark still leaves the header's last field, which starts the first
        // line.
        enter(dialog, "eObservacions", "");
        // A delivery line has two fields to type, against five in a purchase.
        typeLine({"GAS01", "3"});
        typeLine({"GUA01", "1"});
        expectQuestion("generar la salida", Answer::Yes);
        click(dialog, "sbGenerar");
        click(dialog, "sbSortir");
    });
    delivery.exec();
    EXPECT_THAT(texts("select a.artcodi, s.sorunitats from m_sortides s "
                      "join m_articles a on a.artregistre = s.artregistre order by s.sorregistre"),
                ElementsAre("GAS01|3", "GUA01|1"));
}

}  // namespace
