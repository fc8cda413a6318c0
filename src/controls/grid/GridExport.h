#pragma once

#include <QByteArray>
#include <QDateTime>

#include <functional>

class TDadesGrid;

namespace controls {

/// The files a grid's rows can be exported to, and the clipboard.
enum class ExportFormat { Spreadsheet, Html, WordProcessor, Rtf, Text, Csv, Tab, Dif, Sylk, Clipboard };

struct ExportOptions {
    bool rowNumbers = true;
    bool headers = true;
    /// A line saying when the rows were exported, in the formats meant to be read; the data formats have none.
    bool timeStamp = true;
    QDateTime now;  ///< the time stamp's; the clock's when not set
    /// Told each row written of all; false stops the export, which then throws Abort.
    std::function<bool(int written, int total)> progress;
};

/// The visible columns of every row of the grid, as its cells show them, in that format.
QByteArray exportGrid(const TDadesGrid& grid, ExportFormat format, const ExportOptions& options = {});

/// The same into a file, which is replaced only once it is whole; the clipboard takes text and HTML.
void exportGridToFile(const TDadesGrid& grid, ExportFormat format, const QString& fileName,
                      const ExportOptions& options = {});

/// Asks for a file and its format (a spreadsheet unless another is chosen) and exports the grid, showing progress.
/// False when the user cancels.
bool exportGridAsked(TDadesGrid& grid, const QString& suggestedName);

}  // namespace controls
