#include "core/session/Application.h"

#include "core/messages/DatabaseErrors.h"
#include "core/session/UDMArxius.h"

namespace core {

Application::~Application()
{
    DMArxius.close();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        TractaErrorBD(error);
        return true;
    }
}

}  // namespace core
