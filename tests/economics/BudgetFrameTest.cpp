#include "LedgerTest.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/session/UFValors.h"
#include "economics/budgets/frame/BudgetsVisitPage.h"
#include "economics/budgets/frame/UfrPptos.h"
#include "economics/budgets/window/UPressupostos.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <set>

namespace {

/// Whether anything is drawn in the footer under the grid's column.
bool inkUnder(const QObject& window, const QString& footerName, const QString& gridName, const QString& field)
{
    auto& footer = find<TDadesGridFooter>(window, footerName);
    auto& grid = find<TDadesGrid>(window, gridName);
    const QRect title = grid.titleRect(field);
    const int left = footer.mapFromGlobal(grid.mapToGlobal(title.topLeft())).x();
    const QImage image = footer.grab().toImage();
    std::set<QRgb> colours;
    for (int x = std::max(0, left + 3); x < std::min(image.width(), left + title.width() - 3); ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            colours.insert(image.pixel(x, y));
    return colours.size() > 1;
}

/// The budgets window of a small clinic, on Ana.
class BudgetFrame : public WithBooks<Clinic> {
protected:
    BudgetFrame()
    {
        run("update s_professionals set activo = 1;");
        window.emplace();
        showWindow(*window);
        window->MostraPacient(Ana);
    }

    /// A new budget by the first dentist, saved.
    void newBudget()
    {
        click(*window, "sbNou");
        choose(*window, "EProfessional", "SOLER, ELENA - ODONTOLOGÍA");
        click(*window, "sbOK");
    }
    void addLine(const QString& code, const QString& from = {}, const QString& to = {})
    {
        click(*window, "nvInsertar");
        enter(*window, "ETractament", code);
        if (!from.isEmpty())
            enter(*window, "EPieza1", from);
        if (!to.isEmpty())
            enter(*window, "EPieza2", to);
        click(*window, "nvGravar");
        settle();
    }

    std::optional<TFPressupostos> window;
};

}  // namespace

TEST_F(BudgetFrame, ABudgetIsMadeLinedSplitAndAccepted)
{
    EXPECT_FALSE(isEnabled(*window, "sbEditar"));
    newBudget();
    EXPECT_EQ(count("pressupostos where pacregistre = 1"), 1);
    EXPECT_THAT(columnTexts(*window, "DadesGrid1", "PREESTAT_TXT"), ElementsAre("Pendiente"));

    addLine("OBT", "16");
    addLine("PUE", "23", "21");
    EXPECT_THAT(columnTexts(*window, "GTractaments", "TEXTE"),
                ElementsAre("OBTURACIÓN de la pieza 16", "PUENTE de la pieza 21 a la pieza 23"));
    EXPECT_EQ(value("select import_total from pressupostos where preregistre > 0").toDecimal(), 375);

    // Leaving the remarks of a new line stores it and starts the next one; an invalid one stays.
    click(*window, "nvInsertar");
    enter(*window, "ETractament", "REV");
    enter(*window, "EObservaciones", "CONTROL");
    EXPECT_EQ(count("pressupostos_tractaments where observaciones = 'CONTROL'"), 1);
    EXPECT_TRUE(window->frame().isEditing()) << "the next line has started";
    click(*window, "nvCancelar");
    settle();
    EXPECT_THAT(columnTexts(*window, "GTractaments", "TEXTE"), testing::Contains("REVISIÓN"));
    db.execute("delete from pressupostos_tractaments where observaciones = 'CONTROL'");
    window->TreuPptos();

    click(*window, "nvInsertar");
    enter(*window, "ETractament", "PUE");
    enter(*window, "EPieza1", "14");
    enter(*window, "EPieza2", "34");
    EXPECT_TRUE(isShown(*window, "EPieza2"));
    expectMessage("Un puente no puede unir piezas superiores con piezas inferiores");
    click(*window, "nvGravar");
    click(*window, "nvCancelar");
    EXPECT_EQ(count("pressupostos_tractaments"), 2);

    auto& pages = find<QTabWidget>(*window, "PC");
    pages.setCurrentWidget(&find<QWidget>(*window, "TSQuotes"));
    enter(*window, "eEntrada", "75");
    enter(*window, "eNumQuotes", "3");
    choose(*window, "ePeriodicitat", "MENSUAL");
    click(*window, "sbCalcular");
    EXPECT_THAT(columnTexts(*window, "DadesGrid2", "TOTAL"), ElementsAre("75,00", "100,00", "100,00", "100,00"));

    expectQuestion("Quieres aceptar el presupuesto", Answer::Yes);
    onDialog("FCobrosPagos", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eImporte"), "75,00");
        click(dialog, "abOK");
    });
    click(*window, "sbInicia");
    verifyDialogsSeen();
    EXPECT_THAT(columnTexts(*window, "DadesGrid1", "PREESTAT_TXT"), ElementsAre("Aceptado"));
    // In the session's language, not as it was stored.
    DMArxius.FIBDades().execute("execute block as begin rdb$set_context('USER_SESSION', 'IDIOMA', 0); end");
    window->MostraPacient(1);
    EXPECT_THAT(columnTexts(*window, "DadesGrid1", "PREESTAT_TXT"), ElementsAre("Acceptat"));
    DMArxius.FIBDades().execute("execute block as begin rdb$set_context('USER_SESSION', 'IDIOMA', 1); end");
    window->MostraPacient(1);
    EXPECT_EQ(value("select import_entrada from pressupostos where preregistre > 0").toDecimal(), 75);
    EXPECT_FALSE(isEnabled(*window, "sbBorrar"));
    window->resize(1280, 720);
    screenshot(*window, "budgets-instalments");
    pages.setCurrentWidget(&find<QWidget>(*window, "TSTractaments"));
    screenshot(*window, "budgets-lines");
    pages.setCurrentWidget(&find<QWidget>(*window, "TSDomiciliacio"));
    screenshot(*window, "budgets-debit");
}

TEST_F(BudgetFrame, AnInactivePatientsBudgetsCanOnlyBeLookedAt)
{
    newBudget();
    run("update s_pacients set inactiu = 1 where pacregistre = 1;");
    window->MostraPacient(Ana);
    EXPECT_TRUE(isShown(*window, "lInactiu"));
    for (const char* command : {"sbNou", "sbEditar", "sbBorrar", "sbCopiar", "sbInicia", "sbPara"})
        EXPECT_FALSE(isEnabled(*window, command)) << command;
    window->MostraPacient(0);
    EXPECT_FALSE(isEnabled(*window, "sbNou"));
}

TEST_F(BudgetFrame, TheVisitsPageMakesTheVisitsProfessionalsBudgetsForItsPatient)
{
    newBudget();
    economics::budgets::BudgetsVisitPage page;
    showWindow(page);
    page.showVisit({.visit = 1, .patient = Ana, .history = 101, .professional = 2}, true);
    EXPECT_THAT(columnTexts(page, "DadesGrid1", "PRENUMERO_TXT"), ElementsAre("00000001"));
    click(page, "sbNou");
    EXPECT_EQ(textOf(page, "EProfessional"), "VIDAL, PAU - ODONTOLOGÍA");
    click(page, "sbOK");
    EXPECT_EQ(value("select prfregistre from pressupostos where preregistre = (select max(preregistre) from "
                    "pressupostos)"),
              2);
    page.showVisit({.visit = 2, .patient = Luis, .history = 102, .inactivePatient = true, .professional = 2}, true);
    EXPECT_FALSE(isEnabled(page, "sbNou"));
}

TEST_F(BudgetFrame, WithOneUnitToALineTheUnitPricesAreTheLinesAmountsAndTheirSumShows)
{
    newBudget();
    addLine("OBT", "16");
    addLine("PUE", "23", "21");
    for (const bool onePerLine : {true, false}) {
        SCOPED_TRACE(onePerLine ? "one unit to a line" : "many units to a line");
        FValors.UnitatPerLinia = onePerLine ? 1 : 0;
        window->TreuPptos();
        settle();
        const auto& grid = find<TDadesGrid>(*window, "GTractaments");
        EXPECT_EQ(grid.model()->headerData(grid.columnOf("IMPORT_UNITARI"), Qt::Horizontal).toString(),
                  onePerLine ? "Importe Tto." : "Importe unitario");
        EXPECT_EQ(inkUnder(*window, "dxDBGrid1Footer", "GTractaments", "IMPORT_UNITARI"), onePerLine);
        EXPECT_TRUE(inkUnder(*window, "dxDBGrid1Footer", "GTractaments", "IMPORT_TOTAL"));
        EXPECT_EQ(find<TDadesGridFooter>(*window, "dxDBGrid1Footer").text("IMPORT_TOTAL"), "375,00");
    }
}

TEST_F(BudgetFrame, WhatWasPaidOnAccountOfABudgetShowsOnThatBudgetAlone)
{
    newBudget();
    addLine("OBT", "16");
    const int first = window->frame().budget();
    newBudget();
    addLine("OBT", "17");
    const int second = window->frame().budget();
    expectQuestion("Quieres aceptar el presupuesto", Answer::Yes);
    expectQuestion("Quieres indicar un importe entregado a cuenta?", Answer::Yes);
    onDialog("FCobrosPagos", [](QDialog& dialog) {
        type(dialog, "eImporte", "50");
        click(dialog, "abOK");
    });
    click(*window, "sbInicia");
    verifyDialogsSeen();
    EXPECT_EQ(find<QLabel>(*window, "LSaldo").toolTip(), "Saldo A SU FAVOR de 50,00 €") << "the balance follows";

    window->MostraPacient(Ana);
    data::MemTable& budgets = window->frame().budgets();
    for (const auto& [budget, shown] : {std::pair(second, true), std::pair(first, false)}) {
        SCOPED_TRACE(budget);
        ASSERT_TRUE(budgets.locate("PREREGISTRE", budget));
        settle();
        EXPECT_EQ(isShown(*window, "eDeposit"), shown);
        EXPECT_EQ(budgets["DEPOSITO"].toDecimal(), shown ? 50 : 0);
    }
}

TEST_F(BudgetFrame, ThePopUpMenuPrintsTheBudgetAndOpensItsListings)
{
    auto& list = find<TDadesGrid>(*window, "DadesGrid1");
    QContextMenuEvent request(QContextMenuEvent::Mouse, {10, 10}, list.viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(list.viewport(), &request);
    settle();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QStringList entries;
    for (const QAction* entry : popup->actions())
        entries << entry->text() + (entry->isEnabled() ? "" : " (off)");
    popup->close();
    EXPECT_THAT(entries, ElementsAre("Imprimir Presupuesto (off)", "Selector de listados"));

    newBudget();
    onDialog("FPrint_Pressupostos", [](QDialog&) {});
    click(*window, "ImprimirPresupuesto1");
    verifyDialogsSeen();

    const QString listing = value("select first 1 titol from s_reports where grup = 'PRESSUPOSTOS' "
                                  "and idioma = :idioma order by titol",
                                  {{"idioma", FValors.Idioma}})
                                .toString();
    ASSERT_FALSE(listing.isEmpty());
    onDialog("FLlistar", [&](QDialog& selector) {
        EXPECT_EQ(find<QTreeWidget>(selector, "lvLlistats").topLevelItem(0)->text(0), listing);
    });
    click(*window, "Selectordelistados1");
    verifyDialogsSeen();
    EXPECT_TRUE(window->isMaximized());
}
