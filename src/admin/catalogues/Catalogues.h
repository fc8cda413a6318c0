#pragma once

#include "admin/catalogues/CataloguePage.h"

namespace admin {

/// The general catalogues, in the order of their tabs; the invoice concepts, which are a frame, are not among them.
std::vector<Catalogue> generalCatalogues();

/// The lookup of a town, which copies its name, province and country into the three fields given.
controls::FindOptions townLookup(const QString& town, const QString& province, const QString& country);

}  // namespace admin
