/*
 * Talks to the booking portal over HTTP. registerClinic() and enrol() list their members in order
 * and hand them to postData(), which sends them as a form and returns the JSON object of the
 * answer; isCentreReady() makes a plain GET and turns network failures into false, while the other
 * two let them through. All three take their time limits from timeouts(). newAgendaId() sends
 * nothing.
 */
#include "agenda/online/Portal.h"

#include "platform/net/Http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

namespace agenda::portal {

namespace {

QString address(const QString& portal, const QString& path)
{
    // Spaces around the base and all its final slashes go, since `path` brings its own: "host//"
    // with "/a" gives "host/a".
    QString base = portal.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    return base + path;
}

using Members = QList<std::pair<QString, QString>>;

/// A text as a JSON string, quoted and escaped.
QString quoted(const QString& text)
{
    // The text is written as an array of one element, so Qt does the escaping, and the two
    // brackets around it are then cut off.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

/// A JSON object of texts, its members in the order given.
QString jsonOf(const Members& members)
{
    // Written by hand because QJsonObject sorts its members by name and would lose the order.
    QStringList written;
    for (const auto& [name, value] : members)
        written << quoted(name) + ':' + quoted(value);
    return '{' + written.join(',') + '}';
}

/// The portal reads one form field, "data", holding the JSON in ISO-8859-1.
QJsonObject postData(const QString& url, const Members& data)
{
    // Accented letters such as é take one byte here, not two as in UTF-8; characters outside
    // ISO-8859-1 are lost.
    const QByteArray json = jsonOf(data).toLatin1();
    const net::HttpReply reply = net::HttpClient(timeouts())
                                     .post(url, net::encodeForm({{"data", json}}),
                                           {"Content-Type: application/json", "Content-Encoding: ISO-8859-1"});
    QJsonParseError error;
    const QJsonDocument answer = QJsonDocument::fromJson(reply.body, &error);
    // Valid JSON is not enough: an array is refused like an empty body, as callers read members by
    // name.
    if (error.error != QJsonParseError::NoError || !answer.isObject())
        throw net::NetworkError(QObject::tr("El portal ha dado una respuesta que no se entiende"), reply.status);
    return answer.object();
}

}  // namespace

net::Timeouts& timeouts()
{
    // One object shared by all requests; a change made through the reference holds for those that
    // follow.
    static net::Timeouts portal{.connect = std::chrono::seconds(10), .silence = std::chrono::seconds(20)};
    return portal;
}

Registration registerClinic(const QString& portal, const Clinic& clinic)
{
    // The members go in this order, which the portal reads.
    const Members data{{"idRegistre", clinic.installation},
                       {"name", clinic.name},
                       {"phone", clinic.phone},
                       {"email", clinic.email},
                       {"country", clinic.country},
                       {"town", clinic.town},
                       {"address", clinic.address},
                       {"zip", clinic.zip},
                       {"nif", clinic.nif}};
    const QJsonObject reply = postData(address(portal, "/orvo/center/register"), data);
    // The identifier may come as a number or as text: 42 and "42" both give "42", and a missing
    // one gives an empty text.
    const QJsonValue centre = reply["orvo_id"];
    return {.message = reply["message"].toString(),
            .centre = centre.isDouble() ? QString::number(centre.toInteger()) : centre.toString()};
}

std::optional<QString> enrol(const QString& portal, const Enrolment& enrolment)
{
    const Members data{{"ORVOID", enrolment.centre.trimmed()},
                       {"USRNOM", enrolment.user.trimmed()},
                       {"USRREGISTRE", QString::number(enrolment.key)},
                       {"USRCOGNOM1", enrolment.surname.trimmed()},
                       {"USRCOGNOM2", enrolment.secondSurname.trimmed()},
                       {"USREMAIL", enrolment.email.trimmed().toLower()},
                       {"ACTIVO", QString::number(enrolment.active)},
                       {"ID_ONLINE", QString::number(enrolment.onlineId)}};
    const QJsonObject reply = postData(address(portal, "/orvo/user/register"), data);
    // Only a true "error" counts as a refusal; an answer without that member is taken as accepted.
    if (reply["error"].toBool())
        return reply["message"].toString();
    return std::nullopt;
}

bool isCentreReady(const QString& portal, const QString& centre)
{
    if (centre.trimmed().isEmpty() || portal.trimmed().isEmpty())
        return false;
    try {
        // One segment of the path, whatever the identifier holds.
        const QString url = address(portal, "/center-active-and-ready/") +
                            QString::fromLatin1(QUrl::toPercentEncoding(centre.trimmed()));
        // A body that is not JSON gives a null document, which is no object, so the result is
        // false without an exception.
        const QJsonDocument reply = QJsonDocument::fromJson(net::HttpClient(timeouts()).get(url).body);
        return reply.isObject() && reply.object()["result"].toBool();
    } catch (const net::NetworkError&) {
        return false;
    }
}

QString newAgendaId()
{
    // 24 bytes are filled as six 32-bit words. Base64 writes 4 characters for every 3 bytes, hence
    // 32 with no padding; another size must remain a multiple of 4 for the fill.
    QByteArray bytes(24, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace agenda::portal
