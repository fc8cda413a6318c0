/*
 * Implements the items that show pictures or shapes: two markable images, a plain picture box with
 * its two variants, and a drawn shape. Pictures are kept whole for storing, while only the decoded
 * image goes to the drawing code. Painting works from the current members and the widget's size,
 * so nothing laid out has to be kept up to date. Each class builds its property table once, on
 * first use, with accessors that receive the item, so all its instances share it.
 */
#include "questionnaires/items/PictureItems.h"

#include "questionnaires/items/Properties.h"
#include "questionnaires/items/Values.h"

#include <QIcon>
#include <QPainter>

namespace questionnaires {

// Rendered once, on the first call. That call needs the application object to exist, since QPixmap
// depends on it.
const QList<QImage>& checkIcons()
{
    static const QList<QImage> icons = [] {
        QList<QImage> list;
        for (const char* name : {"tick", "cross", "circle", "dot", "question", "pointer", "star", "arrow"})
            list << QIcon(QString(":/questionnaires/checks/%1.svg").arg(name)).pixmap(16, 16).toImage();
        return list;
    }();
    return icons;
}

namespace {

// Shared by Imagen and ImagenMultiCheck through their equally named accessors, so T must offer
// OriginalPicture(), setOriginalPicture(), Stretch() and setStretchFlag().
template <typename T>
std::vector<ItemProperty> markedImageProperties()
{
    return {
        pictureProperty<T>(
            "Original", [](const T& i) -> const Picture& { return i.OriginalPicture(); },
            [](T& i, const Picture& v) { i.setOriginalPicture(v); }),
        booleanProperty<T>(
            "Stretch", false, [](const T& i) { return i.Stretch(); }, [](T& i, bool v) { i.setStretchFlag(v); }),
    };
}

}  // namespace

Imagen::Imagen(const ItemContext& context, QWidget* parent) : TImageCheck(parent), Item(context)
{
    ImageList = checkIcons();
    attach();
}

void Imagen::setOriginalPicture(const Picture& picture)
{
    // The Picture is kept for its file bytes, which the image handed to the base class no longer
    // carries.
    m_original = picture;
    setOriginal(picture.image());
}

void Imagen::setStretchFlag(bool stretch)
{
    m_stretch = stretch;
    setStretch(stretch);
}

const std::vector<ItemProperty>& Imagen::properties() const
{
    using T = Imagen;
    static const std::vector<ItemProperty> table =
        joined(joined(baseProperties(), markedImageProperties<T>()),
               {integerProperty<T>(
                   "Icono", 0, 99, 0, [](const T& i) { return i.Icono; }, [](T& i, int v) { i.Icono = v; })});
    return table;
}

ImagenMultiCheck::ImagenMultiCheck(const ItemContext& context, QWidget* parent)
    : TImageMultiCheck(parent), Item(context)
{
    attach();
}

void ImagenMultiCheck::setOriginalPicture(const Picture& picture)
{
    m_original = picture;
    setOriginal(picture.image());
}

void ImagenMultiCheck::setStretchFlag(bool stretch)
{
    m_stretch = stretch;
    setStretch(stretch);
}

// States count from 1 and the array from 0: state 1 is m_icons[0] and state 10 is m_icons[9]. The
// caller must keep within 1 to 10, as the property table does.
void ImagenMultiCheck::setIconPicture(int state, const Picture& picture)
{
    m_icons[state - 1] = picture;
    setIcono(state, picture.image());
}

const std::vector<ItemProperty>& ImagenMultiCheck::properties() const
{
    using T = ImagenMultiCheck;
    static const std::vector<ItemProperty> table = [] {
        std::vector<ItemProperty> added = markedImageProperties<T>();
        // Each accessor captures its state by value, because the loop variable is gone by the time
        // the accessors run.
        for (int state = 1; state <= 10; ++state)
            added.push_back(pictureProperty<T>(
                QString("ICono%1").arg(state), [state](const T& i) -> const Picture& { return i.IconPicture(state); },
                [state](T& i, const Picture& v) { i.setIconPicture(state, v); }));
        added.push_back(integerProperty<T>(
            "Defecto", 0, 10, 0, [](const T& i) { return i.Defecto; }, [](T& i, int v) { i.Defecto = v; }));
        return joined(baseProperties(), added);
    }();
    return table;
}

// Attaching here also serves ImagenSinMarca and TImagePaciente, whose constructors add nothing.
PictureBox::PictureBox(const ItemContext& context, QWidget* parent) : QWidget(parent), Item(context)
{
    attach();
}

void PictureBox::setPicture(const Picture& picture)
{
    m_picture = picture;
    update();
}

// In a 100 x 100 box, a 400 x 200 picture becomes 100 x 100 with Stretch alone and 100 x 50 with
// Proportional, with or without Stretch. A 40 x 20 picture stays as it is with Proportional alone,
// but grows to 100 x 50 with both. With neither flag the picture keeps its size and the widget's
// edge cuts off what doesn't fit.
QRect PictureBox::pictureRect() const
{
    const QSize own = m_picture.image().size();
    if (own.isEmpty())
        return {};
    QSize shown = own;
    if (Stretch)
        shown = own.scaled(size(), Proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    else if (Proportional && (own.width() > width() || own.height() > height()))
        shown = own.scaled(size(), Qt::KeepAspectRatio);
    QRect placed({0, 0}, shown);
    // Without Center the picture sits at the top left; with it, a 100 x 50 result in a 100 x 100
    // box starts 25 down.
    if (Center)
        placed.moveCenter(rect().center());
    return placed;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        // A patient's photo not yet chosen shows where it goes.
        if (dynamic_cast<TImagePaciente*>(this)) {
            painter.setPen(Qt::black);
            // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width
            // and height, so both are cut by 1 to keep the right and bottom edges inside the
            // widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            painter.setPen(QColor(0, 0, 128));
            painter.drawLine(rect().topLeft(), rect().bottomRight());
            painter.drawLine(rect().topRight(), rect().bottomLeft());
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_picture.image());
}

// Returns a new table on each call; the derived classes keep the result in a static of their own,
// and ImagenSinMarca adds to it.
std::vector<ItemProperty> PictureBox::pictureProperties() const
{
    using T = PictureBox;
    return joined(baseProperties(),
                  {
                      pictureProperty<T>(
                          "Picture", [](const T& i) -> const Picture& { return i.picture(); },
                          [](T& i, const Picture& v) { i.setPicture(v); }),
                      booleanProperty<T>(
                          "Center", false, [](const T& i) { return i.Center; }, [](T& i, bool v) { i.Center = v; }),
                      booleanProperty<T>(
                          "Stretch", false, [](const T& i) { return i.Stretch; }, [](T& i, bool v) { i.Stretch = v; }),
                      booleanProperty<T>(
                          "Proportional", false, [](const T& i) { return i.Proportional; },
                          [](T& i, bool v) { i.Proportional = v; }),
                  });
}

ImagenSinMarca::ImagenSinMarca(const ItemContext& context, QWidget* parent) : PictureBox(context, parent) {}

void ImagenSinMarca::Loaded()
{
    // Waits until reading is over, when Picture has its final value. A stored Vacia is kept;
    // without one, the item's own picture takes its place.
    if (Vacia.image().height() == 0)
        Vacia = picture();
}

const std::vector<ItemProperty>& ImagenSinMarca::properties() const
{
    using T = ImagenSinMarca;
    // The first instance to ask fills the table for all of them, which works because the accessors
    // hold no reference to that instance.
    static const std::vector<ItemProperty> table =
        joined(pictureProperties(), {
                                        pictureProperty<T>(
                                            "Vacia", [](const T& i) -> const Picture& { return i.Vacia; },
                                            [](T& i, const Picture& v) { i.Vacia = v; }),
                                        itemProperty<T>(
                                            "FVectores", PropertyType::Data, QJsonValue(),
                                            [](const T& i) { return dataToJson(i.FVectores); },
                                            [](T& i, const QJsonValue& v) { i.FVectores = dataFromJson(v); }),
                                    });
    return table;
}

TImagePaciente::TImagePaciente(const ItemContext& context, QWidget* parent) : PictureBox(context, parent) {}

const std::vector<ItemProperty>& TImagePaciente::properties() const
{
    static const std::vector<ItemProperty> table = pictureProperties();
    return table;
}

Dibujo::Dibujo(const ItemContext& context, QWidget* parent) : QWidget(parent), Item(context)
{
    attach();
}

void Dibujo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Pen);
    painter.setBrush(Brush);
    // Half the pen's width lies outside the path it follows, so the shape is drawn inward by that
    // much. A pen 5 wide gives an inset of 2, which makes the area 95 x 55 in a 100 x 60 widget.
    // Width 0, which Qt draws as one pixel, counts as 1.
    const int inset = std::max(1, Pen.width()) / 2;
    QRect area = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    // The odd codes are the equal-sided forms of the even ones before them: an area of 95 x 55
    // becomes a centred square of 55.
    if (Shape == 1 || Shape == 3 || Shape == 5) {
        const int side = std::min(area.width(), area.height());
        QRect square(0, 0, side, side);
        square.moveCenter(area.center());
        area = square;
    }
    // With RelativeSize the radii are percentages of half the width and height, so the corners
    // grow with the shape. Codes 0 and 1, and any code not tested here, end in the plain
    // rectangle.
    if (Shape == 2 || Shape == 3)
        painter.drawRoundedRect(area, 25, 25, Qt::RelativeSize);
    else if (Shape == 4 || Shape == 5)
        painter.drawEllipse(area);
    else
        painter.drawRect(area);
}

const std::vector<ItemProperty>& Dibujo::properties() const
{
    using T = Dibujo;
    // The Pen and Brush defaults are made by the same functions as the stored values, so both have
    // the same form. Shape is kept as its position in shapeNames(), which paintEvent() relies on,
    // so the order of those names matters.
    static const std::vector<ItemProperty> table = joined(
        baseProperties(),
        {
            choiceProperty<T>(
                "Shape", shapeNames(), 0, [](const T& i) { return i.Shape; }, [](T& i, int v) { i.Shape = v; }),
            itemProperty<T>(
                "Pen", PropertyType::Pen, penToJson(QPen(Qt::black)), [](const T& i) { return penToJson(i.Pen); },
                [](T& i, const QJsonValue& v) { i.Pen = penFromJson(v); }),
            itemProperty<T>(
                "Brush", PropertyType::Brush, brushToJson(QBrush(Qt::white, Qt::NoBrush)),
                [](const T& i) { return brushToJson(i.Brush); },
                [](T& i, const QJsonValue& v) { i.Brush = brushFromJson(v); }),
        });
    return table;
}

}  // namespace questionnaires
