#pragma once

#include "platform/forms/Theme.h"

/// How a grid fits its columns to its width.
enum TAutoWidth { awNone, awDefault, awProportional, awUniform, awWidestValue, awWidestValueTitle };

/// The entries of a grid's options menu.
enum GridMenuOption {
    exAutoSize = 1 << 0,
    exAutoWidth = 1 << 1,
    exDisplayBoolean = 1 << 2,
    exDisplayImages = 1 << 3,
    exDisplayMemo = 1 << 4,
    exDisplayDateTime = 1 << 5,
    exShowTextEllipsis = 1 << 6,
    exShowTitleEllipsis = 1 << 7,
    exFullSizeMemo = 1 << 8,
    exAllowRowSizing = 1 << 9,
    exCellHints = 1 << 10,
    exMultiLineTitles = 1 << 11,
    exUseRowColors = 1 << 12,
    exFixedColumns = 1 << 13,
    exPrintGrid = 1 << 14,
    exPrintDataSet = 1 << 15,
    exExportGrid = 1 << 16,
    exSelectAll = 1 << 17,
    exUnSelectAll = 1 << 18,
    exQueryByForm = 1 << 19,
    exSortByForm = 1 << 20,
    exMemoInplaceEditors = 1 << 21,
    exCustomize = 1 << 22,
    exSearchMode = 1 << 23,
    exSaveLayout = 1 << 24,
    exLoadLayout = 1 << 25,
    exLeerDeDB = 1 << 26,
    exGrabarEnDB = 1 << 27,
};

enum class TExportDelimiter : char { Pipe = '|', Comma = ',', Quote = '"' };

/// What a TDadesGrid does and how it looks. Without any, it is a read-only list of whole rows.
struct GridOptions {
    /// Cells are edited in place, as far as the dataset, the field and the column allow.
    bool editable = false;
    /// A read-only grid marks a cell rather than a whole row, as an editable one does.
    bool cellSelect = false;
    /// Ctrl and Shift select several rows: see TDadesGrid::selectedRows().
    bool multiSelect = false;
    /// Leaving the grid posts a pending change.
    bool postOnExit = false;
    /// The name under which the staff can save the columns in the database. It turns the options menu on.
    QString layoutName;
    bool titles = true;
    int LinesPerRow = 1;
    int DefaultRowHeight = 0;  ///< In pixels; 0 follows the font.
    bool MultiLineTitles = false;
    int LockedCols = 0;  ///< Leading columns that do not scroll.

    /// Moving down from the last row starts a new one.
    bool AllowAutoAppend = false;
    bool EnterAsTab = false;
    bool OrdenMultiple = true;
    bool SearchMode = false;
    bool RowSizingAllowed = false;
    /// A double click on a memo or a picture opens it in a window of its own.
    bool DisplayPopupEditors = false;
    /// Plain memos become rich text when edited. Those that are rich text already always stay so.
    bool richMemos = false;

    TAutoWidth GridAutoWidth = awProportional;
    bool GridAutoSize = false;
    bool FullSizeMemo = false;

    bool DisplayBoolean = true;
    bool DisplayImages = true;
    bool DisplayMemo = true;
    bool DisplayDateTime = true;
    bool ShowTextEllipsis = true;
    bool ShowTitleEllipsis = true;
    bool CellHints = true;
    bool ScrollHints = false;

    bool UseRowColors = false;
    QColor RowColor1{0x6F, 0xFF, 0xBA};
    QColor RowColor2 = Qt::white;
    QColor ColorOrdenado{0xFF, 0xFF, 0xE1};
    QColor HighlightColor = forms::colours::accent;
    QColor HighlightFontColor = Qt::white;

    /// The corner above the row marks opens the options menu.
    bool TitleCheck = false;
    int GridMenuOptions = exFixedColumns | exPrintGrid | exSelectAll | exCustomize | exGrabarEnDB;
    QString RegistrySaveName;
    QString ReportCaption;
    TExportDelimiter ExportDelimiter = TExportDelimiter::Pipe;
};
