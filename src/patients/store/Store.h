#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

/// A patient's store of pictures and documents: a tree of folders whose items keep a thumbnail, a name and a place,
/// while their content lies in IMATGES or DOCUMENTS of the clinic's database or of the archive.
///
/// Every change is one of these operations: one transaction on the clinic's database, its audit row written after
/// the commit.
namespace patients::store {

/// TIPUS of an item; above 1, the TIPUSDOCS key of the file's extension.
enum ItemKind { Folder = -1, Image = 0, Pdf = 1 };
/// CLAREGISTRE of folders, and of PDFs that came through the PDF command or from the system.
inline constexpr int FolderClass = -2;
inline constexpr int PdfClass = -1;

/// Where a new item goes: the patient, and the folder (0 for the root, made when missing).
struct Place {
    int patient = 0;
    int folder = 0;
};

/// Who writes the audit rows of an operation: the caption of the window that hosts the store.
struct Audit {
    QString operation;
};

/// A picture ready to be stored: its JPEG, its thumbnail, and what the editor gave it.
struct Picture {
    QByteArray jpeg;
    QByteArray thumbnail;
    QString name;  ///< of the item
    QString description;
    int classification = 0;
    std::optional<QDateTime> date;  ///< of the image; none for imports and captures
};

/// The picture's JPEG and its thumbnail by the store's rule.
Picture pictureOf(const QImage& image);

/// The key of the patient's root folder; 0 when it has none.
int rootOf(db::Connection& db, int patient);
/// The root, made when missing; two workstations that make it at once get the same one.
int ensureRoot(db::Connection& db, int patient);

/// Adds an image item to the folder; returns the item's key. `remark` begins the audit row ("NUEVA IMAGEN ").
int addImage(db::Connection& db, const Place& place, const Picture& picture, const Audit& audit,
             const QString& remark = QStringLiteral("NUEVA IMAGEN "));

/// The icon of a kind of file, as PNG, for a new TIPUSDOCS row.
using IconOf = std::function<QByteArray(const QString& fileName)>;
/// The desktop theme's icon for the file's type.
QByteArray fileIcon(const QString& fileName);

/// Reads and adds a picture file, named after it. A video file is added as a document. Throws imaging::BadPicture
/// before anything is written when the file is not a picture we read.
int importPicture(db::Connection& db, const Place& place, const QString& path, const Audit& audit,
                  const IconOf& iconOf = fileIcon);

/// Reads and adds any file as a document. `pdfCommand` marks a PDF that came through the PDF command (its
/// classification is then -1). A PDF that cannot be drawn is stored all the same, without a thumbnail.
int importDocument(db::Connection& db, const Place& place, const QString& path, bool pdfCommand, const IconOf& iconOf,
                   const Audit& audit);
/// The same for bytes that come from elsewhere, such as a signed document.
int addDocument(db::Connection& db, const Place& place, const QString& name, const QByteArray& bytes, bool pdfCommand,
                const IconOf& iconOf, const Audit& audit);

/// The TIPUSDOCS key of a file's extension, registered with its icon when new; 1 for PDF. One kind per extension,
/// also when two workstations register it at once.
int documentKind(db::Connection& db, const QString& fileName, const IconOf& iconOf);

/// Stores an edited image over the old one: its picture, description and classification, and on the item its
/// thumbnail, classification and name (the description, unless that is empty). The image must be in the clinic's
/// database.
void storeEditedImage(db::Connection& db, int item, const Picture& picture, const Audit& audit);

/// Folders. Names are trimmed, and must not be empty.
int createFolder(db::Connection& db, const Place& place, const QString& name);
void renameFolder(db::Connection& db, int folder, const QString& name);
/// False, changing nothing, while it holds items outside the trash; otherwise its trashed and fixed items go to the
/// root and it is deleted.
bool deleteFolder(db::Connection& db, int folder);
/// Moves an item into a folder; dropping it on its own folder (the ".." entry) moves it one level up. False when the
/// move is refused: a system item, a target that is not a folder of the same patient, or a folder into itself.
bool moveItem(db::Connection& db, int item, int target);

/// Moves an image or a document to the trash, writing its audit row. Content in the archive must have been brought
/// back first.
void trashItem(db::Connection& db, int item, const Audit& audit);
/// Brings a trashed item back to the normal view.
void restoreItem(db::Connection& db, int item);

/// The content rows that trashed items leave behind when they are deleted for good, in either database.
struct Leftovers {
    std::vector<int> archivedImages;
    std::vector<int> archivedDocuments;
};
/// Deletes a trashed item for good, with its content rows of the clinic's database that nothing else refers to;
/// returns those of the archive, which the caller deletes there (deleteArchived).
Leftovers deleteTrashed(db::Connection& db, int item);
/// The same for every trashed item of the patient.
Leftovers emptyTrash(db::Connection& db, int patient);
/// Deletes those rows from the archive.
void deleteArchived(db::Connection& archive, const Leftovers& leftovers);

}  // namespace patients::store
