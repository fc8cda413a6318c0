#pragma once

#include <QImage>
#include <QScrollArea>

/// Shows a picture zoomed, or fitted to the window, with scroll bars when it is larger.
namespace imaging {

class PictureView : public QScrollArea {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    /// What is shown in place of the picture, which itself stays as it is: for brightness and contrast shown only.
    void setShown(const QImage& shown);

    /// In per cent.
    double zoom() const { return m_zoom; }
    void setZoom(double percent);
    /// While on, the picture follows the window's size.
    void setFitted(bool fitted);
    bool fitted() const { return m_fitted; }
    void setBackground(const QColor& colour);
    QColor background() const;
    /// Whether a zoomed picture is smoothed.
    void setSmooth(bool smooth);
    bool smooth() const { return m_smooth; }
    /// The picture's pixel under a point of the view's viewport.
    QPoint pixelAt(QPoint viewportPoint) const;
    QPoint viewportPointOf(QPoint pixel) const;
    QWidget* canvas() const;

signals:
    void zoomChanged(double percent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Canvas;
    void relayout();

    QImage m_image;
    QImage m_shown;
    double m_zoom = 100;
    bool m_fitted = true;
    bool m_smooth = true;
    Canvas* m_canvas;
};

}  // namespace imaging
