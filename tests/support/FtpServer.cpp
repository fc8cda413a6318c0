/*
 * Answers FTP commands out of a map of files in memory, one client at a time. Each session keeps
 * its login, offset and data protection in local variables and opens one data listener, whose port
 * is repeated at each EPSV. A download is sent on the thread that reads the commands, so the next
 * command waits until the transfer ends. The count of clear passwords goes on across sessions.
 */
#include "support/FtpServer.h"

#include <QTcpServer>

namespace support {
namespace {

/// Takes data connections as descriptors, so that each becomes a Peer that may be encrypted.
class DataListener : public QTcpServer {
public:
    std::optional<qintptr> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted = descriptor; }
};

void sendData(DataListener& listener, const QByteArray& bytes, bool encrypted)
{
    static const std::atomic_bool never = false;
    // Forgets the previous transfer's descriptor, so that a wait without a new connection cannot
    // pick it up again.
    listener.accepted.reset();
    // The client may connect as soon as it has the EPSV reply. No event loop runs on this thread,
    // so the connection stays queued until this wait takes it.
    if (!listener.waitForNewConnection(10'000) || !listener.accepted)
        return;
    Peer peer(*listener.accepted, never);
    if (!encrypted || peer.startTls())
        peer.write(bytes);
}

}  // namespace

FtpServer::FtpServer(FtpOptions options)
    : m_options(std::move(options)), m_server(m_options.tls, [this](Peer& peer) { serve(peer); })
{
}

void FtpServer::serve(Peer& peer)
{
    DataListener data;
    data.listen(QHostAddress::LocalHost);
    QByteArray user;
    bool admitted = false;
    bool protectedData = false;
    qint64 offset = 0;
    peer.writeLine("220 loopback FTP");
    while (const auto line = peer.readLine()) {
        const QByteArray verb = line->split(' ').first().toUpper();
        const QByteArray argument = line->mid(verb.size() + 1);
        // The 234 must leave in clear, since the client begins its handshake after reading it. A
        // second AUTH on an encrypted connection falls through to the 504.
        if (verb == "AUTH" && m_options.tls != Tls::None && !peer.encrypted()) {
            peer.writeLine("234 Go ahead");
            peer.startTls();
        } else if (verb == "AUTH") {
            peer.writeLine("504 No TLS here");
        } else if (verb == "PBSZ" && peer.encrypted()) {
            peer.writeLine("200 PBSZ=0");
        } else if (verb == "PROT" && peer.encrypted()) {
            protectedData = argument.toUpper() == "P";
            peer.writeLine("200 OK");
        } else if (verb == "USER") {
            user = argument;
            peer.writeLine("331 Password, please");
        } else if (verb == "PASS") {
            admitted = user == m_options.user && argument == m_options.password;
            // A rejected password counts too.
            if (!peer.encrypted())
                ++m_passwordsInTheClear;
            peer.writeLine(admitted ? "230 Welcome" : "530 Bad login");
        } else if (verb == "QUIT") {
            return peer.writeLine("221 Bye");
        } else if (!admitted) {
            // The verbs tested above work without a login; the ones below are reached only after a
            // correct PASS.
            peer.writeLine("530 Log in first");
        } else if (verb == "PWD") {
            peer.writeLine("257 \"/\"");
        } else if (verb == "TYPE") {
            peer.writeLine("200 OK");
        } else if (verb == "EPSV") {
            peer.writeLine("229 Passive (|||" + QByteArray::number(data.serverPort()) + "|)");
        } else if (verb == "REST") {
            offset = argument.toLongLong();
            peer.writeLine("350 OK");
        } else if (verb != "SIZE" && verb != "RETR") {
            peer.writeLine("502 Unknown command");
        } else if (!m_options.files.contains(argument)) {
            peer.writeLine("550 No such file");
        } else if (verb == "SIZE") {
            peer.writeLine("213 " + QByteArray::number(m_options.files.value(argument).size()));
        } else {
            peer.writeLine("150 Sending");
            // With breakAfter at -1, mid() runs to the end of the file. For a file of ten bytes,
            // offset 4 and breakAfter 3, bytes 4 to 6 go out and the reply is 426.
            sendData(data, m_options.files.value(argument).mid(offset, m_options.breakAfter), protectedData);
            peer.writeLine(m_options.breakAfter < 0 ? "226 Done" : "426 Broken");
        }
    }
}

}  // namespace support
