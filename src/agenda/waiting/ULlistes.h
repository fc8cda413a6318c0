#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class TDadesGrid;

namespace controls {
class Choice;
}

/// The entries of one waiting list: those that wait, those already given an appointment, or those removed. An entry
/// is dragged onto the agenda to book it. The window floats over the others and keeps each user's choices.
class TFLlistes : public forms::Dialog {
    Q_OBJECT

public:
    /// Shows the window, raising the one already open.
    static TFLlistes* open(QWidget* parent = nullptr);
    /// The window that is open; null when none is.
    static TFLlistes* shown();

    /// What a dragged entry carries; nothing when the data come from elsewhere.
    static QMimeData* dragData(int entry);
    static std::optional<int> dragged(const QMimeData& data);

    /// Reads the entries again and stays on the same one.
    void reload();

    data::Query TListas;

private:
    explicit TFLlistes(QWidget* parent);
    void formShow() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void load();
    void updateButtons();
    void showEntry();
    void addEntry();
    void editEntry();
    void removeEntry();
    void print();
    void search(const QString& text);
    void openNotes();
    void openPatient();
    void startDrag();
    /// Where the window goes, kept on its screen.
    void place(QPoint topLeft);
    int selectedList() const;
    QString listName() const;

    controls::Choice* m_list;
    QCheckBox* m_booked;
    QCheckBox* m_removed;
    TDadesGrid* m_grid;
    QPlainTextEdit* m_history;
    QLabel* m_joined;
    QLabel* m_patient;
    QLabel* m_phones;
    QLabel* m_bookedOn;
    QLabel* m_bookedWith;
    QLineEdit* m_search;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_remove;
    QPoint m_pressedAt;
};
