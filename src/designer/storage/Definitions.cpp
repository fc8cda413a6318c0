#include "designer/storage/Definitions.h"

#include "platform/base/Colour.h"
#include "platform/base/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Retrying.h"
#include "platform/os/Paths.h"
#include "questionnaires/items/Factory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace designer {

namespace {

using questionnaires::StoredRow;

QString tr(const char* text)
{
    return QCoreApplication::translate("designer", text);
}

QString failureText(int failures)
{
    return failures == 1
               ? tr("Se ha detectado 1 error al guardar el cuestionario, inténtelo de nuevo")
               : tr("Se han detectado %1 errores al guardar el cuestionario, inténtelo de nuevo").arg(failures);
}

db::Params headerParams(const Header& header)
{
    return {{"id", header.number},
            {"descripcion", header.description},
            {"ancho", header.landscape() ? 1040 : 730},
            {"alto", header.landscape() ? 730 : 1040},
            {"color", qint64(swapRedAndBlue(header.colour.rgb() & 0xFFFFFF))},
            {"modregistre", header.type == 1 ? header.module : 0},
            {"vincular", header.notLinked ? 0 : 1},
            {"paginas", header.pages},
            {"tipo", header.type},
            {"fuente", header.font.isEmpty() ? db::Value() : db::Value(QString::fromUtf8(header.font))}};
}

/// Writes every row, each in its own trap so that all of them are tried; the failures go to the error log.
int writeRows(db::Connection& db, int number, const std::vector<StoredRow>& rows, const QString& section)
{
    int failures = 0;
    for (size_t place = 0; place < rows.size(); ++place) {
        const StoredRow& row = rows[place];
        try {
            if (!row.field || *row.field <= 0)
                throw Error(tr("%1 no tiene número de campo").arg(row.name));
            insertRow(db, number, row);
        } catch (const std::exception& error) {
            ++failures;
            try {
                const QLocale locale;
                IniFile(errorLogPath())
                    .setValue(section,
                              QDateTime::currentDateTime().toString(locale.dateFormat(QLocale::ShortFormat) + ' ' +
                                                                    locale.timeFormat(QLocale::LongFormat)),
                              QString("%1 %2").arg(place).arg(QString::fromUtf8(error.what())));
            } catch (const std::exception&) {
                // A log that cannot be written does not change what the save reports.
            }
        }
    }
    return failures;
}

bool taken(db::Connection& db, int number)
{
    return db.exists("select 1 from cs_cuestionaris where id_cuestionari = :id", {{"id", number}});
}

Error numberTaken(int number)
{
    return Error(tr("El número de cuestionario %1 ya existe: elija otro en «Propiedades»").arg(number));
}

QString rewritten(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to);
}

}  // namespace

void insertRow(db::Connection& db, int number, const StoredRow& row)
{
    const QString column = questionnaires::answerColumn(row.className);
    db.execute("insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control, tipo_dato, "
               "propiedades, contenedor) values (:id, :campo, :nombre, :tipo, :dato, :texto, :contenedor)",
               {{"id", number},
                {"campo", *row.field},
                {"nombre", row.name},
                {"tipo", row.className},
                {"dato", column.isEmpty() ? db::Value() : db::Value(column)},
                {"texto", QString::fromUtf8(row.text)},
                {"contenedor", row.container.isEmpty() ? db::Value() : db::Value(row.container)}});
}

SaveFailed::SaveFailed(int failures) : db::Error({failureText(failures)}), m_failures(failures) {}

QString errorLogPath()
{
    return os::nativePath("zezozudadaruz.CuErrorlog");
}

Definition readDefinition(db::Connection& db, int number)
{
    const db::Snapshot snapshot(db);
    const db::Row row = db.selectRow("select id_cuestionari, descripcion, ancho, alto, modificable, color, "
                                     "modregistre, vincular_visita, numpaginas, tipo, fuente "
                                     "from cs_cuestionaris where id_cuestionari = :id",
                                     {{"id", number}});
    if (!row)
        throw Error(tr("El cuestionario %1 no existe").arg(number));
    Definition definition;
    Header& header = definition.header;
    header.number = number;
    header.description = row["DESCRIPCION"].toString();
    header.width = row["ANCHO"].toInt() == 1040 ? 1040 : 730;
    header.height = row["ALTO"].toInt() == 730 ? 730 : 1040;
    header.modifiable = row["MODIFICABLE"].toInt();
    header.colour = QColor::fromRgb(swapRedAndBlue(quint32(row["COLOR"].toInt()) & 0xFFFFFF));
    header.module = row["MODREGISTRE"].toInt();
    header.notLinked = row["VINCULAR_VISITA"].toInt() != 1;
    header.pages = std::clamp(row["NUMPAGINAS"].toInt(), 1, 99);
    header.type = row["TIPO"].isNull() ? 0 : row["TIPO"].toInt();
    header.font = row["FUENTE"].toBytes();
    for (const db::Row& field : db.select("select id_campo, nombre, tipo_control, propiedades, contenedor "
                                          "from cs_cuestionaris_campos where id_cuestionari = :id order by id_campo",
                                          {{"id", number}}))
        definition.rows.push_back({number, field["ID_CAMPO"].toInt(), field["TIPO_CONTROL"].toString(),
                                   field["NOMBRE"].toString(), field["PROPIEDADES"].toBytes(),
                                   field["CONTENEDOR"].toString()});
    return definition;
}

int nextQuestionnaireNumber(db::Connection& db)
{
    return db.selectValue("select coalesce(max(id_cuestionari), 0) + 1 from cs_cuestionaris").toInt();
}

void storeNew(db::Connection& db, const Header& header, const std::vector<StoredRow>& rows)
{
    db::Transaction transaction(db);
    if (taken(db, header.number))
        throw numberTaken(header.number);
    try {
        db.execute("insert into cs_cuestionaris (id_cuestionari, descripcion, ancho, alto, modificable, color, "
                   "modregistre, vincular_visita, numpaginas, tipo, fuente) values (:id, :descripcion, :ancho, "
                   ":alto, 1, :color, :modregistre, :vincular, :paginas, :tipo, :fuente)",
                   headerParams(header));
    } catch (const db::Error& error) {
        // Another workstation stored one under that number since the check.
        if (error.isDuplicateKey())
            throw numberTaken(header.number);
        throw;
    }
    if (const int failures = writeRows(db, header.number, rows, "GRABANUEVO"))
        throw SaveFailed(failures);
    transaction.commit();
}

void storeExisting(db::Connection& db, const Header& header, const std::vector<StoredRow>& rows)
{
    // Another workstation saving the same questionnaire at the same moment makes this attempt collide with it: once
    // that one has committed, this one is written again whole, and the last save wins.
    db::retryingConflicts(db, [&] {
        const int updated = db.execute(
            "update cs_cuestionaris set descripcion = :descripcion, color = :color, vincular_visita = :vincular, "
            "modregistre = :modregistre, alto = :alto, ancho = :ancho, numpaginas = :paginas, tipo = :tipo, "
            "fuente = :fuente where id_cuestionari = :id",
            headerParams(header));
        if (updated == 0)
            throw Error(tr("El cuestionario %1 ya no existe: otro puesto lo ha borrado").arg(header.number));
        db.execute("delete from cs_cuestionaris_campos where id_cuestionari = :id", {{"id", header.number}});
        if (const int failures = writeRows(db, header.number, rows, "GRABAEXISTENTE"))
            throw SaveFailed(failures);
    });
}

void deleteQuestionnaire(db::Connection& db, int number)
{
    db::Transaction transaction(db);
    db.execute("delete from cs_cuestionaris_campos where id_cuestionari = :id", {{"id", number}});
    db.execute("delete from cs_cuestionaris where id_cuestionari = :id", {{"id", number}});
    transaction.commit();
}

std::vector<StoredRow> copiedRows(std::vector<StoredRow> rows, int from, int to)
{
    const QString before = QString("[%1.").arg(from), after = QString("[%1.").arg(to);
    for (StoredRow& row : rows) {
        row.questionnaire = to;
        QJsonDocument document = QJsonDocument::fromJson(row.text);
        if (!document.isObject())
            continue;
        QJsonObject item = document.object();
        QJsonObject properties = item["properties"].toObject();
        for (const char* name : {"Formula", "Hint"})
            if (properties.contains(name))
                properties[name] = rewritten(properties[name].toString(), before, after);
        if (properties.contains("Serie1")) {
            QJsonObject series = properties["Serie1"].toObject();
            for (const char* name : {"DatosX", "DatosY", "Etiquetas"})
                if (series.contains(name))
                    series[name] = rewritten(series[name].toString(), before, after);
            properties["Serie1"] = series;
        }
        // A calculated box shows its formula as its text.
        if (properties.contains("Formula") && properties.value("Text").isString())
            properties["Text"] = rewritten(properties["Text"].toString(), before, after);
        item["properties"] = properties;
        row.text = QJsonDocument(item).toJson(QJsonDocument::Compact);
    }
    return rows;
}

}  // namespace designer
