#include "questionnaires/items/Values.h"

#include "platform/base/Error.h"
#include "questionnaires/items/Properties.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace questionnaires {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("questionnaires::Values", text);
}

}  // namespace

void onlyKeys(const QJsonObject& object, const QStringList& keys)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!keys.contains(it.key()))
            throw Error(tr("«%1» no es un miembro conocido").arg(it.key().left(40)));
}

int integerMember(const QJsonObject& object, const QString& key, int lowest, int highest, int fallback, bool optional)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        if (!optional)
            throw Error(tr("falta «%1»").arg(key));
        return fallback;
    }
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || number != std::floor(number) || number < lowest || number > highest)
        throw Error(tr("«%1» debe ser un entero entre %2 y %3").arg(key).arg(lowest).arg(highest));
    return int(number);
}

QString textMember(const QJsonObject& object, const QString& key, int longest)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isString() || value.toString().size() > longest)
        throw Error(tr("«%1» debe ser un texto de hasta %2 caracteres").arg(key).arg(longest));
    return value.toString();
}

QString choiceMember(const QJsonObject& object, const QString& key, const QStringList& choices, int fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return choices.value(fallback);
    if (!value.isString() || !choices.contains(value.toString()))
        throw Error(tr("«%1» debe ser uno de %2").arg(key, choices.join(", ")));
    return value.toString();
}

QJsonValue colorToJson(const QColor& color)
{
    return color.isValid() ? QJsonValue(color.name(QColor::HexRgb)) : QJsonValue();
}

QColor colorFromJson(const QJsonValue& value)
{
    static const QRegularExpression hex("\\A#[0-9A-Fa-f]{6}\\z");
    if (!value.isString() || !hex.match(value.toString()).hasMatch())
        throw Error(tr("un color se escribe «#rrggbb»"));
    return QColor::fromString(value.toString());
}

QFont defaultQuestionnaireFont()
{
    QFont font("Liberation Sans");
    font.setPointSize(10);
    return font;
}

QJsonValue fontToJson(const QFont& font, const QColor& color)
{
    QJsonObject object{{"Name", font.family()}, {"Size", font.pointSize()}};
    QJsonArray style;
    if (font.bold())
        style << "Bold";
    if (font.italic())
        style << "Italic";
    if (font.underline())
        style << "Underline";
    if (font.strikeOut())
        style << "StrikeOut";
    if (!style.isEmpty())
        object["Style"] = style;
    if (color.isValid())
        object["Color"] = colorToJson(color);
    return object;
}

StoredFont fontFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        throw Error(tr("una fuente es un objeto"));
    const QJsonObject object = value.toObject();
    onlyKeys(object, {"Name", "Size", "Style", "Color"});
    const QString name = textMember(object, "Name", 100);
    if (name.trimmed().isEmpty())
        throw Error(tr("la fuente no tiene nombre"));
    StoredFont stored{QFont(name), QColor()};
    stored.font.setPointSize(integerMember(object, "Size", 1, bounds::fontSize, 0, false));
    const QJsonValue style = object.value("Style");
    if (!style.isUndefined()) {
        if (!style.isArray() || style.toArray().size() > fontStyleNames().size())
            throw Error(tr("el estilo de la fuente es una lista"));
        for (const QJsonValue& entry : style.toArray()) {
            const qsizetype at = fontStyleNames().indexOf(entry.toString());
            if (!entry.isString() || at < 0)
                throw Error(tr("estilo de fuente desconocido"));
            stored.font.setBold(stored.font.bold() || at == 0);
            stored.font.setItalic(stored.font.italic() || at == 1);
            stored.font.setUnderline(stored.font.underline() || at == 2);
            stored.font.setStrikeOut(stored.font.strikeOut() || at == 3);
        }
    }
    if (object.contains("Color"))
        stored.color = colorFromJson(object.value("Color"));
    return stored;
}

namespace {

const std::vector<Qt::PenStyle> penStyles{Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
const std::vector<Qt::BrushStyle> brushStyles{Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                              Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                              Qt::CrossPattern, Qt::DiagCrossPattern};

template <typename Style>
int indexOf(const std::vector<Style>& styles, Style style)
{
    const auto at = std::ranges::find(styles, style);
    return at == styles.end() ? 0 : int(at - styles.begin());
}

QJsonObject objectOf(const QJsonValue& value, const QStringList& keys)
{
    if (!value.isObject())
        throw Error(tr("se esperaba un objeto"));
    onlyKeys(value.toObject(), keys);
    return value.toObject();
}

}  // namespace

QJsonValue penToJson(const QPen& pen)
{
    return QJsonObject{{"Color", colorToJson(pen.color())},
                       {"Width", pen.width()},
                       {"Style", penStyleNames()[indexOf(penStyles, pen.style())]}};
}

QPen penFromJson(const QJsonValue& value)
{
    const QJsonObject object = objectOf(value, {"Color", "Width", "Style"});
    QPen pen(object.contains("Color") ? colorFromJson(object["Color"]) : QColor(Qt::black));
    pen.setWidth(integerMember(object, "Width", 0, 100, 1));
    pen.setStyle(penStyles[penStyleNames().indexOf(choiceMember(object, "Style", penStyleNames(), 0))]);
    return pen;
}

QJsonValue brushToJson(const QBrush& brush)
{
    return QJsonObject{{"Color", colorToJson(brush.color())},
                       {"Style", brushStyleNames()[indexOf(brushStyles, brush.style())]}};
}

QBrush brushFromJson(const QJsonValue& value)
{
    const QJsonObject object = objectOf(value, {"Color", "Style"});
    const QColor color = object.contains("Color") ? colorFromJson(object["Color"]) : QColor(Qt::white);
    return QBrush(color, brushStyles[brushStyleNames().indexOf(choiceMember(object, "Style", brushStyleNames(), 0))]);
}

QJsonValue marginsToJson(const QMargins& margins)
{
    if (margins.isNull())
        return QJsonValue();
    return QJsonObject{
        {"Left", margins.left()}, {"Top", margins.top()}, {"Right", margins.right()}, {"Bottom", margins.bottom()}};
}

QMargins marginsFromJson(const QJsonValue& value)
{
    const QJsonObject object = objectOf(value, {"Left", "Top", "Right", "Bottom"});
    const auto side = [&](const char* key) { return integerMember(object, key, 0, bounds::size, 0); };
    return {side("Left"), side("Top"), side("Right"), side("Bottom")};
}

QJsonValue dataToJson(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(bytes.toBase64()));
}

namespace {

/// The value of a base64 digit, or -1 for any other character.
constexpr std::array<signed char, 128> base64Digits = [] {
    std::array<signed char, 128> digits{};
    digits.fill(-1);
    for (int n = 0; n < 26; ++n) {
        digits['A' + n] = char(n);
        digits['a' + n] = char(26 + n);
    }
    for (int n = 0; n < 10; ++n)
        digits['0' + n] = char(52 + n);
    digits['+'] = 62;
    digits['/'] = 63;
    return digits;
}();

/// Decodes base64 as written by dataToJson: groups of four digits, the last padded with "=". Anything else gives none,
/// and is left to the general reader.
std::optional<QByteArray> decodeWellFormed(QStringView text)
{
    const qsizetype size = text.size();
    if (size == 0 || size % 4 != 0)
        return std::nullopt;
    const int padding = text[size - 1] == u'=' ? (text[size - 2] == u'=' ? 2 : 1) : 0;
    QByteArray bytes(size / 4 * 3 - padding, Qt::Uninitialized);
    char* out = bytes.data();
    const qsizetype digits = size - padding;
    quint32 group = 0;
    for (qsizetype at = 0; at < digits; ++at) {
        const char16_t c = text[at].unicode();
        const int digit = c < 128 ? base64Digits[c] : -1;
        if (digit < 0)
            return std::nullopt;
        group = group << 6 | quint32(digit);
        if (at % 4 == 3) {
            *out++ = char(group >> 16);
            *out++ = char(group >> 8);
            *out++ = char(group);
            group = 0;
        }
    }
    // The bits that the padding leaves over must be zero, as a writer leaves them.
    if (padding == 1) {
        if (group & 0x3)
            return std::nullopt;
        *out++ = char(group >> 10);
        *out++ = char(group >> 2);
    } else if (padding == 2) {
        if (group & 0xF)
            return std::nullopt;
        *out++ = char(group >> 4);
    }
    return bytes;
}

}  // namespace

QByteArray dataFromJson(const QJsonValue& value)
{
    if (!value.isString())
        throw Error(tr("se esperaba un texto en base64"));
    const QString text = value.toString();
    if (text.size() > bounds::dataBytes / 3 * 4 + 4)
        throw Error(tr("ocupa más de 4 MiB"));
    if (std::optional<QByteArray> bytes = decodeWellFormed(text))
        return *std::move(bytes);
    static const QRegularExpression foreign("[^A-Za-z0-9+/=]");
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.contains(foreign))
        throw Error(tr("no es base64 válido"));
    return *decoded;
}

}  // namespace questionnaires
