#pragma once

#include <QByteArray>
#include <QImage>

namespace questionnaires {

/// A picture as its item keeps it: the bytes of its own file, which are what is stored, and the image they make.
class Picture {
public:
    Picture() = default;
    /// PNG, JPEG or BMP bytes, of at most 4 MiB and 4,096 x 4,096 pixels. Throws Error otherwise.
    static Picture fromFile(const QByteArray& bytes);
    /// A picture made by the program, kept as PNG.
    static Picture fromImage(const QImage& image);

    bool isNull() const { return m_image.isNull(); }
    const QByteArray& bytes() const { return m_bytes; }
    const QImage& image() const { return m_image; }
    bool operator==(const Picture& other) const { return m_bytes == other.m_bytes; }

    static constexpr qsizetype maxBytes = 4 * 1024 * 1024;
    static constexpr int maxSide = 4096;

private:
    QByteArray m_bytes;
    QImage m_image;
};

}  // namespace questionnaires
