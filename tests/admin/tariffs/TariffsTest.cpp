#include "admin/catalogues/UTaules.h"
#include "admin/tariffs/UTarifes.h"
#include "admin/treatments/UCercar.h"
#include "admin/treatments/UGrups_Tractaments.h"
#include "admin/treatments/UTractaments.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"

using testing::ElementsAre;

namespace {

class Tariffs : public Clinic {
protected:
    /// The prices of a tariff's periods, as "period|treatment code|price".
    QStringList prices(int tariff)
    {
        return texts(QString("select p.tperegistre, t.tracodi, p.preu from tarifes_tractament p "
                             "join tractaments t on t.traregistre = p.traregistre "
                             "where p.trfregistre = %1 and t.tracodi <> '0' order by 1, 2")
                         .arg(tariff));
    }

    void addTreatment(const QString& code, const QString& price)
    {
        run(QString("insert into tractaments (tracodi, tranom, grtregistre, modregistre, trapvp) "
                    "values ('%1', 'TRATAMIENTO %1', %2, 1, %3);")
                .arg(code)
                .arg(m_group)
                .arg(price));
    }

    int m_group = [this] {
        return db
            .call("insert into grups_tractaments (grtregistre, grtnom, modregistre) "
                  "values (next value for c_grups_tractaments, 'GENERAL', 1) returning grtregistre")[0]
            .toInt();
    }();
};

TEST_F(Tariffs, TheSystemTariffIsNeitherChangedNorDeleted)
{
    addTreatment("REV", "30");
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    expectMessage("Tarifa de Sistema");
    click(tariffs, "neEditar");
    expectQuestion("borrar", Answer::Yes);
    expectMessage("Tarifa de Sistema");
    click(tariffs, "neEsborrar");
    EXPECT_FALSE(tariffs.TTarifes.isEditing());
    EXPECT_FALSE(isShown(tariffs, "eCodiMutua"));
    EXPECT_FALSE(isEnabled(tariffs, "sbIniciar"));
    EXPECT_EQ(count("tarifes where trfregistre = 0"), 1);
}

TEST_F(Tariffs, ADiscountAboveAHundredOrAPeriodEndingFirstIsRefused)
{
    addTreatment("REV", "30");
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    onDialog("FDescuento", [this](QDialog& dialog) {
        for (const char* wrong : {"100,5", "diez"}) {
            enter(dialog, "ePercentatge", wrong);
            expectMessage("porcentaje correcto");
            click(dialog, "sbAceptar");
            EXPECT_TRUE(dialog.isVisible());
        }
        click(dialog, "sbCancelar");
    });
    click(tariffs, "sbDescuento");
    EXPECT_EQ(tariffs.TPreus["PREU"].toDecimal(), Decimal(30));

    onDialog("FTrfPeriodes", [this](QDialog& dialog) {
        click(dialog, "nvInsertar");
        enter(dialog, "eInici", "01/02/2030");
        enter(dialog, "eFinal", "31/01/2030");
        enter(dialog, "eConcepte", "al revés");
        expectMessage("fecha válida");
        click(dialog, "nvGravar");
        enter(dialog, "eFinal", "28/02/2030");
        enter(dialog, "eConcepte", "");
        expectMessage("indicar un concepto");
        click(dialog, "nvGravar");
        click(dialog, "nvCancelar");
        dialog.close();
    });
    click(tariffs, "sbNouPeriode");
    EXPECT_EQ(count("tarifes_periodes where trfregistre = 0"), 1);
}

TEST_F(Tariffs, TheOnlyPeriodIsEmptiedRatherThanDeleted)
{
    run("update tarifes_periodes set tpedataini = '2024-01-01', tpedatafi = '2024-12-31', tpeconcepte = 'AÑO' "
        "where trfregistre = 0;");
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    onDialog("FTrfPeriodes", [](QDialog& dialog) { click(dialog, "nvEsborrar"); });
    expectQuestion("eliminar el registro", Answer::Yes);
    click(tariffs, "sbNouPeriode");
    EXPECT_THAT(texts("select tpedataini, tpeconcepte, tpedescripcio from tarifes_periodes where trfregistre = 0"),
                ElementsAre("||SIN LÍMITE DE FECHAS"));
}

TEST_F(Tariffs, AnInsurersPricesFollowItsSpecialitiesAndItsInactiveRows)
{
    addTreatment("REV", "30");
    addTreatment("LIM", "50");
    run("insert into tarifes (trfregistre, trfdescripcio) values (next value for c_tarifes, 'ASEGURADORA');");
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    tariffs.TTarifes.locate("TRFDESCRIPCIO", "ASEGURADORA");
    EXPECT_TRUE(isShown(tariffs, "eCodiMutua"));
    EXPECT_EQ(tariffs.TPreus.recordCount(), 2);

    tariffs.TPreus.locate("TRACODI", "REV");
    auto& prices = find<TDadesGrid>(tariffs, "DGPreus");
    doubleClickAt(*prices.viewport(), prices.cellRect(tariffs.TPreus.row(), "TRANOM").center());
    EXPECT_TRUE(tariffs.TPreus.isEditing());
    EXPECT_FALSE(isEnabled(tariffs, "sbCopiar"));
    click(tariffs, "cInactiuPreu");
    click(tariffs, "cFacturarMutua");
    enter(tariffs, "eImportMutua", "12");
    click(tariffs, "nvGravar");
    EXPECT_EQ(tariffs.TPreus.recordCount(), 1);
    EXPECT_EQ(tariffs.TPreus["TRACODI"], "LIM");
    click(tariffs, "cbVerTots");
    EXPECT_EQ(tariffs.TPreus.recordCount(), 2);

    click(tariffs, "tsEspecialitats");
    auto& specialities = find<TDadesGrid>(tariffs, "DGEspecialitats");
    clickAt(*specialities.viewport(), specialities.cellRect(0, "ACTIVA").center());
    click(tariffs, "tsPreus");
    EXPECT_EQ(tariffs.TPreus.recordCount(), 0);

    // Copying with nothing chosen changes nothing.
    onDialog("FConsultes", [](QDialog& dialog) { dialog.close(); });
    click(tariffs, "sbCopiar");
}

TEST_F(Tariffs, AnInsurerJoinsAndLeavesACapitationGroup)
{
    run("insert into tarifes (trfregistre, trfdescripcio) values (next value for c_tarifes, 'ASEGURADORA');");
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    tariffs.TTarifes.locate("TRFDESCRIPCIO", "ASEGURADORA");
    click(tariffs, "tsGrups");
    click(tariffs, "nvInsertar");
    enter(tariffs, "eTrgGrup", "cap");
    enter(tariffs, "eTrgDescripcio", "capitativo norte");
    click(tariffs, "nvGravar");
    EXPECT_THAT(texts("select trgregistre, trggrup from tarifes_grups where trgregistre > 0"), ElementsAre("1|CAP"));

    click(tariffs, "tsPreus");
    EXPECT_TRUE(isShown(tariffs, "sbAsignar"));
    click(tariffs, "neEditar");
    onDialog("FConsultes", [](QDialog&) { typeKeys("cap\n"); });
    click(tariffs, "sbAsignar");
    EXPECT_EQ(textOf(tariffs, "eGrup"), "CAP - CAPITATIVO NORTE");
    EXPECT_TRUE(tariffs.TTarifes.isEditing());
    EXPECT_TRUE(isShown(tariffs, "sbQuitar"));
    expectQuestion("Las facturas emitidas no variarán", Answer::Yes);
    click(tariffs, "sbQuitar");
    click(tariffs, "neCancelar");
    EXPECT_EQ(count("tarifes where trgregistre <> 0"), 0);

    expectMessage("PROCESO IRREVERSIBLE");
    expectQuestion("ÚNICAMENTE los importes de MUTUAS", Answer::Yes);
    expectMessage("Proceso finalizado correctamente");
    click(tariffs, "sbRetroactivo");
}

TEST_F(Tariffs, TheSearchBoxFindsATreatmentASecondAfterTheLastKey)
{
    addTreatment("REV", "30");
    addTreatment("LIM", "50");
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    TFCercar search(&tariffs, tariffs.TPreus, "TRANOM", "TARIFES_TRACTAMENTS");
    showWindow(search);
    type(search, "eBuscar", "tratamiento r");
    EXPECT_EQ(tariffs.TPreus["TRACODI"], "LIM");
    EXPECT_TRUE(waitFor([&] { return tariffs.TPreus["TRACODI"] == "REV"; }, 3000));
}

using TariffScreenshots = SampleClinic;

TEST_F(TariffScreenshots, EveryPage)
{
    TFTarifes& tariffs = *ObrirFormulari<TFTarifes>();
    tariffs.TTarifes.locate("TRFDESCRIPCIO", "MUTUA DEL LITORAL");
    for (const char* page : {"tsPreus", "tsDades", "tsGrups", "tsEspecialitats"}) {
        click(tariffs, page);
        screenshot(tariffs, QString("tariffs-") + page);
    }
    onDialog("FTrfPeriodes", [](QDialog& dialog) { screenshot(dialog, "tariff-periods"); });
    click(tariffs, "sbNouPeriode");
    onDialog("FDescuento", [](QDialog& dialog) { screenshot(dialog, "tariff-discount"); });
    click(tariffs, "sbDescuento");
}

}  // namespace
