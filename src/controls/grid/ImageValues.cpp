/*
 * Finds the entry that selects a value in two passes. All entries are first compared whole,
 * ignoring case, and only then read as lists of values and ranges, so a literal "A-B" wins over a
 * range.
 */
#include "controls/grid/ImageValues.h"

namespace controls {
namespace {

struct Item {
    QString text;
    bool startsRange = false;
};

QList<Item> ParseImageValue(const QString& entry)
{
    QList<Item> items(1);
    bool quoted = false;
    for (const QChar c : entry) {
        // A quote opens only at the start of an item; elsewhere outside quotes it is an ordinary
        // character.
        if (c == u'"' && (quoted || items.last().text.isEmpty())) {
            quoted = !quoted;
        } else if (!quoted && (c == u',' || c == u'-')) {
            items.last().startsRange = c == u'-';
            items.emplaceBack();
        } else {
            items.last().text += c;
        }
    }
    return items;
}

bool MatchImageValue(const QString& text, const QList<Item>& items)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].text == text)
            return true;
        // A separator always adds an item, so the one after a range's start exists. As texts, "10"
        // lies within "1-5".
        if (items[i].startsRange && text > items[i].text && (items[i + 1].text.isEmpty() || text <= items[i + 1].text))
            return true;
    }
    return false;
}

}  // namespace

int ImageIndexOf(const QStringList& entries, const QString& text)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    // Open ranges such as "A-" contain an empty item, which an empty text would match.
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (MatchImageValue(text, ParseImageValue(entries[i])))
            return i;
    return -1;
}

}  // namespace controls
