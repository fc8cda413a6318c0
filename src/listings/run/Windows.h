#pragma once

#include "listings/run/Request.h"

class QWidget;

namespace listings {

/// Prepares the listing with a progress window, which appears when it is slow and whose cancel throws Abort.
report::Document prepareShowingProgress(const report::Template& layout, const report::Data& data);

/// Prepares the listing and shows it in the preview, which can set up its pages again and, where the settings allow,
/// edit it.
void previewListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner);

/// Opens the designer on the listing's template over the request's data; when it was changed and not yet stored,
/// asks `question`, and on yes stores it in the definition's row.
void designListing(db::Connection& db, const Definition& definition, const Request& request, QWidget* owner,
                   const QString& question);

}  // namespace listings
