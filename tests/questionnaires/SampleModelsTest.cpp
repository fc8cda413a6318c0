/*
 * Checks the questionnaires of the sample database from three sides. The first test generates the
 * script and its text files from sampleModels and compares them byte for byte with those stored in
 * the source tree, or writes them first when an environment variable asks for it. The other two
 * start from the loaded database: one turns stored rows back into items on pages, the other opens
 * filled questionnaires and counts their marks and drawn objects.
 */
#include "SampleModels.h"
#include "Fixtures.h"
#include "platform/base/Files.h"
#include "questionnaires/drawing/Vectors.h"
#include "questionnaires/filling/Page.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"
#include "support/Database.h"
#include "support/Paths.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace questionnaires;
using namespace questionnaires::testing;

namespace {

const QString scriptPath = "db/sample/75-questionnaires.sql";

}  // namespace

TEST(SampleModels, TheSampleScriptIsWhatTheItemWriterWrites)
{
    QMap<QString, QByteArray> files;
    const QString script = sampleScript(sampleModels(), files);
    // The script joins the map under its own name, so one loop compares or writes it together with
    // the text files.
    files["75-questionnaires.sql"] = script.toUtf8();
    const bool rewrite = qEnvironmentVariableIsSet("AMBRELA_WRITE_SAMPLE");
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = sourcePath("db/sample/" + it.key());
        if (rewrite) {
            QDir().mkpath(QFileInfo(path).path());
            writeFile(path, it.value());
        }
        // A missing file reads as empty, so it fails with the hint below instead of stopping the
        // loop. After a rewrite the comparison still runs, on what was just written.
        EXPECT_EQ(QFile::exists(path) ? readFile(path) : QByteArray(), it.value())
            << it.key().toStdString() << " differs: run the test with AMBRELA_WRITE_SAMPLE=1 to write it again";
    }
    // The reverse check: a stored text that the script no longer loads fails here. Rewriting
    // deletes nothing, so such a file has to be removed by hand.
    for (const QFileInfo& stored : QDir(sourcePath("db/sample/questionnaires")).entryInfoList(QDir::Files))
        EXPECT_TRUE(files.contains("questionnaires/" + stored.fileName())) << stored.fileName().toStdString();
}

class SampleQuestionnaires : public SampleDatabaseTest {};

TEST_F(SampleQuestionnaires, EveryStoredTextIsJsonAndBuildsItsItem)
{
    const db::Rows rows = db.select("select c.id_cuestionari, c.id_campo, c.nombre, c.tipo_control, c.propiedades, "
                                    "c.contenedor from cs_cuestionaris_campos c order by c.id_cuestionari, c.id_campo");
    // Without a minimum, an empty table would pass every loop below.
    ASSERT_GT(rows.size(), 150u);
    QByteArray all;
    for (const db::Row& row : rows)
        all += row["PROPIEDADES"].toBytes() + '\n';
    for (const db::Row& row : db.select("select fuente from cs_cuestionaris"))
        all += row[0].toBytes() + '\n';
    QTemporaryDir dir;
    writeFile(dir.filePath("texts.json"), all);
    QProcess jq;
    // With -c, jq prints one line for each JSON value, and {class} is an error on a string, number
    // or array. The line counts match only if each text is one value on one line: three such texts
    // give 3 and 3, but a line break inside one gives 4 against 3.
    jq.start("jq", {"-c", "{class}", dir.filePath("texts.json")});
    ASSERT_TRUE(jq.waitForFinished(30'000));
    EXPECT_EQ(jq.exitCode(), 0) << jq.readAllStandardError().toStdString();
    EXPECT_EQ(jq.readAllStandardOutput().count('\n'), all.count('\n'));

    std::map<int, std::unique_ptr<TablePage>> pages;
    for (const db::Row& row : rows) {
        const int model = row["ID_CUESTIONARI"].toInt();
        // A reference to the map's slot, which is empty at the first row of each model and is
        // filled just below.
        auto& page = pages[model];
        if (!page)
            page = std::make_unique<TablePage>(model);
        Item* item = createItem({.questionnaire = model,
                                 .field = row["ID_CAMPO"].toInt(),
                                 .className = row["TIPO_CONTROL"].toString(),
                                 .name = row["NOMBRE"].toString(),
                                 .text = row["PROPIEDADES"].toBytes(),
                                 .container = row["CONTENEDOR"].toString()},
                                {.options = &db}, *page);
        page->add(item);
        if (!row["CONTENEDOR"].toString().isEmpty()) {
            // The container is looked up among the items already added, so it needs a lower
            // id_campo than its contents; the query's order relies on that.
            EXPECT_EQ(item->widget().parentWidget(), &page->itemNamed(row["CONTENEDOR"].toString())->widget());
        }
    }
    EXPECT_EQ(count("cs_cuestionaris"), 3);
    EXPECT_EQ(count("cs_opciones_detalle"), 26);
}

namespace {
class SampleInstances : public SampleDatabaseTest {};
}  // namespace

TEST_F(SampleInstances, AreFilledOnVisitsAndReadBackWithTheirMarksAndDrawings)
{
    EXPECT_EQ(count("cs_encuestas where pacregistre = 100"), 60);
    EXPECT_GT(count("cs_encuestas"), 300);
    // Counts filled questionnaires without a visit of the same patient. A null visit or patient
    // counts too, as a comparison with null never matches.
    EXPECT_EQ(count("cs_encuestas e where not exists (select 1 from visites v where v.visregistre = e.visregistre "
                    "and v.pacregistre = e.pacregistre)"),
              0);
    const int anamneses = count("cs_encuestas where id_cuestionari = 3");
    EXPECT_GT(anamneses, 20);
    // Each read as a questionnaire is read, marks and drawing included.
    for (const db::Row& row : db.select("select first 5 id_encuesta from cs_encuestas where id_cuestionari = 3")) {
        questionnaires::QuestionnairePage page(db);
        page.loadInstance(3, row[0].toInt());
        // The query takes five rows in no set order, so these numbers must hold for every sample
        // instance of model 3. The casts are to references: an item of another class throws and
        // fails the test.
        EXPECT_EQ(dynamic_cast<questionnaires::Imagen&>(*page.itemNamed("ZonasDolor")).marks().size(), 2);
        EXPECT_EQ(dynamic_cast<questionnaires::ImagenMultiCheck&>(*page.itemNamed("Dientes")).marks().size(), 2);
        EXPECT_EQ(questionnaires::readVectors(
                      dynamic_cast<questionnaires::ImagenSinMarca&>(*page.itemNamed("Cara")).FVectores)
                      .size(),
                  3u);
        EXPECT_FALSE(dynamic_cast<questionnaires::CuadroTexto&>(*page.itemNamed("Paciente")).text().isEmpty());
    }
}
