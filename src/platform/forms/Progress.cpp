/*
 * Wraps Qt's busy pointer and progress dialog.
 */
#include "platform/forms/Progress.h"

#include <QApplication>

namespace forms {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

Progress::Progress(const QString& text, int steps, Cancelling cancelling)
    : m_dialog(text, cancelling == CanCancel ? QApplication::translate("Progress", "Cancelar") : QString(), 0, steps,
               QApplication::activeWindow())
{
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setMinimumDuration(700);
    // Otherwise Qt would reset the dialog on reaching the last step.
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
}

bool Progress::advance()
{
    // For a modal dialog setValue() also processes events, so a click on the cancel button is
    // noticed here, and other handlers may run too.
    m_dialog.setValue(++m_done);
    return !m_dialog.wasCanceled();
}

}  // namespace forms
