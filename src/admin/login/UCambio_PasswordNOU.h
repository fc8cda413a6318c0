#pragma once

#include "platform/forms/Form.h"

class QLineEdit;

/// Lets the logged-in user replace the password.
class TFCambio_PasswordNOU : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFCambio_PasswordNOU(QWidget* owner = nullptr);

    /// Shows the dialog to a user who has just given a provisional password, and so is not asked for it again.
    /// False when the user gives up: the program must then end.
    bool CanviObligat();

private:
    void formClose() override;
    void change();
    void refuse(QLineEdit& field, const QString& reason);

    bool CanviForcat = false;
    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_confirmation;
};

namespace admin {

/// A field that hides what is typed, long enough for the largest minimum length that the clinic can set.
QLineEdit* passwordEdit(const QString& name);

}  // namespace admin
