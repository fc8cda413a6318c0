#include "core/windows/ModuleWindows.h"

#include "core/session/Auditoria.h"
#include "core/session/UFValors.h"
#include "core/windows/FormTexts.h"
#include "core/windows/MainWindow.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace {

void prepareTexts(QWidget& form)
{
    if (FValors.GravarTextos)
        GravaTextosFormulari(form);
    if (FValors.AplicarTextos)
        AplicaTextosFormulari(form);
}

}  // namespace

QWidget* FormulariObert(const QString& name)
{
    for (QWidget* window : core::openWindows()) {
        if (window->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return window;
    }
    return nullptr;
}

bool ExisteixFormulari(const QString& className)
{
    return className.startsWith('T', Qt::CaseInsensitive) && FormulariObert(className.mid(1));
}

void MostraFormulari(QWidget& form)
{
    prepareTexts(form);
    form.show();
}

int MostraFormulariModal(QDialog& form)
{
    prepareTexts(form);
    return form.exec();
}

namespace core {

QWidgetList openWindows()
{
    QWidgetList windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !forms::isBeingDestroyed(window))
            windows << window;
        if (!dynamic_cast<MainWindow*>(window))
            continue;
        for (const QMdiSubWindow* frame : window->findChildren<QMdiSubWindow*>()) {
            if (frame->widget() && (frame->isMinimized() || !frame->widget()->isHidden()))
                windows << frame->widget();
        }
    }
    return windows;
}

void raiseWindow(QWidget& window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    QWidget& outer = frame ? *frame : window;
    if (outer.isMinimized())
        outer.showNormal();
    outer.raise();
    outer.activateWindow();
    if (frame)
        frame->setFocus();
}

void startModuleWindow(QWidget* window)
{
    std::unique_ptr<QWidget> untilShown(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    prepareTexts(*window);
    if (auto* form = qobject_cast<forms::Form*>(window))
        form->prepare();
    if (FValors.Moneda != "€")
        AplicaDecimals(*window);
    audit(window->windowTitle(), "ENTRA");
    showInMainWindow(untilShown.release());
}

void auditExit(const QWidget& window)
{
    audit(window.windowTitle(), "SALE");
}

}  // namespace core
