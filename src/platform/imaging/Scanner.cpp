#include "platform/imaging/Scanner.h"

#include "platform/base/Error.h"
#include "platform/imaging/Pictures.h"

#include <QCoreApplication>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>

namespace imaging {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("imaging", text);
}

void check(SANE_Status status, const char* what)
{
    if (status != SANE_STATUS_GOOD)
        throw Error(tr("El escáner no responde (%1): %2").arg(what, QString::fromUtf8(sane_strstatus(status))));
}

/// SANE between init and exit.
class Session {
public:
    Session()
    {
        SANE_Int version = 0;
        check(sane_init(&version, nullptr), "init");
    }
    ~Session() { sane_exit(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

/// An open device.
class Device {
public:
    explicit Device(const QString& name) { check(sane_open(name.toUtf8().constData(), &m_handle), "open"); }
    ~Device()
    {
        sane_cancel(m_handle);
        sane_close(m_handle);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    SANE_Handle handle() const { return m_handle; }

    /// The option of that name, or -1.
    int option(const char* name) const
    {
        SANE_Int count = 0;
        if (sane_control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
            return -1;
        for (int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(m_handle, i);
            if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap))
                return i;
        }
        return -1;
    }
    const SANE_Option_Descriptor* descriptor(int option) const { return sane_get_option_descriptor(m_handle, option); }

    /// A number option as a double, whether it is fixed or integer.
    double number(int option) const
    {
        SANE_Word word = 0;
        check(sane_control_option(m_handle, option, SANE_ACTION_GET_VALUE, &word, nullptr), "get");
        return descriptor(option)->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
    }
    void setNumber(int option, double value)
    {
        if (option < 0 || !SANE_OPTION_IS_SETTABLE(descriptor(option)->cap))
            return;
        SANE_Word word = descriptor(option)->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
        check(sane_control_option(m_handle, option, SANE_ACTION_SET_VALUE, &word, nullptr), "set");
    }
    QString text(int option) const
    {
        QByteArray value(descriptor(option)->size + 1, 0);
        check(sane_control_option(m_handle, option, SANE_ACTION_GET_VALUE, value.data(), nullptr), "get");
        return QString::fromUtf8(value.constData());
    }
    void setText(int option, const QString& value)
    {
        if (option < 0 || value.isEmpty())
            return;
        QByteArray bytes = value.toUtf8();
        bytes.resize(std::max<qsizetype>(bytes.size() + 1, descriptor(option)->size), '\0');
        check(sane_control_option(m_handle, option, SANE_ACTION_SET_VALUE, bytes.data(), nullptr), "set");
    }

private:
    SANE_Handle m_handle = nullptr;
};

double wordValue(const SANE_Option_Descriptor* d, SANE_Word word)
{
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

/// The lowest and highest values a number option allows.
std::pair<double, double> limits(const Device& device, int option)
{
    const SANE_Option_Descriptor* d = device.descriptor(option);
    if (d->constraint_type == SANE_CONSTRAINT_RANGE)
        return {wordValue(d, d->constraint.range->min), wordValue(d, d->constraint.range->max)};
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0)
        return {wordValue(d, d->constraint.word_list[1]),
                wordValue(d, d->constraint.word_list[d->constraint.word_list[0]])};
    const double value = device.number(option);
    return {value, value};
}

}  // namespace

std::vector<ScannerDevice> scanners()
{
    const Session session;
    const SANE_Device** list = nullptr;
    check(sane_get_devices(&list, SANE_FALSE), "devices");
    std::vector<ScannerDevice> found;
    for (const SANE_Device** device = list; device && *device; ++device)
        found.push_back({QString::fromUtf8((*device)->name),
                         QString("%1 %2")
                             .arg(QString::fromUtf8((*device)->vendor), QString::fromUtf8((*device)->model))
                             .trimmed()});
    return found;
}

ScannerOptions scannerOptions(const QString& name)
{
    const Session session;
    const Device device(name);
    ScannerOptions options;
    if (const int mode = device.option(SANE_NAME_SCAN_MODE); mode >= 0) {
        const SANE_Option_Descriptor* d = device.descriptor(mode);
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
            for (const SANE_String_Const* entry = d->constraint.string_list; *entry; ++entry)
                options.modes << QString::fromUtf8(*entry);
        options.mode = device.text(mode);
    }
    if (const int resolution = device.option(SANE_NAME_SCAN_RESOLUTION); resolution >= 0) {
        const SANE_Option_Descriptor* d = device.descriptor(resolution);
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            for (int i = 1; i <= d->constraint.word_list[0]; ++i)
                options.resolutions.push_back(int(std::lround(wordValue(d, d->constraint.word_list[i]))));
        } else {
            const auto [low, high] = limits(device, resolution);
            for (int dpi : {75, 100, 150, 200, 300, 600, 1200})
                if (dpi >= low && dpi <= high)
                    options.resolutions.push_back(dpi);
            if (options.resolutions.empty())
                options.resolutions.push_back(int(low));
        }
        options.resolution = int(std::lround(device.number(resolution)));
    }
    const int left = device.option(SANE_NAME_SCAN_TL_X), top = device.option(SANE_NAME_SCAN_TL_Y);
    const int right = device.option(SANE_NAME_SCAN_BR_X), bottom = device.option(SANE_NAME_SCAN_BR_Y);
    if (left >= 0 && top >= 0 && right >= 0 && bottom >= 0)
        options.area = QRectF(QPointF(limits(device, left).first, limits(device, top).first),
                              QPointF(limits(device, right).second, limits(device, bottom).second));
    return options;
}

QImage scan(const QString& name, const ScanSettings& settings, const std::function<bool(int)>& progress)
{
    const Session session;
    Device device(name);
    device.setText(device.option(SANE_NAME_SCAN_MODE), settings.mode);
    if (settings.resolution > 0)
        device.setNumber(device.option(SANE_NAME_SCAN_RESOLUTION), settings.resolution);
    if (!settings.area.isEmpty()) {
        device.setNumber(device.option(SANE_NAME_SCAN_TL_X), settings.area.left());
        device.setNumber(device.option(SANE_NAME_SCAN_TL_Y), settings.area.top());
        device.setNumber(device.option(SANE_NAME_SCAN_BR_X), settings.area.right());
        device.setNumber(device.option(SANE_NAME_SCAN_BR_Y), settings.area.bottom());
    }
    check(sane_start(device.handle()), "start");
    SANE_Parameters p;
    check(sane_get_parameters(device.handle(), &p), "parameters");
    if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB)
        throw Error(tr("El escáner da la imagen en varias pasadas, que no se leen."));
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        throw Error(tr("El escáner da %1 bits por muestra, que no se leen.").arg(p.depth));
    // A hand scanner does not know its lines beforehand; they are counted as they come.
    const qint64 expected = p.lines > 0 ? qint64(p.bytes_per_line) * p.lines : -1;
    if (p.pixels_per_line <= 0 || (p.lines > 0 && qint64(p.pixels_per_line) * p.lines > MaxPixels))
        throw Error(tr("La imagen del escáner es demasiado grande."));
    QByteArray data;
    if (expected > 0)
        data.reserve(expected);
    QByteArray chunk(64 * 1024, 0);
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status =
            sane_read(device.handle(), reinterpret_cast<SANE_Byte*>(chunk.data()), SANE_Int(chunk.size()), &length);
        if (status == SANE_STATUS_EOF)
            break;
        check(status, "read");
        data.append(chunk.constData(), length);
        if (qint64(data.size()) / std::max(1, p.bytes_per_line) * p.pixels_per_line > MaxPixels)
            throw Error(tr("La imagen del escáner es demasiado grande."));
        if (progress && !progress(expected > 0 ? int(data.size() * 100 / expected) : 0))
            return {};
    }
    const int lines = int(data.size() / p.bytes_per_line);
    if (lines == 0)
        throw Error(tr("El escáner no ha dado ninguna imagen."));
    QImage image(p.pixels_per_line, lines, QImage::Format_RGB32);
    const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
    for (int y = 0; y < lines; ++y) {
        const auto* line = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < p.pixels_per_line; ++x) {
            const auto sample = [&](int c) -> int {
                const int index = x * channels + c;
                if (p.depth == 1)  // lineart: a set bit is black
                    return (line[index / 8] >> (7 - index % 8)) & 1 ? 0 : 255;
                if (p.depth == 16)
                    return line[index * 2 + 1];  // little-endian samples: the high byte
                return line[index];
            };
            out[x] = channels == 3 ? qRgb(sample(0), sample(1), sample(2)) : qRgb(sample(0), sample(0), sample(0));
        }
    }
    if (progress)
        progress(100);
    return image;
}

}  // namespace imaging
