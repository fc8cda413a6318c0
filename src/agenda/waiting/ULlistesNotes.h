#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPlainTextEdit;

namespace controls {
class Choice;
}

/// Adds a dated comment to a waiting-list entry, and may move it to another list.
class TFLlistesNotes : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFLlistesNotes(QWidget* parent = nullptr);

    /// True when the comment was saved.
    bool Mostrar(int entry, const QString& description);

private:
    void save();

    int m_entry = 0;
    controls::Choice* m_list;
    QPlainTextEdit* m_comment;
    QPlainTextEdit* m_history;
    QLabel* m_user;
    QLabel* m_when;
};
