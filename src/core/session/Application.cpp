#include "core/session/Application.h"

#include "core/messages/DatabaseErrors.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Guard.h"

namespace core {

Application::Application(int& argc, char** argv) : forms::Application(argc, argv)
{
    forms::setErrorHandler(TractaErrorBD);
}

Application::~Application()
{
    DMArxius.close();
}

}  // namespace core
