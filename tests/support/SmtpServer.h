#pragma once

#include "support/LoopbackServer.h"

#include <QList>
#include <QMutex>

namespace support {

/// A MIME message, or one of its parts.
struct MimePart {
    QByteArray head;
    QByteArray content;  ///< Decoded.

    /// Unfolded and decoded; empty when absent.
    QString header(const QString& name) const;
    /// The content type without its parameters.
    QString type() const;
};

struct ReceivedMail : MimePart {
    QByteArray sender;
    QList<QByteArray> recipients;
    bool encrypted = false;

    /// The parts that hold content, in order, however they are nested.
    QList<MimePart> parts() const;
    QString html() const;
};

struct SmtpOptions {
    Tls tls = Tls::None;  ///< Offered through STARTTLS.
    QByteArray user;      ///< When set, this login is demanded.
    QByteArray password;
    bool refuseMail = false;
};

/// A mail server on loopback that keeps what it accepts.
class SmtpServer {
public:
    explicit SmtpServer(SmtpOptions options = {});

    QString host() const { return "127.0.0.1"; }
    int port() const { return m_server.port(); }
    QList<ReceivedMail> mails() const;
    /// How many logins arrived unencrypted.
    int loginsInTheClear() const { return m_loginsInTheClear; }

private:
    void serve(Peer& peer);
    void receive(Peer& peer, ReceivedMail mail);

    SmtpOptions m_options;
    mutable QMutex m_mutex;
    QList<ReceivedMail> m_mails;
    std::atomic_int m_loginsInTheClear = 0;
    LoopbackServer m_server;
};

}  // namespace support
