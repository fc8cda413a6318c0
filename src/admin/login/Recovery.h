#pragma once

#include "admin/login/Accounts.h"

namespace admin {

/// Mails the user a provisional password and, only once the mail server has accepted it, makes it the user's.
void mailProvisionalPassword(db::Connection& db, const Account& account);

}  // namespace admin
