/*
 * Converts a tooth's text column to depths and bleeding marks and back, and works out where those
 * depths fall on the chart's picture. The text has fixed positions, so readDepths, writeDepths and
 * withBleeding must agree on the same offsets. To draw, perioLine walks a half arch in chart order
 * and perioPoint combines siteX, baseLine and the scaled depth. The tables are constant and no
 * function keeps state between calls.
 */
#include "chart/perio/Periodontics.h"

#include <QCoreApplication>

#include <map>

namespace chart {

namespace {

constexpr std::array<int, 8> UpperLeft{18, 17, 16, 15, 14, 13, 12, 11};
constexpr std::array<int, 8> UpperRight{21, 22, 23, 24, 25, 26, 27, 28};
constexpr std::array<int, 8> LowerLeft{48, 47, 46, 45, 44, 43, 42, 41};
constexpr std::array<int, 8> LowerRight{31, 32, 33, 34, 35, 36, 37, 38};

const std::map<int, std::array<int, 3>>& sites()
{
    static const std::map<int, std::array<int, 3>> table{
        {18, {34, 44, 55}},    {17, {62, 72, 85}},    {16, {89, 99, 113}},   {15, {120, 127, 134}},
        {14, {138, 145, 153}}, {13, {158, 164, 173}}, {12, {178, 186, 193}}, {11, {196, 206, 216}},
        {21, {235, 243, 253}}, {22, {257, 264, 272}}, {23, {277, 285, 294}}, {24, {299, 306, 312}},
        {25, {317, 324, 331}}, {26, {336, 350, 361}}, {27, {365, 376, 390}}, {28, {394, 406, 414}},
        {48, {40, 52, 64}},    {47, {72, 82, 94}},    {46, {100, 111, 125}}, {45, {131, 138, 146}},
        {44, {151, 158, 165}}, {43, {170, 177, 184}}, {42, {188, 194, 201}}, {41, {205, 210, 218}},
        {31, {235, 240, 248}}, {32, {251, 258, 264}}, {33, {266, 274, 281}}, {34, {286, 294, 301}},
        {35, {304, 314, 321}}, {36, {327, 340, 352}}, {37, {357, 369, 382}}, {38, {385, 399, 413}},
    };
    return table;
}

// Reads two characters as a number, so "07" gives 7. Past the end of the text mid() returns an
// empty string, toInt fails and the depth is 0.
int depthAt(const QString& value, int from)
{
    bool ok = false;
    const int depth = value.mid(from, 2).toInt(&ok);
    return ok ? depth : 0;
}

}  // namespace

const std::array<int, 8>& perioHalf(bool upper, bool right)
{
    return upper ? (right ? UpperRight : UpperLeft) : (right ? LowerRight : LowerLeft);
}

ToothDepths readDepths(const QString& value)
{
    ToothDepths depths;
    for (int i = 0; i < 6; ++i) {
        // Gum depths fill characters 0 to 11 and bone depths 12 to 23; index 4 reads gum at 8 and
        // bone at 20.
        depths.gum[i] = depthAt(value, 2 * i);
        depths.bone[i] = depthAt(value, 12 + 2 * i);
    }
    for (int i = 0; i < 4; ++i)
        depths.bleeding[i] = value.mid(24 + i, 1) == "1";
    return depths;
}

QString writeDepths(const std::array<int, 12>& depths, const QString& stored)
{
    QString text;
    // Clamping keeps every depth at exactly two digits, or the later positions would shift: 7
    // becomes "07" and 120 becomes "99".
    for (const int depth : depths)
        text += QString::number(std::clamp(depth, 0, 99)).rightJustified(2, '0');
    return text + stored.mid(24, 4);
}

QString withBleeding(QString value, int quarter, bool bleeding)
{
    const int at = 24 + quarter;
    // A short text is padded with '0' up to the mark: quarter 2 needs position 26, so 24
    // characters grow to 27. The padding reads back as no bleeding.
    if (value.size() <= at)
        value = value.leftJustified(at + 1, '0');
    value[at] = bleeding ? '1' : '0';
    return value;
}

int siteX(int tooth, int site)
{
    // A tooth that is not in the table makes at() throw; the site is not checked and must be 0 to
    // 2.
    return sites().at(tooth)[site];
}

std::pair<PerioRow, PerioRow> rowsOf(int tooth)
{
    return tooth < 30 ? std::pair{PerioRow::UpperFirst, PerioRow::UpperSecond}
                      : std::pair{PerioRow::LowerFirst, PerioRow::LowerSecond};
}

int baseLine(int tooth, PerioRow row, int site)
{
    // Each row's outer line, and its middle sites' by group of teeth, as the picture's gum margin runs: on the upper
    // arch molars 8 and 7, then 6 to 4, then 3 to 1; on the lower arch 8 to 4, then the canine, then the incisors.
    struct Lines {
        int outer;
        std::array<int, 3> middle;
    };
    static constexpr Lines lines[] = {
        {83, {80, 77, 74}}, {123, {126, 129, 132}}, {258, {255, 248, 251}}, {303, {306, 312, 309}}};
    const Lines& line = lines[int(row)];
    // Sites 0 and 2 share the row's outer line, so the grouping below matters for the middle site
    // alone.
    if (site != 1)
        return line.outer;
    const int place = tooth % 10;
    const bool upper = row == PerioRow::UpperFirst || row == PerioRow::UpperSecond;
    const int group = upper ? (place >= 7 ? 0 : place >= 4 ? 1 : 2) : (place >= 4 ? 0 : place == 3 ? 1 : 2);
    return line.middle[size_t(group)];
}

QPoint perioPoint(int tooth, PerioRow row, int site, int depth)
{
    const bool rootsUp = row == PerioRow::UpperFirst || row == PerioRow::LowerFirst;
    // y grows downwards, so rows with the roots up subtract. Tooth 16, UpperFirst, site 1, depth 4
    // gives x 99 and y 77 - 12 = 65.
    return {siteX(tooth, site), baseLine(tooth, row, site) + (rootsUp ? -3 : 3) * depth};
}

std::vector<QPoint> perioLine(PerioRow row, bool rightHalf, bool bone, const std::array<ToothDepths, 8>& teeth)
{
    const bool upper = row == PerioRow::UpperFirst || row == PerioRow::UpperSecond;
    const bool first = row == PerioRow::UpperFirst || row == PerioRow::LowerFirst;
    std::vector<QPoint> points;
    const std::array<int, 8>& half = perioHalf(upper, rightHalf);
    for (size_t i = 0; i < half.size(); ++i) {
        // teeth[i] is taken to be the tooth half[i], so the caller must fill the array in
        // perioHalf's order.
        const std::array<int, 6>& depths = bone ? teeth[i].bone : teeth[i].gum;
        for (int site = 0; site < 3; ++site)
            points.push_back(perioPoint(half[i], row, site, depths[(first ? 0 : 3) + site]));
    }
    return points;
}

std::optional<DepthLabels> depthLabels(int tooth)
{
    const int quadrant = tooth / 10;
    const int place = tooth % 10;
    if (quadrant < 1 || quadrant > 4 || place < 1 || place > 8)
        return std::nullopt;
    auto tr = [](const char* text) { return QCoreApplication::translate("TFProfundidades", text); };
    const QString distal = tr("D I S T A L");
    const QString mesial = tr("M E S I A L");
    // Quadrants 1 and 4 are drawn left of the midline, which puts their distal side on the left.
    const bool leftIsDistal = quadrant == 1 || quadrant == 4;
    const bool upper = quadrant <= 2;
    return DepthLabels{leftIsDistal ? distal : mesial, leftIsDistal ? mesial : distal,
                       upper ? tr("Vestibular") : tr("Lingual"), upper ? tr("Palatino") : tr("Vestibular")};
}

int plaqueIndex(int markedSurfaces)
{
    // Multiplying first keeps the integer division from losing everything: 37 surfaces give 3700 /
    // 128 = 28.
    return markedSurfaces * 100 / 128;
}

}  // namespace chart
