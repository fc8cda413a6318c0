#include "platform/os/SingleInstance.h"

#include "platform/base/Error.h"
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

SingleInstance::SingleInstance(const QString& name)
    : m_file(open(QFile::encodeName(temporaryFile(name + ".lock")), O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR))
{
    if (m_file < 0)
        throw Error(QCoreApplication::translate("os", "No se puede escribir en %1").arg(temporaryDir()));
}

SingleInstance::~SingleInstance()
{
    close(m_file);
}

bool SingleInstance::claim(int waitMilliseconds)
{
    const QDeadlineTimer deadline(waitMilliseconds);
    while (flock(m_file, LOCK_EX | LOCK_NB) != 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

}  // namespace os
