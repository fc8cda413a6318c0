#pragma once

#include <QStringList>

#include <utility>

/// An INI file that keeps its order, comments and backslashes. Sections and keys are matched ignoring case.
class IniFile {
public:
    /// A missing file reads as empty.
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    bool hasSection(const QString& section) const;
    /// The section's keys and values, in file order.
    QList<std::pair<QString, QString>> entries(const QString& section) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// Reads decimal, "0x" and "$" numbers.
    int intValue(const QString& section, const QString& key, int fallback = 0) const;

    /// Changes or adds the key and writes the file at once.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    /// The first line after the section's heading and the one after its last; both -1 without the section.
    std::pair<qsizetype, qsizetype> linesOf(const QString& section) const;

    QString m_path;
    QStringList m_lines;
};
