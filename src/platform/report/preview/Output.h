#pragma once

#include "platform/report/exports/Export.h"

class QWidget;

namespace report {

/// Asks for a file in a dialog named "FileDialog". `filter` is Qt's "Name (*.ext)", or the programs' "Name|*.ext|..."
/// (os::fileDialogFilters); a name without an extension takes the first filter's. Empty when cancelled.
QString askFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                    bool saving = true);

/// Asks for a file named after the document and writes the document to it in that format. False when cancelled.
bool exportAsked(QWidget* parent, const Document& document, Format format);

/// Sends the sheets that the user chooses in the print dialog to the printer. False when cancelled.
bool printAsked(QWidget* parent, const Document& document);

}  // namespace report
