#pragma once

#include <QString>

/// The user of the audit rows written before anybody has logged in.
inline constexpr int NoUser = -1;

/// Appends a row to the audit log when auditing is on. It is committed at once, whatever transaction is open, so
/// call it after the work has succeeded. `record` is the key of the patient or document concerned.
void GravaAuditoria(int user, const QString& section, const QString& operation, const QString& remark = {},
                    int record = 0);

namespace core {

/// The same for the logged-in user.
void audit(const QString& section, const QString& operation, const QString& remark = {}, int record = 0);

/// Appends the row whether or not auditing is on.
void writeAuditRow(int user, const QString& section, const QString& operation, const QString& remark, int record);

/// "computer(system user)", cut to 30 characters.
QString workstationName();

}  // namespace core
