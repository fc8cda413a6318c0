/*
 * Takes an empty clinic from its first login to a priced tariff, working through the main window's
 * menus. The windows feed one another: the saved group's key goes into the treatment, the saved
 * treatment gives tariff zero a price, and the new tariff copies that price before its discount
 * and second period are applied. Tariff zero's prices are read before the new tariff is made and
 * compared at the end, so a change that leaked into them would show. The order of the windows
 * therefore has to stay.
 */
#include "admin/catalogues/CataloguePage.h"
#include "admin/catalogues/UTaules.h"
#include "admin/tariffs/UTarifes.h"
#include "admin/treatments/UGrups_Tractaments.h"
#include "admin/treatments/UTractaments.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Decimal.h"
#include "platform/forms/WebView.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"

using testing::ElementsAre;

namespace {

class NewClinic : public Clinic {
protected:
    NewClinic() : Clinic(Contents::EmptyClinic, Start::BeforeLogin) {}

    /// The prices of a tariff's periods, as "period|treatment code|price".
    QStringList prices(int tariff)
    {
        // Sorting by period and then by code gives the rows a fixed order for ElementsAre, and the
        // row coded '0' is left out of the comparison.
        return texts("select p.tperegistre, t.tracodi, p.preu from tarifes_tractament p "
                     "join tractaments t on t.traregistre = p.traregistre "
                     "where p.trfregistre = :tariff and t.tracodi <> '0' order by 1, 2",
                     {{"tariff", tariff}});
    }
};

}  // namespace

TEST_F(NewClinic, StartsWithoutTheBrowserAndIsSetUpFromTheMenuLeavingTariffZeroAsItWas)
{
    expectFirstLogin();
    TFPrincipal window;
    showWindow(window);
    ASSERT_TRUE(window.FormShow());
    settle();
    EXPECT_FALSE(forms::webViews.isLoaded()) << "the browser is loaded when it is first wanted";

    click(window, "ActionTaules1");
    TFTaules& catalogues = *FormulariObert<TFTaules>();
    expectMessage("contraseña provisional");
    catalogueRow(catalogues, "tsUsuaris", "neInsertar", {{"eUsrNom", "laura"}});
    catalogueRow(catalogues, "tsBoxes", "neInsertar", {{"eBoxNom", "box 1"}});
    catalogues.close();
    EXPECT_EQ(count("s_usuaris where upper(usrnom) = 'LAURA'"), 1);
    EXPECT_EQ(count("s_boxes where upper(boxnom) = 'BOX 1'"), 1);

    click(window, "ActionGrupsTractaments1");
    TFGrups_Tractaments& groups = *FormulariObert<TFGrups_Tractaments>();
    click(groups, "neInsertar");
    enter(groups, "eGrtNom", "conservadora");
    enter(groups, "fGrtModul", "1");
    click(groups, "neGravar");
    // Read before the window closes: the treatment below names its group by this number.
    const int group = groups.TGrups["GRTREGISTRE"].toInt();
    groups.close();

    click(window, "ActionTractaments1");
    TFTractaments& treatments = *FormulariObert<TFTractaments>();
    click(treatments, "neInsertar");
    enter(treatments, "eTraCodi", "obt");
    enter(treatments, "eTraNom", "obturación");
    enter(treatments, "fGrup", QString::number(group));
    enter(treatments, "eTraPvp", "60");
    click(treatments, "neGravar");
    treatments.close();
    const QStringList privateBefore = prices(0);
    // One priced treatment gives one row; the ASSERT on the size guards the index below.
    ASSERT_EQ(privateBefore.size(), 1);
    EXPECT_TRUE(privateBefore[0].endsWith("|OBT|60")) << privateBefore[0];

    click(window, "ActionTarifes1");
    TFTarifes& tariffs = *FormulariObert<TFTarifes>();
    click(tariffs, "neInsertar");
    EXPECT_TRUE(isShown(tariffs, "eTrfNif"));
    enter(tariffs, "eTrfDescripcio", "mutua nueva");
    enter(tariffs, "eTrfNif", "a08000001");
    click(tariffs, "neGravar");
    const int insurer = tariffs.TTarifes["TRFREGISTRE"].toInt();
    ASSERT_GT(insurer, 0);
    click(tariffs, "tsPreus");
    // The new tariff lists the treatment at zero until sbIniciar fills in the price from the
    // private tariff.
    EXPECT_EQ(tariffs.TPreus["PREU"].toDecimal(), Decimal(0));

    expectQuestion("PARTICULARES", Answer::Yes);
    click(tariffs, "sbIniciar");
    EXPECT_EQ(tariffs.TPreus["PREU"].toDecimal(), Decimal(60));

    onDialog("FDescuento", [](QDialog& dialog) {
        enter(dialog, "ePercentatge", "7,5");
        click(dialog, "sbAceptar");
    });
    expectQuestion("aplicar el descuento", Answer::Yes);
    click(tariffs, "sbDescuento");
    // 60 less 7.5 % is 60 × 0.925 = 55.50, which fromUnits takes as 5550 with two decimals.
    EXPECT_EQ(tariffs.TPreus["PREU"].toDecimal(), Decimal::fromUnits(5550, 2));

    const int first = tariffs.period();
    onDialog("FTrfPeriodes", [](QDialog& dialog) {
        click(dialog, "nvInsertar");
        enter(dialog, "eInici", "01/01/2030");
        enter(dialog, "eFinal", "31/12/2030");
        enter(dialog, "eConcepte", "año 2030");
        click(dialog, "nvGravar");
    });
    click(tariffs, "sbNouPeriode");
    const int second = db.selectValue("select max(tperegistre) from tarifes_periodes").toInt();
    // Starting a period copies the discounted price, so 55,5 is expected under both keys. The
    // first key sorts ahead because the second is the highest in the table.
    EXPECT_THAT(prices(insurer), ElementsAre(QString("%1|OBT|55,5").arg(first), QString("%1|OBT|55,5").arg(second)));
    EXPECT_EQ(prices(0), privateBefore);
    EXPECT_EQ(audited("Mutuas o tarifas", "TARIFAS PERIODO"), 1);
    tariffs.close();

    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    window.close();
}
