#pragma once

#include <QImage>
#include <QWidget>

namespace controls {

/// A picture on which the user sets marks. Their points are in the control's own coordinates.
class MarkedImage : public QWidget {
    Q_OBJECT

public:
    struct Mark {
        QPoint point;
        /// The icon's index, or the state.
        int kind = 0;
        bool operator==(const Mark&) const = default;
    };

    using QWidget::QWidget;

    /// The clean picture; without one, two diagonals stand in.
    const QImage& Original() const { return m_original; }
    void setOriginal(const QImage& picture);
    void setStretch(bool stretch);

    const QList<Mark>& marks() const { return m_marks; }
    /// Removes the nearest mark; of two equally near, the older.
    void QuitarMarca(int x, int y);
    void QuitarMarcas();
    /// The picture, at its own size, with the marks on it.
    QImage composed() const;

protected:
    void addMark(Mark mark);
    virtual QImage iconOf(int kind) const = 0;
    /// Whether a mark's point is scaled onto a stretched picture.
    virtual bool scalesMarks() const = 0;
    /// Saves a 32 x 32 icon file that has the picture, cut to `side` pixels, in its corner.
    static void saveIcon(const QImage& picture, int side, const QString& fileName);
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_original;
    QList<Mark> m_marks;
    bool m_stretch = false;
};

}  // namespace controls

/// Marks that are icons of a list.
class TImageCheck : public controls::MarkedImage {
    Q_OBJECT

public:
    using MarkedImage::MarkedImage;

    void AnyadirMarca(int x, int y) { addMark({{x, y}, Icono}); }
    void GuardaIcono(const QString& fileName) const { saveIcon(iconOf(Icono), 16, fileName); }

    QList<QImage> ImageList;
    /// The icon of new marks.
    int Icono = 0;

private:
    QImage iconOf(int kind) const override { return ImageList.value(kind); }
    bool scalesMarks() const override { return false; }
};

/// Marks in one of ten states, each with its own picture, whose white is transparent. State 0 draws nothing.
class TImageMultiCheck : public controls::MarkedImage {
    Q_OBJECT

public:
    using MarkedImage::MarkedImage;

    void AnyadirMarca(int x, int y, int state = 0) { addMark({{x, y}, state != 0 ? state : Defecto}); }
    void GuardaIcono(const QString& fileName, int state = 0) const;
    /// `state` is 1 to 10.
    void setIcono(int state, const QImage& picture);

    /// The state of a mark that is added without one.
    int Defecto = 0;

private:
    QImage iconOf(int kind) const override { return m_icons.value(kind); }
    bool scalesMarks() const override { return true; }

    QHash<int, QImage> m_icons;
};
