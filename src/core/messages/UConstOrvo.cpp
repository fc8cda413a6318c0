/*
 * Finds the program's texts in tab-separated resource files, by name or by their Spanish wording,
 * and picks the column for the language in FValors.Idioma. The files are read once, at the first
 * lookup, into two hashes that stay unchanged afterwards. The language is read again at each
 * lookup, so a change of it needs no reload. UpdateStrings puts the same table of Spanish texts
 * behind Qt's tr().
 */
#include "core/messages/UConstOrvo.h"

#include "core/session/UFValors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTranslator>

TdmMensajes dmMensajes;

namespace {

/// Each entry holds one text per language column.
struct Catalogue {
    QHash<QString, QStringList> byName;
    QHash<QString, QStringList> bySpanishText;
};

Catalogue readCatalogue()
{
    Catalogue catalogue;
    QFile file(":/core/messages.tsv");
    file.open(QIODevice::ReadOnly);
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        QStringList texts = line.split('\t');
        if (line.startsWith('#') || texts.size() < 2)
            continue;
        const QString name = texts.takeFirst();
        catalogue.byName.insert(name, texts);
        // The first entry for a Spanish text wins, so this file takes precedence over the window
        // texts read below.
        if (texts.size() > 1 && !catalogue.bySpanishText.contains(texts.first()))
            catalogue.bySpanishText.insert(texts.first(), texts);
    }
    // The windows' texts, a file per area: each line holds a Spanish text and its Catalan, the languages' order.
    const QDir windows(":/core/texts");
    for (const QString& name : windows.entryList({"*.tsv"}, QDir::Files, QDir::Name)) {
        QFile texts(windows.filePath(name));
        texts.open(QIODevice::ReadOnly);
        for (const QString& line : QString::fromUtf8(texts.readAll()).split('\n')) {
            QStringList languages = line.split('\t');
            // The files write a line break as a backslash and an n; without this step the key
            // would differ from the source text that tr() passes.
            for (QString& text : languages)
                text.replace("\\n", "\n");
            if (!line.startsWith('#') && languages.size() > 1 && !catalogue.bySpanishText.contains(languages[0]))
                catalogue.bySpanishText.insert(languages[0], languages);
        }
    }
    return catalogue;
}

const Catalogue& catalogue()
{
    static const Catalogue instance = readCatalogue();
    return instance;
}

int columnOf(int idioma)
{
    // Castellano comes first in the columns, Catalan in the language codes.
    return idioma == 0 ? 1 : idioma == 1 ? 0 : idioma;
}

int languageColumn()
{
    return columnOf(FValors.Idioma);
}

QString inProgramLanguage(const QStringList& texts)
{
    const int column = languageColumn();
    // value() gives an empty text for a missing column, so a short row falls back to Castellano
    // and an unknown name gives an empty text.
    return texts.value(column).isEmpty() ? texts.value(0) : texts[column];
}

class CatalogueTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The base class counts as empty while no file is loaded, and installTranslator returns false
    // for an empty translator.
    bool isEmpty() const override { return false; }

    QString translate(const char*, const char* source, const char*, int) const override
    {
        // The source is already Castellano; a null result makes Qt show it as it stands.
        if (FValors.Idioma == 1)
            return {};
        return inProgramLanguage(catalogue().bySpanishText.value(QString::fromUtf8(source)));
    }
};

}  // namespace

bool TdmMensajes::translates(const QString& text) const
{
    return !catalogue().bySpanishText.value(text).value(languageColumn()).isEmpty();
}

QString TdmMensajes::inLanguage(const QString& text, int idioma) const
{
    return catalogue().bySpanishText.value(text).value(columnOf(idioma));
}

QString TdmMensajes::text(const QString& name) const
{
    return inProgramLanguage(catalogue().byName.value(name));
}

void TdmMensajes::UpdateStrings()
{
    // The static runs the installation once, however often this is called. The application object
    // must exist by then, as it owns the translator.
    [[maybe_unused]] static const bool installed = QCoreApplication::installTranslator(new CatalogueTranslator(qApp));
}

QString strmsg(int number)
{
    return dmMensajes.text(QStringLiteral("strmsg%1").arg(number, 4, 10, QChar('0')));
}

QString strmsgt(int number)
{
    return dmMensajes.text(QStringLiteral("strmsgt%1").arg(number));
}
