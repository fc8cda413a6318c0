/*
 * Answers what a grid shows in each column: its kind, title, alignment, text, check state or
 * image. The columns are either declared through setColumns or derived from the visible fields of
 * the open data set. m_fields runs parallel to m_columns and holds each column's field, or null,
 * so both must change together; rebuildColumns looks the fields up again. What kind decides also
 * steers the title and the alignment.
 */
#include "controls/grid/GridModel.h"

#include "controls/grid/ImageValues.h"
#include "platform/base/Error.h"
#include "platform/richtext/Rtf.h"

namespace controls {

using db::Kind;

// An empty list hands the choice of columns back to the data set. m_fields gets a null for each
// column, so that it has the right length before the fields are looked up.
void GridModel::setColumns(GridColumns columns)
{
    m_declared = !columns.empty();
    m_columns = std::move(columns);
    m_fields.assign(m_columns.size(), nullptr);
    resetModel();
}

void GridModel::rebuildColumns()
{
    const data::DataSet* set = dataSet();
    // Declared columns are never replaced here, and with a closed set the present ones stay as
    // well. In both cases the fields below are still looked up anew.
    if (!m_declared && set && set->isOpen()) {
        // The columns that were there keep their width and sort mark.
        const GridColumns before = std::exchange(m_columns, {});
        for (const data::Field* field : set->fields()) {
            const auto known = std::ranges::find(before, field->name, &GridColumn::FieldName);
            if (field->visible)
                m_columns.push_back(known != before.end() ? *known : GridColumn(field->name));
        }
    }
    m_fields.clear();
    for (const GridColumn& column : m_columns)
        m_fields.push_back(set ? set->findField(column.FieldName) : nullptr);
}

// The order of the tests is the precedence: images first, then computed text, then the check mark,
// and last the field's own kind. A numeric field with Check set is thus a check box, or text while
// DisplayBoolean is off. A column without a field counts as text.
CellKind GridModel::kind(int column) const
{
    const GridColumn& declared = m_columns[column];
    const Kind stored = field(column) ? field(column)->kind : Kind::Text;
    if (declared.iconOf || !declared.ImageList.isEmpty())
        return CellKind::Image;
    if (declared.textOf)
        return CellKind::Text;
    if (declared.Check || stored == Kind::Boolean)
        return m_options.DisplayBoolean ? CellKind::Check : CellKind::Text;
    if (stored == Kind::Blob)
        return CellKind::Picture;
    if (stored == Kind::Memo)
        return CellKind::Memo;
    const bool temporal = stored == Kind::Date || stored == Kind::Time || stored == Kind::DateTime;
    return temporal && m_options.DisplayDateTime ? CellKind::Date : CellKind::Text;
}

QString GridModel::title(int column) const
{
    const QString& declared = m_columns[column].title;
    // The test is for null, not for empty: a title set to "" stays blank, while one never set
    // falls back to the field.
    if (!declared.isNull() || !field(column))
        return declared.trimmed();
    return kind(column) == CellKind::Image ? field(column)->label : field(column)->heading();
}

Qt::Alignment GridModel::alignment(int column) const
{
    if (m_columns[column].alignment)
        return *m_columns[column].alignment;
    const CellKind shown = kind(column);
    if (shown == CellKind::Check || shown == CellKind::Image || shown == CellKind::Picture)
        return Qt::AlignHCenter;
    // The field's alignment suits its own values, so computed text goes left instead.
    return field(column) && !m_columns[column].textOf ? field(column)->effectiveAlignment() : Qt::AlignLeft;
}

QString GridModel::text(const data::Record& row, int column) const
{
    const GridColumn& declared = m_columns[column];
    const data::Field* source = field(column);
    if (row && declared.textOf)
        return declared.textOf(row);
    if (!source || source->kind == Kind::Blob)
        return {};
    const db::Value value = row[*source];
    if (source->kind == Kind::Memo)
        return richtext::toPlainText(value.toString());
    // With DisplayDateTime off, values that aren't numbers appear as stored, without the field's
    // formatting. Numbers go on to the pattern, if the column has one, or else to the field's own
    // display.
    if (!m_options.DisplayDateTime && !source->isNumber())
        return value.toString();
    return declared.pattern.isEmpty() ? source->display(value) : source->display(value, declared.pattern);
}

// Compares the value as text. With "1" and "0" as the two values, "1" is checked, "0" is unchecked
// and "2" is partial. A null is never checked, whatever ValueChecked holds.
Qt::CheckState GridModel::checkState(const data::Record& row, int column) const
{
    const db::Value value = field(column) ? row[*field(column)] : db::Value();
    const QString held = value.toString();
    if (!value.isNull() && held == m_columns[column].ValueChecked)
        return Qt::Checked;
    return held == m_columns[column].ValueUnchecked ? Qt::Unchecked : Qt::PartiallyChecked;
}

std::optional<QIcon> GridModel::image(const data::Record& row, int column) const
{
    const GridColumn& declared = m_columns[column];
    if (declared.iconOf)
        return declared.iconOf(row);
    const QString held = field(column) ? row[*field(column)].toString() : QString();
    bool isNumber = false;
    const int number = held.toInt(&isNumber);
    // Without ImageValues the value is itself the index, so "3" means image 3; otherwise its place
    // in that list is used.
    const int index =
        declared.ImageValues.isEmpty() ? (isNumber ? number : -1) : ImageIndexOf(declared.ImageValues, held);
    // Text that leads to no image gives nullopt. A number goes on even then, and an index outside
    // ImageList yields an empty icon.
    if (index < 0 && !isNumber)
        return std::nullopt;
    return declared.ImageList.value(index);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent has no columns.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !dataSet() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // Views call this while painting, where an exception must not escape into Qt; a row that can't
    // be read shows as blank.
    try {
        return text(dataSet()->at(index.row()), index.column());
    } catch (const Error&) {
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // title indexes the columns unchecked, so the section's range is tested here.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return title(section);
    return {};
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return false;
    // The title goes into the column itself, so title() returns it from now on, and rebuildColumns
    // carries it over with the column.
    m_columns[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace controls
