#pragma once

#include "platform/net/Network.h"

#include <QByteArrayList>

#include <memory>

namespace net {

/// Form fields in the order they are sent. The values are bytes: the caller chooses their encoding.
using FormFields = QList<std::pair<QByteArray, QByteArray>>;

/// The fields as an application/x-www-form-urlencoded body.
QByteArray encodeForm(const FormFields& fields);

struct HttpReply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

/// Follows redirections, never from HTTPS down to HTTP, and keeps cookies for as long as it lives.
/// Every request throws NetworkError on failure, which includes a status of 400 or above.
class HttpClient {
public:
    explicit HttpClient(Timeouts timeouts = {});

    HttpReply get(const QString& url);
    HttpReply postForm(const QString& url, const FormFields& fields);
    /// `headers` are whole lines, such as "Content-Type: application/json".
    HttpReply post(const QString& url, const QByteArray& body, const QByteArrayList& headers);

    /// Replaces the file at `path` with the reply's body, only once it has arrived whole.
    void download(const QString& url, const QString& path, const Progress& progress = {});

private:
    class Request;

    Timeouts m_timeouts;
    std::shared_ptr<void> m_cookies;
};

}  // namespace net
