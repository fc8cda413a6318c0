#include "admin/treatments/OdontogramOptions.h"
#include "admin/treatments/UGrups_Tractaments.h"
#include "admin/treatments/UTractaments.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"

using testing::ElementsAre;

namespace {

TEST(OdontogramPicture, TheKindOfWorkHasItsOwnPicture)
{
    EXPECT_EQ(admin::odontogramPicture(true, false, false, 3), 10);
    EXPECT_EQ(admin::odontogramPicture(false, true, false, 3), 20);
    EXPECT_EQ(admin::odontogramPicture(false, false, true, 3), 9);
    EXPECT_EQ(admin::odontogramPicture(false, false, false, 3), 3);
}

class Treatments : public Clinic {
protected:
    Treatments()
    {
        run(R"(insert into grups_tractaments (grtregistre, grtnom, modregistre, grtpeces, grtpont, peptractamentbmp)
               values (next value for c_grups_tractaments, 'PUENTES', 1, '1', '1', 20);
               insert into grups_tractaments (grtregistre, grtnom, modregistre) values (next value for c_grups_tractaments, 'DIAGNÓSTICO', 1);
               insert into tractaments (tracodi, tranom, grtregistre, modregistre, trapvp)
               values ('REV', 'REVISIÓN', 2, 1, 25);)");
    }
};

TEST_F(Treatments, AGroupIsDrawnAsItsKindOfWork)
{
    TFGrups_Tractaments& window = *ObrirFormulari<TFGrups_Tractaments>();
    click(window, "neInsertar");
    expectMessage("Introduzca el nombre");
    click(window, "neGravar");
    enter(window, "eGrtNom", "obturaciones");
    enter(window, "fGrtModul", "1");
    ASSERT_EQ(window.TGrups["MODREGISTRE"], 1);
    click(window, "cbObturacio");
    click(window, "cbPont");
    EXPECT_FALSE(isEnabled(window, "sbImatge"));
    click(window, "rbGeneral");
    EXPECT_TRUE(find<QRadioButton>(window, "rbPeca").isChecked());
    click(window, "cbPont");
    EXPECT_TRUE(isEnabled(window, "sbImatge"));
    click(window, "cbObturacio");
    click(window, "neGravar");
    EXPECT_THAT(texts("select grtpeces, grtobturacio, grtpont, grtprotesis, peptractamentbmp from grups_tractaments "
                      "where grtnom = 'OBTURACIONES'"),
                ElementsAre("1|1|0|0|10"));
    EXPECT_EQ(window.TGrups["GRTNOM"], "OBTURACIONES");
}

TEST_F(Treatments, InCatalanTheStoredPicturesAreNamedInCatalan)
{
    setParameters("idioma = 0");
    TFGrups_Tractaments& window = *ObrirFormulari<TFGrups_Tractaments>();
    window.TGrups.locate("GRTNOM", "PUENTES");
    EXPECT_EQ(textOf(window, "lNomImatge"), "Pont");
}

TEST_F(Treatments, ATreatmentIsCheckedInOrderBeforeItIsSaved)
{
    TFTractaments& window = *ObrirFormulari<TFTractaments>();
    click(window, "neInsertar");
    const std::vector<std::pair<std::pair<QString, QString>, QString>> steps{
        {{"eTraMinuts", "0"}, "duración"},
        {{"eTraMinuts", "20"}, "introducir un nombre"},
        {{"eTraNom", "corona de zirconio"}, "introducir un còdigo"},
        {{"eTraMinimFac", "100,01"}, "porcentaje correcto"},
        {{"eTraMinimFac", "100"}, "introducir un còdigo"},
        {{"eTraCodi", "CZR"}, "introducir un grupo"},
    };
    for (const auto& [typed, refusal] : steps) {
        enter(window, typed.first, typed.second);
        expectMessage(refusal);
        click(window, "neGravar");
        EXPECT_TRUE(window.TTractaments.isEditing()) << refusal;
    }
    enter(window, "fGrup", "1");
    click(window, "neGravar");
    EXPECT_THAT(texts("select traminuts, traminimfac, trapeces, trapont, peptractamentbmp, dto_maximo, iva "
                      "from tractaments where tracodi = 'CZR'"),
                ElementsAre("20|100|1|1|20|100|0"));
    EXPECT_EQ(
        count("tarifes_tractament where traregistre = (select traregistre from tractaments where tracodi = 'CZR')"), 1);
    EXPECT_EQ(audited("Tratamientos", "Nuevo"), 1);
}

TEST_F(Treatments, AProductSoldNeedsNoDurationAndDeletingIsAudited)
{
    run("update tractaments set travenda = 7, traminuts = 0 where tracodi = 'REV';");
    TFTractaments& window = *ObrirFormulari<TFTractaments>();
    window.TTractaments.locate("TRACODI", "REV");
    EXPECT_FALSE(find<controls::Labelled>(window, "eTraNom").isEditable());
    click(window, "neEditar");
    enter(window, "eTraMinimFac", "10");
    click(window, "neGravar");
    EXPECT_FALSE(window.TTractaments.isEditing());

    expectQuestion("eliminar", Answer::No);
    click(window, "neEsborrar");
    expectQuestion("eliminar", Answer::Yes);
    click(window, "neEsborrar");
    EXPECT_EQ(audited("Tratamientos", "Editar"), 1);
    EXPECT_THAT(texts("select resultat from s_auditoria where seccio = 'Tratamientos' and operacio = 'Borrar'"),
                ElementsAre("REV"));
}

TEST_F(Treatments, SessionsGoWithTheBonusAndNamesWithTheLanguages)
{
    TFTractaments& window = *ObrirFormulari<TFTractaments>();
    click(window, "neEditar");
    click(window, "cBonus");
    enter(window, "eTraSessions", "10");
    click(window, "neGravar");
    EXPECT_THAT(texts("select trabonus, trasessions from tractaments where tracodi = 'REV'"), ElementsAre("1|10"));
    click(window, "neEditar");
    click(window, "cBonus");
    click(window, "neGravar");
    EXPECT_THAT(texts("select trabonus, trasessions from tractaments where tracodi = 'REV'"), ElementsAre("0|0"));

    click(window, "tsIdiomes");
    auto& languages = find<TDadesGrid>(window, "DGIdiomes");
    EXPECT_EQ(languages.dataSet()->recordCount(), 3);  // Catalan, English and French, not the program's own
    languages.dataSet()->locate("IDINOM", "English");
    languages.dataSet()->edit();
    languages.dataSet()->set("TEXTE", "CHECK-UP");
    languages.dataSet()->post();
    EXPECT_THAT(texts("select t.texte from tractaments_idiomes t join tractaments r on r.traregistre = t.traregistre "
                      "where r.tracodi = 'REV' and t.idiregistre = 5"),
                ElementsAre("CHECK-UP"));
}

using TreatmentScreenshots = SampleClinic;

TEST_F(TreatmentScreenshots, GroupsAndTreatments)
{
    TFGrups_Tractaments& groups = *ObrirFormulari<TFGrups_Tractaments>();
    groups.TGrups.locate("GRTNOM", "OBTURACIONES");
    click(groups, "tsImatges");
    screenshot(groups, "treatment-groups");
    groups.close();
    TFTractaments& treatments = *ObrirFormulari<TFTractaments>();
    treatments.TTractaments.locate("TRACODI", "OBC");
    screenshot(treatments, "treatments");
    click(treatments, "tsImatges");
    screenshot(treatments, "treatments-odontogram");
}

}  // namespace
