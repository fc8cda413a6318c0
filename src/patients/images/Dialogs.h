#pragma once

#include "platform/forms/Form.h"
#include "platform/imaging/Processing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;

/// The editor's small dialogs. Each previews what it would do, on a small copy of the picture.

/// "Reajustar Tamaño": a width and a height, kept in proportion while "Aspect ratio" is on, and a filter.
class TfResize : public forms::Dialog {
    Q_OBJECT

public:
    TfResize(const QString& title, QSize size, bool withFilter, QWidget* parent = nullptr);

    /// A width or height typed as no whole number reads as 0.
    QSize chosen() const;
    imaging::Filter filter() const;

private:
    void follow(bool fromWidth);

    QSize m_start;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QCheckBox* m_aspect;
    QComboBox* m_filter;
};

/// "Previo Girar": an angle, smoothed or not.
class TfRotate : public forms::Dialog {
    Q_OBJECT

public:
    TfRotate(const QImage& picture, QWidget* parent = nullptr);

    int angle() const;
    bool antialias() const;

private:
    void preview();

    QImage m_small;
    QSpinBox* m_angle;
    QCheckBox* m_antialias;
    QLabel* m_preview;
};

/// "Ajustar colores": brightness, contrast, hue, saturation and gamma.
class TfColours : public forms::Dialog {
    Q_OBJECT

public:
    TfColours(const QImage& picture, QWidget* parent = nullptr);

    imaging::ColourAdjustment adjustment() const;

private:
    void preview();

    QImage m_small;
    QSlider* m_brightness;
    QSlider* m_contrast;
    QSlider* m_hue;
    QSlider* m_saturation;
    QSlider* m_gamma;
    QLabel* m_preview;
};

/// "Efectos": sharpen, soften, remove noise, emboss, edges.
class TfEffects : public forms::Dialog {
    Q_OBJECT

public:
    TfEffects(const QImage& picture, QWidget* parent = nullptr);

    imaging::Effect effect() const;

private:
    void preview();

    QImage m_small;
    QComboBox* m_effect;
    QLabel* m_preview;
};

/// "Convertir a Blanco/Negro": by a threshold, typed or automatic, or by dithering.
class TfConvBW : public forms::Dialog {
    Q_OBJECT

public:
    explicit TfConvBW(QWidget* parent = nullptr);

    QImage convert(const QImage& picture) const;

private:
    QRadioButton* m_threshold;
    QSpinBox* m_value;
    QCheckBox* m_auto;
};

/// "Histograma" of one channel or of the greys, in bars or lines.
class TfHistogram : public forms::Dialog {
    Q_OBJECT

public:
    TfHistogram(const QImage& picture, QWidget* parent = nullptr);

private:
    class Chart;
    Chart* m_chart;
};

/// "Propiedades del Zoom": the filter of the view when it zooms, and whether it waits for the zoom to rest.
class TfZProp : public forms::Dialog {
    Q_OBJECT

public:
    TfZProp(imaging::Filter filter, bool delayed, QWidget* parent = nullptr);

    imaging::Filter filter() const;
    bool delayed() const;

private:
    QComboBox* m_filter;
    QCheckBox* m_delayed;
};
