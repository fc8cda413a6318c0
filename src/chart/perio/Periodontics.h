#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

/// The periodontal record of a tooth and how the chart draws it, in the chart's logical pixels (433 x 390).
namespace chart {

inline constexpr QSize PerioSize{433, 390};

/// The chart's four rows, from the top: the upper teeth from the lips and from the palate, the lower from the tongue
/// and from the lips. The first side of a tooth is that of the first or third row.
enum class PerioRow { UpperFirst, UpperSecond, LowerFirst, LowerSecond };

/// The teeth of an arch's half as the chart shows them from the left.
const std::array<int, 8>& perioHalf(bool upper, bool right);

/// A tooth's P column: depths of the gum and of the bone at three sites of each side, from the left of the chart,
/// and bleeding on the top, right, bottom and left quarter of its box. What the text lacks counts as 0.
struct ToothDepths {
    std::array<int, 6> gum{};  // first side's three sites, then the second's
    std::array<int, 6> bone{};
    std::array<bool, 4> bleeding{};
};

ToothDepths readDepths(const QString& value);

/// The text of twelve depths, each two digits, as the depth dialog writes it: gum then bone, followed by the
/// bleeding marks of what was stored. What came after them is dropped.
QString writeDepths(const std::array<int, 12>& depths, const QString& stored);

/// The value with one quarter's bleeding mark (0 top to 3 left) set, its length kept.
QString withBleeding(QString value, int quarter, bool bleeding);

/// Where a site (0 to 2) of a tooth lies with that depth: 3 pixels a millimetre from the gum margin towards the root.
QPoint perioPoint(int tooth, PerioRow row, int site, int depth);

/// x of a site of a tooth.
int siteX(int tooth, int site);
/// The gum margin of a tooth on a row, at a site, when the depth is 0.
int baseLine(int tooth, PerioRow row, int site);

/// The rows a tooth is drawn on.
std::pair<PerioRow, PerioRow> rowsOf(int tooth);

/// A polyline through the 24 sites of a half arch on a row, from the depths of each tooth in chart order.
std::vector<QPoint> perioLine(PerioRow row, bool rightHalf, bool bone, const std::array<ToothDepths, 8>& teeth);

/// The labels of the depth dialog for a tooth; none for a number that is no permanent tooth.
struct DepthLabels {
    QString left;
    QString right;
    QString first;
    QString second;
};
std::optional<DepthLabels> depthLabels(int tooth);

/// The plaque index, in whole percent of the 128 surfaces, the fraction dropped.
int plaqueIndex(int markedSurfaces);

}  // namespace chart
