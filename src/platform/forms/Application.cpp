#include "platform/forms/Application.h"

#include "platform/forms/Guard.h"
#include "platform/forms/Theme.h"

namespace forms {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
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
