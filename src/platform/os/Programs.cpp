#include "platform/os/Programs.h"

#include "platform/base/Error.h"
#include "platform/os/Installation.h"
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

namespace os {

namespace {

std::function<void(const Launch&)> replacement;

Error cannotOpen(const QString& what)
{
    return Error(QCoreApplication::translate("os", "No se ha podido abrir %1").arg(what));
}

QString executable(const QString& program)
{
    const bool bareName = !program.contains('/') && !program.contains('\\');
    const QString onPath = bareName && !programExists(program) ? QStandardPaths::findExecutable(program) : QString();
    return onPath.isEmpty() ? programPath(program) : onPath;
}

void openWithDesktop(const QString& target)
{
    if (replacement)
        replacement({target});
    else if (!QProcess::startDetached("xdg-open", {target}))
        throw cannotOpen(target);
}

}  // namespace

void startProgram(const QString& program, const QStringList& arguments)
{
    if (replacement)
        replacement({executable(program), arguments});
    else if (!QProcess::startDetached(executable(program), arguments, installationDir()))
        throw cannotOpen(program);
}

int runProgram(const QString& program, const QStringList& arguments)
{
    if (replacement) {
        replacement({executable(program), arguments});
        return 0;
    }
    QProcess process;
    QEventLoop waiting;
    QObject::connect(&process, &QProcess::finished, &waiting, &QEventLoop::quit);
    process.setWorkingDirectory(installationDir());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(executable(program), arguments);
    if (!process.waitForStarted())
        throw cannotOpen(program);
    if (process.state() != QProcess::NotRunning)
        waiting.exec();
    return process.exitCode();
}

bool programIsRunning(const QString& program)
{
    const QString file = QFileInfo(executable(program)).canonicalFilePath();
    const QStringList processes = QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs);
    return !file.isEmpty() && std::ranges::any_of(processes, [&](const QString& id) {
        return QFile::symLinkTarget("/proc/" + id + "/exe") == file;
    });
}

void openFile(const QString& path)
{
    openWithDesktop(nativePath(path));
}

void openUrl(const QUrl& url)
{
    if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme()))
        throw cannotOpen(url.toString());
    openWithDesktop(url.toString(QUrl::FullyEncoded));
}

void setLauncher(std::function<void(const Launch&)> launcher)
{
    replacement = std::move(launcher);
}

}  // namespace os
