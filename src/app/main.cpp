/*
 * Starts the application: shows a splash screen, connects DMArxius with the command-line
 * arguments, then builds the main window and enters the event loop only if FormShow succeeds.
 */
#include "app/window/UPrincipal.h"
#include "core/session/Application.h"
#include "core/session/UDMArxius.h"
#include "platform/os/Termination.h"

#include <QSplashScreen>

namespace {

int runAmbrela()
{
    QSplashScreen splash(QPixmap(":/app/splash.svg"));
    splash.setObjectName("FSplash");
    splash.show();
    splash.repaint();
    os::endOnTerminationSignals();
    if (!DMArxius.Conectar(QCoreApplication::arguments().mid(1)))
        return EXIT_FAILURE;

    TFPrincipal window;
    window.showMaximized();
    splash.close();
    return window.FormShow() ? QCoreApplication::exec() : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv)
{
    const core::Application application(argc, argv);
    QCoreApplication::setApplicationName("Ambrela");
    // Failure stands unless runAmbrela returns, for example when an exception cuts it short.
    int status = EXIT_FAILURE;
    forms::guarded([&] { status = runAmbrela(); });
    return status;
}
