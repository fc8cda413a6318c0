/*
 * Speaks enough SMTP to take a mail through encryption, login and transfer, and splits MIME
 * messages for inspection. A connection runs serve(), which gathers sender, recipients and
 * encryption in a local mail; DATA passes a copy to receive(), which adds the message and stores
 * it under the mutex. Nested parts stay raw until parts() takes them apart.
 */
#include "support/SmtpServer.h"

#include <QRegularExpression>

namespace support {
namespace {

MimePart parsePart(const QByteArray& bytes)
{
    const qsizetype blank = bytes.indexOf("\r\n\r\n");
    MimePart part{bytes.left(blank), bytes.mid(blank + 4)};
    if (part.header("Content-Transfer-Encoding") == "base64")
        part.content = QByteArray::fromBase64(part.content);
    return part;
}

QList<MimePart> leavesOf(const MimePart& part)
{
    if (!part.type().startsWith("multipart/"))
        return {part};
    const QString boundary = "--" + part.header("Content-Type").section("boundary=", 1).remove('"');
    // Two parts give four pieces: what precedes the first boundary, the parts, and the "--" that
    // closes the list. Only the middle ones are kept, each without the line break after its
    // boundary. Latin-1 carries every byte through QString unchanged.
    const QStringList pieces = QString::fromLatin1(part.content).split(boundary);
    QList<MimePart> leaves;
    for (const QString& piece : pieces.mid(1, pieces.size() - 2))
        leaves << leavesOf(parsePart(piece.mid(2).toLatin1()));
    return leaves;
}

QByteArray addressIn(const QByteArray& command)
{
    // "MAIL FROM:<ana>" gives "ana"; without angle brackets the result is empty.
    return QString::fromUtf8(command).section('<', 1).section('>', 0, 0).toUtf8();
}

}  // namespace

QString MimePart::header(const QString& name) const
{
    // The space between two adjacent encoded words is matched too, so a text split over several
    // words joins without gaps.
    static const QRegularExpression word(R"(=\?UTF-8\?B\?([^?]*)\?=(\s+(?==\?))?)");
    for (const QString& line : QString::fromUtf8(head).replace("\r\n ", " ").split("\r\n")) {
        if (!line.startsWith(name + ':', Qt::CaseInsensitive))
            continue;
        QString value = line.mid(name.size() + 1).trimmed();
        for (auto match = word.match(value); match.hasMatch(); match = word.match(value)) {
            value.replace(match.capturedStart(), match.capturedLength(),
                          QString::fromUtf8(QByteArray::fromBase64(match.captured(1).toLatin1())));
        }
        return value;
    }
    return {};
}

QString MimePart::type() const
{
    return header("Content-Type").section(';', 0, 0);
}

QList<MimePart> ReceivedMail::parts() const
{
    return leavesOf(*this);
}

QString ReceivedMail::html() const
{
    // Takes the first leaf as the body; with no leaves, value(0) yields an empty part.
    return QString::fromUtf8(parts().value(0).content);
}

// `options` has been moved from by the time m_server is built, so the TLS mode is read from
// m_options. m_server is the last member, so what its callback uses is built before it and
// destroyed after it.
SmtpServer::SmtpServer(SmtpOptions options)
    : m_options(std::move(options)), m_server(m_options.tls, [this](Peer& peer) { serve(peer); })
{
}

QList<ReceivedMail> SmtpServer::mails() const
{
    QMutexLocker lock(&m_mutex);
    return m_mails;
}

void SmtpServer::serve(Peer& peer)
{
    ReceivedMail mail;
    bool admitted = m_options.user.isEmpty();
    peer.writeLine("220 loopback ESMTP");
    while (const auto line = peer.readLine()) {
        const QByteArray verb = line->left(4).toUpper();
        if (verb == "EHLO") {
            const bool offerTls = m_options.tls != Tls::None && !mail.encrypted;
            // "250-" announces further lines; "250 " with a space ends the reply.
            peer.writeLine(QByteArray("250-loopback\r\n") + (offerTls ? "250-STARTTLS\r\n" : "") +
                           (admitted ? "" : "250-AUTH PLAIN\r\n") + "250 OK");
        } else if (verb == "STAR") {
            peer.writeLine("220 Go ahead");
            mail.encrypted = peer.startTls();
        } else if (verb == "AUTH") {
            peer.writeLine("334 ");
            const QByteArray login = QByteArray::fromBase64(peer.readLine().value_or(""));
            if (!mail.encrypted)
                ++m_loginsInTheClear;
            // The login decodes to "\0user\0password", which splits into an empty identity, the
            // user and the password; mid(1) drops the first.
            admitted = login.split('\0').mid(1) == QList{m_options.user, m_options.password};
            peer.writeLine(admitted ? "235 Welcome" : "535 Bad login");
        } else if (verb == "QUIT") {
            return peer.writeLine("221 Bye");
        } else if (!admitted) {
            // Placed after the commands that must work before a login; the branches below are for
            // admitted clients.
            peer.writeLine("530 Log in first");
        } else if (verb == "MAIL") {
            mail.sender = addressIn(*line);
            mail.recipients.clear();
            peer.writeLine("250 OK");
        } else if (verb == "RCPT") {
            mail.recipients << addressIn(*line);
            peer.writeLine("250 OK");
        } else if (verb == "DATA") {
            receive(peer, mail);
        } else {
            peer.writeLine("502 Unknown command");
        }
    }
}

void SmtpServer::receive(Peer& peer, ReceivedMail mail)
{
    peer.writeLine("354 Go ahead");
    QByteArray data;
    // When the connection ends, `line` is empty, which also differs from ".", so the loop body is
    // entered and gives up the mail.
    for (auto line = peer.readLine(); line != "."; line = peer.readLine()) {
        if (!line)
            return;
        // SMTP doubles a dot that begins a line: "..x" arrives for ".x".
        data += line->mid(line->startsWith('.') ? 1 : 0) + "\r\n";
    }
    if (m_options.refuseMail)
        return peer.writeLine("554 Refused");
    // Assigns only the MIME half; sender, recipients and encryption stay as serve() gathered them.
    static_cast<MimePart&>(mail) = parsePart(data);
    // Stored before the reply, so a client that has read "250 Accepted" finds the mail in mails().
    QMutexLocker lock(&m_mutex);
    m_mails << mail;
    peer.writeLine("250 Accepted");
}

}  // namespace support
