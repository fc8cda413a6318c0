#include "platform/net/Smtp.h"

#include "platform/net/Transfer.h"

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace net {
namespace {

constexpr int implicitTlsPort = 465;

/// The address in angle brackets. Refuses anything that could end the command or header it goes into.
QByteArray mailbox(const QString& address)
{
    static const QRegularExpression valid(R"(\A[^\x00-\x20<>@,;"]+@[^\x00-\x20<>@,;"]+\z)");
    if (!valid.match(address.trimmed()).hasMatch())
        throw NetworkError(Transfer::tr("La dirección de correo \"%1\" no es válida.").arg(address.simplified()));
    return '<' + address.trimmed().toUtf8() + '>';
}

QByteArrayList mailboxes(const QStringList& addresses)
{
    QByteArrayList result;
    for (const QString& address : addresses)
        result << mailbox(address);
    return result;
}

/// Text for a header: as it is when short and plain, else as RFC 2047 words, folded between characters.
QByteArray headerText(const QString& text)
{
    static const QRegularExpression plain(R"(\A[A-Za-z0-9 _-]{0,60}\z)");
    if (plain.match(text).hasMatch())
        return text.toLatin1();
    QByteArrayList words;
    for (QByteArray rest = text.simplified().toUtf8(); !rest.isEmpty();) {
        qsizetype length = std::min<qsizetype>(rest.size(), 39);
        while (length < rest.size() && (rest[length] & 0xC0) == 0x80)
            --length;
        words << "=?UTF-8?B?" + rest.left(length).toBase64() + "?=";
        rest.remove(0, length);
    }
    return words.join("\r\n ");
}

QByteArrayList headersOf(const Mail& mail)
{
    const QByteArray domain = mail.fromAddress.trimmed().section('@', 1).toUtf8();
    QByteArrayList headers{"Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
                           "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + domain + '>',
                           "From: " + (headerText(mail.fromName) + ' ' + mailbox(mail.fromAddress)).trimmed(),
                           "Subject: " + headerText(mail.subject)};
    if (!mail.to.isEmpty())
        headers << "To: " + mailboxes(mail.to).join(",\r\n ");
    if (!mail.cc.isEmpty())
        headers << "Cc: " + mailboxes(mail.cc).join(",\r\n ");
    return headers;
}

void addPart(curl_mime* parts, const QByteArray& type, const QByteArray& content, const QByteArrayList& headers = {})
{
    curl_mimepart* part = curl_mime_addpart(parts);
    curl_mime_data(part, content.constData(), size_t(content.size()));
    curl_mime_type(part, type.constData());
    curl_mime_encoder(part, "base64");
    curl_mime_headers(part, toCurlList(headers), true);
}

QByteArray disposition(const QByteArray& kind, const QString& name)
{
    const QByteArray encoded = name.toUtf8().toPercentEncoding(" ");
    if (!encoded.contains('%'))
        return "Content-Disposition: " + kind + "; filename=\"" + encoded + '"';
    return "Content-Disposition: " + kind + "; filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

/// The HTML and its pictures are "related", which is what makes mail readers show the pictures in place.
void addBody(curl_mime* message, CURL* handle, const Mail& mail)
{
    curl_mime* body = mail.pictures.isEmpty() ? message : curl_mime_init(handle);
    addPart(body, "text/html; charset=UTF-8", mail.html.toUtf8());
    if (body == message)
        return;
    for (const MailFile& picture : mail.pictures) {
        addPart(
            body, picture.type, picture.content,
            {"Content-ID: <" + picture.name.toUtf8().toPercentEncoding() + '>', disposition("inline", picture.name)});
    }
    curl_mimepart* related = curl_mime_addpart(message);
    curl_mime_subparts(related, body);
    curl_mime_type(related, "multipart/related");
}

}  // namespace

QStringList splitAddresses(const QString& list)
{
    static const QRegularExpression quotedName(R"("[^"]*")");
    static const QRegularExpression separator("[,;]");
    QStringList addresses;
    for (const QString& entry : QString(list).remove(quotedName).split(separator)) {
        const QString address = entry.section('<', -1).section('>', 0, 0).trimmed();
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses;
}

void sendMail(const SmtpAccount& account, const Mail& mail)
{
    if (account.host.trimmed().isEmpty())
        throw NetworkError(Transfer::tr("No hay ningún servidor de correo configurado."));
    const QByteArrayList recipients = mailboxes(mail.to + mail.cc + mail.bcc);
    if (recipients.isEmpty())
        throw NetworkError(Transfer::tr("El mensaje no tiene destinatarios."));

    QUrl url;
    url.setScheme(account.port == implicitTlsPort ? "smtps" : "smtp");
    url.setHost(account.host.trimmed());
    url.setPort(account.port);

    // Declared first so that it outlives the transfer that reads it.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> message(nullptr, curl_mime_free);
    Transfer transfer(url.toString(), "smtp,smtps", account.timeouts);
    // A password never travels unencrypted: without TLS on the server, nothing is sent.
    transfer.set(CURLOPT_USE_SSL, account.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    if (!account.user.isEmpty()) {
        transfer.set(CURLOPT_USERNAME, account.user.toUtf8());
        transfer.set(CURLOPT_PASSWORD, account.password.toUtf8());
    }
    transfer.set(CURLOPT_MAIL_FROM, mailbox(mail.fromAddress));
    transfer.set(CURLOPT_MAIL_RCPT, recipients);
    transfer.set(CURLOPT_HTTPHEADER, headersOf(mail));

    message.reset(curl_mime_init(transfer.handle()));
    addBody(message.get(), transfer.handle(), mail);
    for (const MailFile& file : mail.attachments)
        addPart(message.get(), file.type, file.content, {disposition("attachment", file.name)});
    curl_easy_setopt(transfer.handle(), CURLOPT_MIMEPOST, message.get());

    QBuffer replies;
    replies.open(QIODevice::WriteOnly);
    transfer.run(replies);
}

}  // namespace net
