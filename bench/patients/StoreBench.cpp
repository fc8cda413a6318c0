#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "patients/store/Archive.h"
#include "patients/store/Store.h"
#include "patients/store/UFGestorDocumental.h"
#include "patients/store/UfrImatges.h"
#include "platform/base/Files.h"
#include "platform/imaging/Pictures.h"
#include "platform/os/Installation.h"
#include "support/Bench.h"

#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

/// The store of the regular patient, with its 200 items, opened in the document manager; no content is read.
void OpenTheStoreOf200Items(benchmark::State& state)
{
    BenchClinic clinic;
    auto& window = *ObrirFormulari<TFGestorDocumental>();
    showWindow(window);
    std::vector<int> folders;
    for (const db::Row& row : clinic.db.select("select minregistre from imatges_miniatures where pacregistre = 100 "
                                               "and tipus = -1 and pare <> 0"))
        folders.push_back(row[0].toInt());
    int cells = 0;
    measure(
        state,
        [&] {
            window.MostraPacient(100);
            cells = window.store().grid().model()->rowCount();
            // Every folder is shown, so that all 200 thumbnails are read.
            for (const int folder : folders) {
                window.store().Carpeta = folder;
                window.store().Refrescar();
                cells += window.store().grid().model()->rowCount() - 1;
            }
        },
        [&] { window.MostraPacient(0); });
    EXPECT_EQ(cells, 4 + 200);
    EXPECT_EQ(clinic.count("imatges_miniatures where pacregistre = 100 and tipus >= 0"), 200);
    window.close();
}
CLINIC_BENCHMARK(OpenTheStoreOf200Items);

/// The next patient in the document manager.
void MoveToAnotherPatientInTheStore(benchmark::State& state)
{
    BenchClinic clinic;
    auto& window = *ObrirFormulari<TFGestorDocumental>();
    showWindow(window);
    window.MostraPacient(100);
    measure(state, [&] { window.next(); });
    window.close();
}
CLINIC_BENCHMARK(MoveToAnotherPatientInTheStore);

/// A 12-megapixel photograph, or a 50-page PDF, imported with its thumbnail.
void ImportAPhotoOf12Megapixels(benchmark::State& state)
{
    BenchClinic clinic;
    const QTemporaryDir folder;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    for (int band = 0; band < 3000; band += 10)
        painter.fillRect(0, band, 4000, 10, QColor::fromHsv(band % 360, 120, 200));
    painter.end();
    const QString file = folder.filePath("foto.jpg");
    imaging::writePicture(photo, file);
    measure(state, [&] { patients::store::importPicture(DMArxius.FIBDades(), {100, 0}, file, {"Gestor Documental"}); });
}
CLINIC_BENCHMARK(ImportAPhotoOf12Megapixels);

void ImportAPdfOf50Pages(benchmark::State& state)
{
    BenchClinic clinic;
    const QTemporaryDir folder;
    const QString file = folder.filePath("informe.pdf");
    {
        QPdfWriter writer(file);
        QPainter painter(&writer);
        for (int page = 0; page < 50; ++page) {
            if (page > 0)
                writer.newPage();
            for (int line = 0; line < 50; ++line)
                painter.drawText(200, 300 + line * 250, QString("Página %1, línea %2 del informe").arg(page).arg(line));
        }
    }
    measure(state, [&] {
        patients::store::importDocument(DMArxius.FIBDades(), {100, 0}, file, true, {}, {"Gestor Documental"});
    });
}
CLINIC_BENCHMARK(ImportAPdfOf50Pages);

/// Pictures of about 300 KB moved to the archive, 250 and then 1,000 of them, to see the time grow with the count.
void MovePicturesToTheArchive(benchmark::State& state)
{
    BenchClinic clinic;
    const QString archivePath = os::installationDir() + "/archive.fdb";
    clinic.db.execute("update parametres_generals set valor_text = :path where acronim = 'RUTA_HID'",
                      {{"path", archivePath}});
    FValors.RutaHID = archivePath;
    ASSERT_TRUE(DMArxius.ConnectarHID());
    // The sample's archive already holds its old pictures.
    const int archived = DMArxius.FibHID().selectValue("select count(*) from imatges").toInt();
    QByteArray noise(300'000, 0);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    const int pictures = int(state.range(0));
    std::vector<int> keys;
    for (auto _ : state) {
        state.PauseTiming();
        keys.clear();
        for (int i = 0; i < pictures; ++i) {
            const int key = clinic.db.selectValue("select gen_id(c_imatges, 1) from rdb$database").toInt();
            clinic.db.execute("insert into imatges (imgregistre, pacregistre, imagen) values (:k, 100, :b)",
                              {{"k", key}, {"b", noise}});
            clinic.db.execute("insert into imatges_miniatures (pacregistre, pare, tipus, imgregistre, imgnom) "
                              "values (100, (select minregistre from imatges_miniatures where pacregistre = 100 "
                              "and pare = 0), 0, :k, 'x')",
                              {{"k", key}});
            keys.push_back(key);
        }
        state.ResumeTiming();
        for (const int key : keys)
            patients::store::moveToArchive(DMArxius.FIBDades(), DMArxius.FibHID(), patients::store::Content::Image, key,
                                           0);
    }
    EXPECT_EQ(DMArxius.FibHID().selectValue("select count(*) from imatges").toInt() - archived,
              pictures * int(state.iterations()));
}
BENCHMARK(MovePicturesToTheArchive)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
