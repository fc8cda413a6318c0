/*
 * Checks words against a Hunspell dictionary and finds the next wrong one in a document.
 * nextMistake cuts each paragraph into words with a regular expression and asks isCorrect about
 * them, which looks at the ignored words before Hunspell. Words are converted to the dictionary's
 * encoding on the way in, and suggestions are converted back.
 */
#include "platform/richtext/Spelling.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <hunspell.hxx>

namespace richtext {
namespace {

QString fileOf(const QString& dictionary, const char* extension)
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, "hunspell/" + dictionary + extension);
}

}  // namespace

QStringList SpellChecker::dictionaries()
{
    QStringList names{"ca_ES", "es_ES"};
    names.removeIf([](const QString& name) { return fileOf(name, ".dic").isEmpty(); });
    return names;
}

SpellChecker::SpellChecker(const QString& dictionary)
{
    const QByteArray affixes = QFile::encodeName(fileOf(dictionary, ".aff"));
    const QByteArray words = QFile::encodeName(fileOf(dictionary, ".dic"));
    // Hunspell needs both files, so a dictionary with just one of them counts as missing.
    if (affixes.isEmpty() || words.isEmpty())
        throw Error(QCoreApplication::translate("Spelling", "No se encuentra el diccionario %1.").arg(dictionary));
    m_hunspell = std::make_unique<Hunspell>(affixes.constData(), words.constData());
    m_utf8 = m_hunspell->get_dict_encoding() == "UTF-8";
}

// Defined here because the header merely declares Hunspell, and unique_ptr needs the complete type
// to delete it.
SpellChecker::~SpellChecker() = default;

QByteArray SpellChecker::encoded(const QString& word) const
{
    // Typographic apostrophes become straight ones for the lookup; the document keeps its own.
    const QString plain = QString(word).replace(u'’', u'\'');
    return m_utf8 ? plain.toUtf8() : plain.toLatin1();
}

bool SpellChecker::isCorrect(const QString& word) const
{
    // Ignored words are compared as written, so case and the kind of apostrophe matter.
    return m_ignored.contains(word) || m_hunspell->spell(encoded(word).toStdString());
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList result;
    for (const std::string& suggestion : m_hunspell->suggest(encoded(word).toStdString()))
        result << (m_utf8 ? QString::fromStdString(suggestion) : QString::fromLatin1(suggestion.c_str()));
    return result;
}

QTextCursor SpellChecker::nextMistake(QTextDocument& document, int position) const
{
    // Catalan words hold apostrophes, middle dots and hyphens: "l'àpex", "col·locar", "donar-li".
    static const QRegularExpression pieces(R"(\S*(?:@|://|www\.|\d)\S*|(\p{L}+(?:['’·-]\p{L}+)*))");
    for (QTextBlock block = document.findBlock(position); block.isValid(); block = block.next()) {
        for (const QRegularExpressionMatch& match : pieces.globalMatch(block.text())) {
            const int start = block.position() + int(match.capturedStart());
            // An address or a word with a digit matches the first alternative, which leaves group
            // 1 empty; its length of 0 skips it, as 1 does a single letter. The first block may
            // begin before `position`: in a block at 100, a word at offset 5 is skipped when the
            // search starts at 108.
            if (start < position || match.capturedLength(1) < 2 || isCorrect(match.captured(1)))
                continue;
            QTextCursor word(&document);
            word.setPosition(start);
            word.setPosition(start + int(match.capturedLength()), QTextCursor::KeepAnchor);
            return word;
        }
    }
    return {};
}

}  // namespace richtext
