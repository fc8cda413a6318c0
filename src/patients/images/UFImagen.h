#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QSlider;

namespace imaging {
class PictureView;
}

/// One picture, on top of the other windows, with zoom, contrast and brightness that change only what is shown.
class TFImagen : public forms::Form {
    Q_OBJECT

public:
    TFImagen(const QString& caption, const QImage& image);

    imaging::PictureView& view() const { return *m_view; }

private:
    void showAdjusted();

    imaging::PictureView* m_view;
    QSlider* m_zoom;
    QSlider* m_contrast;
    QSlider* m_brightness;
    QCheckBox* m_fit;
};
