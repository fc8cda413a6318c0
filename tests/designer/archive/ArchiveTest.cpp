#include "Archives.h"

#include "designer/archive/ArchiveCommands.h"
#include "designer/archive/Import.h"
#include "platform/os/Zip.h"
#include "platform/os/ZipCraft.h"
#include "support/Refusal.h"

#include "designer/archive/UDlgImportCues.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>

#include <QThread>

#include <random>
#include <sys/stat.h>
#include <thread>
#include <zip.h>

using namespace designer::archive;

namespace {

QString tool(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished()) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

TEST_F(Archives, TheHealthQuestionnaireTravelsWholeAndArrivesAsANewQuestionnaire)
{
    run("update cs_cuestionaris set tipo = 2, modregistre = 3, modificable = 0 where id_cuestionari = 1;");
    ArchiveContents contents = stored(1);
    // A formula naming its own questionnaire, and a field number that is not its place.
    contents.rows[3].text = QByteArray(contents.rows[3].text)
                                .replace("\"properties\":{", "\"properties\":{\"Hint\":\"[1.Fumador] y [12.X]\",");
    contents.rows[3].field = 70;
    // Control characters, which a reader refuses, are written as spaces.
    contents.header.description = "Cuestionario\tde\r\nsalud";
    writeArchive(path("Salud.qzc"), contents);

    // A zip tool outside the program lists exactly the manifest, the description and one entry per control.
    QStringList expected{"manifest.json"};
    for (const auto& row : contents.rows)
        expected << QString("Salud.%1").arg(*row.field, 3, 10, QChar('0'));
    expected << "Salud.CAC";
    EXPECT_EQ(tool("unzip", {"-Z1", path("Salud.qzc")}).split('\n', Qt::SkipEmptyParts), expected);
    for (const QString& entry : expected)
        if (entry != "Salud.CAC")
            tool("jq", {"-e", "."}, tool("unzip", {"-p", path("Salud.qzc"), entry}).toUtf8());
    const QString description = tool("unzip", {"-p", path("Salud.qzc"), "Salud.CAC"});
    EXPECT_TRUE(description.startsWith("[CABECERA]\r\nDESCRIPCION=Cuestionario de salud\r\nAPAISADO=0\r\n"));
    EXPECT_TRUE(description.contains("[70]\r\nNOMBRE=" + contents.rows[3].name + "\r\n"));

    // Renamed, and imported into a clinic without it: 1 is proposed.
    QFile::rename(path("Salud.qzc"), path("Otro nombre.qzc"));
    db.execute("delete from cs_cuestionaris where id_cuestionari = 1");
    expectInput("Numero", "1");
    EXPECT_EQ(importQuestionnaire(nullptr, db, path("Otro nombre.qzc")), 1);
    EXPECT_EQ(texts("select tipo, modregistre, modificable, fuente, descripcion, numpaginas from cs_cuestionaris"),
              QStringList{"0|0|1||Cuestionario de salud|1"});
    const ArchiveContents back = stored(1);
    std::ranges::sort(contents.rows, {}, [](const auto& row) { return *row.field; });
    ASSERT_EQ(back.rows.size(), contents.rows.size());
    for (size_t row = 0; row < back.rows.size(); ++row) {
        EXPECT_EQ(back.rows[row].name, contents.rows[row].name);
        EXPECT_EQ(back.rows[row].container, contents.rows[row].container);
        EXPECT_EQ(back.rows[row].field, contents.rows[row].field) << "the source's field numbers";
    }
    EXPECT_EQ(count("cs_cuestionaris_campos where id_campo = 70"), 1);

    // Under another number, its own references name it; another model's stay.
    expectInput("Numero", "7");
    EXPECT_EQ(importQuestionnaire(nullptr, db, path("Otro nombre.qzc")), 7);
    EXPECT_THAT(value("select propiedades from cs_cuestionaris_campos where id_cuestionari = 7 and id_campo = 70")
                    .toString()
                    .toStdString(),
                testing::HasSubstr("[7.Fumador] y [12.X]"));
}

TEST_F(Archives, ATakenNumberIsOverwrittenReplacedByAnotherOrCancelled)
{
    writeArchive(path("Salud.qzc"), stored(1));
    db.execute("update cs_cuestionaris set descripcion = 'Viejo' where id_cuestionari = 1");
    const int rows = count("cs_cuestionaris_campos where id_cuestionari = 1");
    run("insert into cs_cuestionaris (id_cuestionari, descripcion) values (5, 'Cinco');");

    // Cancelled in the input box, then in the dialog: nothing is stored.
    expectInput("Numero", "", Answer::No);
    EXPECT_EQ(importQuestionnaire(nullptr, db, path("Salud.qzc")), 0);
    expectInput("Numero", "1");
    onDialog("DlgImportCues", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "El número está ocupado");
        dialog.reject();
    });
    EXPECT_EQ(importQuestionnaire(nullptr, db, path("Salud.qzc")), 0);
    EXPECT_EQ(texts("select descripcion from cs_cuestionaris order by 1"), QStringList({"Cinco", "Viejo"}));

    // A number out of bounds is refused and asked again; a taken one asks, another taken one asks again, and the
    // overwrite replaces the second.
    expectInput("Numero", "-3");
    expectMessage("de 1 a 999.999.999");
    expectInput("Numero", "1");
    onDialog("DlgImportCues", [](QDialog& dialog) {
        const auto choices = dialog.findChildren<QRadioButton*>();
        EXPECT_EQ(choices[1]->text(), "Sobreescribir el cuestionario 1");
        EXPECT_TRUE(choices[1]->isChecked());
        choices[2]->click();
        EXPECT_TRUE(isShown(dialog, "PNumero"));
        find<QSpinBox>(dialog, "SENumero").setValue(5);
        dialog.accept();
    });
    onDialog("DlgImportCues", [](QDialog& dialog) {
        EXPECT_EQ(dialog.findChildren<QRadioButton*>()[1]->text(), "Sobreescribir el cuestionario 5");
        dialog.accept();
    });
    EXPECT_EQ(importQuestionnaire(nullptr, db, path("Salud.qzc")), 5);
    EXPECT_EQ(texts("select descripcion from cs_cuestionaris order by 1"),
              QStringList({"Cuestionario de salud", "Viejo"}));
    EXPECT_EQ(count("cs_cuestionaris_campos where id_cuestionari = 5"), rows);

    // The given number replaces without a question.
    EXPECT_EQ(importQuestionnaire(nullptr, db, path("Salud.qzc"), 1), 1);
    EXPECT_EQ(value("select descripcion from cs_cuestionaris where id_cuestionari = 1").toString(),
              "Cuestionario de salud");
    EXPECT_EQ(count("cs_cuestionaris_campos where id_cuestionari = 1"), rows);

    // Another workstation took the number since it was chosen.
    EXPECT_THAT(refusal([&] { storeArchive(db, stored(1), 5, false); }),
                testing::HasSubstr("El número 5 ya lo tiene otro cuestionario: no se ha importado nada"));
}

TEST_F(Archives, AnImportOrAnOverwriteThatFailsAnywhereLeavesTheDatabaseAsItWas)
{
    const ArchiveContents contents = stored(1);
    expectAllOrNothing(db, [&] { storeArchive(db, contents, 1, true); });
    expectAllOrNothing(db, [&] { storeArchive(db, contents, 2, false); });
    EXPECT_EQ(count("cs_cuestionaris_campos where id_cuestionari = 2"), int(contents.rows.size()));
}

TEST_F(Archives, AnExportThatFailsLeavesTheOldFileWhole)
{
    ArchiveContents contents = stored(1);
    writeArchive(path("Salud.qzc"), contents);
    const QByteArray before = readFile(path("Salud.qzc"));
    contents.rows.back().field.reset();
    EXPECT_THROW(writeArchive(path("Salud.qzc"), contents), Error);
    contents.rows.back().field = contents.rows.front().field;
    EXPECT_THROW(writeArchive(path("Salud.qzc"), contents), Error);
    EXPECT_EQ(readFile(path("Salud.qzc")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Salud.qzc"});
}

TEST_F(Archives, EveryHostileArchiveIsRefusedSayingWhyAndStoresNothing)
{
    writeArchive(path("Salud.qzc"), stored(1));
    const auto genuine = partsOf(path("Salud.qzc"));
    const auto with = [&](const std::function<void(std::vector<std::pair<QString, QByteArray>>&)>& change) {
        auto parts = genuine;
        change(parts);
        return parts;
    };
    const auto describedAs = [&](const QByteArray& from, const QByteArray& to) {
        return with([=](auto& parts) {
            QByteArray& text = parts.back().second;
            ASSERT_TRUE(text.contains(from)) << from.toStdString();
            text.replace(from, to);
        });
    };
    struct Case {
        std::string name;
        std::vector<std::pair<QString, QByteArray>> parts;
        std::function<void(QJsonObject&)> edit;
        std::string refusal;
    };
    const std::vector<Case> cases{
        {"dot dot", with([](auto& parts) { parts[0].first = "../Salud.001"; }), {}, "nombre de fichero simple"},
        {"absolute", with([](auto& parts) { parts[0].first = "/tmp/Salud.001"; }), {}, "nombre de fichero simple"},
        {"backslash", with([](auto& parts) { parts[0].first = "a\\Salud.001"; }), {}, "nombre de fichero simple"},
        {"drive", with([](auto& parts) { parts[0].first = "C:Salud.001"; }), {}, "nombre de fichero simple"},
        {"unlisted", genuine,
         [](QJsonObject& m) {
             QJsonArray entries = m["entries"].toArray();
             entries.removeAt(0);
             m["entries"] = entries;
         },
         "que no figura en su lista"},
        {"missing", with([](auto& parts) { parts.erase(parts.begin()); }),
         [&](QJsonObject& m) { m = manifestFor(genuine); }, "le falta la parte «Salud.001»"},
        {"listed twice", genuine,
         [](QJsonObject& m) {
             QJsonArray entries = m["entries"].toArray();
             entries.append(entries[0]);
             m["entries"] = entries;
         },
         "nombra dos veces"},
        {"newer", genuine, [](QJsonObject& m) { m["qzc"] = 2; }, "una versión más nueva del programa"},
        {"no manifest number", genuine, [](QJsonObject& m) { m.remove("questionnaire"); }, "número del cuestionario"},
        {"changed", genuine,
         [](QJsonObject& m) {
             QJsonArray entries = m["entries"].toArray();
             QJsonObject first = entries[0].toObject();
             first["sha256"] = QString(64, '0');
             entries[0] = first;
             m["entries"] = entries;
         },
         "no coincide con su lista"},
        {"too many bytes", genuine,
         [](QJsonObject& m) {
             QJsonArray entries = m["entries"].toArray();
             for (int entry = 0; entry < 11; ++entry) {
                 QJsonObject one = entries[entry].toObject();
                 one["size"] = 24 << 20;
                 entries[entry] = one;
             }
             m["entries"] = entries;
         },
         "pasan de 256 MiB"},
        {"no description", with([](auto& parts) { parts.pop_back(); }), {}, "le falta la descripción"},
        {"two descriptions",
         with([](auto& parts) {
             parts.push_back({"Otro.CAC", parts.back().second});
         }),
         {},
         "dos partes «.CAC»"},
        {"not UTF-8", describedAs("Cuestionario de salud", "Cuestionario de \xff"), {}, "no es texto UTF-8"},
        {"no pages", describedAs("NUMPAGINAS=1", "NUMPAGINAS=0"), {}, "NUMPAGINAS"},
        {"100 pages", describedAs("NUMPAGINAS=1", "NUMPAGINAS=100"), {}, "NUMPAGINAS"},
        {"landscape 2", describedAs("APAISADO=0", "APAISADO=2"), {}, "APAISADO"},
        {"colour", describedAs("COLOR=16777215", "COLOR=rojo"), {}, "COLOR"},
        {"long description", describedAs("Cuestionario de salud", QByteArray(251, 'x')), {}, "pasa de 250 caracteres"},
        {"escape in the description",
         describedAs("Cuestionario de salud", "Cuestionario\x1b[2J de salud"),
         {},
         "caracteres de control"},
        {"NUL in the description",
         describedAs("Cuestionario de salud", QByteArray("Cuestionario\0de salud", 21)),
         {},
         "caracteres de control"},
        {"C1 control in the description",
         describedAs("Cuestionario de salud", "Cuestionario\xc2\x9b de salud"),
         {},
         "caracteres de control"},
        {"key twice", describedAs("APAISADO=0", "APAISADO=0\r\nAPAISADO=1"), {}, "repite la clave APAISADO"},
        {"field not a number", describedAs("[CAMPOS]\r\n1=1", "[CAMPOS]\r\nuno=1"), {}, "«uno» de [CAMPOS]"},
        {"field 0", describedAs("[CAMPOS]\r\n1=1", "[CAMPOS]\r\n0=1"), {}, "«0» de [CAMPOS]"},
        {"field twice", describedAs("[CAMPOS]\r\n1=1", "[CAMPOS]\r\n1=1\r\n2=2\r\n1=1"), {}, "repite la clave 1"},
        {"no section", describedAs("[1]\r\n", "[uno]\r\n"), {}, "le falta la sección del campo 1"},
        {"unknown class", describedAs("TIPO_CONTROL=Etiqueta", "TIPO_CONTROL=Boton"), {}, "clase desconocida"},
        {"bad name", describedAs("NOMBRE=lbTitulo", "NOMBRE=lb Titulo"), {}, "nombre de control válido"},
        {"same name", describedAs("NOMBRE=lbIntro", "NOMBRE=lbTitulo"), {}, "«lbTitulo» está dos veces"},
        {"data kind", describedAs("TIPO_DATO=VALOR_TEXTO_CORTO", "TIPO_DATO=VALOR_BLOB"), {}, "tipo de dato"},
        {"control text",
         with([](auto& parts) { parts[0].second = "{\"class\": \"Etiqueta\", "; }),
         {},
         "no es JSON válido"},
        {"control property",
         with([](auto& parts) { parts[0].second.replace("\"Left\":30", "\"Left\":\"x\""); }),
         {},
         "Left"},
        {"container of nothing",
         describedAs("CONTENEDOR=\r\n\r\n[2]", "CONTENEDOR=Nadie\r\n\r\n[2]"),
         {},
         "«Nadie», que no es un contenedor"},
    };
    const int before = count("cs_cuestionaris");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString crafted = path("hostil.qzc");
        QFile::remove(crafted);
        writeParts(crafted, test.parts, test.edit);
        EXPECT_THAT(refusal([&] { importQuestionnaire(nullptr, db, crafted, 9); }),
                    testing::AllOf(testing::HasSubstr("hostil.qzc"), testing::HasSubstr(test.refusal)));
    }
    EXPECT_EQ(count("cs_cuestionaris"), before);
    EXPECT_EQ(count("cs_cuestionaris_campos where id_cuestionari = 9"), 0);
}

TEST_F(Archives, ContainersMustBeOfTheArchiveAndHoldNoCycle)
{
    ArchiveContents contents = stored(1);
    std::vector<QString> containers;
    for (const auto& row : contents.rows)
        if (row.className == "Contenedor")
            containers.push_back(row.name);
    ASSERT_GE(containers.size(), 2u);
    const auto refused = [&](const std::function<void(ArchiveContents&)>& change) {
        ArchiveContents changed = contents;
        change(changed);
        writeArchive(path("c.qzc"), changed);
        return refusal([&] { readArchive(path("c.qzc")); });
    };
    EXPECT_THAT(refused([&](ArchiveContents& c) {
                    for (auto& row : c.rows)
                        if (row.name == containers[0])
                            row.container = containers[1];
                        else if (row.name == containers[1])
                            row.container = containers[0];
                }),
                testing::HasSubstr("dentro de sí mismo"));
    EXPECT_THAT(refused([&](ArchiveContents& c) {
                    for (auto& row : c.rows)
                        if (row.className == "Etiqueta")
                            row.container = contents.rows[0].name;
                }),
                testing::HasSubstr("que no es un contenedor del cuestionario"));
}

TEST_F(Archives, LinksEntriesTwiceTooManyEntriesBombsAndCutFilesAreRefusedWithinTheirBounds)
{
    writeArchive(path("Salud.qzc"), stored(1));
    const auto genuine = partsOf(path("Salud.qzc"));
    const auto refused = [&](const QString& file) { return refusal([&] { readArchive(file); }); };

    // A link, as a Unix maker marks one.
    {
        writeParts(path("link.qzc"), genuine);
        zip_t* zip = zip_open(QFile::encodeName(path("link.qzc")).constData(), 0, nullptr);
        zip_file_set_external_attributes(zip, 1, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        ASSERT_EQ(zip_close(zip), 0);
        EXPECT_THAT(refused(path("link.qzc")), testing::HasSubstr("es un enlace"));
    }
    // One name twice, in both headers: the directory is refused as it is opened.
    {
        writeParts(path("twice.qzc"), genuine);
        writeFile(path("twice.qzc"), readFile(path("twice.qzc")).replace("Salud.002", "Salud.001"));
        EXPECT_THAT(refused(path("twice.qzc")), testing::HasSubstr("twice.qzc no se puede abrir"));
    }
    // More entries than a questionnaire may have.
    {
        std::vector<std::pair<QString, QByteArray>> many;
        for (int entry = 0; entry < 10'001; ++entry)
            many.emplace_back(QString("M.%1").arg(entry + 1, 3, 10, QChar('0')), "{}");
        many.emplace_back("M.CAC", "[CABECERA]\r\n");
        writeParts(path("many.qzc"), many);
        EXPECT_THAT(refused(path("many.qzc")), testing::HasSubstr("más de 10000 controles"));
    }
    // An entry that inflates to 10 GB: stored as it is, then marked as deflated and as small. It is refused within
    // its bound, quickly and without taking more into memory, whatever its headers and the list say.
    {
        const QByteArray block = readFile(sourcePath("tests/designer/archive/zeros-1MiB.deflate"));
        QByteArray bomb;
        bomb.reserve(block.size() * 10'240 + 2);
        for (int mebibyte = 0; mebibyte < 10'240; ++mebibyte)
            bomb += block;
        bomb += QByteArray::fromHex("0300");
        auto parts = genuine;
        parts[0].second = bomb;
        bomb.clear();
        for (const auto& [listed, declared] :
             {std::pair{qint64(genuine[0].second.size()), 300u}, std::pair{qint64(24) << 20, 300u},
              std::pair{qint64(24) << 20, ~0u >> 1}}) {
            writeParts(path("bomb.qzc"), parts, [&](QJsonObject& manifest) {
                manifest = manifestFor(genuine);
                QJsonArray entries = manifest["entries"].toArray();
                QJsonObject first = entries[0].toObject();
                first["size"] = listed;
                entries[0] = first;
                manifest["entries"] = entries;
            });
            zipcraft::declare(path("bomb.qzc"), "Salud.001", zipcraft::Field::Method, ZIP_CM_DEFLATE);
            zipcraft::declare(path("bomb.qzc"), "Salud.001", zipcraft::Field::Size, declared);
            const long before = zipcraft::peakMemory();
            QElapsedTimer clock;
            clock.start();
            EXPECT_THAT(refused(path("bomb.qzc")), testing::HasSubstr("«Salud.001»")) << listed << " " << declared;
            EXPECT_LT(clock.elapsed(), 1000);
            EXPECT_LT(zipcraft::peakMemory() - before, 200);
        }
    }
    // A damaged CRC, and a cut file.
    {
        writeParts(path("crc.qzc"), genuine);
        zipcraft::declare(path("crc.qzc"), "Salud.CAC", zipcraft::Field::Crc, 0x1234);
        EXPECT_THAT(refused(path("crc.qzc")), testing::HasSubstr("Salud.CAC"));
        writeFile(path("cut.qzc"), readFile(path("Salud.qzc")).chopped(200));
        EXPECT_THAT(refused(path("cut.qzc")), testing::HasSubstr("cut.qzc no se puede abrir"));
    }
}

TEST_F(Archives, TenThousandControlsReadInTimeInLineWithTheirNumber)
{
    // Containers each inside the one before, a label in each: the longest chain of containers the reader follows.
    const ArchiveContents sample = stored(1);
    const auto textOf = [&](const QString& className) {
        return QJsonDocument::fromJson(
                   std::ranges::find(sample.rows, className, &questionnaires::StoredRow::className)->text)
            .object();
    };
    const QJsonObject container = textOf("Contenedor"), label = textOf("Etiqueta");
    const auto archiveOf = [&](int controls) {
        ArchiveContents contents = sample;
        contents.rows.clear();
        for (int field = 1; field <= controls; ++field) {
            const bool holds = field % 2 == 1;
            const QString name = QString(holds ? "c%1" : "l%1").arg(field);
            QJsonObject text = holds ? container : label;
            text["name"] = name;
            const int outer = holds ? field - 2 : field - 1;
            contents.rows.push_back({1, field, holds ? "Contenedor" : "Etiqueta", name,
                                     QJsonDocument(text).toJson(QJsonDocument::Compact),
                                     outer > 0 ? QString("c%1").arg(outer) : QString()});
        }
        const QString file = path(QString("C%1.qzc").arg(controls));
        writeArchive(file, contents);
        return file;
    };
    // The quickest of a few reads, so that another program's burst does not count.
    const auto readingTime = [&](const QString& file, int controls) {
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int read = 0; read < 3; ++read) {
            QElapsedTimer clock;
            clock.start();
            const ArchiveContents back = readArchive(file);
            quickest = std::min(quickest, clock.elapsed());
            EXPECT_EQ(back.rows.size(), size_t(controls));
            EXPECT_EQ(back.rows.back().container, QString("c%1").arg(controls - 1));
        }
        return quickest;
    };
    const qint64 thousand = readingTime(archiveOf(1'000), 1'000);
    const qint64 tenThousand = readingTime(archiveOf(bounds::controls), bounds::controls);
    RecordProperty("thousandMilliseconds", int(thousand));
    RecordProperty("tenThousandMilliseconds", int(tenThousand));
    // Ten times the controls take about ten times as long; a reader that compares each with all would take a hundred.
    EXPECT_LT(tenThousand, 25 * std::max<qint64>(thousand, 10));
#ifdef NDEBUG
    EXPECT_LT(tenThousand, 1000);
#else
    EXPECT_LT(tenThousand, 4000) << "in a build without optimisation";
#endif
}

/// A seeded random mutation of genuine archives, at the level of the file's bytes and at that of its parts (whose
/// list is made again, so that the mutation reaches the description's and the stored form's readers). Every one is
/// read or refused with an Error. AMBRELA_FUZZ_SECONDS runs it longer; AMBRELA_FUZZ_SEED picks another seed.
TEST_F(Archives, MutatedArchivesAreReadOrRefusedAndNothingElse)
{
    writeArchive(path("Salud.qzc"), stored(1));
    const QByteArray file = readFile(path("Salud.qzc"));
    const auto parts = partsOf(path("Salud.qzc"));
    const int seconds = qEnvironmentVariableIntValue("AMBRELA_FUZZ_SECONDS");
    std::mt19937 random(
        qEnvironmentVariableIsSet("AMBRELA_FUZZ_SEED") ? qEnvironmentVariableIntValue("AMBRELA_FUZZ_SEED") : 20261229);
    const auto mutate = [&](QByteArray data) {
        const int changes = 1 + int(random() % 8);
        for (int change = 0; change < changes && !data.isEmpty(); ++change) {
            const qsizetype at = qsizetype(random() % data.size());
            switch (random() % 4) {
            case 0: data[at] = char(random()); break;
            case 1: data.remove(at, 1 + qsizetype(random() % 16)); break;
            case 2: data.insert(at, QByteArray(1 + qsizetype(random() % 16), char(random()))); break;
            default: data.insert(at, data.mid(qsizetype(random() % data.size()), 1 + qsizetype(random() % 64)));
            }
        }
        return data;
    };
    QElapsedTimer clock;
    clock.start();
    int read = 0, refused = 0;
    for (int round = 0; seconds ? clock.elapsed() < seconds * 1000 : round < 400; ++round) {
        const QString mutated = path("fuzz.qzc");
        if (round % 2 == 0) {
            writeFile(mutated, mutate(file));
        } else {
            auto changed = parts;
            auto& part = changed[random() % changed.size()];
            part.second = mutate(part.second);
            writeParts(mutated, changed);
        }
        try {
            readArchive(mutated);
            ++read;
        } catch (const Error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    RecordProperty("read", read);
    RecordProperty("refused", refused);
}

TEST_F(Archives, TheDialogOffersTheThreeChoicesAndTheNumberOnlyForAnother)
{
    onDialog("DlgImportCues", [](QDialog& dialog) {
        EXPECT_FALSE(isShown(dialog, "PNumero"));
        dialog.findChildren<QRadioButton*>()[2]->click();
        EXPECT_TRUE(isShown(dialog, "PNumero"));
        EXPECT_EQ(find<QSpinBox>(dialog, "SENumero").minimum(), 1);
        EXPECT_EQ(find<QSpinBox>(dialog, "SENumero").maximum(), 999'999'999);
        screenshot(dialog, "DlgImportCues");
        dialog.accept();
    });
    int number = 12;
    TFDlgImportCues::Mostrar(number);
    EXPECT_EQ(number, 13);
}

TEST_F(Archives, OfTwoImportsIntoOneFreeNumberOneStoresAndTheOtherIsToldAndStoresNothing)
{
    const ArchiveContents contents = stored(1);
    db::Connection& first = DMArxius.FIBDades();
    std::string second;
    {
        db::Transaction importing(first);
        first.execute("insert into cs_cuestionaris (id_cuestionari, descripcion) values (9, 'Primero')");
        // The other workstation finds the number free and waits on the first one's row.
        std::thread other([&] { second = refusal([&] { storeArchive(db, contents, 9, false); }); });
        QThread::msleep(300);
        importing.commit();
        other.join();
    }
    EXPECT_THAT(second, testing::HasSubstr("El número 9 ya lo tiene otro cuestionario"));
    EXPECT_EQ(texts("select descripcion from cs_cuestionaris where id_cuestionari = 9"), QStringList{"Primero"});
    EXPECT_EQ(count("cs_cuestionaris_campos where id_cuestionari = 9"), 0);
}

TEST_F(Archives, SeveralFilesAreImportedInTurnAndTheLastOneDecidesWhatOpens)
{
    writeArchive(path("A.qzc"), stored(1));
    writeFile(path("B.qzc"), "no es un zip");
    writeArchive(path("C.qzc"), stored(1));
    const auto choose = [&](const QString& names) {
        onDialog("FileDialog", [&, names](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(files.nameFilters(), (QStringList{"Zezozudadaruz Ambrela (*.qzc)", "Todos los Archivos (*)"}));
            files.setDirectory(folder.path());
            files.findChild<QLineEdit*>("fileNameEdit")->setText(names);
            static_cast<QDialog&>(files).accept();
        });
    };
    choose("\"A.qzc\" \"B.qzc\" \"C.qzc\"");
    expectInput("Numero", "2");
    expectMessage("B.qzc no se puede abrir");
    expectInput("Numero", "3");
    EXPECT_EQ(importChosenArchives(nullptr, db), 3);
    EXPECT_EQ(count("cs_cuestionaris"), 3);

    choose("\"A.qzc\" \"C.qzc\"");
    expectInput("Numero", "4");
    expectInput("Numero", "", Answer::No);
    EXPECT_EQ(importChosenArchives(nullptr, db), 0) << "the last one was cancelled";
    EXPECT_EQ(count("cs_cuestionaris"), 4);
}
