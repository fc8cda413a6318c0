#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace patients {

/// Stores a company's account at the e-signature service, the password enciphered, and its switch.
void saveSignatureAccount(db::Connection& db, int company, const QString& user, const QString& password, bool active);

}  // namespace patients

/// A company's account at the outside e-signature service, and the switch that enables electronic signature.
class TFVidSigner : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFVidSigner(QWidget* parent = nullptr);

    int Empresa = 0;

    /// Shows the company's account; true when it was stored.
    bool Mostrar();

private:
    void updateAccept();
    void save();

    QLabel* m_company;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_active;
    QPushButton* m_accept;
};
