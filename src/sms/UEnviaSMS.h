#pragma once

#include "platform/forms/Form.h"
#include "sms/Run.h"

#include <QTimer>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

/// The sender: one cycle per start, or a cycle every 15 seconds in development mode. The window shows only then, or
/// when the program was started without arguments; it lists the run's lines and offers the commands.
class TFEnviaSMS : public forms::Form {
    Q_OBJECT

public:
    /// The command line's arguments: the user name and the registration id.
    explicit TFEnviaSMS(const QStringList& arguments);

    /// Arms the first cycle, or reports the arguments that are missing. Without a window to report them in, it writes
    /// the log and finishes.
    void start();

    const sms::RunLog& runLog() const { return m_log; }

    /// Called when the program has nothing more to do.
    std::function<void()> onFinished;

private:
    void TimerTimer();
    void finish();
    void botonActivaDesactivaTimerClick();
    void botonPonerSemaforoVerdeClick();
    void botonDesactivaDesarrolloClick();
    void botonEnviaSMSDePruebaClick();
    void AdvGlowButton1Click();
    void showTestPanel(bool shown);
    void updateTimerButton();

    QStringList m_arguments;
    sms::Identity m_identity;
    sms::RunLog m_log;
    bool m_development = false;
    QTimer m_timer;
    QListWidget* m_lines;
    QPushButton* m_timerButton;
    QWidget* m_testPanel;
    QLineEdit* m_phone;
    QPlainTextEdit* m_text;
};
