#include "LedgerTest.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/teeth/Teeth.h"
#include "economics/budgets/window/UPressupostos.h"
#include "support/Clinic.h"
#include "support/Grids.h"

namespace {

/// The budgets window of a small clinic, on Ana, whose treatments are in one group.
class BudgetSelection : public WithBooks<Clinic> {
protected:
    BudgetSelection()
    {
        run("update s_professionals set activo = 1;"
            "insert into grups_tractaments (grtregistre, grtnom, modregistre) values (1, 'GENERAL', 1);"
            "update tractaments set grtregistre = 1 where traregistre in (902, 903);");
        window.emplace();
        showWindow(*window);
        window->MostraPacient(Ana);
    }

    std::optional<TFPressupostos> window;
};

}  // namespace

TEST_F(BudgetSelection, TheLinesButtonAddsTreatmentsChosenOnTheTeeth)
{
    click(*window, "sbNou");
    choose(*window, "EProfessional", "SOLER, ELENA - ODONTOLOGÍA");
    click(*window, "sbOK");
    click(*window, "nvInsertar");
    enter(*window, "ETractament", "OBT");
    enter(*window, "EPieza1", "16");
    click(*window, "nvGravar");
    settle();

    onDialog("FSeleccionTratMultiple", [](QDialog& dialog) {
        EXPECT_TRUE(isShown(dialog, "rbActual"));
        click(dialog, "Grupo1");
        ASSERT_TRUE(find<TDadesGrid>(dialog, "DadesGrid1").dataSet()->locate("TRACODI", "PUE"));
        auto& chart = find<chart::Odontogram>(dialog, "ICapa1");
        for (const int tooth : {13, 11})
            clickAt(chart, chart.positionOf(chart::odontogramCell(tooth).center()));
        click(dialog, "SBSortir");
    });
    click(*window, "nvEspecial");
    EXPECT_THAT(columnTexts(*window, "GTractaments", "TEXTE"),
                ElementsAre("OBTURACIÓN de la pieza 16", "PUENTE de la pieza 13 a la pieza 11"));
    EXPECT_EQ(value("select import_total from pressupostos where preregistre > 0").toDecimal(), 375);
    EXPECT_EQ(value("select odontograma from pressupostos where preregistre > 0").toInt(), 0);
}
