/*
 * Reads one request per connection, records it, and sends back what the handler makes of it.
 * serve() runs on the server's thread while the test may call requests() on its own, so the mutex
 * guards the recorded list. The form helpers decode the body anew at each call.
 */
#include "support/HttpServer.h"

namespace support {

QList<std::pair<QByteArray, QByteArray>> HttpRequest::fields() const
{
    // Plus signs become spaces before the percent codes are decoded, so an encoded plus survives:
    // "a%2Bb+c" gives "a+b c".
    const auto decode = [](QByteArray text) { return QByteArray::fromPercentEncoding(text.replace('+', ' ')); };
    QList<std::pair<QByteArray, QByteArray>> result;
    for (const QByteArray& pair : body.split('&')) {
        // Skips pairs without "=" or without a name.
        if (const qsizetype equals = pair.indexOf('='); equals > 0)
            result.append({decode(pair.left(equals)), decode(pair.mid(equals + 1))});
    }
    return result;
}

QByteArray HttpRequest::field(const QByteArray& name) const
{
    for (const auto& [key, value] : fields()) {
        if (key == name)
            return value;
    }
    return {};
}

HttpServer::HttpServer(Handler handler, Tls tls)
    : m_handler(std::move(handler)), m_tls(tls), m_server(tls, [this](Peer& peer) { serve(peer); })
{
}

QString HttpServer::url(const QString& path) const
{
    return QString("%1://127.0.0.1:%2").arg(m_tls == Tls::None ? "http" : "https").arg(m_server.port()) + path;
}

QList<HttpRequest> HttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void HttpServer::serve(Peer& peer)
{
    if (m_tls != Tls::None && !peer.startTls())
        return;
    // A client that leaves without a request line yields one empty part, and nothing is recorded.
    const QList<QByteArray> start = peer.readLine().value_or("").split(' ');
    if (start.size() != 3)
        return;

    HttpRequest request{start[0], start[1]};
    for (auto line = peer.readLine(); line && !line->isEmpty(); line = peer.readLine()) {
        const qsizetype colon = line->indexOf(':');
        request.headers[line->left(colon).toLower()] = line->mid(colon + 1).trimmed();
    }
    // Without a Content-Length the size is 0 and the body stays empty.
    request.body = peer.read(request.headers.value("content-length").toLongLong());
    {
        // Recorded before the handler runs, and unlocked again, so the handler may itself call
        // requests().
        QMutexLocker lock(&m_mutex);
        m_requests << request;
    }

    const HttpResponse response = m_handler(request);
    if (response.never)
        return peer.waitUntilClosed();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " -\r\nConnection: close\r\n";
    for (const QByteArray& header : response.headers)
        head += header + "\r\n";
    peer.write(head + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n" + response.body);
}

}  // namespace support
