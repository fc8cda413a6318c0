/*
 * Turns a definition and a request into the datasets and variables that a template prints from.
 * dataOf runs the master at once as dsfr4, then adds one set per detail, whose statement runs when
 * its reader is called with a master row. Details are named by their position in data.sets, so the
 * order in which sets are pushed matters. directRequest makes a request from a caller's master;
 * prepareListing joins dataOf with templateOf.
 */
#include "listings/run/Request.h"

#include "core/routines/Dates.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/os/Settings.h"
#include "platform/report/engine/Prepare.h"

namespace listings {
namespace {

report::Table readTable(db::Connection& db, const QString& sql, const db::Params& params = {})
{
    db::Cursor cursor = db.openCursor(sql, params);
    report::Table table;
    for (const db::Column& column : *cursor.columns())
        table.columns << column.name;
    // An empty row marks the end. The columns are already set by then, so a statement that finds
    // nothing still gives a table with its column names.
    for (auto values = cursor.fetch(); !values.empty(); values = cursor.fetch()) {
        QVariantList& row = table.rows.emplace_back();
        row.reserve(std::ssize(values));
        for (const db::Value& value : values)
            row << value.toVariant();
    }
    return table;
}

report::DataSet detailSet(db::Connection& db, int number, QString sql, int linkedLength)
{
    QString master = "dsfr4";
    sql = sql.trimmed();
    // A leading digit names the detail that this one hangs from: "2select ..." has frxD2 as
    // master, and the statement is what follows, up to linkedLength characters. Without a digit
    // the master is dsfr4 and nothing is cut.
    if (!sql.isEmpty() && sql.front().isDigit()) {
        master = QString("frxD") + sql.front();
        sql = sql.mid(1, linkedLength);
    }
    const QStringList names = db::parameterNames(sql);
    // The connection is held by reference while the statement and its names are copied, as this
    // runs after detailSet has returned. Each parameter takes the master's value of the same name.
    const auto read = [&db, sql, names](const report::MasterRow& masterRow) {
        db::Params params;
        for (const QString& name : names)
            params.set(name, db::Value::fromVariant(masterRow(name)));
        return sql.isEmpty() ? report::Table() : readTable(db, sql, params);
    };
    // One that takes nothing from its master is read once.
    return {"frxD" + QString::number(number), read, names.isEmpty() ? QString() : master};
}

report::Function ageFunction()
{
    return {"Edad_a_fecha", "Orvo", "function Edad_a_fecha(FechaNacimiento:TDate;FechaCalculo:TDate):integer",
            QObject::tr("Devuelve la edad a la fecha indicada"), [](const QVariantList& arguments) {
                return EdatADia(arguments.value(0).toDate(), arguments.value(1).toDate());
            }};
}

}  // namespace

QString inLanguageOf(const Definition& definition, QString sql)
{
    // Put in as a bare number: with idioma 2, "= IDIOMA_LL" becomes "= 2".
    return sql.replace("IDIOMA_LL", QString::number(definition.idioma));
}

Request directRequest(const Definition& definition, const QString& master, const db::Params& params)
{
    QStringList details;
    for (const QString& detail : definition.details)
        details << inLanguageOf(definition, detail);
    return {.master = inLanguageOf(definition, master),
            .params = params,
            .details = details,
            .title = definition.titol,
            .systemLine = systemLine(QString::number(FValors.Usuari), " / "),
            .date = Clock::today(),
            .idioma = definition.idioma};
}

QString systemLine(const QString& user, const QString& separator)
{
    return "Usr. " + user + separator + Clock::now().toString("dd/MM/yyyy H:mm:ss");
}

report::Data dataOf(db::Connection& db, const Request& request)
{
    report::Data data{.functions = {ageFunction()},
                      .currency = FValors.Moneda,
                      .moneyDecimals = FValors.Decimals,
                      .language = request.idioma == 0 ? QLocale::Catalan : QLocale::Spanish};
    data.sets.push_back(report::fixedDataSet("dsfr4", readTable(db, request.master, request.params)));
    // The size is read before the push: with dsfr4 in place it is 1 for the first detail, which
    // becomes frxD1, the name that a leading digit refers to.
    for (const QString& detail : request.details)
        data.sets.push_back(detailSet(db, int(data.sets.size()), detail, request.linkedDetailLength));
    // Comes after the details, since a set pushed before them would shift their numbers.
    data.sets.push_back({"frxParametres", [&db](const report::MasterRow&) {
                             return readTable(db, "select * from parametres order by terminal");
                         }});

    data.variables = {{"QREmpresa", FValors.NomClinica.left(40)},
                      {"QRDepartament", ""},
                      {"QRTitol", request.title.left(50)},
                      {"QRMarges", request.summary.left(200)},
                      {"QRReferencia", request.systemLine.left(80)},
                      {"QRData", request.date},
                      {"QRSerialNo", ""},
                      {"QRPD1", request.ranges.value(0, "")},
                      {"QRPF1", request.ranges.value(1, "")},
                      {"QRPD2", request.ranges.value(2, "")},
                      {"QRPF2", request.ranges.value(3, "")},
                      {"QRExercici", QString::number(FValors.Exercici)}};
    data.title = request.title;
    data.author = os::setting("LISTADOS", "AutorPDF");
    return data;
}

report::Document prepareListing(db::Connection& db, const Definition& definition, const Request& request)
{
    return report::prepare(templateOf(definition), dataOf(db, request));
}

}  // namespace listings
