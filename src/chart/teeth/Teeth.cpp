/*
 * Does the arithmetic on two-digit tooth numbers and finds the tooth under a point of either chart
 * in fixed tables of pixel columns. Deciduous numbers are first reduced to the permanent tooth of
 * the same place, so one set of arches and cells serves both. Zero stands for no tooth in the
 * results of the lookups and of archPosition.
 */
#include "chart/teeth/Teeth.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <span>

namespace chart {

namespace {

// Quadrants above 4 have five places and the others eight, so 1 to 4 gives 32 numbers and 1 to 8
// gives 52.
std::vector<int> teethOfQuadrants(int first, int last)
{
    std::vector<int> teeth;
    for (int quadrant = first; quadrant <= last; ++quadrant)
        for (int place = 1; place <= (quadrant > 4 ? 5 : 8); ++place)
            teeth.push_back(quadrant * 10 + place);
    return teeth;
}

}  // namespace

const std::vector<int>& permanentTeeth()
{
    static const std::vector<int> teeth = teethOfQuadrants(1, 4);
    return teeth;
}

const std::vector<int>& everyTooth()
{
    static const std::vector<int> teeth = teethOfQuadrants(1, 8);
    return teeth;
}

bool isValidTooth(int tooth)
{
    // The last digit is tested as well as the range, so 19 and 20 are refused although they lie
    // between 11 and 88.
    return tooth >= 11 && tooth <= 88 && tooth % 10 >= 1 && tooth % 10 <= 8;
}

int permanentTooth(int tooth)
{
    return tooth > 50 ? tooth - DeciduousOffset : tooth;
}

bool isUpperTooth(int tooth)
{
    // After the reduction, quadrants 1 and 2 are below 30: 65 becomes 25, upper, and 75 becomes
    // 35, lower. Validity is not tested, and 0 would count as upper, so callers that may hold such
    // a number check it first.
    return permanentTooth(tooth) < 30;
}

int archPosition(int tooth)
{
    if (!isValidTooth(tooth))
        return 0;
    const auto& arch = isUpperTooth(tooth) ? DentsSuperiors : DentsInferiors;
    // The search cannot miss, because a valid tooth reduces to a number of one of the arches.
    // Tooth 61 becomes 21, at index 8, and gives 9.
    return static_cast<int>(std::ranges::find(arch, permanentTooth(tooth)) - arch.begin()) + 1;
}

namespace {

struct Span {
    int tooth;
    int from;
    int to;
};

int toothIn(std::span<const Span> spans, int x)
{
    // Both ends belong to the span. In the upper odontogram x 29 is tooth 18 and x 31 is tooth 17,
    // while x 30 is the seam and gives 0.
    const auto hit = std::ranges::find_if(spans, [x](const Span& span) { return x >= span.from && x <= span.to; });
    return hit == spans.end() ? 0 : hit->tooth;
}

constexpr Span OdontogramUpper[] = {
    {18, 1, 29},    {17, 31, 55},   {16, 57, 86},   {15, 88, 105},  {14, 107, 125}, {13, 127, 145},
    {12, 147, 165}, {11, 167, 196}, {21, 198, 226}, {22, 228, 244}, {23, 246, 265}, {24, 267, 285},
    {25, 287, 304}, {26, 306, 334}, {27, 336, 363}, {28, 365, 393},
};
constexpr Span OdontogramLower[] = {
    {48, 1, 39},    {47, 41, 68},   {46, 70, 99},   {45, 101, 120}, {44, 122, 138}, {43, 140, 156},
    {42, 158, 173}, {41, 175, 196}, {31, 198, 219}, {32, 221, 235}, {33, 237, 255}, {34, 257, 272},
    {35, 274, 294}, {36, 296, 325}, {37, 327, 354}, {38, 356, 393},
};

}  // namespace

int odontogramToothAt(QPoint point)
{
    if (point.y() >= 1 && point.y() <= 131)
        return toothIn(OdontogramUpper, point.x());
    if (point.y() >= 133)
        return toothIn(OdontogramLower, point.x());
    return 0;
}

QRect odontogramCell(int tooth)
{
    const int permanent = permanentTooth(tooth);
    // The ends are inclusive, hence the 1 added to the width: tooth 55 uses the column of 15, from
    // 88 to 105, which is 18 wide.
    for (const Span& span : OdontogramUpper)
        if (span.tooth == permanent)
            return {span.from, 1, span.to - span.from + 1, 131};
    for (const Span& span : OdontogramLower)
        if (span.tooth == permanent)
            return {span.from, 133, span.to - span.from + 1, 135};
    return {};
}

// Unlike the odontogram's, these columns touch, so from x 1 on a point inside either band finds a
// tooth. Row 192 separates the bands and gives 0.
int perioToothAt(QPoint point)
{
    // The last tooth of each arch takes everything to the right edge.
    static constexpr Span upper[] = {
        {18, 1, 58},    {17, 59, 85},   {16, 86, 114},  {15, 115, 133},     {14, 134, 153}, {13, 154, 173},
        {12, 174, 194}, {11, 195, 225}, {21, 226, 254}, {22, 255, 275},     {23, 276, 294}, {24, 295, 315},
        {25, 316, 333}, {26, 334, 363}, {27, 364, 390}, {28, 391, INT_MAX},
    };
    static constexpr Span lower[] = {
        {48, 1, 59},    {47, 60, 97},   {46, 98, 128},  {45, 129, 149},     {44, 150, 168}, {43, 169, 185},
        {42, 186, 203}, {41, 204, 225}, {31, 226, 248}, {32, 249, 266},     {33, 267, 282}, {34, 283, 301},
        {35, 302, 320}, {36, 321, 352}, {37, 353, 383}, {38, 384, INT_MAX},
    };
    if (point.y() >= 1 && point.y() <= 191)
        return toothIn(upper, point.x());
    if (point.y() >= 193)
        return toothIn(lower, point.x());
    return 0;
}

SurfaceLabels surfaceLabels(int tooth)
{
    SurfaceLabels labels{
        QCoreApplication::translate("Teeth", "Vestibular"), QCoreApplication::translate("Teeth", "Palatina"),
        QCoreApplication::translate("Teeth", "Distal"), QCoreApplication::translate("Teeth", "Mesial")};
    // The validity test keeps a number such as 30, which isUpperTooth would call lower, on the
    // default labels.
    if (isValidTooth(tooth) && !isUpperTooth(tooth))
        std::swap(labels.top, labels.bottom);
    // Positions 9 to 16 are the right half of the drawing, where the midline lies to the left.
    // Tooth 21 is at 9, so its left side becomes the mesial one. An invalid number has position 0
    // and is not swapped.
    if (archPosition(tooth) > 8)
        std::swap(labels.left, labels.right);
    return labels;
}

}  // namespace chart
