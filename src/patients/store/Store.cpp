#include "patients/store/Store.h"

#include "core/session/Auditoria.h"
#include "core/session/Storage.h"
#include "core/session/UFValors.h"
#include "platform/base/Files.h"
#include "platform/db/Connection.h"
#include "platform/imaging/PdfPages.h"
#include "platform/imaging/Pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace patients::store {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("patients", text);
}

QString checkedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw Error(tr("El nombre de la carpeta no puede quedar vacío."));
    return trimmed.left(130);
}

/// Inserts an item row and returns its key.
int insertItem(db::Connection& db, int patient, int parent, int kind, int classification, const QString& name,
               int image = 0, int document = 0, const QByteArray& thumbnail = {})
{
    return db
        .call("insert into imatges_miniatures (minregistre, pacregistre, pare, tipus, imgregistre, docregistre, "
              "claregistre, imgnom, miniatura, paperera) values (null, :patient, :parent, :kind, :image, :document, "
              ":classification, :name, :thumbnail, 0) returning minregistre",
              {{"patient", patient},
               {"parent", parent},
               {"kind", kind},
               {"image", image},
               {"document", document},
               {"classification", classification},
               {"name", name.left(130)},
               {"thumbnail", thumbnail.isEmpty() ? db::Value() : db::Value(thumbnail)}})[0]
        .toInt();
}

int folderFor(db::Connection& db, const Place& place)
{
    if (place.patient <= 0)
        throw Error(tr("No hay ningún paciente seleccionado."));
    if (place.folder == 0)
        return ensureRoot(db, place.patient);
    const db::Row folder = db.selectRow("select pacregistre, tipus from imatges_miniatures where minregistre = :key",
                                        {{"key", place.folder}});
    if (!folder || folder["pacregistre"].toInt() != place.patient || folder["tipus"].toInt() != Folder)
        throw Error(tr("La carpeta ya no existe."));
    return place.folder;
}

struct Item {
    int key = 0;
    int patient = 0;
    int parent = 0;
    int kind = 0;
    int image = 0;
    int document = 0;
    int trash = 0;
    int system = 0;
    int archive = 0;
};

Item itemOf(db::Connection& db, int key)
{
    const db::Row row = db.selectRow("select pacregistre, pare, tipus, imgregistre, docregistre, paperera, "
                                     "coalesce(sistema, 0) sistema, coalesce(historic, 0) historic "
                                     "from imatges_miniatures where minregistre = :key",
                                     {{"key", key}});
    if (!row)
        throw Error(tr("El elemento ya no existe: otro ordenador lo ha borrado."));
    return {key,
            row["pacregistre"].toInt(),
            row["pare"].toInt(),
            row["tipus"].toInt(),
            row["imgregistre"].toInt(),
            row["docregistre"].toInt(),
            row["paperera"].toInt(),
            row["sistema"].toInt(),
            row["historic"].toInt()};
}

/// Deletes the item rows and the clinic's content rows that only they referred to.
Leftovers deleteItems(db::Connection& db, const std::vector<Item>& items)
{
    Leftovers leftovers;
    for (const Item& item : items)
        db.execute("delete from imatges_miniatures where minregistre = :key", {{"key", item.key}});
    for (const Item& item : items) {
        if (item.image != 0 &&
            !db.exists("select 1 from imatges_miniatures where imgregistre = :key", {{"key", item.image}})) {
            if (item.archive == 1)
                leftovers.archivedImages.push_back(item.image);
            else
                db.execute("delete from imatges where imgregistre = :key", {{"key", item.image}});
        }
        if (item.document != 0 &&
            !db.exists("select 1 from imatges_miniatures where docregistre = :key", {{"key", item.document}}) &&
            !db.exists("select 1 from s_se_documents where docregistre = :key", {{"key", item.document}})) {
            if (item.archive == 1)
                leftovers.archivedDocuments.push_back(item.document);
            else
                db.execute("delete from documents where docregistre = :key", {{"key", item.document}});
        }
    }
    return leftovers;
}

}  // namespace

Picture pictureOf(const QImage& image)
{
    Picture picture;
    picture.jpeg = imaging::encodeJpeg(image);
    picture.thumbnail = imaging::thumbnail(image, picture.jpeg);
    return picture;
}

int rootOf(db::Connection& db, int patient)
{
    return db
        .selectValue("select minregistre from imatges_miniatures where pacregistre = :patient and pare = 0",
                     {{"patient", patient}})
        .toInt();
}

int ensureRoot(db::Connection& db, int patient)
{
    if (const int root = rootOf(db, patient))
        return root;
    try {
        db::Transaction attempt(db);
        const int root = insertItem(db, patient, 0, Folder, FolderClass, ".");
        attempt.commit();
        return root;
    } catch (const db::Error& error) {
        // Another workstation made it meanwhile: the index allows one root a patient.
        if (!error.isDuplicateKey())
            throw;
    }
    return rootOf(db, patient);
}

int addImage(db::Connection& db, const Place& place, const Picture& picture, const Audit& audit, const QString& remark)
{
    db::Transaction transaction(db);
    const int folder = folderFor(db, place);
    const int image = core::nextId(db, "C_IMATGES");
    db.execute("insert into imatges (imgregistre, pacregistre, imagen, imgdata, imgdescripcio, claregistre) "
               "values (:image, :patient, :picture, :date, :description, :classification)",
               {{"image", image},
                {"patient", place.patient},
                {"picture", picture.jpeg},
                {"date", picture.date},
                {"description", picture.description.isEmpty() ? db::Value() : db::Value(picture.description)},
                {"classification", picture.classification}});
    const QString name = picture.name.isEmpty() ? picture.description : picture.name;
    const int item =
        insertItem(db, place.patient, folder, Image, picture.classification, name, image, 0, picture.thumbnail);
    GravaAuditoria(FValors.Usuari, {}, audit.operation, remark + QString::number(image), place.patient);
    transaction.commit();
    return item;
}

QByteArray fileIcon(const QString& fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme("text-x-generic"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(64, 64).toImage().save(&buffer, "png");
    return png;
}

int importPicture(db::Connection& db, const Place& place, const QString& path, const Audit& audit, const IconOf& iconOf)
{
    if (imaging::isVideoFile(path))
        return importDocument(db, place, path, false, iconOf, audit);
    Picture picture = pictureOf(imaging::readPicture(path));
    picture.name = QFileInfo(path).fileName();
    return addImage(db, place, picture, audit);
}

int importDocument(db::Connection& db, const Place& place, const QString& path, bool pdfCommand, const IconOf& iconOf,
                   const Audit& audit)
{
    const QFileInfo file(path);
    if (file.size() == 0)
        throw Error(tr("El archivo %1 está vacío.").arg(file.fileName()));
    return addDocument(db, place, file.fileName(), readFile(path), pdfCommand, iconOf, audit);
}

int addDocument(db::Connection& db, const Place& place, const QString& name, const QByteArray& bytes, bool pdfCommand,
                const IconOf& iconOf, const Audit& audit)
{
    const bool pdf = QFileInfo(name).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
    QByteArray thumbnail;
    if (pdf) {
        try {
            thumbnail = imaging::pdfThumbnail(bytes);
        } catch (const imaging::BadPicture&) {
            // Kept without a thumbnail, which is tried again each time the patient is shown.
        }
    }
    // The icon of a new kind is drawn before the transaction, which then holds no lock while it is drawn.
    QByteArray icon;
    if (!pdf && iconOf)
        icon = iconOf(name);

    db::Transaction transaction(db);
    const int folder = folderFor(db, place);
    const int kind = pdf ? int(Pdf) : documentKind(db, name, [&](const QString&) { return icon; });
    const int document = core::nextId(db, "C_DOCUMENTS");
    db.execute("insert into documents (docregistre, document) values (:document, :bytes)",
               {{"document", document}, {"bytes", bytes}});
    const int item =
        insertItem(db, place.patient, folder, kind, pdf && pdfCommand ? PdfClass : 0, name, 0, document, thumbnail);
    GravaAuditoria(FValors.Usuari, {}, audit.operation, "NUEVO DOCUMENTO " + QString::number(document), place.patient);
    transaction.commit();
    return item;
}

int documentKind(db::Connection& db, const QString& fileName, const IconOf& iconOf)
{
    const QString extension = QFileInfo(fileName).suffix().toUpper().left(6);
    if (extension == "PDF")
        return Pdf;
    const auto find = [&] {
        return db
            .selectValue("select tdcregistre from tipusdocs where extension = :extension and tdcregistre > 1",
                         {{"extension", extension}})
            .toInt();
    };
    if (const int kind = find())
        return kind;
    const QByteArray icon = iconOf ? iconOf(fileName) : QByteArray();
    try {
        db::Transaction attempt(db);
        const int kind = db.call("insert into tipusdocs (tdcregistre, nomtipusdoc, imatgetipusdoc, extension) "
                                 "values (null, :name, :icon, :extension) returning tdcregistre",
                                 {{"name", extension.isEmpty() ? tr("Sin extensión") : extension},
                                  {"icon", icon.isEmpty() ? db::Value() : db::Value(icon)},
                                  {"extension", extension}})[0]
                             .toInt();
        attempt.commit();
        return kind;
    } catch (const db::Error& error) {
        // Another workstation registered it meanwhile: the index allows one kind an extension.
        if (!error.isDuplicateKey())
            throw;
    }
    return find();
}

void storeEditedImage(db::Connection& db, int key, const Picture& picture, const Audit& audit)
{
    db::Transaction transaction(db);
    const Item item = itemOf(db, key);
    if (item.image == 0)
        throw Error(tr("El elemento no es una imagen."));
    if (item.archive == 1)
        throw Error(tr("La imagen está en el archivo histórico: recupérela antes de editarla."));
    const int changed =
        db.execute("update imatges set imagen = :picture, imgdescripcio = :description, claregistre = :classification "
                   "where imgregistre = :image",
                   {{"picture", picture.jpeg},
                    {"description", picture.description.isEmpty() ? db::Value() : db::Value(picture.description)},
                    {"classification", picture.classification},
                    {"image", item.image}});
    if (changed == 0)
        throw Error(tr("La imagen ya no existe: otro ordenador la ha trasladado o borrado."));
    // An imported image has no description; it keeps its file's name then.
    db.execute("update imatges_miniatures set claregistre = :classification, miniatura = :thumbnail, "
               "imgnom = coalesce(nullif(cast(:description as varchar(130)), ''), imgnom) where minregistre = :key",
               {{"classification", picture.classification},
                {"thumbnail", picture.thumbnail},
                {"description", picture.description.left(130)},
                {"key", key}});
    GravaAuditoria(FValors.Usuari, {}, audit.operation, "EDITA IMAGEN " + QString::number(item.image), item.patient);
    transaction.commit();
}

int createFolder(db::Connection& db, const Place& place, const QString& name)
{
    const QString checked = checkedName(name);
    db::Transaction transaction(db);
    const int parent = folderFor(db, place);
    const int folder = insertItem(db, place.patient, parent, Folder, FolderClass, checked);
    transaction.commit();
    return folder;
}

void renameFolder(db::Connection& db, int folder, const QString& name)
{
    const QString checked = checkedName(name);
    if (db.execute("update imatges_miniatures set imgnom = :name where minregistre = :key and tipus = -1 and pare <> 0",
                   {{"name", checked}, {"key", folder}}) == 0)
        throw Error(tr("La carpeta ya no existe."));
}

bool deleteFolder(db::Connection& db, int folder)
{
    db::Transaction transaction(db);
    const Item item = itemOf(db, folder);
    if (item.kind != Folder || item.parent == 0)
        throw Error(tr("El elemento no es una carpeta."));
    // Taken first, so that nothing is added to it meanwhile by another workstation.
    db.selectWriting("select minregistre from imatges_miniatures where minregistre = :key with lock",
                     {{"key", folder}});
    if (db.exists("select 1 from imatges_miniatures where pare = :key and paperera = 0", {{"key", folder}}))
        return false;
    const int root = ensureRoot(db, item.patient);
    db.execute("update imatges_miniatures set pare = :root where pare = :key", {{"root", root}, {"key", folder}});
    db.execute("delete from imatges_miniatures where minregistre = :key", {{"key", folder}});
    transaction.commit();
    return true;
}

bool moveItem(db::Connection& db, int key, int target)
{
    db::Transaction transaction(db);
    const Item item = itemOf(db, key);
    if (item.system > 0 || item.parent == 0 || key == target)
        return false;
    const Item onto = itemOf(db, target);
    const int parent = onto.key == item.parent ? onto.parent : onto.key;
    if (onto.kind != Folder || onto.patient != item.patient || parent == 0)
        return false;
    // A folder cannot go into itself or into one of its own folders.
    for (int above = parent; above != 0;) {
        if (above == key)
            return false;
        above =
            db.selectValue("select pare from imatges_miniatures where minregistre = :key", {{"key", above}}).toInt();
    }
    db.execute("update imatges_miniatures set pare = :parent where minregistre = :key",
               {{"parent", parent}, {"key", key}});
    transaction.commit();
    return true;
}

void trashItem(db::Connection& db, int key, const Audit& audit)
{
    db::Transaction transaction(db);
    const Item item = itemOf(db, key);
    if (item.kind == Folder)
        throw Error(tr("Las carpetas no van a la papelera."));
    if (item.archive == 1)
        throw Error(tr("El contenido está en el archivo histórico: recupérelo antes."));
    db.execute("update imatges_miniatures set paperera = 1 where minregistre = :key", {{"key", key}});
    const QString remark = item.image != 0 ? "ELIMINA IMAGEN " + QString::number(item.image)
                                           : "ELIMINA DOCUMENTO " + QString::number(item.document);
    GravaAuditoria(FValors.Usuari, {}, audit.operation, remark, item.patient);
    transaction.commit();
}

void restoreItem(db::Connection& db, int key)
{
    db.execute("update imatges_miniatures set paperera = 0 where minregistre = :key and paperera = 1", {{"key", key}});
}

Leftovers deleteTrashed(db::Connection& db, int key)
{
    db::Transaction transaction(db);
    const Item item = itemOf(db, key);
    if (item.trash != 1)
        throw Error(tr("Solo se borran definitivamente los elementos de la papelera."));
    Leftovers leftovers = deleteItems(db, {item});
    transaction.commit();
    return leftovers;
}

Leftovers emptyTrash(db::Connection& db, int patient)
{
    db::Transaction transaction(db);
    std::vector<Item> items;
    for (const db::Row& row :
         db.select("select minregistre from imatges_miniatures where pacregistre = :patient and paperera = 1",
                   {{"patient", patient}}))
        items.push_back(itemOf(db, row[0].toInt()));
    Leftovers leftovers = deleteItems(db, items);
    transaction.commit();
    return leftovers;
}

void deleteArchived(db::Connection& archive, const Leftovers& leftovers)
{
    db::Transaction transaction(archive);
    for (const int image : leftovers.archivedImages)
        archive.execute("delete from imatges where imgregistre = :key", {{"key", image}});
    for (const int document : leftovers.archivedDocuments)
        archive.execute("delete from documents where docregistre = :key", {{"key", document}});
    transaction.commit();
}

}  // namespace patients::store
