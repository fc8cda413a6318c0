#include "listings/ULlistats.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/run/Request.h"
#include "platform/db/Connection.h"
#include "platform/report/exports/Export.h"
#include "platform/report/exports/Writers.h"
#include "platform/report/preview/PreviewWindow.h"

#include <QBuffer>
#include <QFileDialog>

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

listings::Definition definitionOf(const QString& listing, int idioma)
{
    return listings::readDefinition(database(), listing.toInt(), {idioma, FValors.Idioma});
}

report::Document prepared(const listings::Definition& definition, const QString& master, const QString& userMarker = {})
{
    listings::Request request = listings::directRequest(definition, master);
    if (!userMarker.isEmpty())
        for (QString& detail : request.details)
            detail.replace("USUARILLISTAT", userMarker);
    return listings::prepareListing(database(), definition, request);
}

bool preview(const QString& listing, QWidget* owner, const QString& master, int idioma)
{
    if (master.isEmpty())
        throw Error(QObject::tr("El listado %1 necesita una selección.").arg(listing));
    report::showPreview(prepared(definitionOf(listing, idioma), master), owner);
    return false;
}

}  // namespace

bool Llistar(const QString& listing, QWidget* owner, const QString& master)
{
    return preview(listing, owner, master, FValors.Idioma);
}

bool LlistarIdioma(const QString& listing, QWidget* owner, const QString& master, int idioma)
{
    return preview(listing, owner, master, idioma);
}

bool ExportarLlistat(const QString& listing, QWidget* owner, const QString& master)
{
    const report::Document document = prepared(definitionOf(listing, FValors.Idioma), master);
    const QString name =
        QFileDialog::getSaveFileName(owner, QObject::tr("Exportar a XML"), document.title + ".xml", "XML (*.xml)");
    if (!name.isEmpty())
        report::exportToFile(document, report::Format::Xml, name);
    return false;
}

bool LlistatPDF(const QString& listing, QWidget*, const QString& master, const QString& fileName)
{
    const listings::Definition definition = definitionOf(listing, FValors.Idioma);
    if (definition.version != 4)
        return false;
    report::exportToFile(prepared(definition, master, "'" + QString::number(FValors.Usuari) + "'"), report::Format::Pdf,
                         fileName);
    return true;
}

bool LlistatPDFStream(const QString& listing, QWidget*, const QString& master, QByteArray& pdf, int idioma)
{
    const listings::Definition definition = definitionOf(listing, idioma);
    if (definition.version != 4)
        return false;
    pdf = report::exported(prepared(definition, master), report::Format::Pdf);
    return true;
}

namespace listings {

QString masterOf(int listing, int idioma)
{
    return readDefinition(database(), listing, {idioma, FValors.Idioma}).master;
}

int numberForSeries(int base, int serie, int idioma)
{
    const int own = (QString::number(base) + QString::number(serie)).toInt();
    const db::Row exists =
        database().selectRow("select 1 from s_reports where numero = :numero and idioma in (:idioma, :user)",
                             {{"numero", own}, {"idioma", idioma}, {"user", FValors.Idioma}});
    return exists ? own : base;
}

}  // namespace listings
