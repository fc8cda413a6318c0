#include "platform/net/Http.h"

#include "platform/net/Transfer.h"

#include <QBuffer>
#include <QSaveFile>

namespace net {

class HttpClient::Request : public Transfer {
public:
    Request(const HttpClient& client, const QString& url)
        : Transfer(url, url.startsWith("https:", Qt::CaseInsensitive) ? "https" : "http,https", client.m_timeouts)
    {
        set(CURLOPT_FOLLOWLOCATION, 1);
        set(CURLOPT_MAXREDIRS, 10);
        set(CURLOPT_FAILONERROR, 1);
        set(CURLOPT_COOKIEFILE, QByteArray(""));
        curl_easy_setopt(handle(), CURLOPT_SHARE, client.m_cookies.get());
    }

    HttpReply reply()
    {
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        run(body);
        const char* type = nullptr;
        curl_easy_getinfo(handle(), CURLINFO_CONTENT_TYPE, &type);
        return {status(), type, body.data()};
    }
};

QByteArray encodeForm(const FormFields& fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : fields)
        pairs << name.toPercentEncoding() + '=' + value.toPercentEncoding(" ").replace(' ', '+');
    return pairs.join('&');
}

HttpClient::HttpClient(Timeouts timeouts) : m_timeouts(timeouts), m_cookies(curl_share_init(), curl_share_cleanup)
{
    curl_share_setopt(m_cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

HttpReply HttpClient::get(const QString& url)
{
    return Request(*this, url).reply();
}

HttpReply HttpClient::postForm(const QString& url, const FormFields& fields)
{
    return post(url, encodeForm(fields), {"Content-Type: application/x-www-form-urlencoded"});
}

HttpReply HttpClient::post(const QString& url, const QByteArray& body, const QByteArrayList& headers)
{
    Request request(*this, url);
    request.set(CURLOPT_POSTFIELDSIZE, body.size());
    request.set(CURLOPT_COPYPOSTFIELDS, body);
    // An empty "Expect" stops libcurl from waiting for a go-ahead that many servers never send.
    request.set(CURLOPT_HTTPHEADER, headers + QByteArrayList{"Expect:"});
    return request.reply();
}

void HttpClient::download(const QString& url, const QString& path, const Progress& progress)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly))
        Request(*this, url).run(file, progress);
    if (!file.isOpen() || !file.commit())
        throw NetworkError(Transfer::tr("No se puede escribir el archivo %1: %2").arg(path, file.errorString()));
}

}  // namespace net
