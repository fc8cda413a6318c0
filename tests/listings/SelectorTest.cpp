/*
 * Works the listing selector as a user would: picks a title, fills its panels, previews, exports
 * and opens the designer, then checks the window, the files written and the rows stored. Llistar
 * opens the selector for a group of listings, and the handler registered before it with onDialog
 * does the work while that call runs. Dialogs opened from the selector need handlers of their own,
 * registered inside the first one before the click that opens them. Several tests insert listings
 * of their own or change rights and parameters before opening the window.
 */
#include "controls/grid/DadesGrid.h"
#include "core/messages/UConstOrvo.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Text.h"
#include "platform/os/Installation.h"
#include "platform/report/designer/DesignerWindow.h"
#include "platform/report/preview/PreviewView.h"
#include "support/Clinic.h"
#include "support/Listings.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class Selector : public SampleClinic {
protected:
    /// Chooses the listing as a person would, by a double click on its title.
    static void pick(QDialog& selector, const QString& title)
    {
        auto& list = find<QTreeWidget>(selector, "lvLlistats");
        const auto found = list.findItems(title, Qt::MatchExactly);
        // A fatal assertion leaves only pick, not the handler that called it, and keeps found[0]
        // from being read when there is no match.
        ASSERT_EQ(found.size(), 1) << title;
        // visualItemRect answers in the viewport's coordinates, so the click has to go to the
        // viewport and not to the tree itself.
        doubleClickAt(*list.viewport(), list.visualItemRect(found[0]).center());
    }

    /// What the preview that the next click opens shows.
    static QString previewText(QDialog& selector, const QString& button)
    {
        QString shown;
        // The handler fills shown while click is still running, which is why it can be returned
        // right after. If no preview opened, the text stays empty.
        onDialog("frxPreview", [&](QDialog& preview) {
            shown = Printed{find<report::PreviewView>(preview, "Preview").document()}.text();
        });
        click(selector, button);
        return shown;
    }

    // The process number keeps test programs that run at the same time out of each other's files.
    QString folder = QDir::temp().filePath(QString("selector-%1").arg(QCoreApplication::applicationPid()));
};

using SelectorScreenshots = Selector;

}  // namespace

TEST_F(Selector, AListingIsChosenFilteredAndSentToEveryOutput)
{
    QDir().mkpath(folder);
    // Blocks the supervisor, whose line then tells whether blocked users are included: present
    // once RC21 is ticked, gone after the second click on it.
    run("update s_usuaris set usractiu = '0' where usrnom = 'SUPERVISOR';");
    onDialog("FLlistar", [&](QDialog& selector) {
        EXPECT_FALSE(isEnabled(selector, "sbVisualizar"));
        pick(selector, "Usuarios");
        EXPECT_EQ(textOf(selector, "eTitol"), "Usuarios");
        EXPECT_EQ(textOf(selector, "lbDe1"), "(sistema)");
        // The list is locked while a listing is open; sbTornar below unlocks it and hides the
        // panels again.
        EXPECT_FALSE(isEnabled(selector, "lvLlistats"));

        click(selector, "RC21");
        type(selector, "eTitol", "Usuarios bloqueados");
        choose(selector, "cbOrdre", "Número");
        const QString text = previewText(selector, "sbVisualizar");
        EXPECT_TRUE(text.contains("Usuarios bloqueados")) << text;
        EXPECT_TRUE(text.contains("Estado  Activos Bloqueados    Ordenado por Número")) << text;
        EXPECT_TRUE(text.contains("SUPERVISOR|")) << text;

        click(selector, "RC21");
        click(selector, "chkMarges");
        click(selector, "chkSistema");
        const QString narrower = previewText(selector, "sbVisualizar");
        EXPECT_FALSE(narrower.contains("SUPERVISOR|"));
        EXPECT_FALSE(narrower.contains("Usr. ")) << narrower;
        EXPECT_FALSE(narrower.contains("Ordenado por")) << narrower;

        // The names are given without an extension, so the files found afterwards also show that
        // each output adds its own.
        answerFileDialog(folder + "/usuarios");
        click(selector, "sbCrearPDF");
        for (int format = 0; format < 8; ++format) {
            answerFileDialog(folder + "/usuarios-" + QString::number(format));
            click(selector, "mnFormato" + QString::number(format));
        }

        click(selector, "sbTornar");
        EXPECT_TRUE(isEnabled(selector, "lvLlistats"));
        EXPECT_FALSE(isEnabled(selector, "sbImprimir"));
        EXPECT_FALSE(isShown(selector, "eDe1"));
    });
    EXPECT_TRUE(Llistar("USUARIS", nullptr));
    EXPECT_TRUE(readFile(folder + "/usuarios.pdf").startsWith("%PDF"));
    // The dash in the pattern leaves out usuarios.pdf, which came from sbCrearPDF. Sorting by name
    // puts the formats in the order of their numbers.
    const QStringList exported = QDir(folder).entryList({"usuarios-*"}, QDir::Files, QDir::Name);
    EXPECT_EQ(exported, (QStringList{"usuarios-0.csv", "usuarios-1.xlsx", "usuarios-2.html", "usuarios-3.pdf",
                                     "usuarios-4.rtf", "usuarios-5.tif", "usuarios-6.txt", "usuarios-7.xml"}));
    // An xlsx file is a zip archive, and those begin with "PK".
    EXPECT_TRUE(readFile(folder + "/usuarios-1.xlsx").startsWith("PK"));
    // The title typed in the window, not the stored one, has to reach the export.
    EXPECT_TRUE(readFile(folder + "/usuarios-7.xml").contains("Usuarios bloqueados"));
    QDir(folder).removeRecursively();
}

TEST_F(Selector, ChecksItsRangesAndDatesAsTheyAreLeft)
{
    onDialog("FLlistar", [&](QDialog& selector) {
        pick(selector, "Auditoría detallada");
        type(selector, "eDe1", "01/02/2024");
        // The message comes when eA1 is left with a date before eDe1, and the focus must stay
        // there for the user to correct it.
        expectMessage("Valor inferior al anterior");
        enter(selector, "eA1", "31/01/2024");
        EXPECT_TRUE(find(selector, "eA1").hasFocus());
        // Returns the first panel to its starting period, which the check on eDe1 below finds to
        // begin on the first of this month.
        click(selector, "sbInicial1");
        onDialog("FConsultes", [](QDialog& search) {
            auto* list = search.findChild<TDadesGrid*>();
            ASSERT_TRUE(list->dataSet()->locate("USRNOM", "SUPERVISOR"));
            // Calls the grid's double click handler directly, which takes the located row as the
            // answer to the search.
            list->OnDblClick();
        });
        click(selector, "sbA2");
        // The field gets the user's number, 0 for the supervisor, and the label beside it the
        // name.
        EXPECT_EQ(textOf(selector, "eA2"), "0");
        EXPECT_EQ(textOf(selector, "lbA2"), "SUPERVISOR");
        EXPECT_EQ(textOf(selector, "eDe1"), formatDate(QDate(Clock::today().year(), Clock::today().month(), 1)));

        expectMessage("Fecha erronea");
        enter(selector, "eData", "31/02/2024");
        // February has no 31st. The message is expected a second time because the bad date is
        // still in the field when the preview is asked for, and the button must stay usable after
        // it.
        expectMessage("Fecha erronea");
        click(selector, "sbVisualizar");
        EXPECT_TRUE(isEnabled(selector, "sbVisualizar"));
    });
    Llistar("AUDITORIES", nullptr);
}

TEST_F(Selector, ALoneListingIsChosenAtOnceAndAFaultyOneLeavesTheButtonsUsable)
{
    // The only listing of its group, so the window opens it without a pick. Its query names a
    // table that does not exist, so it fails only when run.
    run("insert into listings (numero, grup, titol, report, master) values (9001, 'PRUEBA', 'Roto', null, "
        "'select nada from ningun_sitio');");
    FValors.Auditar = true;
    onDialog("FLlistar", [&](QDialog& selector) {
        EXPECT_FALSE(isEnabled(selector, "lvLlistats"));
        EXPECT_EQ(textOf(selector, "eTitol"), "Roto");
        // Firebird turns unquoted names into capitals, hence the spelling in its error.
        expectMessage("NINGUN_SITIO");
        click(selector, "sbVisualizar");
        EXPECT_TRUE(isEnabled(selector, "sbVisualizar"));
        EXPECT_FALSE(isShown(selector, "lbProcesando"));
    });
    Llistar("PRUEBA", nullptr);
    // The preview is audited even though its query failed.
    EXPECT_EQ(audited("LISTADOS", "Visualizar"), 1);
}

TEST_F(Selector, ABadlyDefinedPanelIsReportedAndTheWindowStaysUsable)
{
    // Two listings, because a lone one would be chosen at once and leave no list to return to. The
    // first has a valid panel followed by one whose kind is not a number.
    run("insert into listings (numero, grup, titol, master, ordres, seleccio1, seleccio2) values (9002, 'PRUEBA', "
        "'Panel roto', 'select usrnom from s_usuaris', 'Nombre,usrnom', '0,Usuario,,9', 'X,Nombre');"
        "insert into listings (numero, grup, titol, master) values (9003, 'PRUEBA', 'Sin paneles', "
        "'select usrnom from s_usuaris');");
    onDialog("FLlistar", [&](QDialog& selector) {
        expectMessage("La selección «X,Nombre» del listado no es válida");
        pick(selector, "Panel roto");
        for (const char* output : {"sbVisualizar", "sbImprimir", "sbExportar", "sbCrearPDF", "sbTornar", "sbSalir"})
            EXPECT_TRUE(isEnabled(selector, output)) << output;
        EXPECT_EQ(textOf(selector, "eTitol"), "Panel roto");
        EXPECT_TRUE(isShown(selector, "eDe1")) << "the panels before the bad one";

        click(selector, "sbTornar");
        EXPECT_TRUE(isEnabled(selector, "lvLlistats"));
        EXPECT_FALSE(isShown(selector, "eDe1"));
        // A sound listing picked after the faulty one shows that nothing of the failure remains in
        // the window.
        pick(selector, "Sin paneles");
        EXPECT_EQ(textOf(selector, "eTitol"), "Sin paneles");
        EXPECT_TRUE(isEnabled(selector, "sbVisualizar"));
    });
    Llistar("PRUEBA", nullptr);
}

TEST_F(Selector, ATitleThatNoFileNameMayHoldIsProposedWithoutItsForbiddenCharacters)
{
    QDir().mkpath(folder);
    QStringList proposed;
    // Called before each of the two clicks, as each opens a file dialog that needs its own
    // handler.
    const auto save = [&] {
        onDialog("FileDialog", [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(folder);
            // fileNameEdit is the name Qt itself gives the field in its own file dialog; a native
            // dialog has no such child.
            proposed << files.findChild<QLineEdit*>("fileNameEdit")->text();
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog&>(files).accept();
        });
    };
    onDialog("FLlistar", [&](QDialog& selector) {
        pick(selector, "Usuarios");
        type(selector, "eTitol", "Altas 03/2025: usuarios");
        save();
        click(selector, "sbCrearPDF");
        save();
        click(selector, "mnFormato0");
    });
    Llistar("USUARIS", nullptr);
    // The slash and the colon each become a dash: "03/2025:" turns into "03-2025-". The extension
    // follows the output chosen.
    EXPECT_EQ(proposed, (QStringList{"Altas 03-2025- usuarios.pdf", "Altas 03-2025- usuarios.csv"}));
    EXPECT_TRUE(readFile(folder + "/Altas 03-2025- usuarios.pdf").startsWith("%PDF"));
    EXPECT_TRUE(QFile::exists(folder + "/Altas 03-2025- usuarios.csv"));
    QDir(folder).removeRecursively();
}

TEST_F(Selector, KeepsToTheUsersRights)
{
    denyRight("TFLlistar", "sbExportar", "enabled");
    denyRight("TFLlistar", "sbModificar", "visible");
    onDialog("FLlistar", [&](QDialog& selector) {
        pick(selector, "Usuarios");
        EXPECT_FALSE(isEnabled(selector, "sbExportar"));
        EXPECT_FALSE(isShown(selector, "sbModificar"));
        EXPECT_TRUE(isEnabled(selector, "sbVisualizar"));
    });
    Llistar("USUARIS", nullptr);

    // Once the settings name this same clinic, sbModificar is shown and enabled in spite of the
    // right denied above. The denial of sbExportar still holds.
    IniFile(os::settingsPath()).setValue("LISTADOS", "NomGestioLlistats", FValors.NomClinica);
    onDialog("FLlistar", [&](QDialog& selector) {
        pick(selector, "Usuarios");
        EXPECT_TRUE(isShown(selector, "sbModificar")) << "the clinic that maintains the listings";
        EXPECT_TRUE(isEnabled(selector, "sbModificar"));
        EXPECT_FALSE(isEnabled(selector, "sbExportar"));
    });
    Llistar("USUARIS", nullptr);
}

TEST_F(Selector, TemplatesChangedInTheDesignerAreStoredWhenTheUserSaysSo)
{
    const auto addText = [](QDialog& designer) {
        auto& window = dynamic_cast<report::DesignerWindow&>(designer);
        window.design().select(0);
        click(designer, "btObjeto_text");
        enter(designer, "p_text", "Hecho en el diseñador");
    };
    // Prints apart from the open window, so it shows what is stored and not what the designer or
    // the selector still holds.
    const auto printed = [&] { return printListing(2000).text(); };
    onDialog("FLlistar", [&](QDialog& selector) {
        pick(selector, "Usuarios");
        onDialog("frxDesigner", addText);
        expectQuestion("quieres guardar los cambios ?", Answer::No);
        click(selector, "sbModificar");
        EXPECT_FALSE(printed().contains("Hecho en el diseñador"));

        onDialog("frxDesigner", addText);
        expectQuestion("quieres guardar los cambios ?", Answer::Yes);
        click(selector, "sbModificar");
        EXPECT_TRUE(printed().contains("Hecho en el diseñador"));
        // The selector that is already open must use the new template too, without the listing
        // being picked again.
        EXPECT_TRUE(previewText(selector, "sbVisualizar").contains("Hecho en el diseñador"));
    });
    Llistar("USUARIS", nullptr);
    // The template is stored for one language, so the rows of the other languages must stay as
    // they were.
    EXPECT_EQ(count("s_reports where numero = 2000 and report containing 'diseñador'"), 1) << "one language";

    // Here btGuardar stores the change from inside the designer, so no question is expected when
    // it closes.
    onDialog("frxDesigner", [](QDialog& designer) {
        click(designer, "btObjeto_line");
        click(designer, "btGuardar");
    });
    DissenyarLlistat("1270", nullptr, "select * from s_auditoria");
    EXPECT_EQ(count("s_reports where numero = 1270 and idioma = 1 and report containing '<line'"), 1);
}

TEST_F(Selector, TheProgramsListingsAreShownInTheProgramsLanguage)
{
    run("insert into listings (numero, grup, titol, master) "
        "values (9900, 'PACIENTS', 'Pacientes de la clínica', 'select * from s_pacients');");
    for (const auto& [language, title, order, caption, option] :
         {std::tuple{1, "Relación de pacientes", "Nombre", "Fecha de alta", "De baja"},
          std::tuple{0, "Relació de pacients", "Nom", "Data d'alta", "De baixa"}}) {
        // Adds the language to the failures below, which would otherwise look the same in both
        // passes.
        SCOPED_TRACE(language);
        setParameters(QString("idioma = %1").arg(language));
        onDialog("FLlistar", [&](QDialog& selector) {
            auto& list = find<QTreeWidget>(selector, "lvLlistats");
            QStringList titles;
            for (int index = 0; index < list.topLevelItemCount(); ++index)
                titles << list.topLevelItem(index)->text(0);
            QStringList sorted = titles;
            // Compares as the locale does; by character codes an accented capital would come after
            // Z. The list is checked against a sorted copy of itself, so no order of titles is
            // written down here.
            std::ranges::sort(sorted, [](const QString& one, const QString& other) {
                return QString::localeAwareCompare(one, other) < 0;
            });
            EXPECT_EQ(titles, sorted);
            // A listing of the clinic's own keeps its title as stored.
            EXPECT_TRUE(titles.contains("Pacientes de la clínica"));
            pick(selector, title);
            EXPECT_EQ(textOf(selector, "eTitol"), title);
            EXPECT_EQ(textOf(selector, "cbOrdre"), order);
            EXPECT_EQ(textOf(selector, "lbSeleccio1"), caption);
            EXPECT_EQ(find<QAbstractButton>(selector, "RB21").text(), option);
            click(selector, "sbSalir");
        });
        Llistar("PACIENTS", nullptr);
    }
}

TEST_F(Selector, EveryCaptionOfTheProgramsListingsHasItsCatalan)
{
    setParameters("idioma = 0");
    QStringList missing;
    for (const db::Row& row : db.select("select * from s_reports where idioma = 0")) {
        QStringList captions{row["titol"].toString()};
        const QStringList orders = splitCommaText(row["ordres"].toString());
        // Orders are stored in pairs of caption and field, such as "Nombre,usrnom", so only every
        // second item is a caption. A last item without its partner is skipped.
        for (qsizetype i = 0; i + 1 < orders.size(); i += 2)
            captions << orders[i];
        for (int n = 1; n <= row["seleccions"].toInt(); ++n) {
            const QStringList items = splitCommaText(row[QString("seleccio%1").arg(n)].toString());
            captions << items.value(1);
            // Panels of kind 2 and above hold up to four option captions from item 3 on; in the
            // lower kinds item 3 is no caption. "3,Estado,0,A,-,C,,c0" adds A, a dash, C and an
            // empty text, and the loop below passes over the dash and the empty one.
            if (items.value(0).toInt() >= 2)
                captions << items.mid(3, 4);
        }
        for (const QString& caption : captions)
            if (!caption.isEmpty() && caption != "-" && !dmMensajes.translates(caption))
                missing << row["numero"].toString() + ": " + caption;
    }
    // Compared with an empty list instead of tested for emptiness, so that a failure prints the
    // captions themselves.
    EXPECT_EQ(missing, QStringList());
}

TEST_F(SelectorScreenshots, Window)
{
    onDialog("FLlistar", [&](QDialog& selector) {
        // Taken before the pick, while the list is still open to choose from.
        screenshot(selector, "listing-selector-list");
        pick(selector, "Relación de pacientes");
        screenshot(selector, "listing-selector");
        onDialog("frxPreview", [](QDialog& preview) { screenshot(preview, "listing-preview"); });
        click(selector, "sbVisualizar");
        onDialog("frxDesigner", [](QDialog& designer) { screenshot(designer, "listing-designer"); });
        click(selector, "sbModificar");
    });
    Llistar("PACIENTS", nullptr);

    // A second group is opened for a listing whose panels look up names, such as the user in the
    // test of ranges above.
    onDialog("FLlistar", [&](QDialog& selector) {
        pick(selector, "Auditoría detallada");
        screenshot(selector, "listing-selector-lookups");
    });
    Llistar("AUDITORIES", nullptr);
}
