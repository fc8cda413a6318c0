#pragma once

#include "listings/mail/Mails.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QLineEdit;

namespace listings {

/// Edits the logged-in user's mail account.
class AccountPanel : public forms::Panel {
    Q_OBJECT

public:
    AccountPanel();

    void edit(const MailAccount& account);

signals:
    void saved();
    void cancelled();

private:
    void save();

    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_address;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_authenticates;
};

}  // namespace listings
