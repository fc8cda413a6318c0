#pragma once

#include "platform/net/Network.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <curl/curl.h>

#include <memory>
#include <vector>

class QIODevice;

namespace net {

/// One libcurl request, as the clients of this folder make them.
class Transfer {
    Q_DECLARE_TR_FUNCTIONS(Transfer)

public:
    /// `protocols` is the comma list of the schemes that the address, and any redirection, may use.
    Transfer(const QString& url, const char* protocols, const Timeouts& timeouts);

    CURL* handle() const { return m_handle.get(); }

    void set(CURLoption option, long value) { curl_easy_setopt(handle(), option, value); }
    void set(CURLoption option, const QByteArray& text) { curl_easy_setopt(handle(), option, text.constData()); }
    void set(CURLoption option, const QByteArrayList& lines);

    /// Runs the request to its end, writing what arrives to `output`. Throws NetworkError.
    void run(QIODevice& output, const Progress& progress = {});

    int status() const;

private:
    CURLcode wait(const Progress& progress);
    qint64 counter(CURLINFO which) const;

    Timeouts m_timeouts;
    QString m_host;
    char m_detail[CURL_ERROR_SIZE] = {};
    std::vector<std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>> m_lists;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_handle;
};

/// The caller owns the result.
curl_slist* toCurlList(const QByteArrayList& lines);

}  // namespace net
