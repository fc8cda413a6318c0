#pragma once

#include "platform/forms/Form.h"
#include "platform/richtext/Spelling.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;

namespace richtext {

/// Goes through an editor's mistakes one by one, replacing those that the user corrects.
class SpellingDialog : public forms::Dialog {
    Q_OBJECT

public:
    SpellingDialog(QTextEdit& editor, const QString& dictionary);

    /// True when the end of the text was reached. With no mistakes, nothing is shown.
    bool check() { return run(); }

private:
    void formShow() override { showMistakeFrom(0); }
    void showMistakeFrom(int position);
    void replace();

    QTextEdit& m_editor;
    SpellChecker m_checker;
    QTextCursor m_mistake;
    QLabel* m_word;
    QLineEdit* m_correction;
    QListWidget* m_suggestions;
};

}  // namespace richtext
