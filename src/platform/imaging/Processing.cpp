/*
 * Implements the image editor's operations as functions that leave their input alone and return a
 * picture. Resampling builds a table of weights for each axis and runs two passes, rows and then
 * columns. Changes that depend on one pixel's colour go through perPixel, those that need its
 * neighbours through convolve or median, and rotation and canvas changes through QPainter. The
 * helpers first convert to a 32-bit format, because they read scan lines directly as QRgb.
 */
#include "platform/imaging/Processing.h"

#include <QColor>
#include <QPainter>
#include <QSet>

#include <cmath>
#include <numbers>

namespace imaging {

namespace {

// `support` is the distance, in source pixels at full scale, beyond which the weight is zero.
// `weight` takes a distance that is not negative, so callers pass the absolute value.
struct Kernel {
    double support;
    double (*weight)(double);
};

double sinc(double x)
{
    // The limit at zero is 1; computing it would divide zero by zero.
    if (x == 0)
        return 1;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

Kernel kernelOf(Filter filter)
{
    switch (filter) {
    // Ends in the null weight below, by which resample knows to take the nearest pixel.
    case Filter::None: break;
    case Filter::Triangle: return {1, [](double x) { return x < 1 ? 1 - x : 0; }};
    case Filter::Hermite: return {1, [](double x) { return x < 1 ? (2 * x - 3) * x * x + 1 : 0; }};
    case Filter::Bell:
        // The pieces meet without a step: both give 0.5 at a distance of 0.5.
        return {1.5, [](double x) { return x < 0.5 ? 0.75 - x * x : x < 1.5 ? 0.5 * (x - 1.5) * (x - 1.5) : 0; }};
    case Filter::BSpline:
        // The weight at distance 0 is 2/3 and at 1 it is 1/6, so this kernel softens a picture
        // even when the size does not change.
        return {2, [](double x) {
                    return x < 1 ? x * x * x / 2 - x * x + 2.0 / 3 : x < 2 ? (2 - x) * (2 - x) * (2 - x) / 6 : 0;
                }};
    // Some weights are negative, here and in Mitchell. That sharpens edges, but sums can leave 0
    // to 255, which clampByte has to catch.
    case Filter::Lanczos3: return {3, [](double x) { return x < 3 ? sinc(x) * sinc(x / 3) : 0; }};
    case Filter::Mitchell:
        return {2, [](double x) {
                    constexpr double b = 1.0 / 3, c = 1.0 / 3;
                    if (x < 1)
                        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
                    if (x < 2)
                        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x +
                                (8 * b + 24 * c)) /
                               6;
                    return 0.0;
                }};
    }
    return {0, nullptr};
}

// weights[k] belongs to the source pixel first + k.
struct Contribution {
    int first = 0;
    std::vector<float> weights;
};

/// For each target pixel along one axis, the source pixels it draws on and their normalised weights.
std::vector<Contribution> contributions(int from, int to, const Kernel& kernel)
{
    const double scale = double(to) / from;
    // Shrinking widens the kernel, so that every source pixel still counts.
    const double stretch = scale < 1 ? 1 / scale : 1;
    const double support = kernel.support * stretch;
    std::vector<Contribution> result(to);
    for (int i = 0; i < to; ++i) {
        // Maps the middle of the target pixel into source coordinates; the halves account for
        // pixels being counted by their corner. Going from 4 to 2 with Triangle, target 0 has its
        // centre at 0.5 and a support of 2. Sources 0 to 3 then weigh 0.75, 0.75, 0.25 and 0,
        // which become 3/7, 3/7, 1/7 and 0 after normalising.
        const double centre = (i + 0.5) / scale - 0.5;
        // The window is cut off at the picture's edges. Dividing by the total afterwards makes up
        // for the missing weights, so borders do not darken.
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(from - 1, int(std::ceil(centre + support)));
        Contribution& c = result[i];
        c.first = first;
        double total = 0;
        for (int j = first; j <= last; ++j) {
            const double w = kernel.weight(std::abs(j - centre) / stretch);
            c.weights.push_back(float(w));
            total += w;
        }
        if (total != 0)
            for (float& w : c.weights)
                w = float(w / total);
    }
    return result;
}

// Rounds first and then limits, so 270.4 becomes 255 and -3 becomes 0 instead of wrapping round in
// the byte.
uchar clampByte(double value)
{
    return uchar(std::clamp(int(std::lround(value)), 0, 255));
}

/// One pass along rows (`horizontal`) or columns, from premultiplied ARGB to premultiplied ARGB.
QImage pass(const QImage& source, int length, bool horizontal, const Kernel& kernel)
{
    const int from = horizontal ? source.width() : source.height();
    // The weights depend only on the position along the axis, so one table serves all lines.
    const std::vector<Contribution> along = contributions(from, length, kernel);
    QImage target(horizontal ? length : source.width(), horizontal ? source.height() : length,
                  QImage::Format_ARGB32_Premultiplied);
    const int lines = horizontal ? source.height() : source.width();
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            const Contribution& c = along[i];
            double sum[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < c.weights.size(); ++k) {
                const int at = c.first + int(k);
                const QRgb pixel = horizontal ? reinterpret_cast<const QRgb*>(source.constScanLine(line))[at]
                                              : reinterpret_cast<const QRgb*>(source.constScanLine(at))[line];
                const float w = c.weights[k];
                sum[0] += w * qAlpha(pixel);
                sum[1] += w * qRed(pixel);
                sum[2] += w * qGreen(pixel);
                sum[3] += w * qBlue(pixel);
            }
            const uchar alpha = clampByte(sum[0]);
            // A premultiplied colour may not exceed its alpha, yet each channel is rounded and
            // limited separately. With alpha 100, a red of 104 is brought down to 100.
            const QRgb value = qRgba(std::min(clampByte(sum[1]), alpha), std::min(clampByte(sum[2]), alpha),
                                     std::min(clampByte(sum[3]), alpha), alpha);
            if (horizontal)
                reinterpret_cast<QRgb*>(target.scanLine(line))[i] = value;
            else
                reinterpret_cast<QRgb*>(target.scanLine(i))[line] = value;
        }
    }
    return target;
}

/// Applies `change` to every pixel's colour, keeping its alpha.
template <typename Change>
QImage perPixel(const QImage& image, Change change)
{
    // The result is ARGB32 whatever the input was, and `change` sees colours that are not
    // premultiplied. It must return the alpha itself, as its value replaces the whole pixel.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = change(line[x]);
    }
    return result;
}

// The matrix is read row by row, with the pixel itself at index 4. Alpha is taken from the centre
// pixel and is not filtered.
QImage convolve(const QImage& image, const std::array<int, 9>& matrix, int divisor, int bias)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    const int w = source.width(), h = source.height();
    for (int y = 0; y < h; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 9; ++k) {
                // k % 3 gives the column and k / 3 the row, so k = 5 is the right-hand neighbour.
                // Outside the picture the nearest border pixel is repeated.
                const int sx = std::clamp(x + k % 3 - 1, 0, w - 1), sy = std::clamp(y + k / 3 - 1, 0, h - 1);
                const QRgb pixel = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                r += matrix[k] * qRed(pixel);
                g += matrix[k] * qGreen(pixel);
                b += matrix[k] * qBlue(pixel);
            }
            const QRgb centre = reinterpret_cast<const QRgb*>(source.constScanLine(y))[x];
            out[x] = qRgba(clampByte(double(r) / divisor + bias), clampByte(double(g) / divisor + bias),
                           clampByte(double(b) / divisor + bias), qAlpha(centre));
        }
    }
    return result;
}

// Each channel takes its own median, so the resulting colour need not occur among the nine pixels.
// A single stray pixel vanishes where averaging would smear it.
QImage median(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    const int w = source.width(), h = source.height();
    for (int y = 0; y < h; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            std::array<int, 9> r{}, g{}, b{};
            for (int k = 0; k < 9; ++k) {
                const int sx = std::clamp(x + k % 3 - 1, 0, w - 1), sy = std::clamp(y + k / 3 - 1, 0, h - 1);
                const QRgb pixel = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                r[k] = qRed(pixel);
                g[k] = qGreen(pixel);
                b[k] = qBlue(pixel);
            }
            // Only the fifth smallest of nine values is wanted, so a partial ordering is enough.
            for (auto* channel : {&r, &g, &b})
                std::nth_element(channel->begin(), channel->begin() + 4, channel->end());
            out[x] = qRgba(r[4], g[4], b[4], qAlpha(reinterpret_cast<const QRgb*>(source.constScanLine(y))[x]));
        }
    }
    return result;
}

// qGray weighs the channels unequally, green most and blue least, so pure red gives 87 and not 85.
int brightnessOf(QRgb pixel)
{
    return qGray(pixel);
}

}  // namespace

// Must keep the order of Filter, so that a position in the list matches the enum value.
QStringList filterNames()
{
    return {"None", "Triangle", "Hermite", "Bell", "BSpline", "Lanczos3", "Mitchell"};
}

QImage resample(const QImage& image, QSize size, Filter filter)
{
    // An empty size gives the picture back unchanged.
    if (size.isEmpty() || image.isNull())
        return image;
    const Kernel kernel = kernelOf(filter);
    if (!kernel.weight)
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Premultiplied colours keep the hidden colour of transparent pixels from bleeding into their
    // neighbours when weights mix them.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage wide = pass(source, size.width(), true, kernel);
    const QImage result = pass(wide, size.height(), false, kernel);
    return result.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage rotate(const QImage& image, double degrees, bool antialias)
{
    QTransform turn;
    turn.rotate(degrees);
    // The turned picture partly lies at negative coordinates, so its bounding box gives both the
    // new size and the shift needed. A quarter turn of 40 x 30 covers x from -30 to 0 and gives 30
    // x 40.
    const QRect bounds = turn.mapRect(QRectF(image.rect())).toAlignedRect();
    QImage result(bounds.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    // The shift is set before the turn because Qt applies the transform combined last to the
    // points first: the picture is turned, then moved into view.
    painter.translate(-bounds.topLeft());
    painter.setTransform(turn, true);
    painter.drawImage(0, 0, image);
    return result;
}

// Nothing is scaled: a smaller canvas cuts off the right and bottom. Transparent parts turn white.
QImage resizeCanvas(const QImage& image, QSize size)
{
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter(&result).drawImage(0, 0, image);
    return result;
}

QImage adjustColours(const QImage& image, const ColourAdjustment& a)
{
    // The factor is applied twice below, so contrast 100 multiplies the distance from the middle
    // by 4, and -100 turns every value into the middle grey before brightness is added.
    const double factor = (100.0 + a.contrast) / 100.0;
    std::array<uchar, 256> table{};
    for (int v = 0; v < 256; ++v) {
        double value = (v - 127.5) * factor * factor + 127.5 + a.brightness;
        // Limiting comes before the power, since a negative base would give no number. With gamma
        // 2 and nothing else changed, 64 becomes 128.
        value = 255 * std::pow(std::clamp(value, 0.0, 255.0) / 255, 1 / std::max(0.1, a.gamma));
        table[v] = clampByte(value);
    }
    // Skips the conversion to HSL and back, with its cost and rounding, when only the table is
    // needed.
    const bool changesColour = a.hue != 0 || a.saturation != 0;
    return perPixel(image, [&](QRgb pixel) {
        QRgb result = qRgba(table[qRed(pixel)], table[qGreen(pixel)], table[qBlue(pixel)], qAlpha(pixel));
        if (changesColour) {
            QColor colour = QColor::fromRgba(result).toHsl();
            // Qt reports a hue of -1 for greys, which is replaced by 0; their saturation is 0 and
            // stays so, hence they remain grey. Adding 360 keeps the remainder positive: hue 10
            // turned by -30 gives 340.
            const int hue = colour.hslHue() < 0 ? 0 : (colour.hslHue() + a.hue + 360) % 360;
            const int saturation = std::clamp(colour.hslSaturation() * (100 + a.saturation) / 100, 0, 255);
            colour.setHsl(hue, saturation, colour.lightness(), colour.alpha());
            result = colour.rgba();
        }
        return result;
    });
}

QStringList effectNames()
{
    return {"Enfocar", "Suavizar", "Eliminar ruido", "Relieve", "Bordes"};
}

QImage applyEffect(const QImage& image, Effect effect)
{
    switch (effect) {
    // Weights that add up to the divisor leave even areas as they are, which holds for Sharpen,
    // Soften and Emboss. Those of Edges add up to 0, so even areas turn black.
    case Effect::Sharpen: return convolve(image, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0);
    case Effect::Soften: return convolve(image, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0);
    case Effect::RemoveNoise: return median(image);
    case Effect::Emboss: return convolve(image, {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 0);
    case Effect::Edges: return convolve(image, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0);
    }
    return image;
}

QImage negative(const QImage& image)
{
    return perPixel(image, [](QRgb p) { return qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p)); });
}

QImage greyScale(const QImage& image)
{
    return perPixel(image, [](QRgb p) {
        const int grey = brightnessOf(p);
        return qRgba(grey, grey, grey, qAlpha(p));
    });
}

QImage blackAndWhite(const QImage& image, int threshold)
{
    if (threshold < 0) {
        qint64 total = 0;
        const QImage grey = greyScale(image);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                total += qRed(grey.pixel(x, y));
        // An empty picture has no mean, and the fixed value avoids dividing by zero.
        threshold = grey.isNull() ? 128 : int(total / (qint64(grey.width()) * grey.height()));
    }
    return perPixel(image, [threshold](QRgb p) {
        // A pixel equal to the threshold turns white, so a picture of one single shade comes out
        // all white under its own mean.
        const int v = brightnessOf(p) < threshold ? 0 : 255;
        return qRgba(v, v, v, qAlpha(p));
    });
}

QImage dithered(const QImage& image)
{
    // Returns to 32 bits after the one-bit step, without an alpha channel.
    return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::OrderedDither)
        .convertToFormat(QImage::Format_RGB32);
}

QImage reduceColours(const QImage& image, int colours)
{
    if (colours <= 0)
        return image;
    // Rounds to the nearest of `levels` evenly spaced values, which must be at least 2. With 4
    // levels, 100 gives (300 + 127) / 255 = 1 and thus 85.
    const auto quantise = [](int v, int levels) { return (v * (levels - 1) + 127) / 255 * 255 / (levels - 1); };
    // The largest cube of levels a channel that the count allows; below eight colours, as many greys.
    const int levels = int(std::floor(std::cbrt(double(colours)) + 1e-9));
    if (levels < 2)
        return perPixel(image, [&](QRgb p) {
            const int grey = colours < 2 ? 0 : quantise(qGray(p), colours);
            return qRgba(grey, grey, grey, qAlpha(p));
        });
    return perPixel(image, [&](QRgb p) {
        return qRgba(quantise(qRed(p), levels), quantise(qGreen(p), levels), quantise(qBlue(p), levels), qAlpha(p));
    });
}

int countColours(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // The top byte is forced to one value, so that pixels differing only there count as one
        // colour.
        for (int x = 0; x < source.width(); ++x)
            seen.insert(line[x] | 0xFF000000);
    }
    return int(seen.size());
}

}  // namespace imaging
