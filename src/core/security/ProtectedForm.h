#pragma once

#include <QString>

#include <vector>

/// A window declares, once and at file scope, the components whose rights the administrator may set:
///
///     const rights::ProtectedForm protection{"TFCitacions", "Agenda", {
///         rights::control("sbNovaCita", "Nueva cita"),
///         rights::page("tsEspera", "Sala de espera", {rights::editing("BBNavigator1", "Modificar")}),
///     }};
///
/// The rights editor's tree and the form's row of S_CONFIG are made from it.
namespace rights {

enum class Kind { Control = 0, Editing = 1, Page = 2 };

struct Component {
    Kind kind;
    QString name;     ///< its objectName
    QString caption;  ///< what the rights editor shows, in Spanish
    std::vector<Component> children;
};

/// A button, action or field: it may be hidden ("Visible") or disabled ("Enabled").
Component control(const QString& name, const QString& caption, std::vector<Component> children = {});

/// A navigator bar or dataset: it may be made read-only ("Edicion").
Component editing(const QString& name, const QString& caption, std::vector<Component> children = {});

/// A tab page: it may be hidden ("TabVisible").
Component page(const QString& name, const QString& caption, std::vector<Component> children = {});

class ProtectedForm {
public:
    ProtectedForm(QString className, QString caption, std::vector<Component> components);
    ProtectedForm(const ProtectedForm&) = delete;
    ~ProtectedForm();

    /// Every form that this program declares.
    static const std::vector<const ProtectedForm*>& all();

    bool declares(const QString& component) const;

    const QString className;
    const QString caption;
    const std::vector<Component> components;
};

}  // namespace rights
