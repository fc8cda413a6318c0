#pragma once

#include "listings/run/Definition.h"
#include "platform/db/Row.h"
#include "platform/report/engine/Data.h"
#include "platform/report/render/Document.h"

#include <QDate>

namespace listings {

/// One run of a listing: its statements, ready to be run, and what its header says.
struct Request {
    QString master;
    db::Params params;  ///< The master's.
    QStringList details;
    int linkedDetailLength = 600;

    QString title, summary, systemLine;
    QDate date;
    QStringList ranges;  ///< From and to of the first two panels.
    int idioma = 1;      ///< The language it prints in.
};

/// The statement with IDIOMA_LL put as the listing's language, the one in which what the SQL writes is to be printed.
QString inLanguageOf(const Definition& definition, QString sql);

/// The listing run over the caller's master statement, in the listing's language.
Request directRequest(const Definition& definition, const QString& master, const db::Params& params = {});

/// "Usr. " and the user, the separator, and this moment.
QString systemLine(const QString& user, const QString& separator);

/// The datasets, variables and functions that a template sees. The connection must outlive the result.
report::Data dataOf(db::Connection& db, const Request& request);

/// Prepares the listing without showing anything.
report::Document prepareListing(db::Connection& db, const Definition& definition, const Request& request);

}  // namespace listings
