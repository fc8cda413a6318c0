/*
 * Asks the user where a finished document should go and sends it there, as a file or to a printer.
 * Exporting builds its file dialog through askFileName, which also serves other callers for
 * opening or saving. An empty name or a rejected dialog ends the action before anything is written
 * or printed.
 */
#include "platform/report/preview/Output.h"

#include "platform/base/Files.h"
#include "platform/os/FileFilters.h"
#include "platform/report/render/Painting.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

QString askFileName(QWidget* parent, const QString& title, const QString& suggested, const QString& filter, bool saving)
{
    const QStringList filters = filter.contains('|') ? os::fileDialogFilters(filter) : QStringList{filter};
    // Takes the first extension of the first filter: "PDF (*.pdf)" gives pdf. A "*.*" filter
    // doesn't match, so no default suffix is set.
    const QRegularExpressionMatch extension = QRegularExpression(R"(\*\.(\w+))").match(filters.value(0));

    QFileDialog dialog(parent, title, suggested);
    dialog.setNameFilters(filters);
    dialog.setObjectName("FileDialog");
    // With the native dialog off, the window shown is this widget, which carries the object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (extension.hasMatch())
        dialog.setDefaultSuffix(extension.captured(1));
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

bool exportAsked(QWidget* parent, const Document& document, Format format)
{
    // Indexed by enum value, so formats() must keep the order of Format.
    const FormatInfo& info = formats().at(size_t(format));
    const QString name = askFileName(parent, QObject::tr("Exportar a %1").arg(info.name),
                                     fileNameOf(document.title) + "." + info.extension,
                                     QString("%1 (*.%2)").arg(info.name, info.extension));
    if (name.isEmpty())
        return false;
    exportToFile(document, format, name);
    return true;
}

bool printAsked(QWidget* parent, const Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setFromTo(1, int(document.sheets.size()));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("PrintDialog");
    // Keeps the range from becoming 1 to 0 when the document has no sheets.
    dialog.setMinMax(1, std::max(1, int(document.sheets.size())));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QList<int> sheets = allSheets(document);
    // Pages count from 1 and the list from 0: pages 3 to 5 become mid(2, 3).
    if (printer.printRange() == QPrinter::PageRange)
        sheets = sheets.mid(printer.fromPage() - 1, printer.toPage() - printer.fromPage() + 1);
    paintPages(printer, document, sheets);
    return true;
}

}  // namespace report
