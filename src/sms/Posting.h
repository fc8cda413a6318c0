#pragma once

#include "sms/Run.h"

namespace sms {

/// Posts every pending message of today to the gateway, one after another, and stores each one's final state as soon
/// as its reply comes. Only one run posts at a time on a database: the others find the run mark taken and leave.
void postPending(db::Connection& db, RunLog& log, const Settings& settings, const Identity& identity);

/// Frees the run mark, whoever holds it; a missing mark is created free.
void freeRunMark(db::Connection& db);

/// The reply code in a gateway's answer; 0 for anything but a whole number.
int replyCode(const QByteArray& body);

}  // namespace sms
