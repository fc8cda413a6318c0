#pragma once

#include "support/LoopbackServer.h"

#include <QMap>

namespace support {

struct FtpOptions {
    QByteArray user;
    QByteArray password;
    QMap<QByteArray, QByteArray> files;  ///< Content by name.
    qint64 breakAfter = -1;              ///< When not negative, every download breaks after so many bytes.
    Tls tls = Tls::Trusted;              ///< Offered through AUTH TLS, for the commands and the data.
};

/// A passive-mode FTP server on loopback that only serves downloads.
class FtpServer {
public:
    explicit FtpServer(FtpOptions options);

    QString host() const { return "127.0.0.1"; }
    int port() const { return m_server.port(); }
    /// How many passwords arrived unencrypted.
    int passwordsInTheClear() const { return m_passwordsInTheClear; }

private:
    void serve(Peer& peer);

    FtpOptions m_options;
    std::atomic_int m_passwordsInTheClear = 0;
    LoopbackServer m_server;
};

}  // namespace support
