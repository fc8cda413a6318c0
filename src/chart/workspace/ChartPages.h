#pragma once

#include "chart/workspace/VisitPages.h"

namespace chart {

/// The chart's own pages of a visit: the odontogram, the periodontal chart, the plaque index and the initial oral
/// situation, in the order the frame shows them.
std::vector<VisitPageMaker> chartPages();

}  // namespace chart
