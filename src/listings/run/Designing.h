#pragma once

#include "listings/run/Request.h"

class QWidget;

namespace listings {

/// Opens the designer on the listing's template over the request's data; when it was changed and not yet stored,
/// asks `question`, and on yes stores it in the definition's row.
void designListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner,
                   const QString& question);

}  // namespace listings
