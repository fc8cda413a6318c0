#pragma once

#include <QSet>
#include <QStringList>
#include <QTextCursor>

#include <memory>

class Hunspell;

namespace richtext {

/// One language's dictionary.
class SpellChecker {
public:
    /// Those of Catalan ("ca_ES") and Spanish ("es_ES") that are installed, in that order.
    static QStringList dictionaries();

    /// Throws when the dictionary is not installed.
    explicit SpellChecker(const QString& dictionary);
    ~SpellChecker();

    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    /// Accepts the word for as long as this checker lives.
    void ignore(const QString& word) { m_ignored << word; }

    /// The first wrong word from `position` on, selected; a null cursor when there is none. Addresses and words with
    /// digits are passed over.
    QTextCursor nextMistake(QTextDocument& document, int position) const;

private:
    QByteArray encoded(const QString& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QSet<QString> m_ignored;
};

}  // namespace richtext
