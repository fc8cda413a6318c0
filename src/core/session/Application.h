#pragma once

#include "core/windows/KeyboardHook.h"
#include "platform/forms/Application.h"

namespace core {

/// The application object of the programs that use the clinic's database: failures go to TractaErrorBD.
class Application : public forms::Application {
public:
    Application(int& argc, char** argv);
    ~Application() override;

private:
    KeyboardHook m_keyboard;
};

}  // namespace core
