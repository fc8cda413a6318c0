#pragma once

#include <QString>

class TFormSeguridad;

namespace rights {
class ProtectedForm;
}

namespace frontdesk {

/// The front desk's components whose rights the administrator may set.
const rights::ProtectedForm& deskProtection();

/// What the rights let the user do with the front desk's components. Until the window gives them, everything.
class DeskRights {
public:
    void set(const TFormSeguridad* rights) { m_rights = rights; }

    /// The component's "Enabled" is not "NO".
    bool enabled(const QString& component) const { return allows(component, "Enabled"); }
    /// Its "Visible" is not "NO".
    bool visible(const QString& component) const { return allows(component, "Visible"); }

private:
    bool allows(const QString& component, const QString& property) const;

    const TFormSeguridad* m_rights = nullptr;
};

}  // namespace frontdesk
