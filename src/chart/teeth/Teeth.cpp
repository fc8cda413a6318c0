#include "chart/teeth/Teeth.h"

#include <QCoreApplication>

#include <algorithm>

namespace chart {

bool isValidTooth(int tooth)
{
    return tooth >= 11 && tooth <= 88 && tooth % 10 >= 1 && tooth % 10 <= 8;
}

int permanentTooth(int tooth)
{
    return tooth > 50 ? tooth - DeciduousOffset : tooth;
}

bool isUpperTooth(int tooth)
{
    return permanentTooth(tooth) < 30;
}

int archPosition(int tooth)
{
    if (!isValidTooth(tooth))
        return 0;
    const auto& arch = isUpperTooth(tooth) ? DentsSuperiors : DentsInferiors;
    return static_cast<int>(std::ranges::find(arch, permanentTooth(tooth)) - arch.begin()) + 1;
}

SurfaceLabels surfaceLabels(int tooth)
{
    SurfaceLabels labels{
        QCoreApplication::translate("Teeth", "Vestibular"), QCoreApplication::translate("Teeth", "Palatina"),
        QCoreApplication::translate("Teeth", "Distal"), QCoreApplication::translate("Teeth", "Mesial")};
    if (isValidTooth(tooth) && !isUpperTooth(tooth))
        std::swap(labels.top, labels.bottom);
    if (archPosition(tooth) > 8)
        std::swap(labels.left, labels.right);
    return labels;
}

}  // namespace chart
