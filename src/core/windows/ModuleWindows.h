#pragma once

#include <QWidget>

#include <functional>

class QDialog;

/// The open window of that name ("FCitacions", in any case), or null.
QWidget* FormulariObert(const QString& name);

/// The open window of that class, or null.
template <class Form>
Form* FormulariObert();

/// Raises the module window of that class, or else creates it inside the main window, shows it and audits the entry.
/// A window that refuses to open throws Abort from its constructor or from formShow().
template <class Form>
Form* ObrirFormulari();

/// Whether a window of that class name ("TFLlistes", in any case) is open.
bool ExisteixFormulari(const QString& className);

/// Shows a form, after registering and applying its stored texts when those switches are on.
void MostraFormulari(QWidget& form);
int MostraFormulariModal(QDialog& form);

namespace core {

/// Every window that is open, those inside the main window included.
QWidgetList openWindows();

void raiseWindow(QWidget& window);

/// Takes a newly created module window into use; it is deleted if that fails.
void startModuleWindow(QWidget* window);

/// Writes the audit row of a module window that closes.
void auditExit(const QWidget& window);

}  // namespace core

template <class Form>
Form* FormulariObert()
{
    for (QWidget* window : core::openWindows()) {
        if (auto* form = dynamic_cast<Form*>(window))
            return form;
    }
    return nullptr;
}

template <class Form>
Form* ObrirFormulari()
{
    if (auto* form = FormulariObert<Form>()) {
        core::raiseWindow(*form);
        return form;
    }
    auto* form = new Form;
    core::startModuleWindow(form);
    return form;
}
