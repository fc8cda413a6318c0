#include "core/session/Application.h"
#include "platform/base/Clock.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Termination.h"
#include "sms/Run.h"
#include "sms/UEnviaSMS.h"

int main(int argc, char** argv)
{
    const core::Application application(argc, argv);
    QCoreApplication::setApplicationName("Brisa");
    os::endOnTerminationSignals();
    os::SingleInstance instance("BRISA");
    if (!instance.claim())
        return EXIT_SUCCESS;
    if (!forms::guarded(Clock::followEnvironment))
        return EXIT_FAILURE;
    sms::followProgramLanguage();
    QGuiApplication::setApplicationDisplayName(QObject::tr("Envio de SMSs"));

    TFEnviaSMS window(QCoreApplication::arguments().mid(1));
    window.onFinished = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    if (!forms::guarded([&] { window.start(); }))
        return EXIT_FAILURE;
    return QCoreApplication::exec();
}
