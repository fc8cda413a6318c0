#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

/// Teeth in two-digit notation: quadrant, then place from the midline. A deciduous tooth is its permanent one plus 40.
namespace chart {

/// The arches from left to right, as the odontogram draws them.
inline constexpr std::array<int, 16> DentsSuperiors{18, 17, 16, 15, 14, 13, 12, 11, 21, 22, 23, 24, 25, 26, 27, 28};
inline constexpr std::array<int, 16> DentsInferiors{48, 47, 46, 45, 44, 43, 42, 41, 31, 32, 33, 34, 35, 36, 37, 38};

inline constexpr int DeciduousOffset = 40;

/// The five surfaces, placed as on a telephone's keys: top, left, centre, right, bottom.
inline constexpr std::array<int, 5> Surfaces{2, 4, 5, 6, 8};

bool isValidTooth(int tooth);

/// The 32 permanent teeth, by quadrant.
const std::vector<int>& permanentTeeth();
/// Those, then the 20 deciduous ones, by quadrant.
const std::vector<int>& everyTooth();

/// The permanent tooth that has the same place.
int permanentTooth(int tooth);

bool isUpperTooth(int tooth);

/// The tooth's place in its arch from the left, 1 to 16; 0 for a number that is no tooth.
int archPosition(int tooth);

struct SurfaceLabels {
    QString top;
    QString bottom;
    QString left;
    QString right;
};

/// The tooth under a point of the odontogram, in its logical pixels; 0 on the seams and outside.
int odontogramToothAt(QPoint point);

/// The part of the odontogram that belongs to a tooth, deciduous numbers included: its column in the upper arch
/// (y 1 to 131) or the lower (133 to 267).
QRect odontogramCell(int tooth);

/// The tooth under a point of the periodontal chart; 0 on its first row and column and between the arches.
int perioToothAt(QPoint point);

/// What the four sides are called on that tooth. A number that is no tooth gets those of the upper right quadrant.
SurfaceLabels surfaceLabels(int tooth);

}  // namespace chart
