#pragma once

#include "admin/login/Accounts.h"
#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The login. When it is accepted the user is in FValors; when it is not, the program must end.
class TFPasswordNS : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPasswordNS(QWidget* owner = nullptr);

    /// Whether the accepted password was a provisional one, to be changed before going on.
    bool CanviClauObligat = false;

private:
    void formShow() override;
    void BAceptarClick();
    void bRecuperaClick();
    void logInAsDeveloper();

    bool ComprovarClau(const admin::Account& account);
    void refuseWrongPassword(const admin::Account& account);
    bool ControlFecha();

    db::Connection& m_db;
    admin::LoginPolicy m_policy;
    int Intents = 0;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLabel* m_attemptsLeft;
    QPushButton* m_recover;
};
