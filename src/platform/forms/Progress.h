#pragma once

#include <QProgressDialog>

namespace forms {

/// Shows the busy pointer while it lives.
class WaitCursor {
public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor();
};

/// Progress of a long piece of work, which appears only when that turns out to be slow.
class Progress {
public:
    enum Cancelling { CannotCancel, CanCancel };

    Progress(const QString& text, int steps, Cancelling cancelling = CanCancel);

    /// One step is done; the windows are painted. False once the user has cancelled.
    bool advance();
    void setText(const QString& text) { m_dialog.setLabelText(text); }

private:
    QProgressDialog m_dialog;
    int m_done = 0;
};

}  // namespace forms
