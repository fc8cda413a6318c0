#pragma once

#include "support/LoopbackServer.h"

#include <QList>
#include <QMap>
#include <QMutex>

namespace support {

struct HttpRequest {
    QByteArray method;
    QByteArray path;                       ///< With its query.
    QMap<QByteArray, QByteArray> headers;  ///< By lower-case name.
    QByteArray body;

    /// The decoded fields of a form post, in the order sent.
    QList<std::pair<QByteArray, QByteArray>> fields() const;
    QByteArray field(const QByteArray& name) const;
};

struct HttpResponse {
    QByteArray body;
    int status = 200;
    QList<QByteArray> headers;  ///< Whole lines.
    bool never = false;         ///< Keeps the client waiting until it gives up.
};

/// A web server on loopback. The handler runs on the server's thread.
class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(Handler handler, Tls tls = Tls::None);

    /// "http://127.0.0.1:<port>", or https, followed by `path`.
    QString url(const QString& path = {}) const;
    QList<HttpRequest> requests() const;

private:
    void serve(Peer& peer);

    Handler m_handler;
    Tls m_tls;
    mutable QMutex m_mutex;
    QList<HttpRequest> m_requests;
    LoopbackServer m_server;
};

}  // namespace support
