#pragma once

#include "platform/report/model/Flow.h"

namespace report {

/// The `<data>` element, with its header, groups and totals, that a `<table>` stands for.
Node expandTable(const Node& table, const Styles& styles, double width);

}  // namespace report
