/*
 * Checks the yearly figures window against rows put straight into cuadro_mando, then against rows
 * that the window computes itself. The fixture stops the clock in June 2024 and stores January and
 * March of group 3, so the current year has figures as soon as that group is clicked. Tests read
 * the window's in-memory table mdDades rather than the painted grid, except for fonts, which come
 * from the grid's own styling handler. Printing and recomputing are checked by counting the rows
 * they leave in the tables.
 */
#include "admin/dashboard/UCuadroMando.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridPainting.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "support/Listings.h"

#include <QSpinBox>
#include <QTemporaryDir>

using testing::ElementsAre;

namespace {

class Dashboard : public Clinic {
protected:
    Dashboard()
    {
        // The window opens on the clock's year, so this has to match the exercici of the rows
        // below.
        Clock::set(QDateTime({2024, 6, 15}, {9, 0}));
        run(R"(insert into cuadro_mando (grup, exercici, idioma, mes, mes_txt, valor_1, valor_2, valor_3, valor_4, valor_5)
               values (3, 2024, 1, 1, 'ENE', 1000, 400, 500, 40, 100);
               insert into cuadro_mando (grup, exercici, idioma, mes, mes_txt, valor_1, valor_2, valor_3, valor_4, valor_5)
               values (3, 2024, 1, 3, 'MAR', 500, 500, 0, 100, 0);)");
    }

    /// The table as shown, a line per figure: concept, January, March and the total.
    QStringList table(TFCuadroMando& window)
    {
        // Empty and zero months stay distinguishable: a null gives nothing between the bars, a
        // stored zero gives 0.
        QStringList lines;
        for (const data::Record row : window.mdDades)
            lines << row["CONCEPTE"].toString() + '|' + row["MES01"].toString() + '|' + row["MES03"].toString() + '|' +
                         row["TOTAL"].toString();
        return lines;
    }
};

TEST_F(Dashboard, AGroupShowsItsStoredMonthsAndTotalsThoseThatAddUp)
{
    TFCuadroMando& window = *ObrirFormulari<TFCuadroMando>();
    EXPECT_TRUE(window.mdDades.isEmpty());
    click(window, "rgGrup3");
    // The five stored values become five lines. Counts are added up, as in 1000 + 500 = 1500, but
    // the percentages 40 and 100 have no meaningful sum, so that total stays empty.
    EXPECT_THAT(table(window), ElementsAre("Emitidos|1000|500|1500", "Aceptados|400|500|900", "Pendientes|500|0|500",
                                           "% de aceptación|40|100|", "Anulados|100|0|100"));
    EXPECT_TRUE(window.mdDades.at(0)["MES02"].isNull());
    find<QSpinBox>(window, "spExercici").setValue(2023);
    settle();
    // No rows exist for 2023: the months are null, while the total is still a computed 0.
    EXPECT_THAT(table(window).value(0), "Emitidos|||0");
}

TEST_F(Dashboard, MoneyIsSmallerAndAMonthWithAFigureIsBold)
{
    TFCuadroMando& window = *ObrirFormulari<TFCuadroMando>();
    const auto& grid = find<TDadesGrid>(window, "DadesGrid1");
    // Asks the grid's handler for the cell's style, lays it over the grid font and returns the
    // result as text, such as "11 bold".
    const auto font = [&](int line, const QString& field) {
        CellStyle style;
        grid.OnApplyCellAttribute(window.mdDades.at(line),
                                  *std::ranges::find(grid.columns(), field, &GridColumn::FieldName), style);
        const QFont font = controls::styledFont(grid.font(), style);
        return QString("%1%2").arg(font.pixelSize()).arg(font.bold() ? " bold" : "");
    };
    click(window, "rgGrup3");
    EXPECT_EQ(font(0, "CONCEPTE"), "13");
    // Bold needs a month with a figure: 1000 qualifies, while the zero in March, the null in
    // February and the total do not.
    EXPECT_EQ(font(0, "MES01"), "11 bold");
    EXPECT_EQ(font(2, "MES03"), "11");
    EXPECT_EQ(font(0, "MES02"), "11");
    EXPECT_EQ(font(0, "TOTAL"), "11");
    click(window, "rgGrup0");
    EXPECT_EQ(font(0, "MES01"), "13");
}

TEST_F(Dashboard, InCatalanTheFiguresAndMonthsAreNamedInCatalan)
{
    setParameters("idioma = 0");
    run(R"(insert into cuadro_mando (grup, exercici, idioma, mes, mes_txt, valor_1, valor_2, valor_3, valor_4, valor_5)
           values (3, 2024, 0, 1, 'GEN', 1000, 400, 500, 40, 100);)");
    TFCuadroMando& window = *ObrirFormulari<TFCuadroMando>();
    click(window, "rgGrup3");
    // Only January was stored with idioma 0. March stays empty although the fixture has a March
    // row in the other language, so the languages are not mixed.
    EXPECT_THAT(table(window), ElementsAre("Emesos|1000||1000", "Acceptats|400||400", "Pendents|500||500",
                                           "% d'acceptació|40||", "Anul·lats|100||100"));
}

TEST_F(Dashboard, RecomputingReplacesTheMonthsAndPrintingReplacesTheUsersCopy)
{
    // A printed copy that belongs to another user, which printing as user 0 must leave alone.
    run("insert into cuadro_mando_anual (usuari, tipus, exercici, linia, concepte) values (7, 0, 2024, 1, 'OTRO');");
    run("insert into s_pacients (pacregistre, pachistorian, pacnom, pacdatainici, trfregistre) "
        "values (next value for c_pacients, 1, 'ANA', '2024-03-05', 0);");
    TFCuadroMando& window = *ObrirFormulari<TFCuadroMando>();
    click(window, "rgGrup0");
    click(window, "sbActualitzar");
    // The one patient starts on 5 March, so March and the total are 1. January is now a stored 0
    // instead of an empty cell.
    EXPECT_EQ(table(window).value(0), "Altas|0|1|1");
    EXPECT_EQ(count("cuadro_mando where grup = 0 and exercici = 2024"), 12);
    // Printing twice shows the replacement: if the second run only added its lines, the count
    // below would be 8 and not 4.
    for (int times = 0; times < 2; ++times) {
        onDialog({}, [](QDialog& preview) { preview.close(); });
        click(window, "sbImprime");
    }
    EXPECT_EQ(count("cuadro_mando_anual where usuari = 0 and tipus = 0 and exercici = 2024"), 4);
    EXPECT_EQ(count("cuadro_mando_anual where usuari = 7"), 1);

    QTemporaryDir folder;
    window.exportTo(folder.filePath("cuadro.xlsx"));
    EXPECT_GT(QFileInfo(folder.filePath("cuadro.xlsx")).size(), 1000);
}

using DashboardScreenshots = SampleClinic;

TEST_F(DashboardScreenshots, Productivity)
{
    TFCuadroMando& window = *ObrirFormulari<TFCuadroMando>();
    click(window, "rgGrup4");
    click(window, "sbActualitzar");
    screenshot(window, "dashboard");
    onDialog({}, [](QDialog& preview) { preview.close(); });
    click(window, "sbImprime");
    // The printed page is saved only when the variable names a folder. The year comes from the
    // clock because the window above was also left on its default year.
    if (const QString dir = qEnvironmentVariable("AMBRELA_SCREENSHOTS"); !dir.isEmpty())
        printListing(
            1650,
            QString("select * from CUADRO_MANDO where grup=4 and exercici=%1 and idioma=1").arg(Clock::today().year()))
            .savePng(dir + "/dashboard-printed", 1);
}

}  // namespace
