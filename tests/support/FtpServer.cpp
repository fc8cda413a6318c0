#include "support/FtpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace support {
namespace {

void sendData(QTcpServer& listener, const QByteArray& bytes)
{
    if (!listener.waitForNewConnection(10'000))
        return;
    const std::unique_ptr<QTcpSocket> socket(listener.nextPendingConnection());
    socket->write(bytes);
    while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(10'000)) {
    }
}

}  // namespace

FtpServer::FtpServer(FtpOptions options)
    : m_options(std::move(options)), m_server(Tls::None, [this](Peer& peer) { serve(peer); })
{
}

void FtpServer::serve(Peer& peer)
{
    QTcpServer data;
    data.listen(QHostAddress::LocalHost);
    QByteArray user;
    bool admitted = false;
    qint64 offset = 0;
    peer.writeLine("220 loopback FTP");
    while (const auto line = peer.readLine()) {
        const QByteArray verb = line->split(' ').first().toUpper();
        const QByteArray argument = line->mid(verb.size() + 1);
        if (verb == "USER") {
            user = argument;
            peer.writeLine("331 Password, please");
        } else if (verb == "PASS") {
            admitted = user == m_options.user && argument == m_options.password;
            peer.writeLine(admitted ? "230 Welcome" : "530 Bad login");
        } else if (verb == "QUIT") {
            return peer.writeLine("221 Bye");
        } else if (!admitted) {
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
            sendData(data, m_options.files.value(argument).mid(offset, m_options.breakAfter));
            peer.writeLine(m_options.breakAfter < 0 ? "226 Done" : "426 Broken");
        }
    }
}

}  // namespace support
