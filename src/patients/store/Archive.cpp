#include "patients/store/Archive.h"

#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace patients::store {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("patients", text);
}

struct Table {
    const char* table;
    const char* key;
    const char* blob;
    const char* itemKey;  ///< the item rows' column that refers to it
    const char* remark;
};

Table tableOf(Content kind)
{
    return kind == Content::Image ? Table{"imatges", "imgregistre", "imagen", "imgregistre", "IMAGEN"}
                                  : Table{"documents", "docregistre", "document", "docregistre", "DOCUMENTO"};
}

/// The content, or nothing when that database has no such row.
std::optional<QByteArray> contentIn(db::Connection& db, const Table& t, int key)
{
    const db::Row row =
        db.selectRow(QString("select %1 from %2 where %3 = :key").arg(t.blob, t.table, t.key), {{"key", key}});
    if (!row)
        return std::nullopt;
    return row[0].toBytes();
}

void setState(db::Connection& clinic, const Table& t, int key, int state, int user)
{
    clinic.execute(
        QString("update imatges_miniatures set historic = :state, historic_usr = :user where %1 = :key").arg(t.itemKey),
        {{"state", state}, {"user", user}, {"key", key}});
}

}  // namespace

db::Connection* archive()
{
    return DMArxius.ConnectarHID() ? &DMArxius.FibHID() : nullptr;
}

QByteArray readContent(db::Connection& clinic, const ArchiveOf& archive, Content kind, int key)
{
    std::optional<QByteArray> content = findContent(clinic, archive, kind, key);
    if (!content)
        throw Error(kind == Content::Image ? tr("La imagen ya no existe.") : tr("El documento ya no existe."));
    return *content;
}

std::optional<QByteArray> findContent(db::Connection& clinic, const ArchiveOf& archiveOf, Content kind, int key)
{
    const Table t = tableOf(kind);
    const bool archived =
        clinic
            .selectValue(
                QString("select max(coalesce(historic, 0)) from imatges_miniatures where %1 = :key").arg(t.itemKey),
                {{"key", key}})
            .toInt() == 1;
    const auto fromArchive = [&](bool required) -> std::optional<QByteArray> {
        db::Connection* archive = archiveOf ? archiveOf() : nullptr;
        if (!archive && required)
            throw Error(tr("No se ha podido establecer connexión con la base de datos del histórico"));
        return archive ? contentIn(*archive, t, key) : std::nullopt;
    };
    std::optional<QByteArray> content = archived ? fromArchive(true) : contentIn(clinic, t, key);
    // Moved meanwhile by another workstation: it is in the other database now.
    if (!content)
        content = archived ? contentIn(clinic, t, key) : fromArchive(false);
    return content;
}

bool moveToArchive(db::Connection& clinic, db::Connection& archive, Content kind, int key, int user)
{
    const Table t = tableOf(kind);
    const db::Row source = kind == Content::Image
                               ? clinic.selectRow("select first 1 i.imagen, i.imgdata, i.imgdescripcio, i.claregistre, "
                                                  "coalesce(m.pacregistre, i.pacregistre) pacregistre from imatges i "
                                                  "left join imatges_miniatures m on m.imgregistre = i.imgregistre "
                                                  "where i.imgregistre = :key",
                                                  {{"key", key}})
                               : clinic.selectRow("select first 1 d.document, m.pacregistre from documents d "
                                                  "left join imatges_miniatures m on m.docregistre = d.docregistre "
                                                  "where d.docregistre = :key",
                                                  {{"key", key}});
    if (!source)
        return false;
    const QByteArray content = source[0].toBytes();
    {
        // A copy left by an earlier run that was cut short is replaced.
        db::Transaction copy(archive);
        archive.execute(QString("delete from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
        if (kind == Content::Image) {
            const QString description = source["imgdescripcio"].toString();
            archive.execute("insert into imatges (imgregistre, imgdata, imgdescripcio, pacregistre, imagen, "
                            "claregistre, traspas) values (:key, :date, :description, :patient, :picture, "
                            ":classification, null)",
                            {{"key", key},
                             {"date", source["imgdata"]},
                             {"description", description.isEmpty() ? db::Value() : db::Value(description)},
                             {"patient", source["pacregistre"].toInt()},
                             {"picture", content},
                             {"classification", source["claregistre"]}});
        } else {
            archive.execute("insert into documents (docregistre, pacregistre, document, traspas) "
                            "values (:key, :patient, :document, null)",
                            {{"key", key}, {"patient", source["pacregistre"].toInt()}, {"document", content}});
        }
        copy.commit();
    }
    if (contentIn(archive, t, key) != content) {
        archive.execute(QString("delete from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
        return false;
    }
    db::Transaction transaction(clinic);
    setState(clinic, t, key, 1, user);
    clinic.execute(QString("delete from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
    GravaAuditoria(user, "TRASPASO HISTORICO", "TRASPASA", t.remark, key);
    transaction.commit();
    return true;
}

bool restoreFromArchive(db::Connection& clinic, db::Connection& archive, Content kind, int key, int user)
{
    const Table t = tableOf(kind);
    // Only what the store says is archived: otherwise the clinic's content is the one that counts.
    if (!clinic.exists(QString("select 1 from imatges_miniatures where %1 = :key and historic = 1").arg(t.itemKey),
                       {{"key", key}}))
        return false;
    const db::Row source =
        archive.selectRow(QString("select * from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
    if (!source)
        return false;
    const QByteArray content = source[t.blob].toBytes();
    {
        // A copy left by a restore cut short is replaced.
        db::Transaction copy(clinic);
        clinic.execute(QString("delete from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
        if (kind == Content::Image)
            clinic.execute("insert into imatges (imgregistre, imgdata, imgdescripcio, pacregistre, imagen, "
                           "claregistre) values (:key, :date, :description, :patient, :picture, :classification)",
                           {{"key", key},
                            {"date", source["imgdata"]},
                            {"description", source["imgdescripcio"]},
                            {"patient", source["pacregistre"].toInt()},
                            {"picture", content},
                            {"classification", source["claregistre"]}});
        else
            clinic.execute("insert into documents (docregistre, document) values (:key, :document)",
                           {{"key", key}, {"document", content}});
        copy.commit();
    }
    if (contentIn(clinic, t, key) != content) {
        clinic.execute(QString("delete from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
        return false;
    }
    {
        db::Transaction transaction(clinic);
        setState(clinic, t, key, 2, user);
        GravaAuditoria(user, "TRASPASO HISTORICO", "RECUPERA", t.remark, key);
        transaction.commit();
    }
    // Should this fail, the copy left behind is replaced by the next move.
    archive.execute(QString("delete from %1 where %2 = :key").arg(t.table, t.key), {{"key", key}});
    return true;
}

}  // namespace patients::store
