/*
 * Tests three windows that pick a report template from a tree: the designer that creates and
 * deletes templates, the chooser that returns a template and a title to its caller, and the window
 * that starts a report for a patient. Templates are rows of informes, grouped in the tree under
 * their kind. The fixture adds two of them, one for each of two specialities, beside the starter
 * ones. Dialog handlers and expected questions are registered before the action that raises them.
 */
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UEditorNou.h"
#include "patients/reports/UInformeNou.h"
#include "patients/reports/UInformeObrir.h"
#include "patients/reports/UNuevoInforme.h"
#include "platform/richtext/WordProcessor.h"

#include "controls/lookup/Find.h"
#include "support/Clinic.h"

#include <QComboBox>
#include <QTreeWidget>

#include <gmock/gmock.h>

using patients::reports::TemplateTree;

namespace {

// Lists the nodes depth first, as displayed, with two blanks before those that have a parent. The
// const_cast is there because QTreeWidgetItemIterator takes no const tree; nothing is changed
// through it.
QStringList shown(const QTreeWidget& tree)
{
    QStringList nodes;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        nodes << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
    return nodes;
}

class Templates : public Clinic {
protected:
    // ELENA belongs to ORTODONCIA and nobody to CIRUGIA, which lets the chooser test tell a
    // speciality the user may use from one they may not.
    Templates()
    {
        run(R"(insert into moduls (modregistre, modnom, activo) values (71, 'ORTODONCIA', '1');
            insert into moduls (modregistre, modnom, activo) values (72, 'CIRUGIA', '1');
            insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre)
                values (1, 'SOL', 'ELENA', 'SOLER', 71);
            insert into informes (infregistre, inftipodocumento, inftitulo, modregistre)
                values (20, 1, 'Alta de ortodoncia', 71);
            insert into informes (infregistre, inftipodocumento, inftitulo, modregistre)
                values (21, 1, 'Alta de cirugía', 72);)");
    }
};

TEST_F(Templates, TheDesignerStartsATemplateOfTheChosenKindAndSpeciality)
{
    TFInformeNou designer;
    showWindow(designer);
    // Alta de cirugía comes before Alta de ortodoncia despite its higher key, so templates are in
    // title order within their kind.
    EXPECT_EQ(shown(designer.tree()), QStringList({"Ámbito general", "  Consentimiento informado", "Informes médicos",
                                                   "  Alta de cirugía", "  Alta de ortodoncia", "  Informe clínico",
                                                   "Administración", "  Certificado de asistencia"}));
    ASSERT_TRUE(selectItem(designer.tree(), "Informes médicos"));
    // A kind is selected, not a template, so there is nothing to edit.
    EXPECT_FALSE(isEnabled(designer, "sbEditar"));
    EXPECT_TRUE(isShown(designer, "cbEspecialidad"));
    click(designer, "sbNueva");
    EXPECT_FALSE(isEnabled(designer, "sbNueva"));
    type(designer, "eTitulo", "Revisión anual");
    EXPECT_FALSE(isEnabled(designer, "sbIniciar"));  // A medical template needs its speciality.
    choose(designer, "cbEspecialidad", "ORTODONCIA");
    expectQuestion("Iniciar plantilla Revisión anual de Informes médicos ?", Answer::Yes);
    onDialog("FEditorNou", [](QDialog& editor) {
        auto& words = dynamic_cast<TFEditorNou&>(editor).processor();
        words.currentEditor().insertPlainText("Texto de la revisión");
        editor.reject();
    });
    // Raised by editor.reject() above. The third answer saves: the row is found afterwards with
    // kind 1 and speciality 71.
    expectQuestion("Guardar el informe", Answer::Third);
    click(designer, "sbIniciar");
    EXPECT_EQ(texts("select inftipodocumento, modregistre, inftitulo from informes where inftitulo = 'Revisión anual'"),
              QStringList({"1|71|Revisión anual"}));
    EXPECT_TRUE(shown(designer.tree()).contains("  Revisión anual"));
    EXPECT_FALSE(isEnabled(designer, "eTitulo"));

    ASSERT_TRUE(selectItem(designer.tree(), "Alta de cirugía"));
    expectQuestion("Borrar plantilla Alta de cirugía ?", Answer::Yes);
    click(designer, "sbBorrar");
    EXPECT_EQ(count("informes where infregistre = 21"), 0);
}

TEST_F(Templates, TheChooserOffersWhatTheUserMayUse)
{
    const int user = addUser("MARTA");
    // Leaves the user professional 1 alone, hence ORTODONCIA as the only speciality.
    db.execute("delete from s_usuaris_rc where usrregistre = :u and prfregistre <> 1", {{"u", user}});
    logInAs(user);
    setParameters("lopd_ver_infadm_en_gv = '1'");
    TFNuevoInforme chooser;
    int model = 0;
    QString title;
    onDialog("FNuevoInforme", [&](QDialog&) {
        // Cirugía is no speciality of the user's professionals; administration is hidden from the visits.
        EXPECT_EQ(shown(chooser.tree()),
                  QStringList({"Ámbito general", "  Consentimiento informado", "Informes médicos",
                               "  Alta de ortodoncia", "  Informe clínico"}));
        ASSERT_TRUE(selectItem(chooser.tree(), "Informes médicos"));
        EXPECT_EQ(textOf(chooser, "eTitulo"), "");
        EXPECT_FALSE(isEnabled(chooser, "sbIniciar"));
        ASSERT_TRUE(selectItem(chooser.tree(), "Alta de ortodoncia"));
        // The typed title comes back through Mostrar, while the key is that of the chosen
        // template, 20.
        type(chooser, "eTitulo", "Alta de ortodoncia de Ana");
        click(chooser, "sbIniciar");
    });
    ASSERT_TRUE(chooser.Mostrar("GV", model, title));
    EXPECT_EQ(model, 20);
    EXPECT_EQ(title, "Alta de ortodoncia de Ana");

    // The same setting hides nothing here, as the caller does not pass "GV". Cancelling makes
    // Mostrar return false.
    TFNuevoInforme elsewhere;
    onDialog("FNuevoInforme", [&](QDialog&) {
        EXPECT_TRUE(shown(elsewhere.tree()).contains("  Certificado de asistencia"));
        click(elsewhere, "sbCancelar");
    });
    EXPECT_FALSE(elsewhere.Mostrar("", model, title));
}

TEST_F(Templates, AReportIsStartedForAnyPatientWithOrWithoutAProfessional)
{
    run("insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (5, 5, 'ANA', 'GIL');");
    TFInformeObrir chooser;
    showWindow(chooser);
    ASSERT_TRUE(selectItem(chooser.tree(), "Informe clínico"));
    EXPECT_EQ(textOf(chooser, "eTitulo"), "Informe clínico");
    EXPECT_FALSE(isEnabled(chooser, "sbIniciar"));  // No patient yet.
    ASSERT_TRUE(find<TEditFind>(chooser, "ePacient").ConsultaCodi("5"));
    EXPECT_TRUE(isEnabled(chooser, "sbIniciar"));
    // Blanks alone do not count as a title.
    type(chooser, "eTitulo", "   ");
    EXPECT_FALSE(isEnabled(chooser, "sbIniciar"));
    type(chooser, "eTitulo", "Informe para la mutua");
    // Selecting a kind clears the title, even one typed by hand, and so blocks the start.
    ASSERT_TRUE(selectItem(chooser.tree(), "Informes médicos"));
    EXPECT_EQ(textOf(chooser, "eTitulo"), "");
    EXPECT_FALSE(isEnabled(chooser, "sbIniciar"));
    ASSERT_TRUE(selectItem(chooser.tree(), "Informe clínico"));
    onDialog("FEditorNou", [this](QDialog& editor) {
        EXPECT_THAT(dynamic_cast<TFEditorNou&>(editor).processor().currentDocument().body().toPlainText().toStdString(),
                    testing::HasSubstr("GIL, ANA"));
        expectQuestion("Guardar el informe", Answer::Third);
        editor.reject();
    });
    click(chooser, "sbIniciar");
    ASSERT_GT(chooser.report(), 0);
    // Professional and visit read as 0 because the window was given none; the last value is the
    // key of the template used.
    EXPECT_EQ(texts("select pacregistre, prfregistre, visregistre, plantilla from informes where infregistre = :k",
                    {{"k", chooser.report()}}),
              QStringList({"5|0|0|1"}));
}

using TemplatesScreenshots = Templates;

// The alias gives the screenshots a test suite name of their own, to filter by, while they share
// the fixture.
TEST_F(TemplatesScreenshots, DesignerAndChooser)
{
    TFInformeNou designer;
    showWindow(designer);
    selectItem(designer.tree(), "Informe clínico");
    screenshot(designer, "report-templates");
    TFNuevoInforme chooser;
    int model = 0;
    QString title;
    onDialog("FNuevoInforme", [&](QDialog&) {
        selectItem(chooser.tree(), "Informe clínico");
        screenshot(chooser, "report-chooser");
    });
    chooser.Mostrar("", model, title);
}

}  // namespace
