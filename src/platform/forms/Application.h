#pragma once

#include <QApplication>

namespace forms {

/// The application object of every program with windows: it applies the theme, and reports the exceptions that
/// nothing else caught.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace forms
