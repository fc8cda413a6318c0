/*
 * Runs a blocking TCP server on its own thread and hands each connection to the owner's callback
 * as a Peer. There is no event loop: the thread polls for connections, and a Peer polls its socket
 * in short waits that also check the stop flag. The TLS certificate is made on first need and
 * shared by the servers of the process. The constructor returns once the port is known, and the
 * destructor waits for the thread before it restores the environment.
 */
#include "support/LoopbackServer.h"

#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

namespace support {
namespace {

// The length of one wait, and so roughly the delay before an idle thread or a blocked read notices
// the stop flag.
constexpr int pollMs = 10;

/// A self-signed certificate for the loopback address, made once per process.
class Identity {
public:
    Identity()
    {
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                       "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout",
                       key(), "-out", certificate()});
        if (!openssl.waitForFinished() || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make a certificate");
    }

    QString key() const { return m_folder.filePath("key.pem"); }
    QString certificate() const { return m_folder.filePath("certificate.pem"); }

private:
    QTemporaryDir m_folder;
};

const Identity& identity()
{
    static const Identity instance;
    return instance;
}

class Listener : public QTcpServer {
public:
    std::function<void(qintptr)> accepted;

protected:
    // Called from within waitForNewConnection(), so the next client is not taken until the
    // callback has finished with this one.
    void incomingConnection(qintptr descriptor) override { accepted(descriptor); }
};

}  // namespace

Peer::Peer(qintptr descriptor, const std::atomic_bool& stopping)
    : m_socket(std::make_unique<QSslSocket>()), m_stopping(stopping)
{
    m_socket->setSocketDescriptor(descriptor);
}

Peer::~Peer()
{
    m_socket->disconnectFromHost();
    // disconnectFromHost() may still have bytes to send, so a socket not yet closed gets up to a
    // second.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(1000);
}

bool Peer::startTls()
{
    m_socket->setLocalCertificate(identity().certificate());
    m_socket->setPrivateKey(identity().key(), QSsl::Ec);
    m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket->startServerEncryption();
    return m_socket->waitForEncrypted(10'000);
}

bool Peer::encrypted() const
{
    return m_socket->isEncrypted();
}

bool Peer::waitForMore()
{
    // Reports newly arrived bytes only, so callers look at what is already buffered first.
    while (!m_stopping && m_socket->state() == QAbstractSocket::ConnectedState) {
        if (m_socket->waitForReadyRead(pollMs))
            return true;
    }
    return false;
}

std::optional<QByteArray> Peer::readLine()
{
    while (!m_socket->canReadLine()) {
        // A last line that never got its line end is dropped.
        if (!waitForMore())
            return {};
    }
    QByteArray line = m_socket->readLine();
    line.chop(line.endsWith("\r\n") ? 2 : 1);
    return line;
}

QByteArray Peer::read(qint64 size)
{
    // Returns fewer bytes than asked when the client leaves or the server stops first.
    while (m_socket->bytesAvailable() < size && waitForMore()) {
    }
    return m_socket->read(size);
}

void Peer::write(const QByteArray& bytes)
{
    m_socket->write(bytes);
    // Nothing is sent in the background here, so the loop pushes the bytes out. Under TLS they
    // move from the plain buffer to the encrypted one, and both must be empty.
    while (m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() > 0 && m_socket->waitForBytesWritten(10'000)) {
    }
}

void Peer::waitUntilClosed()
{
    while (waitForMore()) {
    }
}

LoopbackServer::LoopbackServer(Tls tls, std::function<void(Peer&)> serve)
    : m_trusted(tls == Tls::Trusted), m_formerAuthorities(qgetenv("SSL_CERT_FILE"))
{
    // Made here rather than at the first handshake, so that a failure of openssl is thrown to
    // whoever builds the server.
    if (tls != Tls::None)
        identity();
    if (m_trusted)
        qputenv("SSL_CERT_FILE", QFile::encodeName(identity().certificate()));

    // Shared with the thread, which may still be inside release() when the constructor returns and
    // drops its own pointer.
    auto listening = std::make_shared<QSemaphore>();
    m_thread.reset(QThread::create([this, listening, serve = std::move(serve)] {
        Listener listener;
        listener.accepted = [&](qintptr descriptor) {
            Peer peer(descriptor, m_stopping);
            serve(peer);
        };
        listener.listen(QHostAddress::LocalHost);
        m_port = listener.serverPort();
        // Released after m_port is set, so port() is valid as soon as the constructor ends.
        listening->release();
        while (!m_stopping)
            listener.waitForNewConnection(pollMs);
    }));
    m_thread->start();
    listening->acquire();
}

LoopbackServer::~LoopbackServer()
{
    m_stopping = true;
    // The callback uses the owner's members, so a connection in progress must end before they go.
    m_thread->wait();
    if (m_trusted && m_formerAuthorities.isEmpty())
        qunsetenv("SSL_CERT_FILE");
    else if (m_trusted)
        qputenv("SSL_CERT_FILE", m_formerAuthorities);
}

}  // namespace support
