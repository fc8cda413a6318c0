#pragma once

#include "platform/db/Connection.h"

#include <QProcess>
#include <QTemporaryDir>

/// A private Firebird server on a loopback port, for tests of several workstations.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer() { kill(); }

    /// Leads to a database of the server's folder, which need not exist yet.
    db::Login login(const QString& name = "clinic.fdb") const;
    /// Serves a copy of a database file that nobody is writing to.
    db::Login serve(const QString& file) const;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    /// Ends the server as a power cut would.
    void kill();
    void start();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
