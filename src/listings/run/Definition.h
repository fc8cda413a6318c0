#pragma once

#include "platform/report/model/Template.h"

#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace listings {

/// A row of S_REPORTS.
struct Definition {
    int numero = 0, idioma = 0, version = 0;
    QString titol;
    QByteArray report;
    QString preprocediment;  ///< Empty unless it is to be run.
    QString master;
    QStringList details;  ///< Those that TAULES counts.
    QString ordres;
    QStringList seleccions;  ///< Those that SELECCIONS counts.
};

/// A title or caption of a definition in the program's language, where it is one of the program's own listings':
/// those are stored in Spanish in every language. Any other stays as stored.
QString captionInLanguage(const QString& stored);

/// The runs of a template's text between its expressions ("[...]"), as they print.
QStringList literalRuns(const QString& text);
/// The quoted texts that a template's expressions print rather than compare: in `[ESTAT == 2 ? 'Abono' : 'Factura']`,
/// "Abono" and "Factura".
QStringList printedLiterals(const QString& text);
/// A template's text in the language of that code: its runs between expressions, and the texts that its expressions
/// print, in that language where the catalogue has them. The program's listings are written in Spanish, and every
/// language's copy starts as Spanish.
QString textInLanguage(const QString& text, int idioma);
/// Every text and question of the template in that language.
void putInLanguage(report::Template& layout, int idioma);

/// The listing in the first of those languages that has it, its title in that language. Throws Error when none does.
Definition readDefinition(db::Connection& db, int numero, std::initializer_list<int> languages);

/// The definition's template in its language, in the house style where it asks for that; a blank page when it has
/// none.
report::Template templateOf(const Definition& definition);
void storeTemplate(db::Connection& db, const Definition& definition, const report::Template& layout);

}  // namespace listings
