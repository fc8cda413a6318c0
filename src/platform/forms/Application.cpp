#include "platform/forms/Application.h"

#include "platform/forms/Guard.h"
#include "platform/forms/Theme.h"

namespace forms {

namespace {

/// What must be set before Qt starts: the browser, which a plugin brings in later, needs shared GL contexts.
int& beforeQtStarts(int& argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(beforeQtStarts(argc), argv)
{
    applyTheme();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        reportError(std::current_exception());
        return true;
    }
}

}  // namespace forms
