#pragma once

#include "chart/workspace/VisitPages.h"

namespace chart {

/// The visit's page of the patient's clinical reports, where the visit writes new ones.
VisitPageMaker reportsPage();

}  // namespace chart
