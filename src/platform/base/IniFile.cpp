/*
 * Holds an INI file as its list of lines and answers questions by scanning them, so that lines it
 * does not understand are kept as they were. linesOf finds a section, entryOf splits a line, and
 * the readers build on both. A change reads the file afresh, replaces or inserts one line and
 * writes the whole list back.
 */
#include "platform/base/IniFile.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <QFile>

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isHeading(const QString& line)
{
    return line.trimmed().startsWith(u'[');
}

std::optional<std::pair<QString, QString>> entryOf(const QString& line)
{
    if (!line.contains(u'=') || line.trimmed().startsWith(u';'))
        return std::nullopt;
    // Only the first "=" divides: "a=b=c" gives the key "a" and the value "b=c".
    QString value = line.section(u'=', 1).trimmed();
    if (value.size() > 1 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return std::pair(line.section(u'=', 0, 0).trimmed(), value);
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    if (QFile::exists(m_path))
        m_lines = decodeText(readFile(m_path)).remove(u'\r').split(u'\n');
    // setValue ends the file with one line break, which reads back as an empty last line. Dropping
    // it here keeps the file from growing at each write.
    while (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

std::pair<qsizetype, qsizetype> IniFile::linesOf(const QString& section) const
{
    const auto heading = std::find_if(m_lines.begin(), m_lines.end(), [&](const QString& line) {
        // "[ Main ] ; note" is the heading of "Main": what follows the bracket is ignored.
        return isHeading(line) && same(line.trimmed().mid(1).section(u']', 0, 0).trimmed(), section);
    });
    if (heading == m_lines.end())
        return {-1, -1};
    return {heading + 1 - m_lines.begin(), std::find_if(heading + 1, m_lines.end(), isHeading) - m_lines.begin()};
}

bool IniFile::hasSection(const QString& section) const
{
    return linesOf(section).first >= 0;
}

QList<std::pair<QString, QString>> IniFile::entries(const QString& section) const
{
    QList<std::pair<QString, QString>> result;
    // Without the section both ends are -1 and the loop does not run.
    for (auto [at, end] = linesOf(section); at < end; ++at)
        if (const auto entry = entryOf(m_lines[at]))
            result << *entry;
    return result;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    // Of a repeated key the first one counts, and setValue changes that same one.
    for (const auto& [name, text] : entries(section))
        if (same(name, key))
            return text;
    return fallback;
}

int IniFile::intValue(const QString& section, const QString& key, int fallback) const
{
    // "$1F" becomes "0x1F" and gives 31. A missing key, or text that is no number, gives the
    // fallback.
    const QString text = value(section, key).replace(u'$', "0x");
    bool ok = false;
    const int number = text.toInt(&ok, text.startsWith("0x", Qt::CaseInsensitive) ? 16 : 10);
    return ok ? number : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    *this = IniFile(m_path);  // another program may have changed other keys
    if (!hasSection(section))
        m_lines << u'[' + section + u']';
    // A line break inside the value would start another line of the file.
    const QString line = key + u'=' + QString(value).replace(u'\n', u' ').remove(u'\r');

    auto [at, end] = linesOf(section);
    // A new key goes above the blank lines that part this section from the next.
    while (end > at && m_lines[end - 1].trimmed().isEmpty())
        --end;
    for (; at < end; ++at)
        if (const auto entry = entryOf(m_lines[at]); entry && same(entry->first, key))
            break;
    if (at < end)
        m_lines[at] = line;
    else
        m_lines.insert(end, line);
    writeFile(m_path, (m_lines.join(u'\n') + u'\n').toUtf8());
}
