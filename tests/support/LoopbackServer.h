#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QSslSocket;
class QThread;

namespace support {

enum class Tls {
    None,
    /// A certificate that this process, and those it starts, accept while the server lives.
    Trusted,
    Untrusted,
};

/// A server's end of one connection. Reads give up when the client leaves or the server stops.
class Peer {
public:
    Peer(qintptr descriptor, const std::atomic_bool& stopping);
    ~Peer();

    bool startTls();
    bool encrypted() const;
    /// Without its line end.
    std::optional<QByteArray> readLine();
    QByteArray read(qint64 size);
    void write(const QByteArray& bytes);
    void writeLine(const QByteArray& line) { write(line + "\r\n"); }
    void waitUntilClosed();

private:
    bool waitForMore();

    std::unique_ptr<QSslSocket> m_socket;
    const std::atomic_bool& m_stopping;
};

/// Listens on a free loopback port and serves one connection after another on a thread of its own, so that it answers
/// while the test's thread is blocked. Make it the last member of its owner: it then stops before the others go.
class LoopbackServer {
public:
    LoopbackServer(Tls tls, std::function<void(Peer&)> serve);
    ~LoopbackServer();

    int port() const { return m_port; }

private:
    std::atomic_bool m_stopping = false;
    int m_port = 0;
    bool m_trusted;
    QByteArray m_formerAuthorities;
    std::unique_ptr<QThread> m_thread;
};

}  // namespace support
