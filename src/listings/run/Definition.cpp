#include "listings/run/Definition.h"

#include "platform/db/Connection.h"
#include "platform/report/model/TemplateFile.h"

#include <QCoreApplication>

namespace listings {
namespace {

QStringList numbered(const db::Row& row, const QString& column, int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << row[column + QString::number(i)].toString();
    return texts;
}

}  // namespace

QString captionInLanguage(const QString& stored)
{
    return stored.isEmpty() ? stored : QCoreApplication::translate("listings", stored.toUtf8());
}

Definition readDefinition(db::Connection& db, int numero, std::initializer_list<int> languages)
{
    for (int idioma : languages) {
        const db::Row row = db.selectRow("select * from s_reports where numero = :numero and idioma = :idioma",
                                         {{"numero", numero}, {"idioma", idioma}});
        if (row)
            return {.numero = numero,
                    .idioma = idioma,
                    .version = row.columns().find("version") < 0 ? 0 : row["version"].toInt(),
                    .titol = captionInLanguage(row["titol"].toString()),
                    .report = row["report"].toBytes(),
                    .preprocediment = row["procediment"].toInt() == 1 ? row["preprocediment"].toString() : QString(),
                    .master = row["master"].toString(),
                    .details = numbered(row, "detail", std::min(row["taules"].toInt() - 1, 5)),
                    .ordres = row["ordres"].toString(),
                    .seleccions = numbered(row, "seleccio", std::min(row["seleccions"].toInt(), 6))};
    }
    throw Error(QObject::tr("No existe el listado %1 en este idioma.").arg(numero));
}

report::Template templateOf(const Definition& definition)
{
    return report::readTemplate(definition.report.isEmpty() ? "<report/>" : definition.report,
                                {.houseStyles = ":/listings/styles"});
}

void storeTemplate(db::Connection& db, const Definition& definition, const report::Template& layout)
{
    db.execute(
        "update s_reports set report = :report where numero = :numero and idioma = :idioma",
        {{"report", report::writeTemplate(layout)}, {"numero", definition.numero}, {"idioma", definition.idioma}});
}

}  // namespace listings
