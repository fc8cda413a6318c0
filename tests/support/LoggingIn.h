#pragma once

#include "support/Ui.h"

/// Fills the login dialog in and accepts it.
inline void tryLogin(QDialog& login, const QString& user, const QString& password)
{
    type(login, "Edit1", user);
    type(login, "Edit2", password);
    click(login, "BAceptar");
}

/// The next dialog is the login, and gets this user and password.
inline void expectLogin(const QString& user, const QString& password)
{
    onDialog("FPasswordNS", [=](QDialog& login) { tryLogin(login, user, password); });
}

/// Types a new password twice into the change dialog and accepts it.
inline void tryNewPassword(QDialog& change, const QString& password)
{
    type(change, "ENueva", password);
    type(change, "EConfirmar", password);
    click(change, "BAceptar");
}
