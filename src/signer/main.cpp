#include "platform/base/Clock.h"
#include "signer/Penloft.h"

#include <QCoreApplication>

/// Penloft, the signature companion. It shows nothing and always ends with 0: the day's log tells what happened.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("Penloft");
    try {
        Clock::followEnvironment();
    } catch (const Error&) {
        return 0;
    }
    signer::Penloft(QCoreApplication::arguments().mid(1)).run();
    return 0;
}
