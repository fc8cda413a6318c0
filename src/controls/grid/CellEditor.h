#pragma once

#include <QPointer>
#include <QWidget>

class TDadesGrid;

namespace controls {

/// Edits a grid's current cell: with a text box, a date picker, a memo or the column's own control laid over it, or by
/// turning its check box.
class CellEditor : public QObject {
public:
    explicit CellEditor(TDadesGrid& grid);

    /// Whether the user may change that column, or the current one.
    bool canEdit(int column) const;
    bool canEdit() const;
    bool isOpen() const { return m_widget; }

    /// What Enter does on the cell.
    void activate();
    /// Starts replacing the cell's value with what is being typed.
    void type(const QString& text);

    /// Hands what was typed to the row. Throws, and stays open, when the field cannot hold it.
    void commit();
    /// commit(), then close().
    void finish();
    /// Drops what has not been committed.
    void close();

    /// Keeps the editor over its cell.
    void place();
    /// Closes the editor once its row is no longer being edited.
    void followDataSet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    QWidget* makeEditor();
    void toggle();
    bool handleKey(QKeyEvent& key);

    TDadesGrid& m_grid;
    QPointer<QWidget> m_widget;
    /// Reads the editor; empty for a column's own control, which writes the field itself.
    std::function<void()> m_store;
    bool m_changed = false;
    bool m_multiLine = false;
};

}  // namespace controls
