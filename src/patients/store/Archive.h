#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

/// Where an item's content lies: the clinic's database, or the archive of old pictures and documents. A move or a
/// restore copies, compares, changes the item's state and only then deletes the source, so that the content can
/// be read at every step, and a run cut short completes when it is run again.
namespace patients::store {

enum class Content { Image, Document };

/// The archive, connected on first need; null when it cannot be connected.
db::Connection* archive();

/// The archive, connected only when it is needed.
using ArchiveOf = std::function<db::Connection*()>;

/// The picture or the file's bytes, from the database that the item's HISTORIC names when they are read, or from
/// the other when another workstation has just moved them. Throws Error when neither has them.
QByteArray readContent(db::Connection& clinic, const ArchiveOf& archive, Content kind, int key);
/// The same, with nothing when neither database has them.
std::optional<QByteArray> findContent(db::Connection& clinic, const ArchiveOf& archive, Content kind, int key);
inline QByteArray readContent(db::Connection& clinic, Content kind, int key)
{
    return readContent(clinic, store::archive, kind, key);
}
inline std::optional<QByteArray> findContent(db::Connection& clinic, Content kind, int key)
{
    return findContent(clinic, store::archive, kind, key);
}

/// Moves one image's or document's content into the archive. False when the clinic has no such content, or when the
/// copy does not compare equal, which is then removed.
bool moveToArchive(db::Connection& clinic, db::Connection& archive, Content kind, int key, int user);
/// Brings it back from the archive. False when the archive has no such content, or the copy does not compare equal.
bool restoreFromArchive(db::Connection& clinic, db::Connection& archive, Content kind, int key, int user);

}  // namespace patients::store
