#pragma once

#include <QColor>
#include <QIcon>

namespace forms {

/// The colours of the one theme.
namespace colours {
inline constexpr QColor window{0xF4, 0xF6, 0xF8};
inline constexpr QColor text{0x1F, 0x29, 0x33};
inline constexpr QColor mutedText{0x5F, 0x6C, 0x7B};
inline constexpr QColor line{0xCF, 0xD6, 0xDE};
inline constexpr QColor accent{0x1F, 0x6F, 0xA8};
inline constexpr QColor accentTint{0xDC, 0xEC, 0xF7};
inline constexpr QColor danger{0xC0, 0x39, 0x2B};
inline constexpr QColor success{0x2E, 0x7D, 0x4F};
}  // namespace colours

/// Between controls, and around a window's contents.
inline constexpr int spacing = 6;
inline constexpr int margin = 8;

/// Style, palette, font, icons, and Spanish numbers and dates whatever the machine's locale.
void applyTheme();

/// An icon of the Breeze theme by its name ("document-save"), or one of ours by its resource path (":/agenda/x.svg").
QIcon icon(const QString& name);

/// A colour as the database stores it, with red in the low byte; and back.
QColor colour(qint64 stored);
int storedColour(const QColor& colour);

/// The width of that many average characters in the widget's font.
int charactersWide(const QWidget* widget, int characters);

}  // namespace forms
