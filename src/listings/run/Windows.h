#pragma once

#include "listings/run/Request.h"

class QWidget;

namespace listings {

/// Asks the template's questions, whose answers join the data, and prepares the listing with a progress window that
/// appears when it is slow. Cancelling either throws Abort.
report::Document prepareForUser(const report::Template& layout, report::Data& data, QWidget* owner);

/// Prepares the listing and shows it in the preview, which can set up its pages again and, where the settings allow,
/// edit it.
void previewListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner);

/// Opens the designer on the listing's template over the request's data; when it was changed and not yet stored,
/// asks `question`, and on yes stores it in the definition's row.
void designListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner,
                   const QString& question);

}  // namespace listings
