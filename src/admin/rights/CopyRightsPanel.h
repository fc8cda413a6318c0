#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace admin {

/// Whose rights the editor shows: a profile's, or a user's on top of the user's profile.
struct RightsHolder {
    int profile = 0;
    QString profileName;
    QString user;  ///< empty for the profile itself

    bool isProfile() const { return user.isEmpty(); }
    /// What follows the class name in the owners of its rows.
    QString key() const;
};

/// Copies a profile's rights to other profiles or to a new one, or a user's to others of the same profile.
class CopyRightsPanel : public forms::Panel {
    Q_OBJECT

public:
    CopyRightsPanel();

    void open(const RightsHolder& source);

signals:
    /// Whether or not anything was copied.
    void finished();

private:
    void listTargets();
    void copy();

    RightsHolder m_source;
    QLabel* m_title;
    QLabel* m_listTitle;
    QListWidget* m_targets;
    QCheckBox* m_createProfile;
    QLineEdit* m_profileName;
};

}  // namespace admin
