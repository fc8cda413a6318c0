#include "designer/archive/Import.h"

#include "designer/storage/Definitions.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace designer::archive {

using questionnaires::StoredRow;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("designer", text);
}

Error taken(int number)
{
    return Error(tr("El número %1 ya lo tiene otro cuestionario: no se ha importado nada").arg(number));
}

}  // namespace

bool numberTaken(db::Connection& db, int number)
{
    return db.exists("select 1 from cs_cuestionaris where id_cuestionari = :id", {{"id", number}});
}

int proposedNumber(db::Connection& db)
{
    return db.selectValue("select coalesce(max(id_cuestionari), 0) + 1 from cs_cuestionaris").toInt();
}

bool isQuestionnaireNumber(qint64 number)
{
    return number >= 1 && number <= bounds::lastField;
}

void storeArchive(db::Connection& db, const ArchiveContents& contents, int number, bool overwrite)
{
    if (!isQuestionnaireNumber(number))
        throw Error(tr("El número de cuestionario debe ir de 1 a 999.999.999"));
    const std::vector<StoredRow> rows = copiedRows(contents.rows, contents.questionnaire, number);
    db::Transaction transaction(db);
    if (overwrite)
        db.execute("delete from cs_cuestionaris where id_cuestionari = :id", {{"id", number}});
    else if (numberTaken(db, number))
        throw taken(number);
    const ArchiveHeader& header = contents.header;
    try {
        db.execute("insert into cs_cuestionaris (id_cuestionari, descripcion, ancho, alto, modificable, color, "
                   "modregistre, vincular_visita, numpaginas, tipo, fuente) values (:id, :descripcion, :ancho, "
                   ":alto, 1, :color, 0, :vincular, :paginas, 0, null)",
                   {{"id", number},
                    {"descripcion", header.description},
                    {"ancho", header.landscape ? 1040 : 730},
                    {"alto", header.landscape ? 730 : 1040},
                    {"color", qint64(header.colour)},
                    {"vincular", header.linked ? 1 : 0},
                    {"paginas", header.pages}});
    } catch (const db::Error& error) {
        // Another workstation stored one under that number since the check.
        if (error.isDuplicateKey())
            throw taken(number);
        throw;
    }
    for (const StoredRow& row : rows)
        insertRow(db, number, row);
    transaction.commit();
}

}  // namespace designer::archive
