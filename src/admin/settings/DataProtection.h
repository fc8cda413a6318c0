#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <map>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace admin {

/// The administrators, the users whose access is blocked, the reset of a password and the audit log.
/// Administrators and resets change at once; blocks and unblocks wait for the settings to be saved.
class DataProtection : public forms::Panel {
    Q_OBJECT

public:
    explicit DataProtection(data::Query& settings);

    /// Reads who is blocked now.
    void load();
    /// The tab is in view.
    void enter();
    void setEditing(bool editing);
    /// Stores the blocks and unblocks of this edit, and only those.
    void apply();
    void cancelEdit();

private:
    void showBlocked();
    void addAdministrator();
    void removeAdministrator();
    void addBlocked();
    void removeBlocked();
    void resetPassword();
    void openAudit();
    void exportOrDelete(bool exporting);

    data::Query& m_settings;
    data::Query m_administrators;
    data::Query m_audit;
    /// Who is blocked as stored, by key, and the changes of this edit.
    std::map<int, QString> m_blocked;
    std::map<int, bool> m_changes;
    QListWidget* m_blockedList;
    QRadioButton* m_today;
    QList<QPushButton*> m_whileEditing;
};

}  // namespace admin
