#pragma once

#include "controls/labelled/EditOptions.h"
#include "controls/labelled/Labelled.h"

namespace controls {

/// A labelled edit with its aid: a calendar, a list or a calculator.
class AidedEdit : public Labelled {
    Q_OBJECT

public:
    QString text() const { return m_editor->text(); }
    const QStringList& items() const { return m_options.O_Combo; }
    void setItems(const QStringList& items) { m_options.O_Combo = items; }

    /// Every change of the text, whether typed or not.
    Event<> OnChange;
    Event<> OnClickButton;
    Event<>& OnEnter;
    Event<>& OnExit;
    Event<QKeyEvent&>& OnKeyPress;

    /// Null when the edit has no aid.
    QToolButton* Boto = nullptr;

protected:
    AidedEdit(const QString& name, const QString& caption, TRoundEdit* editor, EditOptions options);

    const EditOptions& options() const { return m_options; }
    /// Whether the button does anything now.
    virtual bool mayPick() { return true; }
    virtual void picked(const db::Value& value) = 0;
    virtual void pickedItem(int index) { picked(items().value(index)); }

private:
    void pressButton();
    void filterKey(QKeyEvent& key);

    TRoundEdit* m_editor;
    EditOptions m_options;
};

}  // namespace controls
