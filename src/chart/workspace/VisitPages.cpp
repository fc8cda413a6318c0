#include "chart/workspace/VisitPages.h"

namespace chart {

std::vector<VisitPageMaker>& visitPageMakers()
{
    static std::vector<VisitPageMaker> makers;
    return makers;
}

}  // namespace chart
