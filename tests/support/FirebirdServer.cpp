/*
 * Sets up a private engine folder, creates the server's users and runs a real server process on
 * them. The constructor settles port, configuration and security database before start(), because
 * the server depends on all three. One process object runs isql first and the server afterwards,
 * so both get the same environment. After kill(), start() brings the server back on the same port
 * and files.
 */
#include "support/FirebirdServer.h"

#include "platform/db/Engine.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <sys/prctl.h>

namespace {

const QString password = "loopback";

quint16 freePort()
{
    // listen() without a port lets the system choose a free one. The probe closes on return, which
    // leaves the port to the server.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

}  // namespace

FirebirdServer::FirebirdServer() : m_port(freePort())
{
    const QString root = path("firebird");
    db::makeEngineFolder(root, QString("ServerMode = Super\nRemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\n"
                                       "SecurityDatabase = %2\nDefaultDbCachePages = 8192\nDeadlockTimeout = 1\n")
                                   .arg(m_port)
                                   .arg(path("security.fdb")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", root);
    environment.insert("FIREBIRD_LOCK", root + "/lock");
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in each child before its program does, so the kernel kills the child when the thread
    // that started it ends, even if no destructor runs.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });

    m_process.start("isql-fb", {"-quiet", "-bail", "-user", "SYSDBA"});
    m_process.write(QString("create database '%1'; create user SYSDBA password '%2'; commit;\n")
                        .arg(path("security.fdb"), password)
                        .toUtf8());
    // Ends isql's input, at which it exits; otherwise the wait below would use up its 60 seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(60'000) || m_process.exitCode() != 0)
        throw Error("Cannot make the server's users: " + m_process.readAll());
    start();
}

db::Login FirebirdServer::login(const QString& name) const
{
    return {.database = QString("127.0.0.1/%1:%2").arg(m_port).arg(path(name)), .password = password};
}

db::Login FirebirdServer::serve(const QString& file) const
{
    if (!QFile::copy(file, path("clinic.fdb")))
        throw Error("Cannot copy " + file);
    return login();
}

void FirebirdServer::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

void FirebirdServer::start()
{
    m_process.start("/usr/sbin/firebird", QStringList());
    // A launched process may not be listening yet, so only a successful connection counts as
    // started.
    for (const QDeadlineTimer deadline(30'000); !deadline.hasExpired(); QThread::msleep(20)) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(1000))
            return;
    }
    throw Error("The Firebird server did not start: " + m_process.readAll());
}
