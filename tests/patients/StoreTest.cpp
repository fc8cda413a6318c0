/*
 * Calls the store's functions directly, without windows, and checks the rows and bytes they leave
 * in the clinic's database and in the archive. Items are rows of imatges_miniatures that point to
 * content in imatges or documents, so a test often goes from an item's key to its content's key
 * before reading. Changes made of several statements are run with failures provoked, to show that
 * they take effect whole or not at all. The archive tests use two databases that cannot share one
 * transaction, so there the rule is that the content stays readable at every step.
 */
#include "Store.h"
#include "patients/store/Archive.h"
#include "patients/store/Store.h"
#include "platform/imaging/PdfPages.h"

#include <latch>
#include <thread>

using namespace patients::store;

namespace {

// The name under which additions and deletions are logged; the first test looks for it in
// s_auditoria.
const Audit audit{"Gestor Documental"};

// Gives the same bytes for any file, so the icon stored with a document kind can be compared as
// plain text.
QByteArray icon(const QString&)
{
    return "PNG-ICON";
}

class Store : public StoreTest {
protected:
    // Returns the key of the item, not that of the image. The content's key has to be read from
    // the item's imgregistre.
    int addPicture(int folder = 0, const QString& description = "Panorámica", int classification = 0)
    {
        Picture p = pictureOf(picture());
        p.description = description;
        p.classification = classification;
        return addImage(program(), {patient, folder}, p, audit);
    }
    // Gives the columns joined by "|", so that one comparison covers a whole row. If the item does
    // not exist the result is an empty string, not an error.
    QString item(int key, const QString& columns)
    {
        return texts("select " + columns + " from imatges_miniatures where minregistre = :key", {{"key", key}})
            .value(0);
    }
};

TEST_F(Store, TheFirstItemMakesTheRootAndEachAddIsAllOrNothing)
{
    // 0 means that the patient has no root yet. Asking does not create one.
    EXPECT_EQ(rootOf(db, patient), 0);
    // Leaves the action done exactly once: the list further down holds a single Panorámica.
    expectAllOrNothing(program(), [&] { addPicture(0, "Panorámica", 0); });
    const int root = rootOf(db, patient);
    ASSERT_NE(root, 0);
    // The root is the item without a parent, and its negative tipus keeps it apart from pictures
    // and documents.
    EXPECT_EQ(texts("select pare, tipus, claregistre, imgnom from imatges_miniatures where pare = 0"),
              QStringList{"0|-1|-2|."});

    // The blanks around the name are cut, as the lookup below shows. A name made of nothing but
    // blanks is refused at the end of the test.
    expectAllOrNothing(program(), [&] { createFolder(program(), {patient, root}, "  Radiografías "); });
    const int folder =
        db.selectValue("select minregistre from imatges_miniatures where imgnom = 'Radiografías'").toInt();
    run("insert into classificacions_img (claregistre, clanom) values (7, 'INTRAORAL');");
    const int image = addPicture(folder, "Oclusal", 7);
    // The classification reaches the item row too, so that the filter finds the image.
    EXPECT_EQ(item(image, "pare, tipus, claregistre, imgnom, imgdescripcio, imgnum"),
              QString("%1|0|7|Oclusal|Oclusal|2").arg(folder));
    EXPECT_EQ(texts("select claregistre, imgdescripcio, pacregistre from imatges"),
              (QStringList{"0|Panorámica|" + QString::number(patient), "7|Oclusal|" + QString::number(patient)}));
    EXPECT_EQ(count("s_auditoria where operacio = 'Gestor Documental' and resultat starting with 'NUEVA IMAGEN '"), 2);
    EXPECT_EQ(count("imatges_miniatures where pare = 0"), 1);
    EXPECT_THROW(createFolder(program(), {patient, root}, "   "), Error);
}

TEST_F(Store, ImportsPicturesAndDocumentsOfEveryKind)
{
    const QByteArray consent = pdf(2);
    struct Case {
        QString name;
        QByteArray bytes;
        // Tells whether the file enters through the PDF command. For a PDF this decides
        // claregistre: -1 through that command, 0 through the one for other documents.
        bool pdfCommand;
        QString row;  ///< tipus|claregistre|imgnom|has a thumbnail
    };
    const int root = ensureRoot(program(), patient);
    for (const QString name : {"boca.jpg", "sonrisa.png", "rx.tif", "antigua.pcx"}) {
        const int key = importPicture(program(), {patient, root}, pictureFile(name), audit);
        EXPECT_EQ(item(key, "tipus, claregistre, imgnom, miniatura is not null"), "0|0|" + name + "|1");
        // The picture is read back through its own key and decoded, so the conversion to JPEG is
        // checked along with the storage.
        const QImage stored = imaging::decode(readContent(program(), Content::Image, item(key, "imgregistre").toInt()));
        EXPECT_EQ(stored.size(), QSize(400, 300)) << name.toStdString();
    }
    // FF D8 are the two bytes that open a JPEG file. The sources were JPEG, PNG, TIFF and PCX.
    EXPECT_EQ(count("imatges where imagen starting with x'FFD8'"), 4) << "every picture is stored as JPEG";

    const std::vector<Case> documents{
        {"consentimiento.pdf", consent, true, "1|-1|consentimiento.pdf|1"},
        {"informe.PDF", consent, false, "1|0|informe.PDF|1"},
        {"falso.pdf", "%PDF-1.4 this is no document", true, "1|-1|falso.pdf|0"},
        {"carta.odt", "PK\x03\x04 a letter", false, "2|0|carta.odt|0"},
        {"otra.ODT", "PK\x03\x04 another", false, "2|0|otra.ODT|0"},
        {"visita.avi", "RIFF....AVI LIST", false, "3|0|visita.avi|0"},
    };
    for (const Case& c : documents) {
        const int key =
            c.name.endsWith(".avi")
                ? importPicture(program(), {patient, root}, file(c.name, c.bytes), audit, icon)
                : importDocument(program(), {patient, root}, file(c.name, c.bytes), c.pdfCommand, icon, audit);
        EXPECT_EQ(item(key, "tipus, claregistre, imgnom, miniatura is not null"), c.row) << c.name.toStdString();
        const int document =
            value("select docregistre from imatges_miniatures where minregistre = :k", {{"k", key}}).toInt();
        EXPECT_EQ(readContent(program(), Content::Document, document), c.bytes) << "byte for byte";
    }
    // carta.odt and otra.ODT share one row: the extension is kept in capitals and a known kind is
    // used again.
    EXPECT_EQ(texts("select tdcregistre, extension, imatgetipusdoc from tipusdocs where tdcregistre > 1 "
                    "order by tdcregistre"),
              (QStringList{"2|ODT|PNG-ICON", "3|AVI|PNG-ICON"}));
    EXPECT_EQ(
        imaging::decode(value("select miniatura from imatges_miniatures where imgnom = 'consentimiento.pdf'").toBytes())
            .height(),
        180);

    // What cannot be read stores nothing at all.
    const int items = count("imatges_miniatures");
    const QByteArray jpeg = imaging::encodeJpeg(picture());
    // Half a JPEG still has a valid start, and a lenient decoder could return a partial picture.
    // It has to be refused just like the empty file and the text.
    for (const auto& [name, bytes] : std::vector<std::pair<QString, QByteArray>>{
             {"cortada.jpg", jpeg.left(jpeg.size() / 2)}, {"vacia.png", {}}, {"texto.jpg", "no picture"}})
        EXPECT_THROW(importPicture(program(), {patient, root}, file(name, bytes), audit), imaging::BadPicture)
            << name.toStdString();
    EXPECT_THROW(importDocument(program(), {patient, root}, file("vacio.odt", {}), false, icon, audit), Error);
    EXPECT_EQ(count("imatges_miniatures"), items);
    EXPECT_EQ(count("imatges"), 4);

    expectAllOrNothing(program(), [&] {
        // An extension not seen before, so the new kind has to be undone together with the item
        // when a statement fails.
        importDocument(program(), {patient, root}, file("hoja.ods", "PK\x03\x04 sheet"), false, icon, audit);
    });
    expectAllOrNothing(program(), [&] { importPicture(program(), {patient, root}, pictureFile("x.bmp"), audit); });
}

// The second caller has to end up with the first one's rows, though they were still uncommitted
// when it asked.
TEST_F(Store, TwoWorkstationsAddingAtOnceGetOneRootAndOneKind)
{
    // The other workstation has made the root and the kind, and not yet committed, when this one asks.
    db::Connection other(login);
    std::latch made(1);
    int theirRoot = 0, theirKind = 0;
    // The thread uses a connection of its own. The two results are plain integers, which is fine
    // because they are read after join().
    std::thread workstation([&] {
        db::Transaction transaction(other);
        theirRoot = ensureRoot(other, patient);
        theirKind = documentKind(other, "a.xyz", icon);
        made.count_down();
        // Holds the transaction open after the latch is released, so that the calls below meet
        // rows that are not yet committed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
    });
    made.wait();
    const int root = ensureRoot(program(), patient);
    // Same extension in other letters: a.xyz and b.XYZ have to give one kind.
    const int kind = documentKind(program(), "b.XYZ", icon);
    workstation.join();
    EXPECT_EQ(root, theirRoot);
    EXPECT_EQ(kind, theirKind);
    EXPECT_EQ(count("imatges_miniatures where pare = 0"), 1);
    EXPECT_EQ(count("tipusdocs where extension = 'XYZ'"), 1);
}

TEST_F(Store, AnEditKeepsTheNameOfAnImportedImageAndIsAllOrNothing)
{
    const int key = importPicture(program(), {patient, 0}, pictureFile("boca.jpg"), audit);
    // The description is left empty, so the imported name boca.jpg has to stay while the
    // classification changes to 3. Once a description is given, it replaces the name.
    Picture edited = pictureOf(picture(100, 50));
    edited.classification = 3;
    expectAllOrNothing(program(), [&] { storeEditedImage(program(), key, edited, audit); });
    EXPECT_EQ(item(key, "imgnom, claregistre"), "boca.jpg|3");
    edited.description = "Tras la limpieza";
    storeEditedImage(program(), key, edited, audit);
    EXPECT_EQ(item(key, "imgnom, claregistre"), "Tras la limpieza|3");
    EXPECT_EQ(imaging::decode(value("select imagen from imatges").toBytes()).size(), QSize(100, 50));
    EXPECT_EQ(value("select miniatura from imatges_miniatures where minregistre = :k", {{"k", key}}).toBytes(),
              edited.jpeg)
        << "a small picture is its own thumbnail";
}

// Uses root, outer folder, inner folder and one image, so that each direction of a move and each
// refusal can be shown on the same tree.
TEST_F(Store, FoldersMoveDragAndDelete)
{
    const int root = ensureRoot(program(), patient);
    const int outer = createFolder(program(), {patient, root}, "Ortodoncia");
    const int inner = createFolder(program(), {patient, outer}, "2024");
    const int image = addPicture(inner);

    // The target is the folder the image is already in, and that is read as a request to go up:
    // from inner to outer. The same call repeated puts it back in, since the image is then
    // outside.
    EXPECT_TRUE(moveItem(program(), image, inner)) << "onto '..' of the folder shown: one level up";
    EXPECT_EQ(item(image, "pare"), QString::number(outer));
    EXPECT_TRUE(moveItem(program(), image, inner));
    EXPECT_EQ(item(image, "pare"), QString::number(inner));
    // Allowing this would close a loop, outer inside inner inside outer, and cut both off from the
    // root.
    EXPECT_FALSE(moveItem(program(), outer, inner)) << "a folder into its own folder";
    EXPECT_FALSE(moveItem(program(), inner, image)) << "onto what is not a folder";
    run("update imatges_miniatures set sistema = 1 where minregistre = " + QString::number(image) + ";");
    EXPECT_FALSE(moveItem(program(), image, outer)) << "a system item stays";
    run("update imatges_miniatures set sistema = 0 where minregistre = " + QString::number(image) + ";");

    renameFolder(program(), inner, " 2025 ");
    EXPECT_EQ(item(inner, "imgnom"), "2025");
    EXPECT_FALSE(deleteFolder(program(), inner)) << "it holds an image";
    // Once trashed, the image no longer keeps its folder from being deleted. It is moved to the
    // root, so that restoring it later does not lead into a folder that is gone.
    trashItem(program(), image, audit);
    expectAllOrNothing(program(), [&] { EXPECT_TRUE(deleteFolder(program(), inner)); });
    EXPECT_EQ(item(image, "pare, paperera"), QString("%1|1").arg(root)) << "its trashed image went to the root";
}

TEST_F(Store, DeletingFromTheTrashTakesContentThatNothingElseUses)
{
    const int image = addPicture();
    const int kept = importDocument(program(), {patient, 0}, file("firmado.pdf", pdf()), true, icon, audit);
    const int loose = importDocument(program(), {patient, 0}, file("carta.odt", "PK"), false, icon, audit);
    const int keptDocument = item(kept, "docregistre").toInt();
    // A second table now refers to the PDF's content, so deleting the item must not delete the
    // bytes.
    run("insert into s_se_documents (sdoregistre, id_rsv, pacregistre, docregistre) values (1, 1, " +
        QString::number(patient) + ", " + QString::number(keptDocument) + ");");
    for (const int key : {image, kept, loose})
        trashItem(program(), key, audit);
    EXPECT_EQ(count("s_auditoria where resultat starting with 'ELIMINA IMAGEN '"), 1);
    EXPECT_EQ(count("s_auditoria where resultat starting with 'ELIMINA DOCUMENTO '"), 2);

    // Taken out of the trash again to show that a permanent deletion is refused for an item in
    // use, even when called directly.
    restoreItem(program(), loose);
    EXPECT_THROW(deleteTrashed(program(), loose), Error) << "only from the trash";
    expectAllOrNothing(program(), [&] { deleteTrashed(program(), image); });
    EXPECT_EQ(count("imatges"), 0);
    trashItem(program(), loose, audit);
    expectAllOrNothing(program(), [&] { emptyTrash(program(), patient); });
    // Folders and the root have negative tipus, so the condition counts pictures and documents
    // alone.
    EXPECT_EQ(count("imatges_miniatures where tipus >= 0"), 0);
    EXPECT_EQ(texts("select docregistre from documents"), QStringList{QString::number(keptDocument)})
        << "the signature request still needs its document";
}

// Adds nothing to the fixture. It groups the tests that also work on the archive's database.
class Archive : public Store {};

TEST_F(Archive, MovesAndBringsBackAndContentStaysReadable)
{
    const int key = addPicture();
    const int image = item(key, "imgregistre").toInt();
    const QByteArray content = readContent(program(), Content::Image, image);
    const int document =
        item(importDocument(program(), {patient, 0}, file("a.pdf", pdf()), true, icon, audit), "docregistre").toInt();

    EXPECT_TRUE(moveToArchive(program(), archive(), Content::Image, image, 5));
    EXPECT_TRUE(moveToArchive(program(), archive(), Content::Document, document, 5));
    // Historic 1 says that the content is in the archive; the user, 5, and the day of the move are
    // kept beside it.
    EXPECT_EQ(item(key, "historic, historic_usr, historic_data"), "1|5|" + QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(count("imatges") + count("documents"), 0);
    EXPECT_EQ(archive().selectValue("select pacregistre from imatges").toInt(), patient);
    // The reader asks for the content through the clinic and does not need to know that it has
    // moved.
    EXPECT_EQ(readContent(program(), Content::Image, image), content);
    EXPECT_FALSE(moveToArchive(program(), archive(), Content::Image, image, 5)) << "no longer in the clinic";

    // Bringing back sets historic to 2, not to its earlier state, and takes the archive's copy
    // away.
    EXPECT_TRUE(restoreFromArchive(program(), archive(), Content::Image, image, 6));
    EXPECT_EQ(item(key, "historic, historic_usr"), "2|6");
    EXPECT_EQ(archive().selectValue("select count(*) from imatges").toInt(), 0);
    EXPECT_EQ(readContent(program(), Content::Image, image), content);
    EXPECT_FALSE(restoreFromArchive(program(), archive(), Content::Image, image, 6));

    // An archived item deleted for good takes its archived content along.
    trashItem(program(), key, audit);
    // Set in the database directly, so that the document is in the trash while its content is
    // still in the archive.
    run("update imatges_miniatures set paperera = 1 where docregistre = " + QString::number(document) + ";");
    // Two steps because there are two databases: emptying the clinic's trash returns what is still
    // archived, and that is then deleted from the archive.
    deleteArchived(archive(), emptyTrash(program(), patient));
    EXPECT_EQ(archive().selectValue("select count(*) from documents").toInt(), 0);
}

// Makes the first statement fail, then the second, and so on, first on the clinic's connection and
// then on the archive's. After each cut the content has to be readable and a plain repetition has
// to succeed.
TEST_F(Archive, AMoveCutShortAtAnyStatementLeavesTheContentReadableAndTheNextRunCompletes)
{
    const int image = item(addPicture(), "imgregistre").toInt();
    const QByteArray content = readContent(program(), Content::Image, image);
    for (db::Connection* failing : {&program(), &archive()}) {
        // Has no fixed end: once the number is beyond the statements the move needs on that
        // connection, nothing fails, the move succeeds and the loop breaks. The test thus follows
        // changes in the number of statements.
        for (int statement = 1;; ++statement) {
            failing->failStatement(statement);
            bool moved = false;
            try {
                moved = moveToArchive(program(), archive(), Content::Image, image, 1);
            } catch (const db::Error&) {
            }
            // 0 switches the failure off before the content is read, otherwise the check itself
            // could be hit.
            failing->failStatement(0);
            EXPECT_EQ(readContent(program(), Content::Image, image), content) << statement;
            if (moved) {
                ASSERT_TRUE(restoreFromArchive(program(), archive(), Content::Image, image, 1));
                break;
            }
            EXPECT_TRUE(moveToArchive(program(), archive(), Content::Image, image, 1)) << "the next run";
            // Puts the content back in the clinic, so that the next number starts from the same
            // state.
            ASSERT_TRUE(restoreFromArchive(program(), archive(), Content::Image, image, 1));
        }
    }
    // The same for bringing back.
    ASSERT_TRUE(moveToArchive(program(), archive(), Content::Image, image, 1));
    for (db::Connection* failing : {&program(), &archive()}) {
        for (int statement = 1;; ++statement) {
            failing->failStatement(statement);
            bool restored = false;
            try {
                restored = restoreFromArchive(program(), archive(), Content::Image, image, 1);
            } catch (const db::Error&) {
            }
            failing->failStatement(0);
            EXPECT_EQ(readContent(program(), Content::Image, image), content) << statement;
            // Cut short after the item was brought back, only the archive's copy is left, for the next move.
            const bool back =
                value("select historic from imatges_miniatures where imgregistre = :k", {{"k", image}}).toInt() == 2;
            // Repeated only if the item is still marked as archived. If it already says 2, a copy
            // may be left over in the archive, and the move below has to cope with it.
            if (!restored && !back) {
                EXPECT_TRUE(restoreFromArchive(program(), archive(), Content::Image, image, 1)) << "the next run";
            }
            ASSERT_TRUE(moveToArchive(program(), archive(), Content::Image, image, 1));
            if (restored)
                break;
        }
    }
    EXPECT_EQ(count("imatges"), 0);
    EXPECT_EQ(archive().selectValue("select count(*) from imatges").toInt(), 1);
}

TEST_F(Archive, ACopyThatDoesNotCompareEqualIsRemovedAndTheItemStays)
{
    const int key = addPicture();
    const int image = item(key, "imgregistre").toInt();
    // The trigger changes the bytes as they are written, so the insert succeeds and only comparing
    // the copy can reveal the damage.
    archive().execute("create trigger spoils for imatges before insert as begin new.imagen = 'spoilt'; end");
    // Reported by the return value and not by an exception, with the original untouched and the
    // bad copy removed.
    EXPECT_FALSE(moveToArchive(program(), archive(), Content::Image, image, 1));
    EXPECT_EQ(item(key, "coalesce(historic, 0)"), "0");
    EXPECT_EQ(count("imatges"), 1);
    EXPECT_EQ(archive().selectValue("select count(*) from imatges").toInt(), 0);
    archive().execute("drop trigger spoils");
    // With the trigger gone the same move succeeds, so the refused attempt left nothing in the
    // way.
    EXPECT_TRUE(moveToArchive(program(), archive(), Content::Image, image, 1));
}

TEST_F(Archive, AnItemMovedByAnotherWorkstationIsStillFound)
{
    const int image = item(addPicture(), "imgregistre").toInt();
    const QByteArray content = readContent(program(), Content::Image, image);
    // The archive has the content and the clinic no longer, though the item still says otherwise: the reader was
    // between the state and the content when the other workstation moved it.
    db::Connection otherArchive({os::installationDir() + "/archive.fdb", "SYSDBA", "test"});
    ASSERT_TRUE(moveToArchive(db, otherArchive, Content::Image, image, 1));
    // Puts the item back to "in the clinic" although the content is archived. The reader has to
    // look in the archive after finding nothing in the clinic.
    run("update imatges_miniatures set historic = 0;");
    EXPECT_EQ(readContent(program(), Content::Image, image), content);
    run("delete from imatges_miniatures;");
    otherArchive.execute("delete from imatges");
    // With neither database holding the content, the reader has to raise an error and not return
    // empty bytes.
    EXPECT_THROW(readContent(program(), Content::Image, image), Error);
}

}  // namespace
