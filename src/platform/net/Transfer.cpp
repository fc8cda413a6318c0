#include "platform/net/Transfer.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QScopeGuard>
#include <QUrl>

namespace net {
namespace {

constexpr int paintIntervalMs = 20;

CURL* newHandle()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* handle = started == CURLE_OK ? curl_easy_init() : nullptr;
    if (!handle)
        throw NetworkError(Transfer::tr("No se ha podido iniciar la conexión de red."));
    return handle;
}

size_t writeToDevice(char* data, size_t, size_t size, void* device)
{
    return size_t(std::max<qint64>(0, static_cast<QIODevice*>(device)->write(data, qint64(size))));
}

QString explain(CURLcode code, const QString& host)
{
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return Transfer::tr("La dirección del servidor no es válida.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return Transfer::tr("No se puede conectar con el servidor %1.").arg(host);
    case CURLE_OPERATION_TIMEDOUT: return Transfer::tr("El servidor %1 no responde.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
        return Transfer::tr("El certificado del servidor %1 no es de confianza.").arg(host);
    case CURLE_USE_SSL_FAILED:
        return Transfer::tr("El servidor %1 no ofrece una conexión cifrada (TLS), y sin ella no se le envía la clave.")
            .arg(host);
    case CURLE_LOGIN_DENIED: return Transfer::tr("El servidor %1 ha rechazado el usuario o la clave.").arg(host);
    case CURLE_WRITE_ERROR: return Transfer::tr("No se han podido guardar los datos recibidos de %1.").arg(host);
    default: return Transfer::tr("Ha fallado la comunicación con el servidor %1.").arg(host);
    }
}

}  // namespace

curl_slist* toCurlList(const QByteArrayList& lines)
{
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    return list;
}

Transfer::Transfer(const QString& url, const char* protocols, const Timeouts& timeouts)
    : m_timeouts(timeouts), m_host(QUrl(url).host()), m_handle(newHandle(), curl_easy_cleanup)
{
    set(CURLOPT_URL, QUrl(url).toEncoded());
    set(CURLOPT_PROTOCOLS_STR, QByteArray(protocols));
    set(CURLOPT_REDIR_PROTOCOLS_STR, QByteArray(protocols));
    set(CURLOPT_NOSIGNAL, 1);
    set(CURLOPT_CONNECTTIMEOUT_MS, timeouts.connect.count());
    if (m_host == "localhost" || m_host == "127.0.0.1")
        set(CURLOPT_NOPROXY, QByteArray("*"));
    if (const QByteArray authorities = qgetenv("SSL_CERT_FILE"); !authorities.isEmpty())
        set(CURLOPT_CAINFO, authorities);
    curl_easy_setopt(handle(), CURLOPT_ERRORBUFFER, m_detail);
}

void Transfer::set(CURLoption option, const QByteArrayList& lines)
{
    m_lists.emplace_back(toCurlList(lines), curl_slist_free_all);
    curl_easy_setopt(handle(), option, m_lists.back().get());
}

void Transfer::run(QIODevice& output, const Progress& progress)
{
    curl_easy_setopt(handle(), CURLOPT_WRITEFUNCTION, writeToDevice);
    curl_easy_setopt(handle(), CURLOPT_WRITEDATA, &output);
    // Bounds the steps in which libcurl waits by itself, such as the reply to a whole mail.
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, std::chrono::ceil<std::chrono::seconds>(m_timeouts.silence).count());

    const CURLcode code = wait(progress);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw Cancelled(tr("Transferencia cancelada."));
    if (code != CURLE_OK) {
        const QString detail = QString::fromUtf8(*m_detail ? m_detail : curl_easy_strerror(code));
        throw NetworkError(QString("%1 (%2)").arg(explain(code, m_host), detail), status());
    }
}

CURLcode Transfer::wait(const Progress& progress)
{
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, handle());
    const auto release = qScopeGuard([&] {
        curl_multi_remove_handle(multi, handle());
        curl_multi_cleanup(multi);
    });

    QElapsedTimer silence;
    QElapsedTimer unpainted;
    silence.start();
    unpainted.start();
    for (qint64 moved = 0;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        const qint64 received = counter(CURLINFO_SIZE_DOWNLOAD_T);
        const bool due = unpainted.hasExpired(paintIntervalMs);
        if (progress && (due || !running) && !progress(received, counter(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T)))
            return CURLE_ABORTED_BY_CALLBACK;
        if (!running) {
            const CURLMsg* done = curl_multi_info_read(multi, &running);
            return done ? done->data.result : CURLE_FAILED_INIT;
        }

        if (const qint64 now = received + counter(CURLINFO_SIZE_UPLOAD_T); std::exchange(moved, now) != now)
            silence.restart();
        else if (silence.hasExpired(m_timeouts.silence.count()))
            return CURLE_OPERATION_TIMEDOUT;

        if (due) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            unpainted.restart();
        }
        curl_multi_poll(multi, nullptr, 0, paintIntervalMs, nullptr);
    }
}

qint64 Transfer::counter(CURLINFO which) const
{
    curl_off_t value = 0;
    curl_easy_getinfo(handle(), which, &value);
    return std::max<qint64>(0, value);
}

int Transfer::status() const
{
    long code = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &code);
    return int(code);
}

}  // namespace net
