#include "platform/os/Machine.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace os {

QString machineName()
{
    return qEnvironmentVariable("COMPUTERNAME", QSysInfo::machineHostName()).section('.', 0, 0).toUpper().left(15);
}

QString userName()
{
    const passwd* account = getpwuid(getuid());
    return qEnvironmentVariable("USERNAME", account ? QString::fromLocal8Bit(account->pw_name) : QString());
}

}  // namespace os
