#pragma once

#include "platform/imaging/Processing.h"

#include <QImage>
#include <QScrollArea>
#include <QTimer>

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
    /// The kernel a zoomed picture is resampled with; None draws the nearest pixel.
    void setZoomFilter(Filter filter);
    Filter zoomFilter() const { return m_filter; }
    /// While on, zooming, scrolling and a new picture are drawn at once with the painter's quick smoothing, and the
    /// filter is applied once they have rested for filterDelay(); while off, it is applied at every step.
    void setFilterDelayed(bool delayed);
    bool filterDelayed() const { return m_delayed; }
    static constexpr int filterDelay() { return 250; }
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
    const QImage& shown() const { return m_shown.isNull() ? m_image : m_shown; }
    /// Whether the picture is drawn through the filter at the canvas's present size.
    bool filtering() const;
    /// The part of the canvas that the viewport shows.
    QRect inSight() const;
    /// The part of the canvas to resample for a paint of `exposed`: all of it when small, else what is in sight and
    /// half a viewport around it, so that short scrolls need no more.
    QRect filterArea(const QRect& exposed) const;
    /// Resamples that part of the canvas with the filter, for the canvas to draw.
    void filter(const QRect& area);
    /// Forgets the resampled part, which no longer matches what is shown.
    void dropFiltered();

    QImage m_image;
    QImage m_shown;
    double m_zoom = 100;
    bool m_fitted = true;
    Filter m_filter = Filter::Triangle;
    bool m_delayed = true;
    /// The resampled part of the canvas, and where it lies on it.
    QImage m_filtered;
    QRect m_filteredArea;
    QTimer m_rest;
    Canvas* m_canvas;
};

}  // namespace imaging
