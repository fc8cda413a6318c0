#pragma once

#include "chart/workspace/VisitPages.h"

namespace chart {

/// The visit's page of the patient's pictures and documents, where the visit adds to them.
VisitPageMaker imagesPage();

}  // namespace chart
