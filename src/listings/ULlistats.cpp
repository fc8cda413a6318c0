#include "listings/ULlistats.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/run/Request.h"
#include "listings/run/Windows.h"
#include "listings/selector/ULlistar.h"
#include "platform/db/Connection.h"
#include "platform/report/exports/Export.h"
#include "platform/report/preview/Output.h"
#include "platform/report/preview/PreviewWindow.h"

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

/// The groups of a comma list: the third counts only when there are exactly three.
QStringList groupsOf(const QString& listing)
{
    QStringList groups = listing.split(',');
    if (groups.size() != 3)
        groups = groups.mid(0, 2);
    return groups;
}

bool select(const QStringList& groups, QWidget* owner)
{
    TFLlistar selector(owner);
    selector.Mostrar(groups, owner);
    return true;
}

bool preview(const QString& listing, QWidget* owner, const QString& master, int idioma)
{
    if (master.isEmpty())
        return select(groupsOf(listing), owner);
    const listings::Definition definition = definitionOf(listing, idioma);
    listings::previewListing(database(), definition, listings::directRequest(definition, master), owner);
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

bool DissenyarLlistat(const QString& listing, QWidget* owner, const QString& master)
{
    if (master.isEmpty())
        return select({listing}, owner);
    const listings::Definition definition = definitionOf(listing, FValors.Idioma);
    listings::designListing(database(), definition, listings::directRequest(definition, master), owner,
                            QObject::tr("Quieres guardar los cambios ?"));
    return false;
}

bool ExportarLlistat(const QString& listing, QWidget* owner, const QString& master)
{
    if (master.isEmpty())
        return select({listing}, owner);
    report::exportAsked(owner, prepared(definitionOf(listing, FValors.Idioma), master), report::Format::Xml);
    return false;
}

// Without a master statement there is nothing to write, and nothing is shown.
bool LlistatPDF(const QString& listing, QWidget*, const QString& master, const QString& fileName)
{
    if (master.isEmpty())
        return true;
    const listings::Definition definition = definitionOf(listing, FValors.Idioma);
    if (definition.version != 4)
        return false;
    report::exportToFile(prepared(definition, master, "'" + QString::number(FValors.Usuari) + "'"), report::Format::Pdf,
                         fileName);
    return true;
}

bool LlistatPDFStream(const QString& listing, QWidget*, const QString& master, QByteArray& pdf, int idioma)
{
    if (master.isEmpty())
        return true;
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
