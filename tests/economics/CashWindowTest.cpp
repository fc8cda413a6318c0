/*
 * Drives the accounting window as a user would, through named buttons, grids and dialogs, and
 * compares what it shows with what is left in the database. The fixture seeds the accounts and
 * books and opens the window. Expected questions, messages and dialogs are registered before the
 * click that raises them, since the answer has to be ready by the time the click runs. The pages
 * are the day's book, the extract by account, the extract by concept and the closing of the day,
 * at indexes 0 to 3.
 */
#include "LedgerTest.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/session/Storage.h"
#include "core/windows/ModuleWindows.h"
#include "economics/cash/CashBook.h"
#include "economics/cash/CashPages.h"
#include "economics/cash/UContabilidad.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>

using namespace economics::cash;

namespace {

// Combines the clinic's data with the bookkeeping helpers, because the closing page needs
// patients, charges and visits besides the movements.
class CashWindow : public WithBooks<Clinic> {
protected:
    CashWindow()
    {
        // The keys are relied on further down: 31 is typed as the concept, 21 and 22 are used for
        // movements, and user 7 is what makes "Caja MARIA" available as a box.
        run("insert into bancs (banregistre, descripcio) values (21, 'CAJA');"
            "insert into bancs (banregistre, descripcio) values (22, 'BANCO SABADELL');"
            "insert into conceptes (conregistre, condescripcio) values (31, 'ALQUILER');"
            "insert into s_usuaris (usrregistre, usrnom) values (7, 'MARIA');");
    }

    TFContabilidad& open()
    {
        auto& window = *ObrirFormulari<TFContabilidad>();
        showWindow(window);
        return window;
    }

    // Inserts behind the window's back and returns no key, since the tests find movements through
    // the grid. As in the book itself, sign "0" is an expense and "1" an income.
    void movement(int account, const QString& at, const char* sign, Decimal amount, int conceptKey = 0)
    {
        db.execute("insert into movimientos (movregistre, banregistre, conregistre, data, signo, importe) "
                   "values (next value for c_movimientos, :account, :concept, :at, :sign, :amount)",
                   {{"account", account},
                    {"concept", conceptKey},
                    {"at", QDateTime::fromString(at, Qt::ISODate)},
                    {"sign", sign},
                    {"amount", amount}});
    }

    // User 0 stands for a collection that belongs to none of the seeded users, and so shows up in
    // the general box but not in Maria's.
    int collectedBy(int user, QDate day, Decimal amount)
    {
        const int movement = books.collect(Ana, {books.charge(Ana, amount)}, amount);
        db.execute("update cobraments set usrregistre = :user, cobdata = :day where cobregistre = :m",
                   {{"user", user}, {"day", day}, {"m", movement}});
        return movement;
    }

    // Runs `action` and returns the text of the report it previews. The handler reads the document
    // while the preview is open. A dialog of another type makes the reference cast throw, and
    // `verifyDialogsSeen` catches a preview that never came, which would otherwise look like an
    // empty report.
    QString printed(const std::function<void()>& action)
    {
        QString text;
        onDialog("frxPreview", [&](QDialog& preview) {
            text = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.text();
        });
        action();
        verifyDialogsSeen();
        return text;
    }
};

}  // namespace

TEST_F(CashWindow, MovementsAreEnteredChangedAndDeletedInTheDaysBook)
{
    movement(21, "2026-03-02T10:00:00", "1", 500);
    auto& window = open();
    choose(window, "cbBancs", "CAJA");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "SALDO"), ElementsAre("500,00")) << "the balance before the day";
    // The only row is the opening balance, which is not a movement, so there is nothing to edit.
    EXPECT_FALSE(isEnabled(window, "dxEditarM"));

    onDialog("FGenerar_Movimiento", [&](QDialog& dialog) {
        enter(dialog, "EConcepto", "31");
        type(dialog, "ETexto", "Local marzo");
        type(dialog, "RxDBCalcEdit1", "300");
        expectQuestion("Anotar movimiento?", Answer::Yes);
        click(dialog, "dxButton1");
    });
    click(window, "dxNuevo");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "CONCEPTO"), ElementsAre("Saldo anterior", "ALQUILER - Local marzo"));
    // 500 carried over less the 300 just entered.
    EXPECT_EQ(find<TDadesGridFooter>(window, "DadesGridFooter1").text("SALDO"), "200,00");
    EXPECT_TRUE(isEnabled(window, "dxEditarM"));

    onDialog("FGenerar_Movimiento", [&](QDialog& dialog) {
        // Only the sign is changed: the 300 now adds to the balance instead of lowering it, 500 +
        // 300 = 800.
        click(dialog, "rbHaber");
        expectQuestion("Anotar movimiento?", Answer::Yes);
        click(dialog, "dxButton1");
    });
    click(window, "dxEditarM");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "SALDO"), ElementsAre("500,00", "800,00"));

    onDialog("FGenerar_Movimiento", [&](QDialog& dialog) { click(dialog, "dxButton2"); });
    click(window, "dxNuevo");
    verifyDialogsSeen();
    // The two are the 500 of 2 March and the rent; the dialog closed with `dxButton2` added none.
    EXPECT_EQ(count("movimientos"), 2) << "a cancelled one stores nothing";

    const QString extract = printed([&] { click(window, "SpeedButton3"); });
    EXPECT_TRUE(extract.contains("ALQUILER - Local marzo")) << extract.toStdString();

    expectQuestion("Quieres eliminar este movimiento?", Answer::Yes);
    expectMessage("El movimiento ha sido eliminado correctamente");
    click(window, "dxBorrarM");
    // What remains is the 500 of 2 March, which the day's book showed only as its opening balance.
    EXPECT_EQ(count("movimientos"), 1);
}

TEST_F(CashWindow, AClosedDayLocksItsMovementsWithTheSetting)
{
    // A setting shared beyond this test, so it is put back to false at the end. It is on before
    // the window opens.
    FValors.NoMovCaixaTancada = true;
    // A day can't be closed without a collection; the movement alone would not do.
    collectedBy(7, today, 40);
    movement(21, "2026-03-10T09:00:00", "0", 20);
    closeCash(db, {.day = today});
    auto& window = open();
    choose(window, "cbBancs", "CAJA");
    // The print button is disabled along with the three that change movements.
    for (const char* button : {"dxNuevo", "dxEditarM", "dxBorrarM", "SpeedButton3"})
        EXPECT_FALSE(isEnabled(window, button)) << button;
    // Steps to 11 March, which has no closing, so movements can be entered again.
    click(window, "RxSpinButton2TopClick");
    EXPECT_TRUE(isEnabled(window, "dxNuevo")) << "the next day";
    FValors.NoMovCaixaTancada = false;
}

TEST_F(CashWindow, ExtractsAndChartsOfAnAccountAndOfAConcept)
{
    movement(21, "2026-02-27T10:00:00", "1", 500);
    movement(21, "2026-03-03T11:00:00", "0", 300, 31);
    movement(22, "2026-03-05T11:00:00", "0", 120, 31);
    // Taken before the window opens, so the loop below judges only the widgets that opening it has
    // created.
    const QWidgetList before = QApplication::topLevelWidgets();
    auto& window = open();
    // A top-level widget passes if it is the window, has a parent or was there before. One without
    // a parent would not be destroyed together with the window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_TRUE(widget == &window || widget->parentWidget() || before.contains(widget))
            << widget->metaObject()->className() << " is nobody's, and lost with the window";
    // Goes to the first page after index 0 that can be shown, here 1.
    window.showPageAfter(0);
    auto& pages = find<QTabWidget>(window, "PC");
    EXPECT_EQ(pages.currentIndex(), 1);
    choose(window, "cbBancs", "CAJA");
    auto& accountPage = *pages.widget(1);
    choose(accountPage, "cbBancs", "CAJA");
    // The 500 of 27 February is the balance before the period, and March's 300 brings it down to
    // 200.
    EXPECT_THAT(columnTexts(accountPage, "DadesGrid2", "SALDO"), ElementsAre("500,00", "200,00"));
    auto& chart = *pages.widget(1)->findChild<QChartView*>()->chart();
    // The cast is unchecked and relies on the chart's first series being a bar series; its first
    // set holds the expenses.
    const auto* bars = static_cast<QBarSeries*>(chart.series().front());
    EXPECT_EQ(bars->barSets()[0]->at(0), 300) << "March's expense";
    EXPECT_EQ(chart.title(), "Extracto de cuenta de CAJA");

    window.showPageAfter(1);
    EXPECT_EQ(pages.currentIndex(), 2);
    auto& conceptPage = *pages.widget(2);
    enter(conceptPage, "EConcepto", "31");
    // The concept gathers movements of both accounts, hence the bank column. It is empty in the
    // opening row.
    EXPECT_THAT(columnTexts(conceptPage, "DadesGrid3", "BANCO"), ElementsAre("", "CAJA", "BANCO SABADELL"));
    // 300 from CAJA plus 120 from the bank.
    EXPECT_EQ(find<TDadesGridFooter>(conceptPage, "DadesGridFooter3").text("DEBE"), "420,00");
    const QString listing = printed([&] { click(conceptPage, "dxButton1"); });
    EXPECT_TRUE(listing.contains("BANCO SABADELL")) << listing.toStdString();
}

TEST_F(CashWindow, TheDayIsClosedPrintedAndReopened)
{
    // Turns on both conditions of a closing: days in order, and no visit pending. The rest of the
    // test runs into each of them once.
    setParameters("cierre_cajas = 1, cierre_cajas_si_todo_procesado = 1");
    collectedBy(7, today.addDays(-1), 25);
    collectedBy(7, today, 40);
    collectedBy(0, today, 15);
    // Takes the clinic's existing appointments out of the way, so that Marta's, added later, is
    // the one that blocks.
    db.execute("update s_citacions set citestat = '2'");
    auto& window = open();
    window.showPage(3);
    auto& page = *find<QTabWidget>(window, "PC").widget(3);
    // Today's 40 and 15; yesterday's 25 is not part of the day shown.
    EXPECT_EQ(columnTexts(page, "DBGrid1", "IMPORTE").size(), 2);
    EXPECT_TRUE(isShown(page, "CB")) << "yesterday is still open";
    EXPECT_FALSE(isEnabled(page, "dxCerrar"));
    // Double-clicking a day in the list of open ones takes the page to it. The position is that of
    // the item within the viewport, which is the widget that receives the mouse.
    doubleClickAt(*find<QListWidget>(page, "CB").viewport(),
                  find<QListWidget>(page, "CB").visualItemRect(find<QListWidget>(page, "CB").item(0)).center());
    EXPECT_EQ(textOf(page, "DP4"), "09/03/2026");
    expectQuestion("Quieres efectuar el cierre de caja de 09/03/2026 ?", Answer::Yes);
    expectMessage("Cierre efectuado correctamente");
    click(page, "dxCerrar");

    // Back to 10 March. With yesterday closed no earlier day is open, and the list disappears.
    click(page, "RxSpinButton1TopClick");
    EXPECT_FALSE(isShown(page, "CB"));
    books.appointment(Marta);
    // Only the message is expected: the pending visit stops the closing before the question is
    // asked.
    expectMessage("Hay visitas pendientes de procesar");
    click(page, "dxCerrar");
    db.execute("update s_citacions set citestat = '3' where pacregistre = 3");
    choose(page, "JvDBSearchComboBox1", "Caja MARIA");
    // The box filters the grid, leaving out the 15 that is not Maria's, and the closing that
    // follows takes just this row.
    EXPECT_THAT(columnTexts(page, "DBGrid1", "IMPORTE"), ElementsAre("40,00"));
    expectQuestion("Quieres efectuar el cierre de caja de 10/03/2026 ?", Answer::Yes);
    expectMessage("Cierre efectuado correctamente");
    click(page, "dxCerrar");
    EXPECT_EQ(count("cobraments where cierre = 0"), 1) << "the other box's";
    EXPECT_EQ(audited("Cierre de caja", " de dia 10/03/2026"), 1);

    // Seen from the general box the day is half closed, Maria's 40 and not the 15, so the sheet
    // must contain both states.
    choose(page, "JvDBSearchComboBox1", "Caja general");
    const QString sheet = printed([&] { click(page, "SpeedButton5"); });
    EXPECT_TRUE(sheet.contains("Total caja")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Cerrado") && sheet.contains("Abierto")) << sheet.toStdString();

    expectQuestion("Quieres anular el cierre del 10/03/2026 ?", Answer::Yes);
    expectMessage("Cierre anulado correctamente");
    click(page, "dxAnula");
    // Limited to today because yesterday's closing stays as it was: annulling affects only the day
    // shown.
    EXPECT_EQ(count("cobraments where cierre = 0 and cobdata = :day", {{"day", today}}), 2);
    EXPECT_FALSE(isEnabled(page, "dxAnula"));
}

TEST_F(CashWindow, TheHandoverRunsTheConfiguredProgramWithoutAShellOrElseOpensTheExport)
{
    bool exported = false;
    // Replaces the function that opens the export with one that only records the call. It captures
    // a local by reference and must be cleared before the test ends.
    accountingExport() = [&](QWidget*) { exported = true; };
    // Holds what a shell would interpret: a quoted path with a space, a semicolon and a wildcard.
    FValors.AppComptabilitat = R"(contaplus "C:\Conta Plus\datos" /empresa=1; del *.*)";
    auto& window = open();
    expectQuestion("Quieres efectuar el traspaso a contabilidad?", Answer::Yes);
    click(window, "sbCerrar2");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches[0].target.endsWith("contaplus")) << launches[0].target;
    // The quotes keep the path together as one argument and are then removed, while `;` and `*.*`
    // arrive as ordinary text. That gives four arguments to one program and no second command.
    EXPECT_THAT(launches[0].arguments, ElementsAre("C:\\Conta Plus\\datos", "/empresa=1;", "del", "*.*"));
    EXPECT_FALSE(exported);
    EXPECT_TRUE(isEnabled(window, "sbCerrar2"));

    // With no program configured the click goes straight to the export, without asking first.
    FValors.AppComptabilitat.clear();
    click(window, "sbCerrar2");
    EXPECT_TRUE(exported);
    accountingExport() = nullptr;
}

TEST_F(CashWindow, TheDepositTickIsTheUsersOwnFromOneOpeningToTheNext)
{
    auto* window = &open();
    window->showPage(3);
    click(*window, "ckDiposit");
    window->close();
    // The tick is written when the window closes, as the control's name and its state.
    EXPECT_EQ(core::storedText(db, "FContabilidad_0"), "ckDiposit,1");
    // The pointer is taken again, as the first window has been closed.
    window = &open();
    EXPECT_TRUE(find<QCheckBox>(*window, "ckDiposit").isChecked());
}

TEST_F(CashWindow, APageThatTheRightsHideIsPassedOver)
{
    // Denied before the window opens. With the right in place the same call to `showPageAfter(1)`
    // stops at page 2; here it goes on to 3.
    denyRight("TFPrincipal", "Consultadesaldosporconcepto1", "visible");
    auto& window = open();
    window.showPageAfter(1);
    auto& pages = find<QTabWidget>(window, "PC");
    EXPECT_FALSE(pages.isTabVisible(2));
    EXPECT_EQ(pages.currentIndex(), 3);
}
