#include "chart/odontogram/ToothArt.h"

#include "chart/perio/Periodontics.h"
#include "chart/teeth/Teeth.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace chart {

namespace {

constexpr int NumberBand = 12;

// The side view is laid out for an upper tooth, roots up, in the cell's own pixels: the apex near the top, the neck
// at Neck, the biting edge at Edge. A lower tooth is the same turned over (y becomes Turn - y).
constexpr double Neck = 56;
constexpr double Edge = 88;
constexpr double Turn = 134;
constexpr double DiagramCentre = 110;  // of the occlusal view, below the crowns

namespace colour {
constexpr const char* outline = "#5f6670";
constexpr const char* enamel = "#fdfbf6";
constexpr const char* root = "#f3ecdf";
constexpr const char* diagram = "#ffffff";
constexpr const char* number = "#3c4450";
constexpr const char* deciduousNumber = "#9a5b1e";
constexpr const char* filling = "#2d6bd1";
constexpr const char* fillingLine = "#1d4c9a";
constexpr const char* restoration = "#dce6f5";
constexpr const char* restorationLine = "#2d5fb0";
constexpr const char* caries = "#d23b30";
constexpr const char* sealant = "#2e9a5a";
constexpr const char* canal = "#d9541e";
constexpr const char* metal = "#a3adb8";
constexpr const char* metalLine = "#5b6570";
constexpr const char* post = "#50565e";
constexpr const char* prosthesis = "#f1a9bb";
constexpr const char* prosthesisLine = "#b0416f";
constexpr const char* extraction = "#2457b8";
}  // namespace colour

enum class Kind {
    CentralIncisor,
    LateralIncisor,
    Canine,
    Premolar,
    FirstPremolarUpper,
    Molar,
    UpperMolar,
    WisdomTooth
};

struct Root {
    double left;   // at the neck
    double right;  // at the neck
    double apex;   // x of the tip
    double length;
};

/// One tooth as drawn: its crown and roots in the side view and its occlusal view.
struct Shape {
    int tooth = 0;
    bool upper = true;
    bool mirrored = false;  // the right half of the chart, drawn as the left half turned round
    bool deciduous = false;
    Kind kind = Kind::Molar;
    QRect cell;
    double centre = 0;      // x of the tooth's axis in the cell
    double crownWidth = 0;  // at its widest
    double neckWidth = 0;
    double neck = Neck;
    double edge = Edge;
    std::vector<Root> roots;
    // The occlusal view, in the cell's own pixels: half its width and height, and of its centre.
    double diagramX = 0;
    double diagramY = 0;
    double halfWidth = 0;
    double halfHeight = 0;
    double innerWidth = 0;
    double innerHeight = 0;
};

QString n(double value)
{
    QString text = QString::number(std::round(value * 10) / 10, 'f', 1);
    if (text.endsWith(".0"))
        text.chop(2);
    return text;
}

Kind kindOf(int tooth)
{
    const int place = tooth % 10;
    const bool upper = isUpperTooth(tooth);
    if (tooth > 50)
        return place <= 2 ? (place == 1 ? Kind::CentralIncisor : Kind::LateralIncisor)
                          : (place == 3 ? Kind::Canine : (upper ? Kind::UpperMolar : Kind::Molar));
    switch (place) {
    case 1: return Kind::CentralIncisor;
    case 2: return Kind::LateralIncisor;
    case 3: return Kind::Canine;
    case 4: return upper ? Kind::FirstPremolarUpper : Kind::Premolar;
    case 5: return Kind::Premolar;
    case 8: return Kind::WisdomTooth;
    default: return upper ? Kind::UpperMolar : Kind::Molar;
    }
}

/// How wide the crown is drawn, before it is fitted to its column.
double nominalWidth(int tooth)
{
    static const std::map<int, double> upper{{1, 23}, {2, 16}, {3, 18}, {4, 17}, {5, 16}, {6, 27}, {7, 24}, {8, 23}};
    static const std::map<int, double> lower{{1, 15}, {2, 14}, {3, 16}, {4, 16}, {5, 17}, {6, 27}, {7, 25}, {8, 24}};
    const int place = tooth % 10;
    return (isUpperTooth(tooth) ? upper : lower).at(place);
}

Shape shapeOf(int tooth)
{
    Shape s;
    s.tooth = tooth;
    s.upper = isUpperTooth(tooth);
    const int quadrant = permanentTooth(tooth) / 10;
    s.mirrored = quadrant == 2 || quadrant == 3;
    s.deciduous = tooth > 50;
    s.kind = kindOf(tooth);
    s.cell = odontogramCell(tooth);
    s.centre = s.cell.width() / 2.0;

    const int permanent = permanentTooth(tooth);
    double width = std::min(nominalWidth(permanent), s.cell.width() - 3.0);
    double crownHeight = 30;
    double rootLength = 38;
    switch (s.kind) {
    case Kind::CentralIncisor:
        crownHeight = s.upper ? 33 : 29;
        rootLength = s.upper ? 37 : 34;
        break;
    case Kind::LateralIncisor:
        crownHeight = s.upper ? 30 : 29;
        rootLength = 35;
        break;
    case Kind::Canine:
        crownHeight = 33;
        rootLength = 42;
        break;
    case Kind::Premolar:
    case Kind::FirstPremolarUpper:
        crownHeight = 28;
        rootLength = 36;
        break;
    case Kind::Molar:
    case Kind::UpperMolar:
        crownHeight = 25;
        rootLength = 32;
        break;
    case Kind::WisdomTooth:
        crownHeight = 24;
        rootLength = 27;
        break;
    }
    if (s.deciduous) {
        // Milk teeth are smaller, with short roots; the molars' spread wide to leave room for the teeth to come.
        width = std::min(width, (s.kind == Kind::Molar || s.kind == Kind::UpperMolar) ? 18.0 : width * 0.8);
        crownHeight *= s.kind == Kind::Molar || s.kind == Kind::UpperMolar ? 0.82 : 0.78;
        rootLength *= 0.72;
    }
    s.crownWidth = width;
    s.edge = Edge;
    s.neck = Edge - crownHeight;

    const double c = s.centre;
    const bool molar = s.kind == Kind::Molar || s.kind == Kind::UpperMolar || s.kind == Kind::WisdomTooth;
    s.neckWidth = width * (molar ? 0.82 : s.kind == Kind::CentralIncisor ? 0.68 : 0.66);
    const double nl = c - s.neckWidth / 2;
    const double nr = c + s.neckWidth / 2;
    // Roots lean towards the distal side, which is the left of an unturned drawing.
    if (s.deciduous && molar) {
        s.roots = {{nl, nl + s.neckWidth * 0.38, nl - 3, rootLength},
                   {nr - s.neckWidth * 0.38, nr, nr + 3, rootLength * 1.02}};
    } else if (s.kind == Kind::UpperMolar) {
        s.roots = {{nl, nl + s.neckWidth * 0.4, nl - 1.5, rootLength},
                   {c - s.neckWidth * 0.18, c + s.neckWidth * 0.18, c - 0.5, rootLength * 1.1},
                   {nr - s.neckWidth * 0.42, nr, nr - 1, rootLength * 1.02}};
    } else if (s.kind == Kind::Molar) {
        s.roots = {{nl, nl + s.neckWidth * 0.42, nl + 0.5, rootLength},
                   {nr - s.neckWidth * 0.44, nr, nr - 2, rootLength * 1.05}};
    } else if (s.kind == Kind::WisdomTooth) {
        s.roots = {{nl, nr - s.neckWidth * 0.2, c - s.neckWidth * 0.25, rootLength},
                   {c - s.neckWidth * 0.05, nr, c + s.neckWidth * 0.2, rootLength * 0.92}};
    } else if (s.kind == Kind::FirstPremolarUpper) {
        s.roots = {{nl, c + 0.5, nl + s.neckWidth * 0.22, rootLength},
                   {c - 0.5, nr, nr - s.neckWidth * 0.22, rootLength * 0.96}};
    } else {
        s.roots = {{nl, nr, c - 1.2, rootLength}};
    }

    // The occlusal view: wide and round for molars, narrow for the front teeth, whose biting surface is an edge.
    s.diagramX = c;
    s.diagramY = s.upper ? DiagramCentre : Turn - DiagramCentre;
    const double available = (s.cell.width() - 4) / 2.0;
    s.halfWidth = std::min(available, width / 2 + 0.5);
    s.innerWidth = s.halfWidth * 0.5;
    switch (s.kind) {
    case Kind::CentralIncisor:
    case Kind::LateralIncisor:
        s.halfHeight = 7;
        s.innerWidth = s.halfWidth * 0.62;
        s.innerHeight = 1.8;
        break;
    case Kind::Canine:
        s.halfHeight = 8;
        s.innerWidth = s.halfWidth * 0.45;
        s.innerHeight = 2.6;
        break;
    case Kind::Premolar:
    case Kind::FirstPremolarUpper:
        s.halfHeight = 9.5;
        s.innerHeight = 4.2;
        break;
    default: s.halfHeight = std::min(11.5, s.halfWidth + 1); s.innerHeight = s.halfHeight * 0.48;
    }
    if (s.deciduous) {
        s.halfWidth *= 0.88;
        s.halfHeight *= 0.86;
        s.innerWidth *= 0.88;
        s.innerHeight *= 0.86;
    }
    return s;
}

/// The crown's outline in the unturned side view, from the left end of the neck round to the right.
QString crownPath(const Shape& s)
{
    const double c = s.centre;
    const double hw = s.crownWidth / 2;
    const double nw = s.neckWidth / 2;
    const double top = s.neck;
    const double bottom = s.edge;
    const double h = bottom - top;
    QString d = QString("M%1,%2").arg(n(c - nw), n(top));
    switch (s.kind) {
    case Kind::CentralIncisor:
    case Kind::LateralIncisor:
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c - hw), n(top + h * 0.25), n(c - hw), n(top + h * 0.6), n(c - hw + 0.3), n(bottom - 2.5));
        d += QString(" Q%1,%2 %3,%4").arg(n(c - hw + 0.5), n(bottom), n(c - hw + 3), n(bottom));
        d += QString(" L%1,%2").arg(n(c + hw - 2.5), n(bottom - 0.6));
        d += QString(" Q%1,%2 %3,%4").arg(n(c + hw), n(bottom - 1), n(c + hw - 0.2), n(bottom - 3.5));
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c + hw), n(top + h * 0.6), n(c + hw), n(top + h * 0.25), n(c + nw), n(top));
        break;
    case Kind::Canine:
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c - hw - 0.3), n(top + h * 0.3), n(c - hw), n(top + h * 0.62), n(c - hw + 1.5),
                      n(bottom - h * 0.22));
        d += QString(" Q%1,%2 %3,%4").arg(n(c - hw * 0.45), n(bottom - 2), n(c - 0.6), n(bottom));
        d += QString(" Q%1,%2 %3,%4").arg(n(c + hw * 0.45), n(bottom - 2.5), n(c + hw - 1.2), n(bottom - h * 0.24));
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c + hw + 0.2), n(top + h * 0.6), n(c + hw + 0.3), n(top + h * 0.3), n(c + nw), n(top));
        break;
    case Kind::Premolar:
    case Kind::FirstPremolarUpper:
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c - hw - 0.4), n(top + h * 0.3), n(c - hw), n(top + h * 0.7), n(c - hw + 1.8),
                      n(bottom - h * 0.16));
        d += QString(" Q%1,%2 %3,%4").arg(n(c - hw * 0.4), n(bottom - 1), n(c), n(bottom));
        d += QString(" Q%1,%2 %3,%4").arg(n(c + hw * 0.4), n(bottom - 1), n(c + hw - 1.8), n(bottom - h * 0.16));
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c + hw), n(top + h * 0.7), n(c + hw + 0.4), n(top + h * 0.3), n(c + nw), n(top));
        break;
    default: {
        // Two cusps seen from the side, with the groove between them.
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c - hw - 0.6), n(top + h * 0.25), n(c - hw - 0.3), n(top + h * 0.7), n(c - hw + 1.2),
                      n(bottom - h * 0.12));
        d += QString(" Q%1,%2 %3,%4").arg(n(c - hw * 0.62), n(bottom + 0.6), n(c - hw * 0.22), n(bottom - 0.6));
        d += QString(" Q%1,%2 %3,%4").arg(n(c), n(bottom - 2.6), n(c + hw * 0.22), n(bottom - 0.6));
        d += QString(" Q%1,%2 %3,%4").arg(n(c + hw * 0.62), n(bottom + 0.6), n(c + hw - 1.2), n(bottom - h * 0.12));
        d += QString(" C%1,%2 %3,%4 %5,%6")
                 .arg(n(c + hw + 0.3), n(top + h * 0.7), n(c + hw + 0.6), n(top + h * 0.25), n(c + nw), n(top));
    }
    }
    d += QString(" Q%1,%2 %3,%4 Z").arg(n(c), n(top + 2.2), n(c - nw), n(top));
    return d;
}

QString rootPath(const Shape& s, const Root& r)
{
    const double apexY = s.neck - r.length;
    const double w = r.right - r.left;
    return QString("M%1,%2 C%3,%4 %5,%6 %7,%8 C%9,%10 %11,%12 %13,%14 Z")
        .arg(n(r.left), n(s.neck + 1), n(r.left - 0.4), n(s.neck - r.length * 0.45), n(r.apex - w * 0.3), n(apexY + 3),
             n(r.apex), n(apexY))
        .arg(n(r.apex + w * 0.3), n(apexY + 3), n(r.right + 0.4), n(s.neck - r.length * 0.45), n(r.right),
             n(s.neck + 1));
}

/// The part of the drawing that is turned with the side view.
QString sideTransform(const Shape& s)
{
    const double sx = s.mirrored ? -1 : 1;
    const double sy = s.upper ? 1 : -1;
    return QString("matrix(%1,0,0,%2,%3,%4)")
        .arg(n(sx), n(sy), n(s.mirrored ? s.cell.width() : 0), n(s.upper ? 0 : Turn));
}

/// Where a y of the unturned side view ends up in the cell.
double sideY(const Shape& s, double y)
{
    return s.upper ? y : Turn - y;
}

QString side(const Shape& s, const QString& content)
{
    return QString(R"~(<g transform="%1">%2</g>)~").arg(sideTransform(s), content);
}

QString tooth(const Shape& s)
{
    QString roots;
    for (const Root& r : s.roots)
        roots += QString(R"~(<path d="%1"/>)~").arg(rootPath(s, r));
    return side(s, QString(R"~(<g fill="%1" stroke="%2" stroke-width="0.8" stroke-linejoin="round">%3</g>)~"
                           R"~(<path d="%4" fill="%5" stroke="%2" stroke-width="0.9" stroke-linejoin="round"/>)~")
                       .arg(colour::root, colour::outline, roots, crownPath(s), colour::enamel));
}

double cornerRadius(const Shape& s)
{
    return std::min(s.halfWidth, s.halfHeight) * 0.55;
}

QString diagramOutline(const Shape& s)
{
    return QString(R"~(<rect x="%1" y="%2" width="%3" height="%4" rx="%5"/>)~")
        .arg(n(s.diagramX - s.halfWidth), n(s.diagramY - s.halfHeight), n(2 * s.halfWidth), n(2 * s.halfHeight),
             n(cornerRadius(s)));
}

QString innerRect(const Shape& s)
{
    return QString(R"~(<rect x="%1" y="%2" width="%3" height="%4" rx="%5"/>)~")
        .arg(n(s.diagramX - s.innerWidth), n(s.diagramY - s.innerHeight), n(2 * s.innerWidth), n(2 * s.innerHeight),
             n(std::min(s.innerWidth, s.innerHeight) * 0.4));
}

/// Where the line from an inner corner meets the outline's rounded corner; dx and dy are -1 or 1.
QPointF outerCorner(const Shape& s, int dx, int dy)
{
    const double r = cornerRadius(s);
    const double k = r * (1 - M_SQRT1_2);
    return {s.diagramX + dx * (s.halfWidth - k), s.diagramY + dy * (s.halfHeight - k)};
}

QPointF innerCorner(const Shape& s, int dx, int dy)
{
    return {s.diagramX + dx * s.innerWidth, s.diagramY + dy * s.innerHeight};
}

QString point(QPointF p)
{
    return n(p.x()) + "," + n(p.y());
}

/// The area of one surface in the occlusal view: 2 top, 4 left, 5 centre, 6 right, 8 bottom. The outer four run
/// along the outline, round its corners, to the centre's.
QString surfaceArea(const Shape& s, int surface)
{
    if (surface == 5)
        return innerRect(s);
    // From the first corner to the second, clockwise, as (dx, dy).
    static const std::map<int, std::pair<QPoint, QPoint>> corners{
        {2, {{-1, -1}, {1, -1}}}, {6, {{1, -1}, {1, 1}}}, {8, {{1, 1}, {-1, 1}}}, {4, {{-1, 1}, {-1, -1}}}};
    const auto [a, b] = corners.at(surface);
    const double r = cornerRadius(s);
    const QString arc = QString(" A%1,%1 0 0 1 ").arg(n(r));
    // The corners' arcs leave the straight edge r from each corner.
    auto edgeEnd = [&](QPoint corner, QPoint towards) {
        const QPoint along = towards - corner;  // which way the edge runs from this corner
        return QPointF(s.diagramX + corner.x() * s.halfWidth + (along.x() ? along.x() / 2 * r : 0),
                       s.diagramY + corner.y() * s.halfHeight + (along.y() ? along.y() / 2 * r : 0));
    };
    const QString d = "M" + point(outerCorner(s, a.x(), a.y())) + arc + point(edgeEnd(a, b)) + " L" +
                      point(edgeEnd(b, a)) + arc + point(outerCorner(s, b.x(), b.y())) + " L" +
                      point(innerCorner(s, b.x(), b.y())) + " L" + point(innerCorner(s, a.x(), a.y())) + " Z";
    return QString(R"~(<path d="%1"/>)~").arg(d);
}

QString diagram(const Shape& s)
{
    QString lines;
    for (const auto& [dx, dy] : std::initializer_list<std::pair<int, int>>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        lines += QString(R"~(<line x1="%1" y1="%2" x2="%3" y2="%4"/>)~")
                     .arg(n(innerCorner(s, dx, dy).x()), n(innerCorner(s, dx, dy).y()), n(outerCorner(s, dx, dy).x()),
                          n(outerCorner(s, dx, dy).y()));
    return QString(R"~(<g fill="%1" stroke="%2" stroke-width="0.8">%3<g stroke-width="0.6">%4</g>%5</g>)~")
        .arg(colour::diagram, colour::outline, diagramOutline(s), lines, innerRect(s));
}

QString number(const Shape& s, int shown, bool deciduous)
{
    const double y = s.upper ? 9.2 : Turn - 3.2;
    return QString(R"~(<text x="%1" y="%2" font-family="Liberation Sans, Arial, sans-serif" font-size="8.5" )~"
                   R"~(font-weight="%3" text-anchor="middle" fill="%4">%5</text>)~")
        .arg(n(s.centre), n(y), deciduous ? "bold" : "normal", deciduous ? colour::deciduousNumber : colour::number)
        .arg(shown);
}

QString whole(const Shape& s, const QString& fill)
{
    return QString(R"~(<rect x="0" y="0" width="%1" height="%2" fill="%3"/>)~")
        .arg(s.cell.width())
        .arg(s.cell.height())
        .arg(fill);
}

/// Covers the side view from the apexes to the neck, across the column.
QString coverRoots(const Shape& s)
{
    double apex = s.neck;
    for (const Root& r : s.roots)
        apex = std::min(apex, s.neck - r.length);
    const double a = sideY(s, apex - 1.5);
    const double b = sideY(s, s.neck + 2);
    return QString(R"~(<rect x="0" y="%1" width="%2" height="%3" fill="#ffffff"/>)~")
        .arg(n(std::min(a, b)), n(s.cell.width()), n(std::abs(b - a)));
}

QString coverDiagram(const Shape& s)
{
    return QString(R"~(<rect x="%1" y="%2" width="%3" height="%4" fill="#ffffff"/>)~")
        .arg(n(s.diagramX - s.halfWidth - 1), n(s.diagramY - s.halfHeight - 1), n(2 * s.halfWidth + 2),
             n(2 * s.halfHeight + 2));
}

QString crownCap(const Shape& s, const char* fill = colour::restoration)
{
    return side(s, QString(R"~(<path d="%1" fill="%2" stroke="%3" stroke-width="1.3" stroke-linejoin="round"/>)~")
                       .arg(crownPath(s), fill, colour::restorationLine)) +
           QString(R"~(<g fill="%1" stroke="%2" stroke-width="1.3">%3</g>)~")
               .arg(colour::restoration, colour::restorationLine, diagramOutline(s)) +
           QString(R"~(<g fill="none" stroke="%1" stroke-width="0.5" opacity="0.6">%2</g>)~")
               .arg(colour::restorationLine, innerRect(s));
}

/// The bar that joins a bridge's crown to its neighbours, on the left or the right of the column, under the crown.
QString connectors(const Shape& s, bool left, bool right)
{
    const double y = sideY(s, s.neck + (s.edge - s.neck) * 0.45);
    const double from = left ? -0.5 : s.centre;
    const double to = right ? s.cell.width() + 1 : s.centre;
    return QString(R"~(<rect x="%1" y="%2" width="%3" height="4.4" rx="1" fill="%4"/>)~")
        .arg(n(from), n(y - 2.2), n(to - from), colour::restorationLine);
}

QString bridge(const Shape& s, bool left, bool right, bool pontic)
{
    QString svg;
    if (pontic)
        svg += coverRoots(s) + coverDiagram(s);
    return svg + connectors(s, left, right) + crownCap(s);
}

QString canals(const Shape& s)
{
    QString lines;
    for (const Root& r : s.roots) {
        const double mid = (r.left + r.right) / 2;
        const double apexY = s.neck - r.length + 2.5;
        lines += QString(R"~(<path d="M%1,%2 Q%3,%4 %5,%6"/>)~")
                     .arg(n(s.centre + (mid - s.centre) * 0.3), n(s.neck + 5), n(mid), n(s.neck - r.length * 0.4),
                          n(r.apex + (mid - r.apex) * 0.1), n(apexY));
    }
    const double pw = s.neckWidth * 0.32;
    const QString chamber = QString(R"~(<rect x="%1" y="%2" width="%3" height="%4" rx="1.5"/>)~")
                                .arg(n(s.centre - pw), n(s.neck + 1.5), n(2 * pw), n((s.edge - s.neck) * 0.3));
    return side(s, QString(R"~(<g fill="%1" stroke="none">%2</g><g fill="none" stroke="%1" stroke-width="1.7" )~"
                           R"~(stroke-linecap="round">%3</g>)~")
                       .arg(colour::canal, chamber, lines));
}

QString postAndCore(const Shape& s)
{
    const Root& r = *std::ranges::max_element(s.roots, {}, &Root::length);
    const double mid = (r.left + r.right) / 2;
    const double depth = r.length * 0.62;
    const double w = std::max(1.6, (r.right - r.left) * 0.18);
    const QString post = QString(R"~(<path d="M%1,%2 L%3,%4 L%5,%6 L%7,%8 Z"/>)~")
                             .arg(n(s.centre - w - 0.6), n(s.neck + 6), n(mid - w * 0.45), n(s.neck - depth),
                                  n(mid + w * 0.45), n(s.neck - depth), n(s.centre + w + 0.6), n(s.neck + 6));
    const double cw = s.neckWidth * 0.36;
    const QString core = QString(R"~(<rect x="%1" y="%2" width="%3" height="%4" rx="1.2"/>)~")
                             .arg(n(s.centre - cw), n(s.neck + 3), n(2 * cw), n((s.edge - s.neck) * 0.42));
    return side(
        s, QString(R"~(<g fill="%1" stroke="#2c3036" stroke-width="0.5">%2%3</g>)~").arg(colour::post, post, core));
}

QString implant(const Shape& s)
{
    double length = 0;
    for (const Root& r : s.roots)
        length = std::max(length, r.length);
    length *= 0.92;
    const double w = std::clamp(s.neckWidth * 0.62, 6.0, 11.0) / 2;
    const double c = s.centre;
    QString threads;
    for (double y = s.neck - 4; y > s.neck - length + 4; y -= 3.2) {
        const double taper = w * (1 - 0.25 * (s.neck - y) / length);
        threads += QString(R"~(<line x1="%1" y1="%2" x2="%3" y2="%4"/>)~")
                       .arg(n(c - taper), n(y + 0.8), n(c + taper), n(y - 0.8));
    }
    const QString body = QString(R"~(<path d="M%1,%2 L%3,%4 Q%5,%6 %7,%8 L%9,%10 Z"/>)~")
                             .arg(n(c - w), n(s.neck), n(c - w * 0.72), n(s.neck - length + 2), n(c),
                                  n(s.neck - length - 1.5), n(c + w * 0.72), n(s.neck - length + 2))
                             .arg(n(c + w), n(s.neck));
    const QString abutment = QString(R"~(<path d="M%1,%2 L%3,%4 L%5,%6 L%7,%8 Z"/>)~")
                                 .arg(n(c - w * 0.8), n(s.neck), n(c - w * 0.55), n(s.neck + 7), n(c + w * 0.55),
                                      n(s.neck + 7), n(c + w * 0.8), n(s.neck));
    const QString top = QString(R"~(<circle cx="%1" cy="%2" r="%3" fill="%4" stroke="%5" stroke-width="0.9"/>)~"
                                R"~(<circle cx="%1" cy="%2" r="%6" fill="none" stroke="%5" stroke-width="0.7"/>)~")
                            .arg(n(s.diagramX), n(s.diagramY), n(std::min(s.halfWidth, s.halfHeight) * 0.62),
                                 colour::metal, colour::metalLine, n(std::min(s.halfWidth, s.halfHeight) * 0.28));
    // The implant stands where the tooth was: nothing of it is left to see.
    QString cover = QString(R"~(<rect x="0" y="%1" width="%2" height="%3" fill="#ffffff"/>)~")
                        .arg(n(std::min(sideY(s, s.neck - length - 4), sideY(s, s.edge + 1))), n(s.cell.width()),
                             n(length + 5 + s.edge - s.neck));
    return cover + coverDiagram(s) +
           side(s, QString(R"~(<g fill="%1" stroke="%2" stroke-width="0.8" stroke-linejoin="round">%3%4)~"
                           R"~(<g stroke-width="0.6">%5</g></g>)~")
                       .arg(colour::metal, colour::metalLine, body, abutment, threads)) +
           top;
}

QString extraction(const Shape& s)
{
    double apex = s.neck;
    for (const Root& r : s.roots)
        apex = std::min(apex, s.neck - r.length);
    const double left = s.centre - s.crownWidth / 2 - 1;
    const double right = s.centre + s.crownWidth / 2 + 1;
    const double a = sideY(s, apex);
    const double b = sideY(s, s.edge + 1);
    const double dx = s.halfWidth * 0.8;
    const double dy = s.halfHeight * 0.8;
    return QString(R"~(<rect x="0" y="%1" width="%2" height="%3" fill="#ffffff" opacity="0.6"/>)~")
               .arg(n(std::min(a, b)), n(s.cell.width()), n(std::abs(b - a))) +
           QString(R"~(<rect x="%1" y="%2" width="%3" height="%4" fill="#ffffff" opacity="0.6"/>)~")
               .arg(n(s.diagramX - s.halfWidth - 1), n(s.diagramY - s.halfHeight - 1), n(2 * s.halfWidth + 2),
                    n(2 * s.halfHeight + 2)) +
           QString(R"~(<g stroke="%1" stroke-width="2.2" stroke-linecap="round">)~"
                   R"~(<line x1="%2" y1="%3" x2="%4" y2="%5"/><line x1="%4" y1="%3" x2="%2" y2="%5"/>)~"
                   R"~(<line x1="%6" y1="%7" x2="%8" y2="%9"/>)~")
               .arg(colour::extraction, n(left), n(a), n(right), n(b), n(s.diagramX - dx), n(s.diagramY - dy),
                    n(s.diagramX + dx), n(s.diagramY + dy)) +
           QString(R"~(<line x1="%1" y1="%2" x2="%3" y2="%4"/></g>)~")
               .arg(n(s.diagramX + dx), n(s.diagramY - dy), n(s.diagramX - dx), n(s.diagramY + dy));
}

QString prosthesis(const Shape& s)
{
    const double y0 = sideY(s, s.neck - 7);
    const double y1 = sideY(s, s.neck + 3);
    const QString base = QString(R"~(<rect x="-0.5" y="%1" width="%2" height="%3" fill="%4" opacity="0.8"/>)~"
                                 R"~(<line x1="-0.5" y1="%5" x2="%6" y2="%5" stroke="%7" stroke-width="1"/>)~")
                             .arg(n(std::min(y0, y1)), n(s.cell.width() + 1), n(std::abs(y1 - y0)), colour::prosthesis)
                             .arg(n(y0), n(s.cell.width() + 0.5), colour::prosthesisLine);
    return base +
           side(s, QString(R"~(<path d="%1" fill="#ffffff" fill-opacity="0.55" stroke="%2" stroke-width="1.2" )~"
                           R"~(stroke-dasharray="2.2,1.4"/>)~")
                       .arg(crownPath(s), colour::prosthesisLine)) +
           QString(R"~(<g fill="none" stroke="%1" stroke-width="1.2" stroke-dasharray="2.2,1.4">%2</g>)~")
               .arg(colour::prosthesisLine, diagramOutline(s));
}

QString veneer(const Shape& s)
{
    // The facing covers the outer surface: the side view's crown, and in the occlusal view the side towards the lips.
    const int outer = s.upper ? 2 : 8;
    const double inset = 1.3;
    const double c = s.centre;
    const double hw = s.crownWidth / 2 - inset;
    const double top = s.neck + 2;
    const double bottom = s.edge - 1.6;
    const QString facing =
        QString(R"~(<path d="M%1,%2 C%3,%4 %5,%6 %7,%8 Q%9,%10 %11,%12 C%13,%14 %15,%16 %17,%18 Z"/>)~")
            .arg(n(c - hw * 0.72), n(top), n(c - hw), n(top + 4), n(c - hw), n(bottom - 6), n(c - hw + 1.5), n(bottom),
                 n(c), n(bottom + 1))
            .arg(n(c + hw - 1.5), n(bottom), n(c + hw), n(bottom - 6), n(c + hw), n(top + 4), n(c + hw * 0.72), n(top));
    return side(s, QString(R"~(<g fill="%1" stroke="%2" stroke-width="1.1" opacity="0.95">%3</g>)~")
                       .arg(colour::restoration, colour::restorationLine, facing)) +
           QString(R"~(<g fill="%1" stroke="%2" stroke-width="0.9">%3</g>)~")
               .arg(colour::restoration, colour::restorationLine, surfaceArea(s, outer));
}

QString caries(const Shape& s)
{
    const double y = sideY(s, s.edge - (s.edge - s.neck) * 0.3);
    return QString(R"~(<g fill="%1" stroke="#8e1d16" stroke-width="0.5">)~"
                   R"~(<ellipse cx="%2" cy="%3" rx="%4" ry="%5"/><circle cx="%6" cy="%7" r="%8"/></g>)~")
        .arg(colour::caries, n(s.centre + s.crownWidth * 0.08), n(y), n(std::max(2.2, s.crownWidth * 0.15)), n(2.6),
             n(s.diagramX), n(s.diagramY), n(std::max(1.8, std::min(s.innerWidth, s.innerHeight) * 0.95)));
}

QString sealant(const Shape& s)
{
    return QString(R"~(<g fill="%1" fill-opacity="0.8" stroke="#1f6b3e" stroke-width="0.6">%2</g>)~")
        .arg(colour::sealant, innerRect(s));
}

QString fillingArt(const Shape& s, int surface)
{
    return QString(R"~(<g fill="%1" stroke="%2" stroke-width="0.7" stroke-linejoin="round">%3</g>)~")
        .arg(colour::filling, colour::fillingLine, surfaceArea(s, surface));
}

QByteArray document(QSize size, const QString& content, QPointF origin = {})
{
    return QString(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2" viewBox="%3 %4 %1 %2">%5</svg>)~")
        .arg(size.width())
        .arg(size.height())
        .arg(n(origin.x()), n(origin.y()), content)
        .toUtf8();
}

/// What a picture shows on one tooth, and whether it covers what lies below; empty for none.
std::optional<std::pair<QString, bool>> art(int picture, const Shape& s)
{
    using namespace pictures;
    switch (picture) {
    case Definitive:
        if (s.deciduous)
            return {};
        return std::pair{whole(s, "#ffffff") + tooth(s) + diagram(s) + number(s, s.tooth, false), false};
    case Deciduous: {
        if (s.deciduous || s.tooth % 10 > 5)
            return {};
        const Shape milk = shapeOf(s.tooth + DeciduousOffset);
        return std::pair{whole(s, "#ffffff") + tooth(milk) + diagram(milk) + number(milk, milk.tooth, true), false};
    }
    case Absent: return std::pair{QString(R"~(<rect x="0" y="0" width="100%" height="100%" fill="#ffffff"/>)~"), false};
    case Extraction: return std::pair{extraction(s), true};
    case Implant:
        if (s.deciduous)
            return {};
        return std::pair{implant(s), true};
    case RootCanal: return std::pair{canals(s), true};
    case ImplantCrown:
        if (s.deciduous)
            return {};
        return std::pair{crownCap(s), true};
    case Crown: return std::pair{crownCap(s), true};
    case Post: return std::pair{postAndCore(s), true};
    case Veneer: return std::pair{veneer(s), true};
    case Sealant: return std::pair{sealant(s), true};
    case Prosthesis: return std::pair{prosthesis(s), true};
    case Bridge: return std::pair{bridge(s, true, true, false), true};
    case BridgeRight: return std::pair{bridge(s, true, false, false), true};
    case BridgeLeft: return std::pair{bridge(s, false, true, false), true};
    case Pontic: return std::pair{bridge(s, true, true, true), true};
    case Caries: return std::pair{caries(s), true};
    default:
        for (const int surface : Surfaces)
            if (picture == filling(surface))
                return std::pair{fillingArt(s, surface), true};
        return {};
    }
}

constexpr int PictureNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 18, 20, 21, 22, 23, 25, 26, 27, 30};

}  // namespace

std::vector<ToothPicture> odontogramPictures()
{
    std::vector<ToothPicture> all;
    for (const int picture : PictureNumbers) {
        for (const int number : everyTooth()) {
            const Shape s = shapeOf(number);
            const auto drawn = art(picture, s);
            if (!drawn)
                continue;
            QRect box = s.cell;
            if (picture == pictures::Absent)
                box = s.upper ? box.adjusted(0, NumberBand, 0, 0) : box.adjusted(0, 0, 0, -NumberBand);
            // A bridge's bar reaches over the seam to the next tooth.
            if ((picture == pictures::Bridge || picture == pictures::BridgeLeft || picture == pictures::Pontic) &&
                box.right() < OdontogramSize.width() - 1)
                box.setWidth(box.width() + 1);
            // The absent tooth's box is the cell without its number; the rest share the cell's own pixels.
            const QPointF origin = box.topLeft() - s.cell.topLeft();
            all.push_back({picture, number, box, drawn->second, document(box.size(), drawn->first, origin)});
        }
    }
    return all;
}

QByteArray chooserIcon(int picture)
{
    using namespace pictures;
    const Shape s = shapeOf(16);
    QString content = tooth(s) + diagram(s);
    if (picture == Filling)
        content += fillingArt(s, 5) + fillingArt(s, 6);
    else if (picture == ImplantCrown)
        content = implant(s) + crownCap(s);
    else if (picture != None) {
        const auto drawn = art(picture, s);
        if (!drawn)
            return {};
        content += drawn->first;
    }
    // What lies on the surfaces shows in the occlusal view; the rest in the side view, crown and roots.
    const bool onSurfaces = picture == Filling || picture == Sealant || picture == Caries;
    const QRectF view =
        onSurfaces ? QRectF(s.diagramX - 15, s.diagramY - 15, 30, 30) : QRectF(s.centre - 36, 21, 72, 72);
    return QString(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="%1 %2 %3 %3">%4</svg>)~")
        .arg(n(view.x()), n(view.y()), n(view.width()), content)
        .toUtf8();
}

QByteArray perioBackground()
{
    QString content =
        QString(R"~(<rect width="%1" height="%2" fill="#ffffff"/>)~").arg(PerioSize.width()).arg(PerioSize.height());
    struct RowArt {
        PerioRow row;
        bool rootsUp;
        const char* name;
        int nameY;
    };
    const RowArt rows[] = {{PerioRow::UpperFirst, true, QT_TRANSLATE_NOOP("ToothArt", "Vestibular"), 52},
                           {PerioRow::UpperSecond, false, QT_TRANSLATE_NOOP("ToothArt", "Palatino"), 150},
                           {PerioRow::LowerFirst, true, QT_TRANSLATE_NOOP("ToothArt", "Lingual"), 232},
                           {PerioRow::LowerSecond, false, QT_TRANSLATE_NOOP("ToothArt", "Vestibular"), 338}};
    for (const RowArt& r : rows) {
        const bool upper = r.row == PerioRow::UpperFirst || r.row == PerioRow::UpperSecond;
        const int outer = baseLine(upper ? 11 : 41, r.row, 0);
        const int towardsRoot = r.rootsUp ? -1 : 1;
        // Guide lines every 3 mm from the gum margin towards the roots.
        for (int mm = 3; mm <= 12; mm += 3)
            content += QString(R"~(<line x1="24" y1="%1" x2="%2" y2="%1" stroke="#dde3ea" stroke-width="0.6"/>)~")
                           .arg(n(outer + towardsRoot * 3 * mm + 0.5))
                           .arg(PerioSize.width() - 2);
        content +=
            QString(
                R"~(<text transform="translate(11,%1) rotate(-90)" font-family="Liberation Sans, Arial, sans-serif" )~"
                R"~(font-size="7.5" letter-spacing="1.2" text-anchor="middle" fill="#6a7380">%2</text>)~")
                .arg(r.nameY)
                .arg(QCoreApplication::translate("ToothArt", r.name).toUpper());
        for (const bool right : {false, true}) {
            for (const int tooth : perioHalf(upper, right)) {
                Shape s = shapeOf(tooth);
                const int s1 = siteX(tooth, 0);
                const int s3 = siteX(tooth, 2);
                const double width = s3 - s1;
                s.cell = QRect(0, 0, 60, 0);
                s.centre = 30;
                s.neckWidth = width + 1;
                s.crownWidth = width + 5;
                s.neck = 0;
                s.edge = 19;
                // The odontogram's roots, widened to this neck.
                const Shape original = shapeOf(tooth);
                auto fit = [&](double x) {
                    return s.centre + (x - original.centre) * s.neckWidth / original.neckWidth;
                };
                for (Root& root : s.roots) {
                    root.left = fit(root.left);
                    root.right = fit(root.right);
                    root.apex = fit(root.apex);
                    root.length *= 1.35;
                }
                // The unturned drawing has its roots up and its neck at 0; it is placed with the neck on the margin.
                const bool mirrored = right;
                const double centre = (s1 + s3) / 2.0;
                const QString transform = QString("matrix(%1,0,0,%2,%3,%4)")
                                              .arg(mirrored ? -1 : 1)
                                              .arg(r.rootsUp ? 1 : -1)
                                              .arg(n(mirrored ? centre + 30 : centre - 30))
                                              .arg(outer);
                QString roots;
                for (const Root& root : s.roots)
                    roots += QString(R"~(<path d="%1"/>)~").arg(rootPath(s, root));
                content +=
                    QString(
                        R"~(<g transform="%1"><g fill="%2" stroke="%3" stroke-width="0.7" stroke-linejoin="round">%4</g>)~"
                        R"~(<path d="%5" fill="%6" stroke="%3" stroke-width="0.8" stroke-linejoin="round"/></g>)~")
                        .arg(transform, colour::root, "#8b939d", roots, crownPath(s), colour::enamel);
            }
        }
    }
    // The gum, along the scalloped margins that a record of zeros draws.
    for (const PerioRow row :
         {PerioRow::UpperFirst, PerioRow::UpperSecond, PerioRow::LowerFirst, PerioRow::LowerSecond}) {
        for (const bool right : {false, true}) {
            QStringList points;
            for (const QPoint& p : perioLine(row, right, false, {}))
                points << QString("%1,%2").arg(p.x()).arg(p.y());
            content +=
                QString(R"~(<polyline points="%1" fill="none" stroke="#e7a3b1" stroke-width="2.4" opacity="0.55"/>)~")
                    .arg(points.join(' '));
        }
    }
    for (const bool upper : {true, false})
        for (const bool right : {false, true})
            for (const int tooth : perioHalf(upper, right))
                content +=
                    QString(R"~(<text x="%1" y="%2" font-family="Liberation Sans, Arial, sans-serif" font-size="8" )~"
                            R"~(text-anchor="middle" fill="#3c4450">%3</text>)~")
                        .arg(siteX(tooth, 1))
                        .arg(upper ? 189 : 202)
                        .arg(tooth);
    content +=
        QString(
            R"~(<line x1="24" y1="192.5" x2="%1" y2="192.5" stroke="#c8cdd4" stroke-width="0.6"/>)~"
            R"~(<line x1="225.5" y1="2" x2="225.5" y2="%2" stroke="#c8cdd4" stroke-width="0.6" stroke-dasharray="3,2"/>)~")
            .arg(PerioSize.width() - 2)
            .arg(PerioSize.height() - 2);
    return document(PerioSize, content);
}

QString picturesScript()
{
    QStringList lines{
        "-- The odontogram's pictures, made by src/chart/odontogram/ToothArt.cpp: do not edit. To write it again, run",
        "-- the chart's tests with AMBRELA_UPDATE_PICTURES=1. Each picture is SVG in the drawing's logical pixels.",
        ""};
    for (const ToothPicture& p : odontogramPictures())
        lines << QString(
                     "insert into bmptractaments (peptractamentbmp, bmppeca, bmpleft, bmptop, bmptransparent, imatge) "
                     "values (%1, %2, %3, %4, '%5', '%6');")
                     .arg(p.picture)
                     .arg(p.tooth)
                     .arg(p.box.left())
                     .arg(p.box.top())
                     .arg(p.transparent ? '1' : '0')
                     .arg(QString::fromUtf8(p.svg));
    lines << "";
    for (const int picture : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30})
        lines << QString("update peptractamentbmp set imatge = '%1' where registre = %2;")
                     .arg(QString::fromUtf8(chooserIcon(picture)))
                     .arg(picture);
    return lines.join('\n') + '\n';
}

}  // namespace chart
