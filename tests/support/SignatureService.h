#pragma once

#include "platform/os/Installation.h"
#include "platform/os/Programs.h"
#include "support/HttpServer.h"

#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace support {

/// The outside e-signature service on loopback: every document sent gets the next hash, and its state is the one set
/// for that hash.
class SignatureService {
public:
    explicit SignatureService(QByteArray signedPdf)
        : signedPdf(std::move(signedPdf)),
          server([this](const HttpRequest& request) { return answer(request); }, Tls::Trusted)
    {
    }

    QString url() const { return server.url("/api"); }
    void setStatus(const QByteArray& hash, const QByteArray& status)
    {
        QMutexLocker lock(&mutex);
        statuses[hash] = status;
    }
    int count(const QByteArray& operation) const
    {
        int found = 0;
        for (const HttpRequest& request : server.requests())
            found += request.path.endsWith("/" + operation);
        return found;
    }

private:
    HttpResponse answer(const HttpRequest& request)
    {
        const QByteArray operation = request.path.mid(request.path.lastIndexOf('/') + 1);
        QMutexLocker lock(&mutex);
        if (operation == "send2SignAmbrela")
            return {R"({"result": "HASH-)" + QByteArray::number(++sent) + "\"}"};
        if (operation == "getDocList")
            return {R"({"result": [{"DocStatus": ")" + statuses.value(request.field("vidHash"), "Unsigned") + "\"}]}"};
        if (operation == "getSignedDoc")
            return {signedPdf, 200, {"Content-Type: application/pdf"}};
        if (operation == "deleteDoc")
            return {R"({"result": "doc_deleted"})"};
        return {"unknown operation", 404};
    }

    const QByteArray signedPdf;
    QMutex mutex;
    int sent = 0;
    QMap<QByteArray, QByteArray> statuses;
    HttpServer server;
};

/// Runs, to its end, the one program that the main program started, which must be the signing companion with those
/// arguments, on the clinic's clock.
inline void runSigningCompanion(std::vector<os::Launch>& launches, const QStringList& arguments, const QDateTime& clock)
{
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_EQ(launches.front().arguments, arguments);
    launches.clear();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AMBRELA_TEST_CLOCK", clock.toString(Qt::ISODate));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(os::installationDir());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(os::installationDir() + "/penloft", arguments);
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0);
}

}  // namespace support
