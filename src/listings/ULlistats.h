#pragma once

#include <QString>

class QByteArray;
class QWidget;

// The entries through which everything is printed. With a master statement, `listing` is a listing number, which is
// run at once over that statement. Without one, it names groups of listings, and the user chooses in the selector.

/// Previews the listing in the user's language. The selector takes a comma list of up to three groups.
bool Llistar(const QString& listing, QWidget* owner, const QString& master = {});

/// As Llistar, with the template of that language when there is one.
bool LlistarIdioma(const QString& listing, QWidget* owner, const QString& master, int idioma);

/// Opens the listing in the designer, then offers to store the template.
bool DissenyarLlistat(const QString& listing, QWidget* owner, const QString& master = {});

/// Exports the listing as XML, asking for the file.
bool ExportarLlistat(const QString& listing, QWidget* owner, const QString& master = {});

/// Writes the listing to a PDF file without showing anything. False when the template is not of version 4.
bool LlistatPDF(const QString& listing, QWidget* owner, const QString& master, const QString& fileName);

/// As LlistatPDF, into memory and with the template of that language.
bool LlistatPDFStream(const QString& listing, QWidget* owner, const QString& master, QByteArray& pdf, int idioma);

namespace listings {

/// The stored master statement of a listing in that language, or else in the user's. Throws when there is neither.
QString masterOf(int listing, int idioma);

/// The listing that prints a series' invoices, tickets or receipts: `base` followed by the series when that exists
/// in the given language or the user's, otherwise `base`.
int numberForSeries(int base, int serie, int idioma);

}  // namespace listings
