#include "core/session/Application.h"
#include "platform/os/SingleInstance.h"
#include "sms/Run.h"
#include "sms/UEnviaSMS.h"

namespace {

/// A test stops the clock through the environment: BRISA_CLOCK=2026-03-14T10:00:00.
void readTestClock()
{
    if (const QByteArray moment = qgetenv("BRISA_CLOCK"); !moment.isEmpty())
        sms::stopClock(QDateTime::fromString(QString::fromLatin1(moment), Qt::ISODate));
}

}  // namespace

int main(int argc, char** argv)
{
    const core::Application application(argc, argv);
    QCoreApplication::setApplicationName("Brisa");
    QGuiApplication::setApplicationDisplayName(QObject::tr("Envio de SMSs"));
    os::SingleInstance instance("BRISA");
    if (!instance.claim())
        return EXIT_SUCCESS;
    readTestClock();

    TFEnviaSMS window(QCoreApplication::arguments().mid(1));
    window.onFinished = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    if (!forms::guarded([&] { window.start(); }))
        return EXIT_FAILURE;
    return QCoreApplication::exec();
}
