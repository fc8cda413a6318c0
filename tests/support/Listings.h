#pragma once

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/selector/Selection.h"
#include "platform/db/SqlText.h"
#include "platform/report/exports/Export.h"
#include "platform/report/exports/Writers.h"
#include "platform/report/render/Pictures.h"

/// A listing as it came out.
struct Printed {
    report::Document document;

    /// A line for each printed row, with "|" between its texts. Non-breaking spaces become ordinary ones.
    QString text() const
    {
        QString all;
        for (const report::Sheet& sheet : document.sheets)
            for (const report::MarkRow& row : report::rowsOf(sheet, report::saysSomething))
                for (const report::Mark* mark : row)
                    all += mark->text + (mark == row.back() ? '\n' : '|');
        return all.replace(QChar::Nbsp, ' ');
    }

    QByteArray pdf() const { return report::exported(document, report::Format::Pdf); }

    /// Saves the first pages as `stem`-1.png, `stem`-2.png...
    void savePng(const QString& stem, size_t pages = 3) const
    {
        for (size_t i = 0; i < std::min(pages, document.sheets.size()); ++i)
            report::sheetPicture(document.sheets[i], 96).save(QString("%1-%2.png").arg(stem).arg(i + 1));
    }
};

/// Prints a listing over that master statement in that language, whatever the program's. Without a statement it takes
/// the listing's own, with the values that the selector proposes and 1 for any parameter.
inline Printed printListingIn(db::Connection& db, int idioma, int numero, const QString& master = {})
{
    const listings::Definition definition = listings::readDefinition(db, numero, {idioma});
    listings::Request request =
        master.isEmpty() ? listings::applySelection(db, definition, listings::initialSelection(db, definition))
                         : listings::directRequest(definition, master);
    for (const QString& name : db::parameterNames(request.master))
        request.params.set(name, 1);
    return {listings::prepareListing(db, definition, request)};
}

/// Prints a listing of the running clinic in the program's language, as printListingIn() does.
inline Printed printListing(int numero, const QString& master = {})
{
    return printListingIn(DMArxius.FIBDades(), FValors.Idioma, numero, master);
}
