#pragma once

#include <QColor>

// The control library's colours. Those ending in "Nou" belong to the new look.
inline constexpr QColor clLabelIn{0xFD, 0x9F, 0x02};   ///< the focused field
inline constexpr QColor clLabelOut{0x86, 0x69, 0xF8};  ///< a caption strip
inline constexpr QColor clLabelNoEdit{0x6A, 0x6A, 0x6A};
inline constexpr QColor clNoEditar{0xE8, 0xE2, 0xFC};  ///< a field that cannot be edited
inline constexpr QColor clNoEditarNou{0xDF, 0xF9, 0xFF};
inline constexpr QColor clFontLabelNou{0x00, 0x70, 0x95};
inline constexpr QColor clFontLabelNoEditNou{0x64, 0x64, 0x64};
inline constexpr QColor clVoraNou{0x00, 0x91, 0xC0};  ///< the edge of an editable field
