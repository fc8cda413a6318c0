#pragma once

#include "admin/rights/CopyRightsPanel.h"
#include "admin/rights/RightsTree.h"

class QAction;
class QComboBox;

namespace admin {
class RightsTreeView;
}

/// The rights editor, for administrators only.
class TFSeguridad : public forms::Form {
    Q_OBJECT

public:
    TFSeguridad();

private:
    void formShow() override;
    void createActions();
    void CargaPerfiles();
    void CargaUsuarios();
    void chooseProfile();
    void chooseUser();

    /// Reads the rows again and paints the chosen profile or user, dropping what was not stored.
    void reload();
    void CambiaItems(admin::Access access);
    void store();
    void startCopy();
    void restoreProfile();
    void updateActions();

    db::Connection& m_db;
    admin::RightsTree m_tree;
    std::optional<admin::RightsHolder> m_holder;
    bool m_modified = false;

    QLabel* m_title;
    QComboBox* m_profiles;
    QComboBox* m_users;
    admin::RightsTreeView* m_view;
    admin::CopyRightsPanel* m_copy;
    QList<QAction*> m_states;  // by Access
    QList<QAction*> m_folding;
    QAction* m_store = nullptr;
    QAction* m_discard = nullptr;
    QAction* m_copyProfile = nullptr;
    QAction* m_copyUser = nullptr;
    QAction* m_restore = nullptr;
};
