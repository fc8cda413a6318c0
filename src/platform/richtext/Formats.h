#pragma once

#include <QTextFormat>

class QTextDocument;

namespace richtext {

/// The character property that marks a merge item and holds its name. It survives storing.
inline constexpr int ItemName = QTextFormat::UserProperty + 1;

/// The character property of the mark that a header or footer shows as the number of its page.
inline constexpr int PageNumber = QTextFormat::UserProperty + 2;

/// A picture as its file's bytes, in a format that both RTF and mail readers know.
struct Picture {
    QByteArray bytes;
    bool jpeg = false;  ///< Otherwise PNG.

    QByteArray mimeType() const { return jpeg ? "image/jpeg" : "image/png"; }
};

/// The format that shows the picture in `bytes`, at its own size. PNG and JPEG are kept as they are, any other kind
/// becomes JPEG. The bytes travel inside the format, so that they follow the text when it is copied to another
/// document. Nothing when they are not a picture.
std::optional<QTextImageFormat> pictureFormat(const QByteArray& bytes);

/// The picture that `format` shows; nothing when it cannot be found.
std::optional<Picture> pictureOf(const QTextDocument& document, const QTextImageFormat& format);

}  // namespace richtext
