#pragma once

#include <QString>
#include <QStringList>

namespace richtext {

/// The units that rulers and the page set-up speak.
enum class Unit { Inch, Centimetre, Millimetre, Pica, Pixel, Point };

/// As the units list shows them, in the order of the enumeration.
QStringList unitNames();
QString symbolOf(Unit unit);

double fromMillimetres(double millimetres, Unit unit);
double toMillimetres(double value, Unit unit);
/// The decimals worth showing, and the step between the ruler's numbered marks, in the unit.
int decimalsOf(Unit unit);
double rulerStep(Unit unit);

}  // namespace richtext
