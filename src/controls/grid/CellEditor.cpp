/*
 * Lays a widget over the grid's current cell, or flips its check box, and carries what was typed
 * into the data set's current row. Opening first asks the data set to begin a user edit;
 * committing runs m_store, a closure made together with the widget that knows how to read it;
 * closing takes the widget away without writing. A column's own control has no m_store, and that
 * is how the two sorts of editor are told apart.
 */
#include "controls/grid/CellEditor.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/DadesGridCtls.h"
#include "controls/grid/GridModel.h"
#include "platform/base/Clock.h"
#include "platform/forms/Guard.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/Rtf.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace controls {

CellEditor::CellEditor(TDadesGrid& grid) : QObject(&grid), m_grid(grid) {}

bool CellEditor::canEdit() const
{
    return canEdit(m_grid.currentColumn());
}

bool CellEditor::canEdit(int column) const
{
    const data::DataSet* set = m_grid.dataSet();
    const GridOptions& options = m_grid.options();
    if (!options.editable || !set || column >= int(m_grid.columns().size()))
        return false;
    const GridColumn& declared = m_grid.columns()[column];
    const data::Field* field = m_grid.gridModel().field(column);
    // A set that is not being edited yet still counts when autoEdit lets it start: an empty one
    // must allow inserting, as it has no row to edit.
    const bool writable = set->isEditing() || (set->autoEdit && (set->isEmpty() ? set->canInsert() : set->canEdit()));
    if (!writable || !declared.editable || !field || field->readOnly)
        return false;
    // Accepted before the kind of cell is looked at, so neither the memo and picture options nor
    // textOf rule out a column's own control.
    if (declared.control)
        return true;
    switch (m_grid.gridModel().kind(column)) {
    case CellKind::Image: return !options.DisplayImages;
    case CellKind::Picture: return options.DisplayPopupEditors;
    case CellKind::Memo: return options.DisplayPopupEditors || (options.DisplayMemo && !options.FullSizeMemo);
    default: return !declared.textOf;
    }
}

void CellEditor::activate()
{
    const int column = m_grid.currentColumn();
    // A column's own control counts as text here, so it is opened even over a field that would
    // otherwise be toggled or edited in a window.
    const CellKind kind = m_grid.columns()[column].control ? CellKind::Text : m_grid.gridModel().kind(column);
    if (kind == CellKind::Check)
        toggle();
    else if (kind == CellKind::Picture || (kind == CellKind::Memo && m_grid.options().DisplayPopupEditors))
        TDadesGridCtlsForm(*m_grid.dataSet(), m_grid.currentField(), &m_grid).exec();
    else
        open();
}

void CellEditor::type(const QString& text)
{
    const int column = m_grid.currentColumn();
    const CellKind kind = m_grid.gridModel().kind(column);
    if (!m_grid.columns()[column].control && kind != CellKind::Text && kind != CellKind::Date)
        return;
    open();
    // The key press is replayed to whichever widget inside the editor holds the focus. The text
    // box opens with its text selected, so typing 7 over 125 leaves 7.
    if (QWidget* target = isOpen() ? m_widget->focusWidget() : nullptr) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(target, &key);
    }
}

void CellEditor::toggle()
{
    data::DataSet& set = *m_grid.dataSet();
    const GridColumn column = m_grid.columns()[m_grid.currentColumn()];
    if (!set.beginUserEdit())
        return;
    const db::Value held = set[column.FieldName];
    // Whatever differs from ValueUnchecked becomes ValueUnchecked: with N for unchecked and S for
    // checked, both S and an unknown X turn into N.
    if (column.Check)
        set.set(column.FieldName,
                held.toString() == column.ValueUnchecked ? column.ValueChecked : column.ValueUnchecked);
    else
        set.set(column.FieldName, !held.toBool());
}

void CellEditor::open()
{
    if (isOpen() || !m_grid.dataSet()->beginUserEdit())
        return;
    m_store = {};
    // Cleared before makeEditor(), which may set either one; place() then reads m_multiLine, so it
    // has to come later still.
    m_changed = m_multiLine = false;
    QWidget* control = m_grid.columns()[m_grid.currentColumn()].control;
    m_widget = control ? control : makeEditor();
    m_widget->installEventFilter(this);
    place();
    m_widget->show();
    m_widget->setFocus(Qt::TabFocusReason);
}

QWidget* CellEditor::makeEditor()
{
    const GridModel& model = m_grid.gridModel();
    const int column = m_grid.currentColumn();
    const data::Field& field = *model.field(column);
    const db::Value value = m_grid.dataSet()->current()[field];
    // Holds the field's name by value, because the closure outlives this function and its
    // reference to the field.
    const auto write = [this, name = field.name](const db::Value& typed) { m_grid.dataSet()->set(name, typed); };
    const auto touch = [this] { m_changed = true; };

    if (model.kind(column) == CellKind::Memo) {
        auto* memo = new richtext::RichEdit(m_grid.viewport());
        memo->setAcceptRichText(m_grid.options().richMemos || richtext::isRtf(value.toString()));
        memo->setStored(value.toString());
        memo->setTabChangesFocus(true);
        memo->moveCursor(QTextCursor::End);
        connect(memo, &QTextEdit::textChanged, this, touch);
        m_store = [=] { write(memo->stored()); };
        m_multiLine = true;
        return memo;
    }
    if (model.kind(column) == CellKind::Date) {
        auto* picker = new QDateTimeEdit(m_grid.viewport());
        const bool isTime = field.kind == db::Kind::Time;
        // A time is joined to today's date only because the picker needs both; m_store writes back
        // the time alone.
        picker->setDateTime(value.isNull() ? Clock::today().startOfDay()
                            : isTime       ? QDateTime(Clock::today(), value.toTime())
                                           : value.toDateTime());
        picker->setDisplayFormat(isTime ? "HH:mm" : "dd/MM/yyyy");
        picker->setCalendarPopup(!isTime);
        m_changed = value.isNull();  // the date on offer is taken as it stands
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, touch);
        m_store = [=] { write(isTime ? db::Value(picker->time()) : db::Value(picker->dateTime())); };
        return picker;
    }
    auto* line = new QLineEdit(value.toString(), m_grid.viewport());
    line->setAlignment(model.alignment(column));
    if (field.kind == db::Kind::Text && field.size > 0)
        line->setMaxLength(field.size);
    if (field.isNumber())
        line->setProperty("tag", -1);  // the keypad's point types a comma
    line->selectAll();
    connect(line, &QLineEdit::textEdited, this, touch);
    m_store = [=] { write(line->text()); };
    return line;
}

void CellEditor::commit()
{
    // If the store throws, m_changed stays true and the next commit() tries again.
    if (!isOpen() || !m_store || !m_changed || !m_grid.dataSet()->isEditing())
        return;
    // Running a copy matters because close() empties m_store, which would destroy the closure in
    // the middle of its own call.
    const auto store = m_store;  // storing may close the editor
    store();
    m_changed = false;
}

void CellEditor::finish()
{
    // A column's own control is read through the data set's collectEdits. The grid's entry there
    // is commit(), which returns at once without m_store.
    if (isOpen() && !m_store)
        m_grid.dataSet()->collectEdits();
    commit();
    close();
}

void CellEditor::close()
{
    // Emptied first, so that isOpen() is already false for whatever the change of focus below sets
    // off, and a nested close() does nothing.
    const QPointer<QWidget> widget = std::exchange(m_widget, nullptr);
    if (!widget)
        return;
    widget->removeEventFilter(this);
    // Done before hiding, since Qt passes the focus of a hidden widget on to another one of its
    // choosing.
    if (m_grid.holdsFocus())
        m_grid.setFocus();
    widget->hide();
    // Only widgets from makeEditor() are deleted; a column's own control is just hidden for the
    // next use. The deletion is deferred because this may run inside the widget's own key event.
    if (std::exchange(m_store, {}))
        widget->deleteLater();
}

void CellEditor::place()
{
    if (!isOpen() || !m_grid.dataSet())
        return;
    QRect room = m_grid.visualRect(m_grid.model()->index(m_grid.dataSet()->row(), m_grid.currentColumn()));
    if (m_multiLine) {
        // At least six text lines high, within the viewport, and moved up if it would stick out.
        // With 16 pixel lines and a viewport of 300, a row at 280 gets a height of 96 and a top of
        // 204.
        room.setHeight(
            std::min(std::max(room.height(), 6 * m_grid.fontMetrics().height()), m_grid.viewport()->height()));
        room.moveBottom(std::min(room.bottom(), m_grid.viewport()->height() - 1));
    }
    m_widget->setGeometry(room);
}

void CellEditor::followDataSet()
{
    if (!m_grid.dataSet() || !m_grid.dataSet()->isEditing())
        close();
}

bool CellEditor::eventFilter(QObject*, QEvent* event)
{
    // Accepting the override makes Qt deliver Esc as an ordinary key press, which handleKey() then
    // gets, instead of firing a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    // Starts out true for a key press, so that if handleKey() throws, the widget does not receive
    // the key as well.
    bool used = event->type() == QEvent::KeyPress;
    if (used)
        forms::guarded([&] { used = handleKey(*static_cast<QKeyEvent*>(event)); });
    return used;
}

/// The arrows that the editor has no use for reach the grid by themselves, and Tab does too.
bool CellEditor::handleKey(QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape) {
        close();
        // Only an existing row without changes leaves editing along with the editor; a new row, or
        // one with other fields changed, stays in edit.
        if (!m_grid.dataSet()->isModified() && m_grid.dataSet()->state() == data::State::Edit)
            m_grid.dataSet()->cancel();
        return true;
    }
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // In a memo plain Enter goes on to the widget as a new line, and Ctrl+Enter finishes.
    if (!enter || (m_multiLine && !(key.modifiers() & Qt::ControlModifier)))
        return false;
    // When the field refuses the value this throws, so the editor stays open and the grid does not
    // get the key.
    finish();
    if (m_grid.options().EnterAsTab)
        QApplication::sendEvent(&m_grid, &key);
    return true;
}

}  // namespace controls
