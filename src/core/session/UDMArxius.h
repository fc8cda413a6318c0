#pragma once

#include <QStringList>

#include <memory>

namespace db {
class Connection;
}

/// Owns the program's database connections.
class TDMArxius {
public:
    TDMArxius();
    ~TDMArxius();

    /// The clinic's database. Throws while there is no connection.
    db::Connection& FIBDades();

    /// The archive of old images and documents, once ConnectarHID() has returned true.
    db::Connection& FibHID();

    /// Reads the INI files and connects to the database that they, or the first argument, name. False, after saying
    /// why, when the program cannot go on.
    bool Conectar(const QStringList& arguments);

    /// Connects to that database with the installation's passwords, showing nothing. Throws when all of them fail.
    void connectTo(const QString& database);

    /// Works on a connection that the caller owns, until close().
    void use(db::Connection& connection);

    /// Connects to the archive if there is one, silently.
    bool ConnectarHID();

    void close();

    /// Files of os::temporaryDir() to be deleted at exit.
    QStringList FitxersTemporals;

    /// The third password to try, from AMBRELA.INI.
    QString ClauAlternativa;

private:
    std::unique_ptr<db::Connection> open(const QString& database) const;

    db::Connection* m_main = nullptr;
    std::unique_ptr<db::Connection> m_owned;
    std::unique_ptr<db::Connection> m_archive;
};

extern TDMArxius DMArxius;
