#include "LedgerTest.h"
#include "core/windows/ModuleWindows.h"
#include "economics/insurers/UResumen_Mutuas.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QTabWidget>

namespace {

class InsurerWindow : public WithBooks<Clinic> {
protected:
    InsurerWindow()
    {
        run("insert into tarifes (trfregistre, trfdescripcio, trfnif, irpf) values (5, 'SEGURMED', 'A08000001', 15);");
    }

    /// A visit of today processed at the front desk, with one line that the insurer pays.
    void insuredVisit(Decimal price)
    {
        const int visit = books.visit(Ana, {});
        db.execute("update visites_tractaments set trfregistre = 5, importe_mutua = :price where trvregistre = :line",
                   {{"price", price}, {"line", books.addLine(visit, 0)}});
        processVisit(db, {.visit = visit});
    }

    TFResumen_Mutuas& open()
    {
        auto& window = *ObrirFormulari<TFResumen_Mutuas>();
        showWindow(window);
        return window;
    }
};

}  // namespace

TEST_F(InsurerWindow, TheTickedLinesOfTheForecastAreInvoicedAndTheDocumentIsListed)
{
    insuredVisit(40);
    insuredVisit(20);
    auto& window = open();
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), IsEmpty()) << "nothing before an insurer is chosen";
    enter(window, "EditFind1", "5");
    EXPECT_THAT(columnTexts(window, "DadesGrid1", "TOTAL_MUTUA"), ElementsAre("40,00", "20,00"));

    clickCell(window, "DadesGrid1", 1, "SELECCIONAR");
    EXPECT_EQ(textOf(window, "elImport"), "20,00");
    expectQuestion("Quieres iniciar el proceso de facturación", Answer::Yes);
    click(window, "dxButton1");

    EXPECT_EQ(find<QTabWidget>(window, "PC").currentIndex(), 1);
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), ElementsAre("30-00001"));
    EXPECT_EQ(textOf(window, "eTotal"), "17,00");
    EXPECT_EQ(value("select count(*) from visites_tractaments where factura_mutua = 0 and total_mutua <> 0"), 1);

    expectQuestion("Quieres eliminar el registro seleccionado", Answer::Yes);
    click(window, "dxButton2");
    EXPECT_THAT(columnTexts(window, "DadesGrid2", "FRMNUMEROTXT"), IsEmpty());
    EXPECT_EQ(balance(db, Ana), 0);
}
