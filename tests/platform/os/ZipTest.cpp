#include "platform/os/Zip.h"
#include "platform/os/ZipCraft.h"
#include "support/Refusal.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <zip.h>

using namespace zipcraft;

namespace {

void write(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    os::ZipWriter writer(path);
    for (const auto& [name, contents] : entries)
        writer.add(name, contents);
    writer.close();
}

}  // namespace

TEST(Zip, WrittenEntriesAreDeflatedPlainFilesThatReadBackWhole)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.zip");
    const QByteArray big(3 << 20, 'x');
    write(path, {{"uno.txt", "uno"}, {"vacío", ""}, {"grande", big}});
    EXPECT_LT(QFileInfo(path).size(), 100'000);

    const os::ZipReader reader(path);
    ASSERT_EQ(reader.count(), 3);
    EXPECT_EQ(reader.name(1), "vacío");
    EXPECT_EQ(reader.read(*reader.find("uno.txt"), 3), "uno");
    EXPECT_EQ(reader.read(1, 0), "");
    EXPECT_EQ(reader.readExactly(2, big.size()), big);
    EXPECT_FALSE(reader.isLink(0));
    EXPECT_EQ(reader.mode(0), 0644);

    // A zip tool outside the program lists them.
    QProcess unzip;
    unzip.start("unzip", {"-Z1", path});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.readAllStandardOutput(), "uno.txt\nvacío\ngrande\n");
}

TEST(Zip, ReadingStopsAtItsBoundWhateverTheHeadersSay)
{
    const QTemporaryDir folder;
    const QString genuine = folder.filePath("bomb.zip");
    write(genuine, {{"ceros", QByteArray(64 << 20, '\0')}, {"nota", "hola"}});
    const long before = peakMemory();
    {
        const os::ZipReader reader(genuine);
        EXPECT_THAT(refusal([&] { reader.read(0, 1 << 20); }),
                    testing::HasSubstr("«ceros» del archivo bomb.zip pasa de"));
        EXPECT_THAT(refusal([&] { reader.readExactly(1, 3); }), testing::HasSubstr("pasa de 3 bytes"));
        EXPECT_THAT(refusal([&] { reader.readExactly(1, 5); }), testing::HasSubstr("está dañada"));
    }
    struct Case {
        Field field;
        quint32 value;
    };
    for (const Case test : {Case{Field::Size, 10}, Case{Field::Size, 3u << 30}, Case{Field::Crc, 0x12345678}}) {
        const QString crafted = folder.filePath("crafted.zip");
        QFile::remove(crafted);
        QFile::copy(genuine, crafted);
        declare(crafted, "ceros", test.field, test.value);
        EXPECT_THROW(os::ZipReader(crafted).read(0, 1 << 20), Error) << int(test.field) << " " << test.value;
        // A small entry that was stored rather than deflated reads as what it holds, whatever size it claims.
        declare(crafted, "nota", test.field, test.value);
        if (test.field == Field::Crc)
            EXPECT_THROW(os::ZipReader(crafted).read(1, 1 << 20), Error);
        else
            EXPECT_EQ(os::ZipReader(crafted).read(1, 1 << 20), "hola");
    }
    EXPECT_LT(peakMemory() - before, 32);

    const QString cut = folder.filePath("cut.zip");
    writeFile(cut, readFile(genuine).left(40'000));
    EXPECT_THAT(refusal([&] { os::ZipReader{cut}; }), testing::HasSubstr("cut.zip no se puede abrir"));
    EXPECT_THAT(refusal([&] { os::ZipReader{folder.filePath("nada.zip")}; }), testing::HasSubstr("no se puede abrir"));
}

TEST(Zip, AWriterThatIsNotClosedLeavesNoFile)
{
    const QTemporaryDir folder;
    {
        os::ZipWriter writer(folder.filePath("a.zip"));
        writer.add("x", "y");
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("a.zip")));
    EXPECT_THROW(write(folder.filePath("no/existe/a.zip"), {{"x", "y"}}), Error);
}
