#pragma once

#include <QString>

namespace os {

/// A text log that only grows. Each line is appended and flushed at once, so that a program that dies leaves every
/// line written before, and two programs writing to one file do not undo each other's lines.
class LogFile {
public:
    /// `path` is written as on Windows and resolved with nativePath(); a missing folder is created on the first line.
    explicit LogFile(const QString& path);

    const QString& path() const { return m_path; }

    /// Appends the text and a line end (CR LF, as the files have always had). Throws Error when it cannot.
    void append(const QString& line) const;
    void append(const QStringList& lines) const;

private:
    QString m_path;
};

}  // namespace os
