/*
 * Drives the document store's windows through their named widgets and checks the outcome in the
 * grid, in the database and in the files the program writes. A dialog or question is answered by a
 * handler, and that handler has to be registered before the click that opens the dialog; an editor
 * that opens further dialogs registers theirs from inside its own handler. The fixture opens the
 * manager on the test's patient and addresses grid cells by caption. The remaining tests take the
 * same picture editor into the patient's record, and cover the PDF viewer and the transfer to the
 * archive.
 */
#include "Store.h"
#include "core/security/AppDBSeguridad.h"
#include "core/security/RightsDocument.h"
#include "core/security/RightsRows.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/Dialogs.h"
#include "patients/images/Main.h"
#include "patients/record/Providers.h"
#include "patients/record/UPacients2.h"
#include "patients/record/UfrPacients.h"
#include "patients/store/Archive.h"
#include "patients/store/Store.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UFTraspasHID.h"
#include "patients/store/UfVisorPDF.h"
#include "patients/store/UfrImatges.h"
#include "platform/base/Clock.h"
#include "platform/imaging/PictureView.h"
#include "platform/os/Paths.h"
#include "support/Scanning.h"

#include <QListView>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrinter>
#include <QTabBar>

namespace {

// Finds cells by caption because a row number changes whenever an item is added, moved or trashed.
// A caption has to be unique in the folder shown, since the first match is taken.
class StoreFrame : public StoreTest {
protected:
    // Sets the patient before returning, so the store inside already lists that patient's items.
    // Showing the window is left to the test.
    TFGestorDocumental& manager()
    {
        auto& window = *ObrirFormulari<TFGestorDocumental>();
        window.MostraPacient(patient);
        return window;
    }
    /// The captions of the grid, in its order.
    static QStringList cells(const TfrImatges& store)
    {
        // Reads the model and not the view, so the list follows the sorted order and comparing it
        // whole checks the sorting as well.
        QStringList captions;
        auto* model = store.grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            captions << model->index(row, 0).data().toString();
        return captions;
    }
    // Makes the cell current, which is what the store's commands act on. A caption that is absent
    // throws, so a later click cannot quietly act on the cell selected before.
    static void select(TfrImatges& store, const QString& caption)
    {
        auto* model = store.grid().model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == caption)
                return store.grid().setCurrentIndex(model->index(row, 0));
        throw Error("No cell " + caption);
    }
    // The key press names no widget, so the grid has to take the focus first. With a folder this
    // enters it, with ".." it leaves it.
    static void open(TfrImatges& store, const QString& caption)
    {
        select(store, caption);
        store.grid().setFocus();
        press(Qt::Key_Return);  // as a double click does
    }
    // Creates the folder inside the one being shown. The answer is registered first because the
    // click is what opens the dialog.
    void newFolder(TfrImatges& store, const QString& name)
    {
        onDialog("FImatgesCarpetes", [name](QDialog& dialog) {
            type(dialog, "eNom", name);
            click(dialog, "SBOk");
        });
        click(store, "SBNovaCarpeta");
    }
    /// Answers the next file dialog with several files of the test's folder.
    void chooseFiles(const QStringList& names)
    {
        // Inside the handler the local "files" is the dialog and hides the fixture's member, which
        // is why the folder is reached through this->files.
        onDialog("FileDialog", [this, names](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(this->files.path());
            QStringList quoted;
            // A file dialog takes several names in one field when each is quoted and a space parts
            // them: boca.jpg and rx.tif become "boca.jpg" "rx.tif".
            for (const QString& name : names)
                quoted << '"' + name + '"';
            // This is the object name Qt gives the name field of its own file dialog, so the
            // dialog has to be Qt's and not the desktop's.
            files.findChild<QLineEdit*>("fileNameEdit")->setText(quoted.join(' '));
            dialog.accept();
        });
    }
};

// One continuous story: each step works on the items and on the folder left open by the step
// before, so a step cannot be moved or removed without revising the lists that follow.
TEST_F(StoreFrame, FoldersImportsDragsAndTheTrash)
{
    TFGestorDocumental& window = manager();
    showWindow(window);
    TfrImatges& store = window.store();
    EXPECT_TRUE(cells(store).isEmpty());
    EXPECT_EQ(count("imatges_miniatures"), 0) << "no root until the first item";

    newFolder(store, "Ortodoncia");
    EXPECT_EQ(cells(store), QStringList{"Ortodoncia"});
    // Opening the folder matters for what comes next: "2024" and the three imports land in
    // Ortodoncia and not in the root.
    open(store, "Ortodoncia");
    newFolder(store, "2024");
    EXPECT_EQ(cells(store), (QStringList{"2024", ".."})) << "'..' sorts by the name of the folder shown";

    pictureFile("boca.jpg");
    pictureFile("rx.tif");
    pictureFile("antigua.pcx");
    chooseFiles({"boca.jpg", "rx.tif", "antigua.pcx"});
    click(store, "SBImportar_Img");
    // Pictures, PDFs and other documents each enter through a command of their own, and all of
    // them end up in the same grid.
    file("consentimiento.pdf", pdf(2));
    chooseFiles({"consentimiento.pdf"});
    click(store, "SBImportarPdf");
    // A hexadecimal escape runs on for as long as hexadecimal digits follow. The space after \x04
    // ends it; without the space the "a" would become part of the character.
    file("carta.odt", "PK\x03\x04 a letter");
    chooseFiles({"carta.odt"});
    click(store, "SBImportarAltres");
    EXPECT_EQ(cells(store),
              (QStringList{"2024", "..", "antigua.pcx", "boca.jpg", "carta.odt", "consentimiento.pdf", "rx.tif"}));
    // The PDF is stored as tipus 1 with a thumbnail. The letter is tipus 2 with none, so its
    // picture in the grid has to come from somewhere other than the item's row.
    EXPECT_EQ(count("imatges_miniatures where tipus = 1 and miniatura is not null"), 1);
    EXPECT_EQ(count("imatges_miniatures where tipus = 2 and miniatura is null"), 1) << "an .odt shows its kind's icon";
    // Row 4 is carta.odt in the list just compared, counting from 0: 2024, "..", antigua.pcx,
    // boca.jpg, carta.odt.
    EXPECT_FALSE(store.grid().model()->index(4, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // The letter opens with the desktop's program, from the temporary folder; the picture is exported.
    select(store, "carta.odt");
    click(store, "SBVeurePdf");
    // Asserted and not merely expected, because the following lines index launches[0].
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches[0].target.startsWith(os::temporaryDir())) << launches[0].target.toStdString();
    EXPECT_TRUE(launches[0].target.endsWith("carta.odt"));
    EXPECT_EQ(readFile(launches[0].target), QByteArray("PK\x03\x04 a letter"));
    // The list keeps bare file names without their folder, hence the fileName() in the comparison.
    EXPECT_EQ(DMArxius.FitxersTemporals, QStringList{QFileInfo(launches[0].target).fileName()});
    select(store, "antigua.pcx");
    // The picture came in as .pcx and leaves as .tif, so the name chosen here has to decide the
    // format written.
    answerFileDialog(files.filePath("exportada.tif"));
    click(store, "SBExportar_Img");
    // An external program reads the exported file, so the check does not lean on the application's
    // own imaging code. The gm command has to be installed where the tests run.
    QProcess identify;
    identify.start("gm", {"identify", files.filePath("exportada.tif")});
    identify.waitForFinished();
    EXPECT_THAT(identify.readAllStandardOutput().toStdString(), testing::HasSubstr("TIFF 400x300"));

    // Dragged into the sub-folder, then onto "..": one level up, into the root.
    const int boca = value("select minregistre from imatges_miniatures where imgnom = 'boca.jpg'").toInt();
    select(store, "boca.jpg");
    auto* model = store.grid().model();
    // mimeData() hands its object to the caller, and dropMimeData() does not take it over, so the
    // test deletes it after each drop.
    QMimeData* drag = model->mimeData({store.grid().currentIndex()});
    // Row and column -1 with a valid parent is Qt's way of saying that the drop fell on that item
    // itself, and not between two items.
    model->dropMimeData(drag, Qt::MoveAction, -1, -1, model->index(cells(store).indexOf("2024"), 0));
    delete drag;
    settle();
    EXPECT_FALSE(cells(store).contains("boca.jpg"));
    open(store, "2024");
    EXPECT_EQ(cells(store), (QStringList{"..", "boca.jpg"}));
    select(store, "boca.jpg");
    drag = model->mimeData({store.grid().currentIndex()});
    // Row 0 is "..", as the list compared above shows.
    model->dropMimeData(drag, Qt::MoveAction, -1, -1, model->index(0, 0));
    delete drag;
    settle();
    EXPECT_EQ(cells(store), QStringList{".."});
    // The new parent is Ortodoncia, the folder that holds 2024, which is the one ".." leads to
    // from there.
    EXPECT_EQ(value("select pare from imatges_miniatures where minregistre = :k", {{"k", boca}}).toInt(),
              value("select minregistre from imatges_miniatures where imgnom = 'Ortodoncia'").toInt());
    // Back to Ortodoncia, where rx.tif and carta.odt are; select() would throw on them from inside
    // 2024.
    open(store, "..");

    select(store, "rx.tif");
    expectQuestion("eliminar la imagen", Answer::Yes);
    click(store, "SBEsborrar_Img");
    // Pictures and other documents have separate delete commands, and each asks with its own
    // wording.
    select(store, "carta.odt");
    expectQuestion("eliminar el registro", Answer::Yes);
    click(store, "SBEsborrarAltres");
    EXPECT_FALSE(cells(store).contains("rx.tif"));
    click(store, "SBPaperera");
    // The trash lists its items without a ".." entry, so it has to be left through its own
    // command.
    EXPECT_EQ(cells(store), (QStringList{"carta.odt", "rx.tif"}));
    EXPECT_THAT(textOf(store, "Panel1").toStdString(), testing::HasSubstr("PAPELERA"));
    // Nothing new may be added while the trash is shown. The command is checked again after
    // leaving, when it has to be back.
    EXPECT_FALSE(isEnabled(store, "SBNova_Img"));
    select(store, "rx.tif");
    expectQuestion("restaurar", Answer::Yes);
    // With rx.tif restored, the letter is the one item left for the emptying that follows.
    click(store, "MIRestaurar");
    expectQuestion("todos los elementos", Answer::Yes);
    click(store, "MIBuidarPaperera");
    EXPECT_TRUE(cells(store).isEmpty());
    // Two documents were imported, the consent and the letter. Only the letter was trashed, so the
    // consent's content is the one that remains.
    EXPECT_EQ(count("documents"), 1) << "the letter's bytes went with it";
    click(store, "MISortir");
    EXPECT_EQ(cells(store), QStringList{"Ortodoncia"}) << "from an empty trash to the root";
    EXPECT_TRUE(isEnabled(store, "SBNova_Img"));
    // The restored picture went back to the folder it was deleted from, not to the root where the
    // grid now stands.
    open(store, "Ortodoncia");
    EXPECT_TRUE(cells(store).contains("rx.tif"));

    // The caption is the description's first 40 characters; the hint holds all of it.
    const QString description = "Radiografía panorámica de control tras la extracción del 38";
    // The description is written behind the frame's back, so the grid has to be told to reload
    // before it can show it.
    db.execute("update imatges_miniatures set imgdescripcio = :d where imgnom = 'rx.tif'", {{"d", description}});
    store.Refrescar();
    // The accented letters count as one character each, so the caption ends within the word "la":
    // "Radiografía panorámica de control tras l".
    const int row = cells(store).indexOf(description.left(40));
    // A caption that was not found gives row -1, and an invalid index would make the next check
    // say nothing useful.
    ASSERT_GE(row, 0) << cells(store).join(", ").toStdString();
    EXPECT_EQ(store.grid().model()->index(row, 0).data(Qt::ToolTipRole).toString(), description);
}

// The order at the start is essential: the denial is written and then loaded before the manager is
// opened, so the frame starts out under these rights.
TEST_F(StoreFrame, TheRightsTakeCommandsAwayAlsoFromTheDoubleClickAndTheHosts)
{
    // One entry names a single command, the other a whole group. The group's refusal has to reach
    // the commands inside it, which have no entries of their own.
    rights::Entries denied{{"SBEdit_Img", "Enabled", "NO"}, {"SBGrupPdf", "Enabled", "NO"}};
    // The row is keyed by the frame's name in this host followed by the user's name. This is what
    // lets the frame in another host keep its own rights.
    rights::writeRow(db, {0, "TfrImatgesGD" + FValors.NomUsuari, rights::componentsDocument(denied)});
    AppDBSeguridad1.CargaPropiedades(db);
    TFGestorDocumental& window = manager();
    showWindow(window);
    TfrImatges& store = window.store();
    pictureFile("boca.jpg");
    chooseFiles({"boca.jpg"});
    click(store, "SBImportar_Img");
    file("carta.pdf", pdf());
    chooseFiles({"carta.pdf"});
    // A PDF brought in through the command for other documents still counts as a PDF, so the
    // refusal of the PDF group applies to it.
    click(store, "SBImportarAltres");

    select(store, "boca.jpg");
    // Enlarging stays available: refusing one command must not take its neighbours away.
    EXPECT_TRUE(isEnabled(store, "SBAmpliar_Img"));
    EXPECT_FALSE(isEnabled(store, "SBEdit_Img"));
    // Neither the double click nor a host's call opens the editor: a dialog would fail the test.
    open(store, "boca.jpg");
    // Calling the handler directly goes past the disabled button, so the refusal has to be checked
    // inside the handler too.
    store.SBEdit_ImgClick();

    select(store, "carta.pdf");
    EXPECT_FALSE(isEnabled(store, "SBVeurePdf")) << "refused with its group";
    EXPECT_FALSE(isEnabled(store, "SBEsborrarPdf"));
    open(store, "carta.pdf");
    // The viewer is a window and not a dialog, so an unwanted one would not be noticed by itself.
    // It has to be looked for.
    EXPECT_EQ(FormulariObert("FVisorPDF"), nullptr);

    // Each host keeps its own: the visit's frame may edit.
    TfrImatges visitStore("frImatgesGV", 1230);
    visitStore.Pacient = patient;
    visitStore.Refrescar();
    select(visitStore, "boca.jpg");
    EXPECT_TRUE(isEnabled(visitStore, "SBEdit_Img"));
}

// Follows one picture through its sizes: 400x300 as loaded, 300x400 after the turn, 150x200 after
// the resize. Each size shows which steps were applied.
TEST_F(StoreFrame, AddingThroughTheEditorLocksThePatientPanelAndStoresTheClassification)
{
    run("insert into classificacions_img (claregistre, clanom) values (4, 'PERIAPICAL');");
    TFGestorDocumental& window = manager();
    showWindow(window);
    TfrImatges& store = window.store();
    const QString source = pictureFile("foto.png", picture(400, 300));
    // Captures by reference, which holds because the handler runs during the click below, while
    // these locals are still alive.
    onDialog("MainForm", [&](QDialog& dialog) {
        EXPECT_FALSE(find(window, "PanelPacient").isEnabled()) << "the host is locked while the editor is open";
        auto& editor = dynamic_cast<TMainForm&>(dialog);
        editor.setPicture(imaging::readPicture(source));
        // The editor's own dialogs are registered from inside its handler, each just before the
        // menu command that opens it.
        onDialog("fRotate", [](QDialog& rotate) {
            find<QSpinBox>(rotate, "eAngulo").setValue(90);
            click(rotate, "SBOk");
        });
        click(editor, "MIGirar");
        onDialog("fResize", [](QDialog& resize) {
            // Typing the width alone must recompute the height from the turned picture: 150 * 400
            // / 300 = 200. Had the turn been lost, it would be 150 * 300 / 400, about 113.
            type(resize, "eAncho", "150");
            EXPECT_EQ(textOf(resize, "eAlto"), "200");
            choose(resize, "CBFiltro", "Lanczos3");
            click(resize, "SBOk");
        });
        click(editor, "MIMidaImatge");
        EXPECT_EQ(editor.picture().size(), QSize(150, 200));
        onDialog("fColores", [](QDialog& colours) {
            find<QSlider>(colours, "TBBrillo").setValue(60);
            click(colours, "SBOk");
        });
        click(editor, "MIColors");
        // The undo takes back the last step only. Undoing the resize as well would bring back
        // 300x400.
        click(editor, "MIDesfer");
        EXPECT_EQ(editor.picture().size(), QSize(150, 200)) << "one step undone: the colours";
        type(editor, "eDescripcio", "Periapical 36");
        choose(editor, "CBClassificacio", "PERIAPICAL");
        click(editor, "MIGrabar");
    });
    // The editor runs within this click, so once it returns the picture is saved and the host has
    // to be unlocked again.
    click(store, "SBNova_Img");
    EXPECT_TRUE(find(window, "PanelPacient").isEnabled());
    // A picture made in the editor has no file name, so its description becomes the item's name as
    // well.
    EXPECT_EQ(texts("select imgnom, claregistre, imgdescripcio from imatges_miniatures where tipus = 0"),
              QStringList{"Periapical 36|4|Periapical 36"});
    EXPECT_EQ(imaging::decode(value("select imagen from imatges").toBytes()).size(), QSize(150, 200));

    // The filter finds it by the classification chosen in the editor.
    find<QToolButton>(store, "SBFiltre").menu()->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(cells(store), QStringList{"Periapical 36"});

    // Closing the editor without saving adds nothing, and unlocks the host.
    onDialog("MainForm", [](QDialog& dialog) {
        dynamic_cast<TMainForm&>(dialog).setPicture(picture());
        dialog.close();
    });
    find<QToolButton>(store, "SBFiltre").menu()->actions().at(0)->trigger();
    // The question comes from the dialog.close() in the handler above, because the editor holds a
    // picture that was not saved. Both answers have to be in place before the click.
    expectQuestion("guardar la imagen", Answer::No);
    click(store, "SBNova_Img");
    EXPECT_EQ(count("imatges"), 1);
    EXPECT_TRUE(find(window, "PanelPacient").isEnabled());
}

TEST_F(StoreFrame, AnImageScannedFromTheTestScannerIsAdded)
{
    // Has to outlive the whole acquisition, so it is a local of the test and not of the handler.
    const support::TestScanner scanner;
    TFGestorDocumental& window = manager();
    onDialog("MainForm", [](QDialog& editor) { scanInto(editor, "Color", "Escaneada"); });
    click(window.store(), "SBNova_Img");
    EXPECT_EQ(texts("select imgnom from imatges_miniatures where tipus = 0"), QStringList{"Escaneada"});
    // The size depends on the scanner, so the test asks for no more than a picture wider than 100
    // pixels that decodes.
    EXPECT_GT(imaging::decode(value("select imagen from imatges").toBytes()).width(), 100);
}

TEST_F(StoreFrame, ThePatientsPhotoIsAcquiredThroughTheEditor)
{
    // The patient's record reaches the editor through this global hook. It outlives the test, so
    // it is set back to null once the record no longer needs it.
    patients::editPicture = EditaImatge;
    auto& file = *ObrirFormulari<TFPacients2>();
    showWindow(file);
    file.frame().showPatient(patient);
    // The record has to be in edit mode before a photo can be acquired, and the photo is looked up
    // in the patient's row after the edit is accepted.
    click(file, "sbEditarPac");
    onDialog("MainForm", [](QDialog& dialog) {
        dynamic_cast<TMainForm&>(dialog).setPicture(picture(300, 400));
        click(dialog, "MIGrabar");
    });
    click(file, "SBAdqFoto");
    click(file, "sbOkPac");
    patients::editPicture = nullptr;
    const QImage photo =
        imaging::decode(value("select fotografia from s_pacients where pacregistre = :p", {{"p", patient}}).toBytes());
    EXPECT_FALSE(photo.isNull());
    // The editor was given 300x400, so an upright photo shows that its picture was the one stored.
    // The exact size is not demanded.
    EXPECT_GT(photo.height(), photo.width()) << "the picture saved in the editor";
    file.close();
}

// Three visits to the editor within one documents dialog: acquire, change, and close unsaved. A
// handler answers one opening, so each visit registers a new one.
TEST_F(StoreFrame, AnIdentityDocumentIsAcquiredAndChangedThroughTheEditor)
{
    patients::editPicture = EditaImatge;
    auto& file = *ObrirFormulari<TFPacients2>();
    showWindow(file);
    file.frame().showPatient(patient);
    click(file, "sbEditarPac");
    onDialog("FPacientsDocs", [this](QDialog& documents) {
        onDialog("MainForm", [](QDialog& dialog) {
            dynamic_cast<TMainForm&>(dialog).setPicture(picture(340, 220));
            click(dialog, "MIGrabar");
        });
        click(documents, "sbAdquirir");
        EXPECT_EQ(find<QListWidget>(documents, "lvDocuments").count(), 1);
        onDialog("MainForm", [](QDialog& dialog) {
            EXPECT_EQ(dynamic_cast<TMainForm&>(dialog).picture().size(), QSize(340, 220)) << "the one stored";
            // Turning the picture over from left to right keeps the size at 340x220, which is why
            // the proof at the end has to look at pixels.
            click(dialog, "MIVolteoH");
            click(dialog, "MIGrabar");
        });
        click(documents, "sbModificar");
        // An editor closed unsaved adds nothing.
        onDialog("MainForm", [](QDialog& dialog) {
            dynamic_cast<TMainForm&>(dialog).setPicture(picture());
            dialog.close();
        });
        expectQuestion("guardar la imagen", Answer::No);
        click(documents, "sbAdquirir");
        EXPECT_EQ(find<QListWidget>(documents, "lvDocuments").count(), 1);
        click(documents, "sbSortir");
    });
    click(file, "dxBtnDocs");
    // Checks that all the registered dialogs were really opened. Otherwise the expectations inside
    // the handlers could be skipped without anyone noticing.
    verifyDialogsSeen();
    // The edit of the record is cancelled, and the query below still finds the document: it is
    // stored by its own dialog and does not wait for the record to be accepted.
    click(file, "sbCancelPac");
    patients::editPicture = nullptr;
    EXPECT_EQ(texts("select imgnum, claregistre, imgtipo from imatges where pacregistre = :p", {{"p", patient}}),
              QStringList{"1|-1|-1"});
    const QImage stored = imaging::decode(value("select imagen from imatges").toBytes());
    ASSERT_EQ(stored.size(), QSize(340, 220));
    // Both points lie 10 pixels from the top, near the left and the right edge of a picture 340
    // wide, so comparing them tells which side is dark. Comparing lightness tolerates the small
    // changes JPEG makes.
    EXPECT_GT(stored.pixelColor(10, 10).lightness(), stored.pixelColor(330, 10).lightness())
        << "turned over in the editor: its dark corner is now on the right";
    file.close();
}

TEST_F(StoreFrame, TheViewerShowsEachDocumentOnceAndPrintsItsPages)
{
    // Folder 0 places the item in the patient's root. The call returns the item's key, while the
    // viewer works with the document's key, hence the lookup that follows.
    const int first = patients::store::importDocument(program(), {patient, 0}, file("a.pdf", pdf(3)), true, {}, {});
    const int firstDocument =
        value("select docregistre from imatges_miniatures where minregistre = :k", {{"k", first}}).toInt();
    const int secondDocument =
        value("select docregistre from imatges_miniatures where minregistre = :k",
              {{"k", patients::store::importDocument(program(), {patient, 0}, file("b.pdf", pdf(1)), true, {}, {})}})
            .toInt();
    TfVisorPDF& viewer = TfVisorPDF::open();
    viewer.Mostrar(firstDocument, false);
    viewer.Mostrar(secondDocument, false);
    // Showing the first document again must bring its tab to the front and not add a third.
    viewer.Mostrar(firstDocument, false);
    EXPECT_EQ(viewer.tabs().count(), 2);
    EXPECT_EQ(viewer.tabs().currentIndex(), 0);
    EXPECT_THAT(viewer.tabs().tabText(0).toStdString(), testing::EndsWith(" - a.pdf"));
    viewer.Mostrar(99999, false);
    EXPECT_EQ(viewer.tabs().count(), 2) << "a key without a document adds no tab";
    EXPECT_EQ(viewer.document().pageCount(), 3);
    EXPECT_EQ(&TfVisorPDF::open(), &viewer) << "one viewer";

    // Printed to a file, two collated copies of pages 2 to 3.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(files.filePath("printed.pdf"));
    // Two pages in two copies have to give 2 * 2 = 4 pages in the file, the count checked below.
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    viewer.print(printer);
    QProcess info;
    // The pages are counted by an external program, pdfinfo, which has to be installed where the
    // tests run.
    info.start("pdfinfo", {files.filePath("printed.pdf")});
    info.waitForFinished();
    EXPECT_THAT(info.readAllStandardOutput().toStdString(), testing::ContainsRegex("Pages: +4"));

    // The content is read from the archive once it has moved there.
    ASSERT_TRUE(
        patients::store::moveToArchive(program(), archive(), patients::store::Content::Document, secondDocument, 1));
    // Selecting the tab comes after the move, so the single page of b.pdf has to be fetched from
    // its new place.
    viewer.tabs().setCurrentIndex(1);
    EXPECT_EQ(viewer.document().pageCount(), 1);
    viewer.close();
}

TEST_F(StoreFrame, TheTransferProposesTheEndOfTheYearBeforeLastByTheClinicsClock)
{
    // In June 2024 the year before last is 2022, so the proposed day is 31/12/2022. Fixing the
    // clock keeps this expectation true in any year.
    Clock::set(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    onDialog("FTraspasHID", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eData"), "31/12/2022");
        dialog.reject();
    });
    TFTraspasHID(nullptr).exec();
    // An empty time takes the fixed one away, so that later tests do not run in 2024.
    Clock::set({});
}

// Three items, of which one picture and one PDF are dated 2020-05-01. The limit typed is that same
// day, so the test also shows that the day itself is included.
TEST_F(StoreFrame, TheTransferMovesWhatIsDatedUpToTheDayAndCountsIt)
{
    const int old = patients::store::importPicture(program(), {patient, 0}, pictureFile("old.jpg"), {});
    patients::store::importPicture(program(), {patient, 0}, pictureFile("new.jpg"), {});
    patients::store::importDocument(program(), {patient, 0}, file("old.pdf", pdf()), true, {}, {});
    run("update imatges_miniatures set imgdata = '2020-05-01' where imgnom in ('old.jpg', 'old.pdf');");
    onDialog("FTraspasHID", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "lLocal"), "3");
        // Disabled while no kind of content has been chosen, and again at the end, when nothing is
        // left to move.
        EXPECT_FALSE(isEnabled(dialog, "SBTraspassar"));
        enter(dialog, "eData", "01/05/2020");
        click(dialog, "CBImatges");
        click(dialog, "CBDocuments");
        // Done and total: of the two pictures only old.jpg falls within the limit, so the total is
        // 1.
        EXPECT_EQ(textOf(dialog, "lImatges"), "0/1");
        expectQuestion("iniciar el proceso", Answer::Yes);
        click(dialog, "SBTraspassar");
        EXPECT_EQ(textOf(dialog, "lHistoric"), "2");
        EXPECT_EQ(textOf(dialog, "lLocal"), "1");
        EXPECT_FALSE(isEnabled(dialog, "SBTraspassar"));
        dialog.reject();
    });
    TFTraspasHID(nullptr).exec();
    EXPECT_EQ(count("imatges"), 1);
    EXPECT_EQ(count("documents"), 0);
    // The clinic keeps new.jpg alone, and the archive has received old.jpg. An item whose content
    // is archived has historic 1.
    EXPECT_EQ(archive().selectValue("select count(*) from imatges").toInt(), 1);
    EXPECT_EQ(value("select historic from imatges_miniatures where minregistre = :k", {{"k", old}}).toInt(), 1);

    // Trashing an archived image brings it back first.
    TFGestorDocumental& window = manager();
    select(window.store(), "old.jpg");
    expectQuestion("eliminar la imagen", Answer::Yes);
    click(window.store(), "SBEsborrar_Img");
    // 2 marks content that was brought back. The clinic counts two pictures because a trashed item
    // keeps its content until the trash is emptied.
    EXPECT_EQ(value("select historic from imatges_miniatures where minregistre = :k", {{"k", old}}).toInt(), 2);
    EXPECT_EQ(count("imatges"), 2);
}

}  // namespace
