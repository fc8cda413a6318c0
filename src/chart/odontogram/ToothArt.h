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
inline constexpr int None = 0;
inline constexpr int Extraction = 1;
inline constexpr int Implant = 2;
inline constexpr int RootCanal = 3;
inline constexpr int ImplantCrown = 4;
inline constexpr int Crown = 5;
inline constexpr int Post = 6;
inline constexpr int Veneer = 7;
inline constexpr int Sealant = 8;
inline constexpr int Prosthesis = 9;
inline constexpr int Filling = 10;  // laid as one of the five below
inline constexpr int Bridge = 20;
inline constexpr int BridgeRight = 21;
inline constexpr int BridgeLeft = 22;
inline constexpr int Pontic = 23;
inline constexpr int Deciduous = 25;
inline constexpr int Absent = 26;
inline constexpr int Definitive = 27;
inline constexpr int Caries = 30;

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
