/*
 * Edits rights by profile and by user in the editor window, then logs in as the users concerned to
 * see what they are refused. A small protected form with a button and a page stands for the real
 * ones, and the editor shows it as a tree. A state set on a node reaches those below it, and a
 * user's own settings take precedence over the profile's. Changes count only once accepted, so the
 * tests accept before asking for the refused rights.
 */
#include "admin/rights/USeguridad.h"
#include "core/security/AppDBSeguridad.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"

class RightsEditor : public Clinic {
protected:
    RightsEditor() { logInAs(0); }

    TFSeguridad& open(const QString& list, const QString& entry)
    {
        TFSeguridad& editor = *ObrirFormulari<TFSeguridad>();
        choose(editor, list, entry);
        return editor;
    }

    // Finds a node at any depth by its exact caption. Gives null when there is none, which the
    // tests for hidden nodes rely on.
    static QTreeWidgetItem* node(const QWidget& editor, const QString& caption)
    {
        return find<QTreeWidget>(editor, "Arbre").findItems(caption, Qt::MatchRecursive).value(0);
    }

    static void set(const QWidget& editor, const QString& caption, const QString& action)
    {
        find<QTreeWidget>(editor, "Arbre").setCurrentItem(node(editor, caption));
        click(editor, action);
    }

    /// What that user is refused on the test's form, as "component.property".
    QStringList refused(int user)
    {
        // Leaves that user logged in: later steps of the test run under this login.
        logInAs(user);
        QStringList names;
        for (const TPropValue& entry : AppDBSeguridad1.CargaLista("TFFicha")) {
            // Only refusals are collected, so an empty list means full access.
            if (entry.Valor == "NO")
                names << entry.Componente + '.' + entry.Propiedad;
        }
        return names;
    }

    // It is handed to nobody: existing is enough for the editor to list it. It must therefore
    // outlive the editor's use of it.
    const rights::ProtectedForm form{
        "TFFicha",
        "Ficha de prueba",
        {rights::control("sbImprimir", "Imprimir ficha"),
         rights::page("tsNotas", "Notas de ficha", {rights::editing("BBNavigator1", "Editar notas")})}};
    const int ana = addUser("ANA");
    const int juana = addUser("JUANA");
};

TEST_F(RightsEditor, AStateReachesTheSubTreeAndAUserOverridesTheProfile)
{
    TFSeguridad& editor = open("Perfiles", "GENERAL");
    set(editor, "Ficha de prueba", "AOcultar");
    // While a change is pending the other list is locked, so it cannot be lost by moving to a
    // user.
    EXPECT_FALSE(isEnabled(editor, "Usuarios"));
    click(editor, "ACancelar");
    EXPECT_EQ(node(editor, "Editar notas")->text(1), "Acceso total");

    set(editor, "Ficha de prueba", "AOcultar");
    click(editor, "AAceptar");
    choose(editor, "Usuarios", "ANA");
    EXPECT_EQ(textOf(editor, "Titol"), "Control de Seguridad del Usuario ANA (GENERAL)");
    // An editing right has no hidden state; hiding the form above it takes it down to consulting.
    EXPECT_EQ(node(editor, "Editar notas")->text(1), "Consultar");
    set(editor, "Notas de ficha", "AAccesoTotal");
    // A page can only be hidden or open, so the two states in between are not offered.
    EXPECT_FALSE(isEnabled(editor, "ANoAcceder") || isEnabled(editor, "AConsultar"));
    set(editor, "Imprimir ficha", "ANoAcceder");
    click(editor, "AAceptar");

    // Hiding the form refuses everything below it, each node through its own properties. The
    // button loses both of its own.
    const QStringList all{"sbImprimir.Visible", "sbImprimir.Enabled", "tsNotas.TabVisible", "BBNavigator1.Edicion"};
    EXPECT_EQ(refused(juana), all);
    // Ana's own settings give the notes back and leave the button visible but disabled; Juana
    // still follows the profile.
    EXPECT_EQ(refused(ana), QStringList{"sbImprimir.Enabled"});

    expectQuestion("restaurar el perfil del usuario ANA", Answer::Yes);
    click(editor, "ARestaurar");
    EXPECT_EQ(refused(ana), all);

    choose(editor, "Perfiles", "GENERAL");
    set(editor, "Ficha de prueba", "AAccesoTotal");
    click(editor, "AAceptar");
    // After the restore Ana has nothing of her own, so opening the profile reaches her at once.
    EXPECT_EQ(refused(ana), QStringList());
}

TEST_F(RightsEditor, CopyingToAUserLeavesLookAlikeNamesAlone)
{
    // JUANA ends in ANA, so a copy that matched names loosely would overwrite her rights as well.
    // This setting of her own would show it.
    TFSeguridad& editor = open("Usuarios", "JUANA");
    set(editor, "Editar notas", "AConsultar");
    click(editor, "AAceptar");
    choose(editor, "Usuarios", "SUPERVISOR");
    set(editor, "Notas de ficha", "AOcultar");
    click(editor, "AAceptar");

    click(editor, "ACopiarUsuario");
    find<QListWidget>(editor, "Destinos").findItems("ANA / GENERAL", {}).first()->setSelected(true);
    expectQuestion("del usuario SUPERVISOR a los usuarios", Answer::Yes);
    expectMessage("Proceso finalizado");
    click(editor, "CopiaAceptar");
    // User 0 is the SUPERVISOR whose rights were copied.
    EXPECT_EQ(refused(ana), refused(0));
    EXPECT_EQ(refused(juana), QStringList{"BBNavigator1.Edicion"});
    expectAllOrNothing(db, [&] { rights::copyRights(db, "JUANA", "ANA"); });
}

TEST_F(RightsEditor, ANewProfileStartsAsACopy)
{
    TFSeguridad& editor = open("Perfiles", "GENERAL");
    set(editor, "Imprimir ficha", "ANoAcceder");
    click(editor, "AAceptar");
    click(editor, "ACopiarPerfil");
    click(editor, "CrearPerfil");
    expectMessage("Introduzca un nombre");
    // A copy without a name is refused and the panel stays open, so the name can be typed and
    // accepted again.
    click(editor, "CopiaAceptar");
    type(editor, "NuevoPerfil", "AUXILIARES");
    expectQuestion("del Perfil GENERAL", Answer::Yes);
    expectMessage("Proceso finalizado");
    click(editor, "CopiaAceptar");

    choose(editor, "Perfiles", "AUXILIARES");
    EXPECT_EQ(node(editor, "Imprimir ficha")->text(1), "No acceder");
    press(Qt::Key_G, Qt::ControlModifier);
    // The copy has a row of its own, whose key is the form's name followed by PER and the
    // profile's number, here 2.
    EXPECT_EQ(count("s_config where id_3 = 'TFFichaPER2' and id_4 containing '<enabled>NO'"), 1);
}

TEST_F(RightsEditor, WhatTheLevelLocksIsNotOffered)
{
    const TPropValue lock{.Componente = "tsNotas", .Propiedad = "TabVisible", .Valor = "NO", .Sobreescribir = "NO"};
    // Written before the editor opens, since the lock has to be there when the tree is built.
    rights::writeRow(db, {0, "TFFicha" + rights::FullLevel, rights::itemListDocument({lock})});
    const TFSeguridad& editor = open("Perfiles", "GENERAL");
    EXPECT_TRUE(node(editor, "Imprimir ficha"));
    // The locked page takes its child along: a right below it would have no effect.
    EXPECT_FALSE(node(editor, "Notas de ficha") || node(editor, "Editar notas"));
}

TEST_F(RightsEditor, TheOptionsAreShownInTheProgramsLanguage)
{
    setParameters("idioma = 0");
    const rights::ProtectedForm agenda{"TFPruebaAgenda", "Agenda", {rights::control("acNuevaCita", "Nueva cita")}};
    // Logs in again now that the language and the second form are in place.
    logInAs(0);
    TFSeguridad& editor = open("Perfiles", "GENERAL");
    EXPECT_FALSE(node(editor, "Nueva cita"));
    ASSERT_TRUE(node(editor, "Cita nova"));
    EXPECT_EQ(node(editor, "Cita nova")->parent()->text(0), "Agenda");
    EXPECT_TRUE(node(editor, "Imprimir ficha"));  // a caption without Catalan stays as it is
}
