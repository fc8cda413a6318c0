#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <vector>

/// The drawings of the odontogram, as SVG: every picture that can be laid on every tooth, in the drawing's logical
/// pixels (395 x 268, the upper arch above y 132). They are made here and stored in the database, so that every
/// program that draws a chart draws the same teeth.
namespace chart {

inline constexpr QSize OdontogramSize{395, 268};

/// Pictures with a fixed meaning on the chart. Treatments carry the others.
namespace pictures {
enum : int {
    None = 0,
    Extraction = 1,
    Implant = 2,
    RootCanal = 3,
    ImplantCrown = 4,
    Crown = 5,
    Post = 6,
    Veneer = 7,
    Sealant = 8,
    Prosthesis = 9,
    Filling = 10,  // laid as one of the five below
    Bridge = 20,
    BridgeRight = 21,
    BridgeLeft = 22,
    Pontic = 23,
    Deciduous = 25,
    Absent = 26,
    Definitive = 27,
    Caries = 30,
};

/// The filling of one surface: 10 plus its digit.
constexpr int filling(int surface)
{
    return Filling + surface;
}
}  // namespace pictures

struct ToothPicture {
    int picture;
    int tooth;
    QRect box;  // where it is laid on the drawing
    bool transparent;
    QByteArray svg;
};

/// Every picture of every tooth, in picture and tooth order.
std::vector<ToothPicture> odontogramPictures();

/// The picture that the treatments' chooser shows for a picture number, 32 x 32; empty for one it does not offer.
QByteArray chooserIcon(int picture);

/// The periodontal chart's drawing of the four rows of teeth, whose gum margins lie on the chart's base lines.
QByteArray perioBackground();

/// The statements that store all of the above in the database.
QString picturesScript();

}  // namespace chart
