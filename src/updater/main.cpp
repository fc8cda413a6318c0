#include "core/session/Application.h"
#include "platform/forms/Guard.h"
#include "updater/TestAnswers.h"
#include "updater/UActualizador.h"

int main(int argc, char** argv)
{
    const core::Application application(argc, argv);
    QCoreApplication::setApplicationName("Vantrel");
    updater::installTestHooks();
    TFActualizador window(QCoreApplication::arguments().mid(1));
    forms::guarded([&] { window.ProcesoPrincipal(); });
    return EXIT_SUCCESS;
}
