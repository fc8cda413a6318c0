/*
 * Drives the document manager's screens through one long scenario and checks the outcome in three
 * places: the grid's captions, rows in the database, and files read back by outside tools. The
 * fixture installs the camera and foot switch doubles and offers helpers that address grid cells
 * by caption. Steps build on each other: the folders made first hold the later imports, and the
 * scanned picture is the one edited and exported. Modal dialogs and questions are answered by
 * handlers registered before the click that raises them, so that order has to be kept.
 */
#include "../patients/Store.h"
#include "../patients/VideoDoubles.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/Main.h"
#include "patients/images/UFVideo.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UfVisorPDF.h"
#include "patients/store/UfrImatges.h"
#include "platform/base/Clock.h"
#include "platform/imaging/PictureView.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"
#include "support/Scanning.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPdfDocument>
#include <QPrinter>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// A new clinic's first patient's documents, kept through the main menu's document manager, with the test scanner and
/// a camera and foot switch replaced by doubles.
class DocumentStoreJourney : public StoreTest {
protected:
    // The base fixture is set up before this body replaces the three hooks. Both openers ignore
    // the name they are given and return a new double on each call; the test steers the doubles
    // through static members such as Pedal::heldFor, so it needs no pointer to the instance.
    DocumentStoreJourney() : StoreTest(Contents::EmptyClinic, Start::BeforeLogin)
    {
        imaging::videoInputs = [] { return std::vector<imaging::VideoInput>{{"generated", "Cámara intraoral"}}; };
        imaging::openVideoInput = [](const QString&) { return std::make_unique<GeneratedFrames>(); };
        imaging::openModemLines = [](const QString&) { return std::make_unique<Pedal>(); };
    }
    // The hooks, the pedal counters and the clock outlive the fixture, so they are put back here
    // for whichever test runs next in the process. Doing it in the destructor covers a test body
    // that a failed ASSERT left early.
    ~DocumentStoreJourney() override
    {
        imaging::videoInputs = imaging::qtVideoInputs;
        imaging::openVideoInput = imaging::openQtVideoInput;
        imaging::openModemLines = imaging::openSerialLines;
        Pedal::heldFor = 0;
        Pedal::looks = 0;
        Clock::set(std::nullopt);
    }

    // Held for its lifetime: it is constructed after StoreTest and before the constructor body,
    // and destroyed after the destructor body.
    const support::TestScanner scanner;

    static QStringList cells(const TfrImatges& store)
    {
        QStringList captions;
        for (int row = 0; row < store.grid().model()->rowCount(); ++row)
            captions << store.grid().model()->index(row, 0).data().toString();
        return captions;
    }
    // Looks the caption up afresh on each call, because rows move whenever the grid's contents
    // change. With duplicate captions the first row wins. A missing caption throws with its name,
    // since row -1 would otherwise give an invalid index that fails later and less clearly.
    static QModelIndex cell(TfrImatges& store, const QString& caption)
    {
        const int row = int(cells(store).indexOf(caption));
        if (row < 0)
            throw Error("No cell " + caption);
        return store.grid().model()->index(row, 0);
    }
    static void select(TfrImatges& store, const QString& caption)
    {
        store.grid().setCurrentIndex(cell(store, caption));
    }
    static void open(TfrImatges& store, const QString& caption)
    {
        select(store, caption);
        // Emits the view's own signal in place of a double click; the index it carries is the
        // current one, hence the select() before it.
        emit store.grid().activated(store.grid().currentIndex());
        settle();
    }
    /// Drags the item onto the folder's cell, as the mouse would drop it.
    static void drag(TfrImatges& store, const QString& item, const QString& folder)
    {
        QAbstractItemModel* model = store.grid().model();
        // mimeData() hands ownership to the caller, so the unique_ptr frees it after the drop.
        std::unique_ptr<QMimeData> dragged(model->mimeData({cell(store, item)}));
        // Row and column -1 with a valid parent is Qt's way of saying "dropped on this item", not
        // between two rows. The result is ignored, so callers check the move by listing the cells.
        model->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, cell(store, folder));
        settle();
    }
    // Serves both creating and renaming, as both commands ask for the name in the same dialog. For
    // a rename the folder must be selected first.
    void folderNamed(TfrImatges& store, const QString& command, const QString& name)
    {
        onDialog("FImatgesCarpetes", [name](QDialog& dialog) {
            type(dialog, "eNom", name);
            click(dialog, "SBOk");
        });
        click(store, command);
    }
    void chooseFiles(const QStringList& names)
    {
        // The handler runs later, when the dialog appears, so the names are captured by value.
        onDialog("FileDialog", [this, names](QDialog& dialog) {
            auto& chooser = dynamic_cast<QFileDialog&>(dialog);
            chooser.setDirectory(files.path());
            // QFileDialog reads several names from one line when each is quoted, for example
            // "boca.jpg" "sonrisa.png". They are relative, so the directory is set first.
            QStringList quoted;
            for (const QString& name : names)
                quoted << '"' + name + '"';
            chooser.findChild<QLineEdit*>("fileNameEdit")->setText(quoted.join(' '));
            dialog.accept();
        });
    }
    // The argument carries its own where clause. The 'Img. ' prefix leaves out imported files and
    // the renamed scan, so only automatically named captures count.
    int stills() { return count("imatges_miniatures where tipus = 0 and imgnom starting with 'Img. '"); }
};

}  // namespace

TEST_F(DocumentStoreJourney, APatientsPapersArePicturesAreFiledScannedEditedViewedAndCaptured)
{
    // The classification has to exist before the scan further down can be filed under it.
    run("insert into classificacions_img (claregistre, clanom) values (4, 'PERIAPICAL');");
    expectFirstLogin();
    TFPrincipal main;
    ASSERT_TRUE(startMainWindow(main));
    click(main, "AGestorDocumental1");
    auto& window = *FormulariObert<TFGestorDocumental>();
    TfrImatges& store = window.store();
    click(window, "SBSeguent");
    EXPECT_EQ(textOf(window, "lNom"), "GARCÍA LÓPEZ, ANA");

    // A folder, a sub-folder renamed, and six files through the three commands.
    folderNamed(store, "SBNovaCarpeta", "Ortodoncia");
    open(store, "Ortodoncia");
    folderNamed(store, "SBNovaCarpeta", "2024");
    select(store, "2024");
    folderNamed(store, "SBEditCarpeta", "Curso 2024");
    for (const char* name : {"boca.jpg", "sonrisa.png", "rx.tif", "antigua.pcx"})
        pictureFile(name);
    chooseFiles({"boca.jpg", "sonrisa.png", "rx.tif", "antigua.pcx"});
    click(store, "SBImportar_Img");
    file("consentimiento.pdf", pdf(2));
    chooseFiles({"consentimiento.pdf"});
    click(store, "SBImportarPdf");
    file("carta.odt", "PK\x03\x04 a letter");
    chooseFiles({"carta.odt"});
    click(store, "SBImportarAltres");
    // The expected order is the sub-folder, "..", then files by name and not by import: carta.odt
    // came in last but stands before the PDF.
    EXPECT_EQ(cells(store), (QStringList{"Curso 2024", "..", "antigua.pcx", "boca.jpg", "carta.odt",
                                         "consentimiento.pdf", "rx.tif", "sonrisa.png"}));
    for (const QString& item : cells(store))
        EXPECT_FALSE(cell(store, item).data(Qt::DecorationRole).value<QIcon>().isNull()) << item.toStdString();
    EXPECT_EQ(count("imatges_miniatures where tipus = 1 and miniatura is not null"), 1) << "the PDF's first page";

    // Into the sub-folder and back out onto "..".
    drag(store, "boca.jpg", "Curso 2024");
    open(store, "Curso 2024");
    EXPECT_EQ(cells(store), (QStringList{"..", "boca.jpg"}));
    drag(store, "boca.jpg", "..");
    open(store, "..");
    EXPECT_TRUE(cells(store).contains("boca.jpg"));

    // Two go to the trash; one comes back and the other goes for good.
    select(store, "rx.tif");
    expectQuestion("eliminar la imagen", Answer::Yes);
    click(store, "SBEsborrar_Img");
    select(store, "sonrisa.png");
    expectQuestion("eliminar la imagen", Answer::Yes);
    click(store, "SBEsborrar_Img");
    click(store, "SBPaperera");
    EXPECT_EQ(cells(store), (QStringList{"rx.tif", "sonrisa.png"}));
    select(store, "rx.tif");
    expectQuestion("restaurar", Answer::Yes);
    // Restoring takes rx.tif out of the trash, so the emptying that follows reaches only
    // sonrisa.png.
    click(store, "MIRestaurar");
    expectQuestion("todos los elementos", Answer::Yes);
    click(store, "MIBuidarPaperera");
    EXPECT_TRUE(cells(store).isEmpty());
    click(store, "MISortir");
    // Leaving the trash does not return to the folder shown before it, so Ortodoncia is opened
    // again to look for the restored file.
    open(store, "Ortodoncia");
    EXPECT_TRUE(cells(store).contains("rx.tif"));
    EXPECT_FALSE(cells(store).contains("sonrisa.png"));

    // The letter opens with the desktop's program; the consent in the viewer, printed.
    select(store, "carta.odt");
    click(store, "SBVeurePdf");
    // An ASSERT, because the next line indexes launches[0].
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches[0].target.endsWith("carta.odt"));
    select(store, "consentimiento.pdf");
    click(store, "SBVeurePdf");
    TfVisorPDF& viewer = TfVisorPDF::open();
    EXPECT_EQ(viewer.document().pageCount(), 2);
    // Printing to a PDF file lets pdfinfo count the pages: the two made by pdf(2) must both
    // arrive.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(files.filePath("impreso.pdf"));
    viewer.print(printer);
    EXPECT_THAT(toolSays("pdfinfo", {files.filePath("impreso.pdf")}), ContainsRegex("Pages: +2"));
    viewer.close();

    // Scanned with a description and a classification, found through the filter.
    onDialog("MainForm", [](QDialog& editor) { scanInto(editor, "Color", "Escaneada", "PERIAPICAL"); });
    click(store, "SBNova_Img");
    EXPECT_TRUE(find(window, "PanelPacient").isEnabled()) << "the host is free again";
    // This filter stays on until action 0 is triggered after the export, which is why the renamed
    // picture is later the only cell listed.
    find<QToolButton>(store, "SBFiltre").menu()->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(cells(store), QStringList{"Escaneada"});

    // Edited: turned, made smaller with Lanczos3, its colours changed and that undone, and renamed.
    select(store, "Escaneada");
    // Declared outside the handler because the export check needs the size after the editor has
    // closed.
    QSize edited;
    onDialog("MainForm", [&](QDialog& dialog) {
        auto& editor = dynamic_cast<TMainForm&>(dialog);
        const QSize scanned = editor.picture().size();
        onDialog("fRotate", [](QDialog& rotate) {
            find<QSpinBox>(rotate, "eAngulo").setValue(90);
            click(rotate, "SBOk");
        });
        click(editor, "MIGirar");
        EXPECT_EQ(editor.picture().size(), scanned.transposed());
        // Only the width is typed; the height is whatever the editor works out, so it is read back
        // and not assumed.
        onDialog("fResize", [](QDialog& resize) {
            type(resize, "eAncho", "120");
            choose(resize, "CBFiltro", "Lanczos3");
            click(resize, "SBOk");
        });
        click(editor, "MIMidaImatge");
        edited = editor.picture().size();
        EXPECT_EQ(edited.width(), 120);
        // A QImage copy keeps its pixels when the editor's picture changes. Comparing with it
        // after the undo also shows that the turn and the resize were left in place.
        const QImage before = editor.picture();
        onDialog("fColores", [](QDialog& colours) {
            find<QSlider>(colours, "TBBrillo").setValue(70);
            click(colours, "SBOk");
        });
        click(editor, "MIColors");
        EXPECT_NE(editor.picture(), before);
        click(editor, "MIDesfer");
        EXPECT_EQ(editor.picture(), before) << "one step undone: the colours";
        type(editor, "eDescripcio", "Periapical 36");
        click(editor, "MIGrabar");
    });
    click(store, "SBEdit_Img");
    EXPECT_EQ(cells(store), QStringList{"Periapical 36"});
    select(store, "Periapical 36");
    answerFileDialog(files.filePath("periapical.png"));
    click(store, "SBExportar_Img");
    EXPECT_THAT(toolSays("gm", {"identify", files.filePath("periapical.png")}),
                HasSubstr(QString("PNG %1x%2").arg(edited.width()).arg(edited.height()).toStdString()));
    find<QToolButton>(store, "SBFiltre").menu()->actions().at(0)->trigger();
    settle();

    // Stills from the camera, by the button and while the foot switch is held; two seconds recorded and played.
    const QString recording = files.filePath("visita.avi");
    const QDateTime start(QDate(2026, 3, 5), QTime(10, 0));
    onDialog("FVideo", [&](QDialog& dialog) {
        auto& video = dynamic_cast<TFVideo&>(dialog);
        GeneratedFrames::deliver();
        click(dialog, "SBCapturar");
        EXPECT_EQ(stills(), 1);
        // The button has already made one still, and three ticks with the switch held add three,
        // giving 4. The second wait lets further looks pass after the release, which must add
        // none.
        Pedal::heldFor = 3;
        ASSERT_TRUE(waitForLooks(3));
        ASSERT_TRUE(waitForLooks(2));
        EXPECT_EQ(stills(), 4) << "one every tick while the switch was down";
        // The clock is fixed before recording starts, so the length is exactly 2000 ms however
        // long the test really takes. One delivery is requested in between, at 1000 ms.
        Clock::set(start);
        type(dialog, "eArxiu", recording);
        click(dialog, "SBGrabar");
        Clock::set(start.addMSecs(1000));
        GeneratedFrames::deliver();
        Clock::set(start.addMSecs(2000));
        click(dialog, "SBParar");
        click(dialog, "CBMostrar");
        video.choosePlayback(recording);
        // Media loads and decodes asynchronously: first the play button must become enabled, then
        // a frame must have arrived, or there would be nothing for the capture to take.
        ASSERT_TRUE(waitFor([&] { return isEnabled(dialog, "SBPlay"); }, mediaTimeout));
        click(dialog, "SBPlay");
        ASSERT_TRUE(waitFor([&] { return !video.playedFrame().isNull(); }, mediaTimeout));
        click(dialog, "SBCapturar");
        EXPECT_EQ(stills(), 5) << "a still from the video played";
        click(dialog, "SBStop");
        dialog.reject();
    });
    click(store, "SBVideo");
    // With -count_frames ffprobe reads through the stream and counts, instead of relying on the
    // header. 30 frames over the clock's two seconds is 15 a second.
    EXPECT_THAT(
        toolSays("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                             "stream=codec_name,nb_read_frames", "-of", "default=noprint_wrappers=1", recording}),
        AllOf(HasSubstr("codec_name=mjpeg"), HasSubstr("nb_read_frames=30")));

    window.close();
    settle();
    // Registered before main.close(), which raises the question.
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main.close();
}
