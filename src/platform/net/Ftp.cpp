#include "platform/net/Ftp.h"

#include "platform/net/Transfer.h"

#include <QFile>
#include <QScopeGuard>
#include <QUrl>

namespace net {

void downloadByFtp(const FtpAccount& account, const QString& name, const QString& path, const Progress& progress)
{
    QUrl url;
    url.setScheme("ftp");
    url.setHost(account.host.trimmed());
    url.setPort(account.port);
    url.setPath('/' + name);

    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
        throw NetworkError(Transfer::tr("No se puede escribir el archivo %1: %2").arg(path, file.errorString()));
    const qint64 held = file.size();
    auto removeIfEmpty = qScopeGuard([&] {
        if (file.size() == 0)
            file.remove();
    });

    Transfer transfer(url.toString(QUrl::FullyEncoded), "ftp", account.timeouts);
    // A password never travels unencrypted: without TLS on the server, nothing is sent.
    transfer.set(CURLOPT_USE_SSL, account.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    if (!account.user.isEmpty()) {
        transfer.set(CURLOPT_USERNAME, account.user.toUtf8());
        transfer.set(CURLOPT_PASSWORD, account.password.toUtf8());
    }
    transfer.set(CURLOPT_RESUME_FROM, held);
    transfer.run(
        file, [&](qint64 done, qint64 total) { return !progress || progress(held + done, total ? held + total : 0); });
    removeIfEmpty.dismiss();
}

}  // namespace net
