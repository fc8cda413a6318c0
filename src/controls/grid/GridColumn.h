#pragma once

#include "platform/data/Field.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QWidget>

/// How a cell departs from the theme. An invalid colour leaves the theme's.
struct CellStyle {
    QColor background;
    QColor text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    /// In points, as a clinic's screens have 96 to the inch; 0 keeps the grid's size.
    int pointSize = 0;
};

/// A column of a TDadesGrid, declared in a line:
///
///     {"TRACODI", tr("Código"), 8},
///     GridColumn("TRANOM", tr("Tratamiento"), 20).stretch().sortable(),
///     GridColumn("INACTIVO", tr("Inact.")).check(),
///
/// Whatever it leaves unsaid (title, width, format, alignment) comes from the field.
class TDadesGridColumn {
public:
    enum class Sort { None, Ascending, Descending };

    /// The width is in characters, and is never less than the title needs.
    TDadesGridColumn(const QString& field, const QString& title = {}, int characters = 0)
        : FieldName(field.toUpper()), title(title), characters(characters)
    {
    }

    /// Shares the spare room; its width is its minimum. In a grid where no column stretches, they all do.
    TDadesGridColumn& stretch() { return set(stretches, true); }
    /// An exact width, whatever the title needs.
    TDadesGridColumn& pixels(int width) { return set(WidthVisible, width); }
    TDadesGridColumn& left() { return set(alignment, Qt::AlignLeft); }
    TDadesGridColumn& centred() { return set(alignment, Qt::AlignHCenter); }
    TDadesGridColumn& right() { return set(alignment, Qt::AlignRight); }
    /// As data::Field::format: ",0.00", "dd/mm/yyyy", "hh:nn".
    TDadesGridColumn& format(const QString& text) { return set(pattern, text); }
    TDadesGridColumn& money() { return format(",0.00"); }
    TDadesGridColumn& hidden(bool hide = true) { return set(visible, !hide); }
    TDadesGridColumn& readOnly() { return set(editable, false); }
    /// A click on the title sorts by the field, or by this SQL expression.
    TDadesGridColumn& sortable(const QString& expression = {}) { return set(Ordenar, true).set(OrdenTxt, expression); }

    TDadesGridColumn& check(const QString& checked = "1", const QString& unchecked = "0")
    {
        return set(Check, true).set(ValueChecked, checked).set(ValueUnchecked, unchecked);
    }
    /// Shows the image whose index is the value or, with `values`, whose entry holds it (see ImageIndexOf).
    TDadesGridColumn& images(const QList<QIcon>& list, const QStringList& values = {})
    {
        return set(Check, false).set(ImageList, list).set(ImageValues, values);
    }
    /// Shows only the icon that the function gives for the row.
    TDadesGridColumn& icon(std::function<QIcon(const data::Record&)> of) { return set(iconOf, std::move(of)); }
    /// Shows the text that the function gives for the row, rather than the field's.
    TDadesGridColumn& text(std::function<QString(const data::Record&)> of) { return set(textOf, std::move(of)); }

    TDadesGridColumn& styled(const CellStyle& look) { return set(style, look); }
    TDadesGridColumn& styled(std::function<void(const data::Record&, CellStyle&)> by)
    {
        return set(styler, std::move(by));
    }

    /// A "…" button at the right of each cell. The cursor is on its row when the handler runs.
    TDadesGridColumn& button(std::function<void()> handler) { return set(onButton, std::move(handler)); }
    /// Edits the cell with this control, bound to the field by the caller, instead of a plain editor.
    TDadesGridColumn& editedWith(QWidget* widget) { return set(control, widget); }

    QString FieldName;
    QString title;
    int characters = 0;
    bool stretches = false;
    int WidthVisible = 0;  ///< In pixels; above 0 it fixes the width.
    std::optional<Qt::Alignment> alignment;
    QString pattern;
    bool visible = true;
    bool editable = true;
    bool Check = false;
    QString ValueChecked = "1";
    QString ValueUnchecked = "0";
    QList<QIcon> ImageList;
    QStringList ImageValues;
    CellStyle style;
    CellStyle titleStyle;
    std::function<QIcon(const data::Record&)> iconOf;
    std::function<QString(const data::Record&)> textOf;
    std::function<void(const data::Record&, CellStyle&)> styler;
    std::function<void()> onButton;
    QPointer<QWidget> control;

    bool Ordenar = false;
    QString OrdenTxt;
    Sort EstadoOrden = Sort::None;
    int PosicionOrden = -1;  ///< Its place in the sort, from 0; -1 while it takes no part.

private:
    template <typename Member, typename Value>
    TDadesGridColumn& set(Member& member, Value&& value)
    {
        member = std::forward<Value>(value);
        return *this;
    }
};

using GridColumn = TDadesGridColumn;
using GridColumns = std::vector<TDadesGridColumn>;
