#pragma once

#include <QImage>
#include <QStringList>

/// What the image editor does to a picture: each is a function from one picture to another.
namespace imaging {

/// The kernels of the resampler, in the order the dialogs list them. None takes the nearest pixel.
enum class Filter { None, Triangle, Hermite, Bell, BSpline, Lanczos3, Mitchell };
/// "None", "Triangle", ... as the dialogs show them.
QStringList filterNames();

/// The picture resampled to `size` with the kernel, each axis on its own.
QImage resample(const QImage& image, QSize size, Filter filter);
/// The picture turned clockwise by `degrees` on a white ground, smooth when `antialias`.
QImage rotate(const QImage& image, double degrees, bool antialias);
/// A canvas of `size` with the picture at its top left corner, the rest white.
QImage resizeCanvas(const QImage& image, QSize size);

struct ColourAdjustment {
    int brightness = 0;  ///< -255 to 255, added to each channel
    int contrast = 0;    ///< -100 to 100
    int hue = 0;         ///< degrees, -180 to 180
    int saturation = 0;  ///< -100 to 100
    double gamma = 1.0;  ///< 0.1 to 5
};
QImage adjustColours(const QImage& image, const ColourAdjustment& adjustment);

enum class Effect { Sharpen, Soften, RemoveNoise, Emboss, Edges };
QStringList effectNames();
QImage applyEffect(const QImage& image, Effect effect);

QImage negative(const QImage& image);
QImage greyScale(const QImage& image);
/// Black and white by a threshold of 0 to 255; below 0, a threshold of the picture's mean brightness.
QImage blackAndWhite(const QImage& image, int threshold);
/// Black and white by ordered dithering.
QImage dithered(const QImage& image);
/// The picture with no more than `colours` colours.
QImage reduceColours(const QImage& image, int colours);
int countColours(const QImage& image);

}  // namespace imaging
