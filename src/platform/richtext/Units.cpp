/*
 * Converts lengths between millimetres and the units of the rulers, and gives the unit's names,
 * symbols, decimals and ruler steps. The lists of names and symbols are read by the enumeration's
 * value, so a new unit must take the same place in both.
 */
#include "platform/richtext/Units.h"

#include <QCoreApplication>

namespace richtext {
namespace {

/// Millimetres in one of each unit.
double sizeOf(Unit unit)
{
    switch (unit) {
    case Unit::Inch: return 25.4;
    case Unit::Centimetre: return 10;
    case Unit::Millimetre: return 1;
    case Unit::Pica: return 25.4 / 6;
    case Unit::Pixel: return 25.4 / 96;
    case Unit::Point: return 25.4 / 72;
    }
    return 1;
}

}  // namespace

QStringList unitNames()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("richtext::Units", text); };
    return {tr("Pulgadas"), tr("Centímetros"), tr("Milímetros"), tr("Picas"), tr("Píxeles"), tr("Puntos")};
}

QString symbolOf(Unit unit)
{
    static const char* symbols[] = {"in", "cm", "mm", "pc", "px", "pt"};
    return symbols[int(unit)];
}

double fromMillimetres(double millimetres, Unit unit)
{
    // 254 mm are 254 / 25.4 = 10 inches.
    return millimetres / sizeOf(unit);
}

double toMillimetres(double value, Unit unit)
{
    return value * sizeOf(unit);
}

int decimalsOf(Unit unit)
{
    return unit == Unit::Inch ? 2 : unit == Unit::Centimetre || unit == Unit::Pica ? 1 : 0;
}

double rulerStep(Unit unit)
{
    // Steps are counted in the unit itself: 36 points make half an inch, 6 picas a whole one.
    switch (unit) {
    case Unit::Inch: return 1;
    case Unit::Centimetre: return 1;
    case Unit::Millimetre: return 10;
    case Unit::Pica: return 6;
    case Unit::Pixel: return 50;
    case Unit::Point: return 36;
    }
    return 1;
}

}  // namespace richtext
