#include "core/security/AppDBSeguridad.h"
#include "core/security/FormSeguridad.h"
#include "core/security/RightsRows.h"
#include "core/security/Users.h"
#include "core/windows/FormTexts.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/data/Query.h"
#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "support/Clinic.h"

using namespace forms;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const rights::ProtectedForm protection{
    "TFPrueba",
    "Prueba",
    {rights::control("Borrar", "Borrar"), rights::page("Notas", "Notas", {rights::control("Texto", "Texto")})}};

class TFPrueba : public Form {
public:
    TFPrueba() : Form("FPrueba", "Ventana de prueba")
    {
        Column{
            named("Importe", new QLineEdit),
            button("Borrar", "Borrar", "", {}),
            withPages(new Tabs,
                      {{"Datos", "Datos", label("...")}, {"Notas", "Notas", Row{named("Texto", new QPlainTextEdit)}}}),
        }
            .attachTo(this);
        prices.open();
        prices.field("iva").format = ",0.00";
        FormSeguridad1.RestauraPropiedades();
    }

    data::Query prices{DMArxius.FIBDades(), "select por_iva iva from parametres", this};
    TFormSeguridad FormSeguridad1{this, protection};
};

}  // namespace

using Windows = Clinic;

TEST_F(Windows, AModuleWindowOpensOnceAndInTheClinicsCurrency)
{
    setParameters("moneda = '$', decimales = 3");
    auto* window = ObrirFormulari<TFPrueba>();
    EXPECT_EQ(ObrirFormulari<TFPrueba>(), window);
    EXPECT_EQ(FormulariObert("fprueba"), window);
    EXPECT_EQ(audited("Ventana de prueba", "ENTRA"), 1);
    EXPECT_EQ(window->prices.current().text("iva"), "21,000");

    window->close();
    EXPECT_FALSE(ExisteixFormulari("TFPrueba"));
    DMArxius.FIBDades().failStatement(2);
    EXPECT_THROW(ObrirFormulari<TFPrueba>(), db::Error);
    EXPECT_FALSE(FormulariObert<TFPrueba>());
}

TEST_F(Windows, StoredTextsAreRegisteredOnceAndApplied)
{
    TFPrueba window;
    GravaTextosFormulari(window);
    EXPECT_EQ(count("s_componentes_aplicacion where nomcomponent = 'Borrar' and texte = 'Borrar'"), 6);
    run("update s_componentes_aplicacion set texte = 'CA ' || texte where idioma = 0;");
    GravaTextosFormulari(window);
    setParameters("idioma = 0");
    AplicaTextosFormulari(window);
    EXPECT_EQ(window.windowTitle(), "CA Ventana de prueba");
    EXPECT_EQ(textOf(window, "Borrar"), "CA Borrar");
    EXPECT_EQ(window.findChild<Tabs*>()->tabText(1), "CA Notas");
}

TEST_F(Windows, EnterMovesOnAndTheKeypadTypesAComma)
{
    TFPrueba window;
    type(window, "Importe", "1");
    press(Qt::Key_Period, Qt::KeypadModifier);
    find(window, "Importe").setProperty("tag", -1);
    press(Qt::Key_Period, Qt::KeypadModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(textOf(window, "Importe"), "1.,");
    EXPECT_TRUE(find(window, "Borrar").hasFocus());
    type(window, "Texto", "a\nb");
    EXPECT_EQ(textOf(window, "Texto"), "a\nb");
}

TEST_F(Windows, ComponentsThatTextsOrRightsAddressMustNotShareAName)
{
    TFPrueba window;
    EXPECT_THAT(sharedComponentNames(window), IsEmpty()) << "the tab bar's scroll arrows are its own";

    auto* other = new QWidget(&window);
    named("BORRAR", new QPushButton(other));  // names are compared as stored texts find them, in any case
    named("Texto", new QLineEdit(other));     // a protected field, though it has no caption
    named("Importe", new QLineEdit(other));   // neither protected nor translatable
    auto* pages = withPages(new Tabs, {{"Otros", "Otros", label("...")}});
    pages->setParent(other);
    EXPECT_THAT(sharedComponentNames(window), ElementsAre("BORRAR", "Texto"));
}

TEST_F(Windows, RightsRowsAreEncipheredAByteACharacter)
{
    // Each byte of the text plus the byte of "k7p3nDW" at its place, modulo 256.
    EXPECT_EQ(TAppDBSeguridad::Cifra("é"), QByteArray("T"));
    EXPECT_EQ(TAppDBSeguridad::Cifra("Aa"), QByteArray("\xAC\x98"));
    const QString accented = "<items><Menú><caption>Señal de €</caption></Menú></items>";
    EXPECT_EQ(TAppDBSeguridad::Cifra(accented).size(), accented.size());
    EXPECT_EQ(TAppDBSeguridad::Descifra(TAppDBSeguridad::Cifra(accented)), accented);

    rights::writeRow(db, {0, "TFPruebaAÑA", "<items/>"});
    EXPECT_EQ(value("select octet_length(id_1) from s_config where id = (select max(id) from s_config)"), 11);
    EXPECT_THAT(rights::readRows(db), testing::Contains(testing::Field(&rights::Row::owner, QString("TFPruebaAÑA"))));
}

TEST_F(Windows, RightsMergeLevelProfileAndUser)
{
    const auto write = [&](const QString& holder, const QString& document) {
        rights::writeRow(db, {0, "TFPrueba" + holder, document});
    };
    write(rights::FullLevel, rights::itemListDocument({{.Componente = "Notas",
                                                        .Propiedad = "TabVisible",
                                                        .Valor = "NO",
                                                        .Tipo = "boolean",
                                                        .Sobreescribir = "NO"}}));
    write("PER1", "<items><Borrar><enabled>NO</enabled></Borrar><Texto><visible>NO</visible></Texto></items>");
    write("PER11", "<items><Texto><enabled>NO</enabled></Texto></items>");
    write("ANA", "<items><Borrar><enabled>si</enabled></Borrar><Notas><tabvisible>SI</tabvisible></Notas>"
                 "<Importe><visible>NO</visible></Importe></items>");
    write("SUPERVISOR", "not XML");
    const int ana = addUser("ANA");

    logInAs(0);
    TFPrueba window;
    EXPECT_FALSE(isEnabled(window, "Borrar"));
    EXPECT_EQ(window.FormSeguridad1.ValorPropiedad("borrar", "ENABLED"), "NO");
    EXPECT_EQ(window.FormSeguridad1.ValorPropiedad("Texto", "enabled"), "");

    core::renameUser(db, ana, "EVA");
    logInAs(ana);
    window.FormSeguridad1.RestauraPropiedades();
    EXPECT_TRUE(isEnabled(window, "Borrar")) << "the user overrides the profile";
    EXPECT_FALSE(isShown(window, "Notas")) << "but not the level's lock";
    EXPECT_TRUE(isShown(window, "Importe")) << "nor what the form does not declare";
    EXPECT_EQ(count("s_config where id > 1"), int(rights::ProtectedForm::all().size()) + 5);
}

TEST_F(Windows, TheChooserOffersTheListedDatabasesAndRemembersTheChoice)
{
    writeFile("ambrela.ini", "[LISTAGDB]\nN1=Norte\nP1=north.fdb\nN2=Centro\nP2=clinic.fdb\nN3=Sin pareja\n"
                             "[GDBACTIVA]\nGDB=7\n");
    onDialog("FSeleccionGDB", [](QDialog& chooser) {
        EXPECT_EQ(find<QComboBox>(chooser, "CB").count(), 2);
        click(chooser, "dxButton1");
        EXPECT_TRUE(chooser.isVisible()) << "nothing is chosen yet";
        choose(chooser, "CB", "Centro");
        screenshot(chooser, "core-database-chooser");
        click(chooser, "dxButton1");
    });
    EXPECT_TRUE(DMArxius.Conectar({"ignored.fdb"}));
    EXPECT_EQ(IniFile("ambrela.ini").value("GDBACTIVA", "GDB"), "1");
}
