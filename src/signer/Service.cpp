/*
 * Wraps each operation of the signing service in a form post and turns its reply into a plain
 * value or an Error. post adds the account to the caller's fields; result checks the JSON around a
 * reply, and resultText and EstatDoc build on it. signedDocument goes round the JSON, as its reply
 * is the PDF itself. The errors about a reply quote its first 200 bytes, which is what the log
 * then shows.
 */
#include "signer/Service.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace signer {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("signer", text);
}

constexpr qsizetype lineLength = 76;

}  // namespace

QByteArray base64encode(const QByteArray& bytes)
{
    const QByteArray text = bytes.toBase64();
    QByteArray lines;
    // Room for every line end, so the text never has to grow: 60 bytes give 80 characters, 84 are
    // reserved and 82 used.
    lines.reserve(text.size() + text.size() / lineLength * 2 + 2);
    for (qsizetype at = 0; at < text.size(); at += lineLength) {
        lines += text.mid(at, lineLength);
        // With 57 bytes the only line is full (0 + 76 <= 76) and gets its CR LF; with 60 bytes the
        // second line has 4 characters (76 + 76 > 80) and gets none. Empty input skips the loop
        // and stays empty, which Envia takes as a missing PDF.
        if (at + lineLength <= text.size())
            lines += "\r\n";
    }
    return lines;
}

// Blanks count as missing. The version is left out of the test because it may be empty.
bool Account::isComplete() const
{
    return !address.trimmed().isEmpty() && !user.trimmed().isEmpty() && !password.trimmed().isEmpty();
}

Service::Service(Account account) : m_account(std::move(account)) {}

QString Service::address(const QString& operation) const
{
    return m_account.address + '/' + m_account.version + "/vidcloud/" + operation;
}

net::HttpReply Service::post(const QString& operation, const net::FormFields& fields)
{
    // The password travels in the body: never over plain HTTP. Redirections then stay on HTTPS as well.
    const QString url = address(operation);
    if (!url.startsWith("https://", Qt::CaseInsensitive))
        throw Error(tr("La dirección del servicio de firma debe empezar por https://: %1").arg(url));
    net::FormFields all{{"vidUser", m_account.user.toUtf8()}, {"vidPass", m_account.password.toUtf8()}};
    return m_http.postForm(url, all + fields);
}

QJsonValue Service::result(const net::HttpReply& reply)
{
    QJsonParseError parsing;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &parsing);
    // Text that does not parse gives a null document, so this one test refuses broken JSON as well
    // as a bare array.
    if (!document.isObject())
        throw Error(
            tr("El servicio de firma no ha respondido en JSON: %1").arg(QString::fromUtf8(reply.body.left(200))));
    // A missing key is Undefined, but a JSON null is not and passes here; the type checks of
    // resultText and EstatDoc refuse it.
    const QJsonValue result = document.object().value("result");
    if (result.isUndefined())
        throw Error(tr("La respuesta del servicio de firma no tiene \"result\": %1")
                        .arg(QString::fromUtf8(reply.body.left(200))));
    return result;
}

QString Service::resultText(const net::HttpReply& reply)
{
    const QJsonValue value = result(reply);
    if (!value.isString())
        throw Error(
            tr("El servicio de firma ha respondido sin texto: %1").arg(QString::fromUtf8(reply.body.left(200))));
    return value.toString();
}

QString Service::EstatDoc(const QString& hash)
{
    const net::HttpReply reply = post("getDocList", {{"vidHash", hash.toUtf8()}});
    const QJsonValue entries = result(reply);
    if (!entries.isArray())
        throw Error(tr("El servicio de firma no ha dado la lista del documento: %1")
                        .arg(QString::fromUtf8(reply.body.left(200))));
    const QJsonArray list = entries.toArray();
    // An entry that is no object, or has no textual DocStatus, also yields an empty text instead
    // of an error.
    return list.isEmpty() ? QString() : list.last().toObject().value("DocStatus").toString();
}

QByteArray Service::signedDocument(const QString& hash)
{
    const net::HttpReply reply = post("getSignedDoc", {{"vidHash", hash.toUtf8()}});
    // Both tests are needed: an error message sent with status 200 would otherwise be stored as
    // the signed document.
    if (reply.status < 200 || reply.status > 299 || !reply.body.startsWith("%PDF-")) {
        throw Error(tr("El servicio de firma no ha devuelto el PDF firmado (%1): %2")
                        .arg(reply.status)
                        .arg(QString::fromUtf8(reply.body.left(200))));
    }
    return reply.body;
}

}  // namespace signer
