/*
 * Passes requests on to the os and version functions, adding a 20-character cut of the user's
 * name, a beep once a started program has finished, and an error for version fields other than
 * "FileVersion".
 */
#include "core/routines/System.h"

#include "platform/base/Error.h"
#include "platform/base/Version.h"
#include "platform/os/Machine.h"
#include "platform/os/Programs.h"

#include <QApplication>

QString NomMaquina()
{
    return os::machineName();
}

QString UsuariWindows()
{
    return os::userName().left(20);
}

int ExecutaIEspera(const QString& program, const QStringList& arguments)
{
    const int exitCode = os::runProgram(program, arguments);
    QApplication::beep();
    return exitCode;
}

QString InfoVersio(const QString& name)
{
    if (name != "FileVersion")
        throw Error("No existe esa informacion en este ejecutable\nThere are not this info in this executable");
    return programVersion();
}

QString VersioCompacta(const QString& version)
{
    return compactVersion(version);
}
