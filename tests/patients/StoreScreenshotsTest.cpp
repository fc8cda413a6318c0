/*
 * Opens the document manager, its viewers, the picture editor and their dialogs on the sample
 * clinic and takes a screenshot of each. The pictures and documents come from the sample's patient
 * 100, and a still camera takes the place of real video equipment. The single test moves from
 * window to window, and several of the later ones are children of the manager, so the manager is
 * closed last.
 */
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/Dialogs.h"
#include "patients/images/Main.h"
#include "patients/images/UFImagen.h"
#include "patients/images/UFVideo.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UFImatgesCarpetes.h"
#include "patients/store/UFTraspasHID.h"
#include "patients/store/UfVisorPDF.h"
#include "patients/store/UfrImatges.h"
#include "platform/db/Connection.h"
#include "platform/imaging/PictureView.h"
#include "platform/imaging/Pictures.h"
#include "platform/imaging/Video.h"
#include "support/Clinic.h"

#include <QListView>
#include <QPainter>
#include <QTest>

using StoreScreenshots = SampleClinic;

namespace {

/// A camera that shows a still scene.
class StillCamera : public imaging::FrameSource {
public:
    QStringList formats() const override { return {"640 x 480, 30 fps"}; }
    void setFormat(int) override {}
    QSize size() const override { return {640, 480}; }
    // The frame is queued and not emitted at once, so start() returns first and a receiver
    // connected just afterwards still gets it. Naming this object as context drops the call if the
    // camera is gone by then.
    void start() override
    {
        QImage frame(640, 480, QImage::Format_RGB32);
        frame.fill(QColor(150, 60, 60));
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the frame is copied into the lambda.
        QPainter(&frame).fillRect(120, 160, 400, 160, QColor(240, 235, 220));
        QMetaObject::invokeMethod(
            this, [this, frame] { emit frameArrived(frame); }, Qt::QueuedConnection);
    }
    void stop() override {}
};

}  // namespace

TEST_F(StoreScreenshots, TheDocumentManagerAndItsWindows)
{
    auto& window = *ObrirFormulari<TFGestorDocumental>();
    window.resize(1200, 680);
    window.MostraPacient(100);
    screenshot(window, "FGestorDocumental");
    // Inside a folder, with its ".." entry.
    auto* model = window.store().grid().model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == "Radiografías")
            emit window.store().grid().activated(model->index(row, 0));
    settle();
    screenshot(window, "FGestorDocumental-carpeta");

    const QImage picture =
        imaging::decode(db.selectValue("select first 1 i.imagen from imatges i where i.pacregistre = 100").toBytes());
    auto* viewer = new TFImagen("1 - PACIENTE - Radiografía", picture);
    screenshot(*viewer, "FImagen");
    viewer->close();

    TfVisorPDF& pdfs = TfVisorPDF::open();
    for (const db::Row& row : db.select("select first 2 docregistre from imatges_miniatures where pacregistre = 100 "
                                        "and tipus = 1 order by minregistre"))
        pdfs.Mostrar(row[0].toInt(), false);
    showWindow(pdfs);
    // The pages are drawn by a thread of their own.
    QTest::qWait(800);
    screenshot(pdfs, "FVisorPDF");
    pdfs.close();

    TMainForm editor("Editor de imagenes - PACIENTE", true, &window);
    editor.setPicture(picture);
    editor.setData("Periapical del 36", db.selectValue("select first 1 claregistre from classificacions_img "
                                                       "where claregistre > 0 order by clanom")
                                            .toInt());
    screenshot(editor, "MainForm");
    // The dialog starts from the settings of the editor's view, so the editor has to exist and
    // hold its picture by now.
    TfZProp zoom(editor.view().zoomFilter(), editor.view().filterDelayed(), &editor);
    screenshot(zoom, "fZProp");

    TFImatgesCarpetes folder(&window);
    screenshot(folder, "FImatgesCarpetes");
    // The sample's archive holds its pictures and documents of more than four years ago.
    TFTraspasHID transfer(&window);
    screenshot(transfer, "FTraspasHID");

    // Both global hooks are replaced together: the first lists the camera's key and caption, the
    // second opens a camera for that key.
    imaging::videoInputs = [] { return std::vector<imaging::VideoInput>{{"still", "Cámara intraoral"}}; };
    imaging::openVideoInput = [](const QString&) { return std::make_unique<StillCamera>(); };
    {
        // The inner block destroys the video window, and with it its use of the camera, before the
        // hooks are set back.
        TFVideo video(&window.store(), nullptr, &window);
        settle();
        screenshot(video, "FVideo");
    }
    // The hooks outlive the test, so the real video functions are restored for whatever runs next.
    imaging::videoInputs = imaging::qtVideoInputs;
    imaging::openVideoInput = imaging::openQtVideoInput;
    window.close();
}
