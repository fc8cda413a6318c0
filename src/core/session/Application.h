#pragma once

#include "core/windows/KeyboardHook.h"

#include <QApplication>

namespace core {

/// The application object: an exception that no window handles is shown, and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    KeyboardHook m_keyboard;
};

}  // namespace core
