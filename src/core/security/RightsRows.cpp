#include "core/security/RightsRows.h"

#include "core/security/AppDBSeguridad.h"
#include "platform/db/Connection.h"

namespace rights {

namespace {

/// All forms' numbers have three digits, so that none begins with another.
constexpr qint64 firstFormNumber = 100;

QStringList formClasses(const std::vector<Row>& rows)
{
    QStringList classes;
    for (const Row& row : rows) {
        if (formDescription(row))
            classes << row.owner;
    }
    return classes;
}

/// The class of the form whose rights the row holds for exactly that holder; empty for any other row.
QString formHeldBy(const Row& row, const QString& holder, const QStringList& classes)
{
    // For the owner "TFCitacionsPER1" and the holder "PER1" this leaves "TFCitacions". A holder
    // longer than the owner leaves the owner whole, but then the endsWith test fails.
    const QString form = row.owner.left(row.owner.size() - holder.size());
    // Requiring a known class keeps similar holders apart: "TFCitacionsXAB" also ends with "AB",
    // but "TFCitacionsX" is no form.
    return !holder.isEmpty() && row.owner.endsWith(holder) && classes.contains(form) ? form : QString();
}

/// The rows to write so that the table describes this program's forms. A form keeps the number it has.
std::vector<Row> outdatedFormRows(db::Connection& db)
{
    QHash<QString, std::pair<Row, qint64>> stored;
    qint64 nextNumber = firstFormNumber;
    for (const Row& row : readRows(db)) {
        if (const auto description = formDescription(row)) {
            stored.insert(row.owner, {row, description->front().Item});
            // New numbers start above the highest one stored: with forms 100 and 104 in the table,
            // the next new form gets 105.
            nextNumber = std::max(nextNumber, description->front().Item + 1);
        }
    }
    std::vector<Row> outdated;
    for (const ProtectedForm* form : ProtectedForm::all()) {
        // A form without a row gets a default one here, with id 0 and an empty document. It then
        // takes a new number, and its document differs from the empty one, so it is written as an
        // insertion.
        const auto [row, number] = stored.value(form->className);
        const QString document = itemListDocument(formEntries(*form, row.id ? number : nextNumber++));
        if (document != row.document)
            outdated.push_back({row.id, form->className, document});
    }
    return outdated;
}

}  // namespace

QString profileHolder(int profile)
{
    return "PER" + QString::number(profile);
}

std::vector<Row> readRows(db::Connection& db)
{
    std::vector<Row> rows;
    // Row 1 is the application row, not a rights row. CargaPropiedades relies on the order by id
    // when owners repeat.
    for (const db::Row& row :
         db.select("select id, id_1, id_2 from s_config where id > 1 and id_2 is not null order by id")) {
        rows.push_back({row["id"].toInt(), TAppDBSeguridad::Descifra(row["id_1"].toBytes()),
                        TAppDBSeguridad::Descifra(row["id_2"].toBytes())});
    }
    return rows;
}

// Writing the same row in each transaction makes a second writer wait or fail until the first one
// ends, so it has effect only inside an open transaction.
void lockRows(db::Connection& db)
{
    // The application row stands for them all.
    db.execute("update or insert into s_config (id, id_1, id_2) values (1, :owner, :level)",
               {{"owner", TAppDBSeguridad::Cifra("aplicacion")}, {"level", TAppDBSeguridad::Cifra(FullLevel)}});
}

void writeRow(db::Connection& db, const Row& row)
{
    // An id of 0 is sent as null, which matches no stored key, so the statement inserts instead of
    // updating.
    db.execute("update or insert into s_config (id, id_1, id_2) values (:id, :owner, :document)",
               {{"id", row.id ? db::Value(row.id) : db::Value()},
                {"owner", TAppDBSeguridad::Cifra(row.owner)},
                {"document", TAppDBSeguridad::Cifra(row.document)}});
}

std::optional<Entries> formDescription(const Row& row)
{
    const auto entries = parseDocument(row.document);
    // The owner is compared as well, because a level's item list may begin with the same "TForm"
    // entry; its owner has the level's name at the end and so differs.
    const bool describesOwner = entries && !entries->empty() && entries->front().Propiedad == "TForm" &&
                                entries->front().Componente == row.owner;
    return describesOwner ? entries : std::nullopt;
}

void publishForms(db::Connection& db)
{
    // A first look without the lock, so that a program whose forms are already up to date writes
    // nothing.
    if (outdatedFormRows(db).empty())
        return;
    db::Transaction transaction(db);
    lockRows(db);
    // Worked out again under the lock, since another workstation may have published forms or taken
    // numbers after the first look.
    for (const Row& row : outdatedFormRows(db))
        writeRow(db, row);
    transaction.commit();
}

void deleteRights(db::Connection& db, const QString& holder)
{
    db::Transaction transaction(db);
    lockRows(db);
    const std::vector<Row> rows = readRows(db);
    const QStringList classes = formClasses(rows);
    for (const Row& row : rows) {
        // A form's own row is kept even when its name looks like another form plus the holder:
        // with classes "TFA" and "TFAB", deleting the holder "B" must not remove "TFAB".
        if (!classes.contains(row.owner) && !formHeldBy(row, holder, classes).isEmpty())
            db.execute("delete from s_config where id = :id", {{"id", row.id}});
    }
    transaction.commit();
}

void copyRights(db::Connection& db, const QString& source, const QString& target)
{
    db::Transaction transaction(db);
    // The target's rows go first, so that rights the source lacks do not survive and no owner ends
    // up with two rows.
    deleteRights(db, target);
    const std::vector<Row> rows = readRows(db);
    const QStringList classes = formClasses(rows);
    for (const Row& row : rows) {
        // Id 0 makes each copy a new row; the document is taken over unchanged, as it does not
        // name the holder.
        if (const QString form = formHeldBy(row, source, classes); !form.isEmpty())
            writeRow(db, {0, form + target, row.document});
    }
    transaction.commit();
}

void writePlainCopies(db::Connection& db)
{
    db::Transaction transaction(db);
    for (const Row& row : readRows(db)) {
        // writeRow does not touch these two columns, so the copies show the rights as they were
        // when this last ran.
        db.execute("update s_config set id_3 = :owner, id_4 = :document where id = :id",
                   {{"owner", row.owner}, {"document", row.document}, {"id", row.id}});
    }
    transaction.commit();
}

}  // namespace rights
