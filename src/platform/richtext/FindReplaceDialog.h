#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace richtext {

/// Finds a text in an editor and replaces it, once or everywhere. Merge items are passed over, never changed.
class FindReplaceDialog : public forms::Dialog {
    Q_OBJECT

public:
    explicit FindReplaceDialog(QTextEdit& editor);

    /// Selects the next match after the caret, from the start again at the end. False when there is none.
    bool findNext();
    /// Replaces the selected match, then finds the next.
    void replace();
    /// The number of matches replaced, as one undoable step.
    int replaceAll();

    void setSearch(const QString& found, const QString& replacement);

private:
    QTextCursor next(const QTextCursor& from) const;

    QTextEdit& m_editor;
    QLineEdit* m_found;
    QLineEdit* m_replacement;
    QCheckBox* m_case;
    QCheckBox* m_words;
    QLabel* m_outcome;
};

}  // namespace richtext
