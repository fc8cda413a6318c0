#pragma once

#include "controls/grid/DadesGridFooter.h"

namespace controls {

/// Each column's total over the open dataset, whose cursor stays where it is. Nothing for one that failed.
std::vector<std::optional<db::Value>> footerTotals(data::DataSet& set, const std::vector<TFooterColumn>& columns);

}  // namespace controls
