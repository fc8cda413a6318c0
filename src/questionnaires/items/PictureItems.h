#pragma once

#include "controls/labelled/ImageCheck.h"
#include "questionnaires/items/Item.h"
#include "questionnaires/items/Picture.h"

#include <QBrush>
#include <QPen>
#include <QWidget>

namespace questionnaires {

/// The check-mark icons that every image with check marks offers; the sixth is the palette's pointer.
const QList<QImage>& checkIcons();

/// An image with check marks. The marks belong to the answer, not to the item.
class Imagen : public TImageCheck, public Item {
    Q_OBJECT

public:
    explicit Imagen(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("Imagen"); }
    const std::vector<ItemProperty>& properties() const override;

    const Picture& OriginalPicture() const { return m_original; }
    void setOriginalPicture(const Picture& picture);
    bool Stretch() const { return m_stretch; }
    void setStretchFlag(bool stretch);

private:
    Picture m_original;
    bool m_stretch = false;
};

/// An image whose marks are in one of ten states, each with its own icon.
class ImagenMultiCheck : public TImageMultiCheck, public Item {
    Q_OBJECT

public:
    explicit ImagenMultiCheck(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("ImagenMultiCheck"); }
    const std::vector<ItemProperty>& properties() const override;

    const Picture& OriginalPicture() const { return m_original; }
    void setOriginalPicture(const Picture& picture);
    bool Stretch() const { return m_stretch; }
    void setStretchFlag(bool stretch);
    /// `state` is 1 to 10.
    const Picture& IconPicture(int state) const { return m_icons[state - 1]; }
    void setIconPicture(int state, const Picture& picture);

private:
    Picture m_original;
    bool m_stretch = false;
    std::array<Picture, 10> m_icons;
};

/// A picture shown plainly: centred, stretched, proportional, or at its size in the corner.
class PictureBox : public QWidget, public Item {
    Q_OBJECT

public:
    explicit PictureBox(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }

    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    bool Center = false;
    bool Stretch = false;
    bool Proportional = false;

    /// Where the picture is drawn within the item.
    QRect pictureRect() const;

protected:
    std::vector<ItemProperty> pictureProperties() const;
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
};

/// A picture that staff draw on. `Vacia` is the picture without the drawings, from which the drawing window redraws
/// the drawing objects it keeps in `FVectores`.
class ImagenSinMarca : public PictureBox {
    Q_OBJECT

public:
    explicit ImagenSinMarca(const ItemContext& context, QWidget* parent = nullptr);

    QString className() const override { return QStringLiteral("ImagenSinMarca"); }
    const std::vector<ItemProperty>& properties() const override;
    /// Without a clean picture, the picture is taken for it.
    void Loaded() override;

    Picture Vacia;
    QByteArray FVectores;
};

/// One of the patient's stored pictures.
class TImagePaciente : public PictureBox {
    Q_OBJECT

public:
    explicit TImagePaciente(const ItemContext& context, QWidget* parent = nullptr);

    QString className() const override { return QStringLiteral("ImagenPaciente"); }
    const std::vector<ItemProperty>& properties() const override;

    /// The IMGREGISTRE of the picture shown, 0 for none.
    int IdImagen = 0;
};

/// A shape, of which only the outline is drawn unless it is given a brush.
class Dibujo : public QWidget, public Item {
    Q_OBJECT

public:
    explicit Dibujo(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("Dibujo"); }
    const std::vector<ItemProperty>& properties() const override;

    /// 0 rectangle, 1 square, 2 rounded rectangle, 3 rounded square, 4 ellipse, 5 circle.
    int Shape = 0;
    QPen Pen{Qt::black};
    QBrush Brush{Qt::white, Qt::NoBrush};

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace questionnaires
