#include "platform/net/Ftp.h"
#include "platform/net/Http.h"
#include "platform/net/Smtp.h"
#include "support/FtpServer.h"
#include "support/HttpServer.h"
#include "support/SmtpServer.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace support;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

HttpResponse hello(const HttpRequest&)
{
    return {"hello"};
}

net::Mail sampleMail()
{
    return {.fromName = "Clínica Dental, S.L.",
            .fromAddress = "clinica@example.org",
            .to = {"ana@example.org"},
            .cc = {"doctor@example.org"},
            .bcc = {"oculto@example.org"},
            .subject = "Notificación de cancelación de la cita del próximo miércoles, día 12",
            .html = "<p>Hasta mañana</p><img src=\"cid:image1.png\">",
            .pictures = {{"image1.png", "image/png", QByteArray("\x89PNG\0\r\n.\r\n", 10)}},
            .attachments = {{"Revisión.pdf", "application/pdf", QByteArray(300'000, 'x')}}};
}

}  // namespace

TEST(Http, PostsFieldsInOrderThenFollowsTheRedirectionWithItsCookie)
{
    HttpServer server([](const HttpRequest& request) -> HttpResponse {
        if (request.path == "/login")
            return {.status = 302, .headers = {"Location: /home", "Set-Cookie: session=7"}};
        return {request.headers.value("cookie")};
    });
    const net::FormFields fields{{"z", "a&b=c +\r\n"},
                                 {"a", "ma\xF1"
                                       "ana"}};
    net::HttpClient client;

    EXPECT_EQ(client.postForm(server.url("/login"), fields).body, "session=7");
    EXPECT_EQ(server.requests().first().fields(), fields);
    EXPECT_EQ(client.get(server.url("/later")).body, "session=7");
    EXPECT_EQ(net::HttpClient().get(server.url("/later")).body, "");
}

TEST(Http, VerifiesCertificatesAndNeverLeavesTls)
{
    EXPECT_THROW(net::HttpClient().get(HttpServer(hello, Tls::Untrusted).url()), net::NetworkError);
    EXPECT_EQ(net::HttpClient().get(HttpServer(hello, Tls::Trusted).url()).body, "hello");

    HttpServer plain(hello);
    HttpServer secure(
        [&](auto&) { return HttpResponse{.status = 307, .headers = {"Location: " + plain.url().toLatin1()}}; },
        Tls::Trusted);
    EXPECT_THROW(net::HttpClient().postForm(secure.url(), {{"password", "secret"}}), net::NetworkError);
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_THROW(net::HttpClient().get("file:///etc/hostname"), net::NetworkError);
}

TEST(Http, TimesOutOnASilentServerWhileEventsGoOn)
{
    HttpServer server([](auto&) { return HttpResponse{.never = true}; });
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_THROW(net::HttpClient({.silence = 300ms}).get(server.url()), net::NetworkError);
    EXPECT_TRUE(ticked);
}

TEST(Http, AFailedOrCancelledDownloadKeepsTheFormerFile)
{
    HttpServer server([](const HttpRequest& request) {
        return HttpResponse{request.path, request.path == "/gone" ? 404 : 200};
    });
    QTemporaryDir folder;
    const QString path = folder.filePath("file");
    net::HttpClient client;
    client.download(server.url("/first"), path);
    EXPECT_THROW(client.download(server.url("/gone"), path), net::NetworkError);
    EXPECT_THROW(client.download(server.url("/second"), path, [](qint64, qint64) { return false; }), net::Cancelled);
    EXPECT_EQ(contentOf(path), "/first");
}

TEST(Smtp, DeliversEveryPartOverTlsAfterLoggingIn)
{
    SmtpServer server({Tls::Trusted, "clinica", "s3creto"});
    const net::Mail sent = sampleMail();
    net::sendMail({server.host(), server.port(), "clinica", "s3creto"}, sent);

    ASSERT_EQ(server.mails().size(), 1);
    const ReceivedMail mail = server.mails().first();
    EXPECT_TRUE(mail.encrypted);
    EXPECT_THAT(mail.recipients, testing::ElementsAre("ana@example.org", "doctor@example.org", "oculto@example.org"));
    EXPECT_FALSE(mail.head.contains("oculto"));
    EXPECT_EQ(mail.header("Subject"), sent.subject);
    EXPECT_EQ(mail.header("From"), "Clínica Dental, S.L. <clinica@example.org>");
    EXPECT_EQ(mail.type(), "multipart/mixed");
    EXPECT_EQ(mail.html(), sent.html);
    const QList<MimePart> parts = mail.parts();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1].header("Content-ID"), "<image1.png>");
    EXPECT_EQ(parts[1].content, sent.pictures[0].content);
    EXPECT_EQ(parts[2].type(), "application/pdf");
    EXPECT_EQ(parts[2].header("Content-Disposition"), "attachment; filename*=UTF-8''Revisi%C3%B3n.pdf");
    EXPECT_EQ(parts[2].content, sent.attachments[0].content);
}

TEST(Smtp, ReportsEveryRefusal)
{
    for (const SmtpOptions& options : {SmtpOptions{.tls = Tls::Untrusted}, SmtpOptions{.refuseMail = true},
                                       SmtpOptions{.tls = Tls::Trusted, .user = "clinica", .password = "otra"}}) {
        SmtpServer server(options);
        EXPECT_THROW(net::sendMail({server.host(), server.port(), "clinica", "s3creto"}, sampleMail()),
                     net::NetworkError);
        EXPECT_TRUE(server.mails().isEmpty());
    }
}

TEST(PasswordsOnTheWire, NeverTravelUnencryptedToAServerWithoutTls)
{
    const auto refusal = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const net::NetworkError& error) {
            return error.message().toStdString();
        }
        return std::string("(sent)");
    };
    const std::string noTls = "no ofrece una conexión cifrada (TLS)";

    SmtpServer mail({.user = "clinica", .password = "s3creto"});
    EXPECT_THAT(refusal([&] {
                    net::sendMail({mail.host(), mail.port(), "clinica", "s3creto"}, sampleMail());
                }),
                testing::HasSubstr(noTls));
    EXPECT_EQ(mail.loginsInTheClear(), 0);
    EXPECT_TRUE(mail.mails().isEmpty());

    const QTemporaryDir folder;
    FtpServer ftp({"user", "key", {{"update.zip", "zip"}}, -1, Tls::None});
    EXPECT_THAT(refusal([&] {
                    net::downloadByFtp({ftp.host(), ftp.port(), "user", "key"}, "update.zip", folder.filePath("u.zip"));
                }),
                testing::HasSubstr(noTls));
    EXPECT_EQ(ftp.passwordsInTheClear(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("u.zip")));
}

TEST(Smtp, TypedTextCannotAddHeadersOrCommands)
{
    SmtpServer server;
    net::Mail mail = sampleMail();
    mail.subject = "Hola\r\nBcc: espia@example.org";
    net::sendMail({server.host(), server.port()}, mail);
    EXPECT_EQ(server.mails().value(0).header("Bcc"), "");

    mail.to = {"ana@example.org>\r\nRCPT TO:<espia@example.org"};
    EXPECT_THROW(net::sendMail({server.host(), server.port()}, mail), net::NetworkError);
    EXPECT_EQ(net::splitAddresses(" a@x.org; \"Gil, Ana\" <b@x.org>,,"), QStringList({"a@x.org", "b@x.org"}));
}

TEST(Ftp, ResumesABrokenDownload)
{
    const QByteArray package = QByteArray("0123456789").repeated(20'000);
    QTemporaryDir folder;
    const QString path = folder.filePath("update.zip");
    FtpServer broken({"user", "key", {{"update.zip", package}}, 70'001});
    FtpServer server({"user", "key", {{"update.zip", package}}});

    EXPECT_THROW(net::downloadByFtp({server.host(), server.port(), "user", "bad"}, "update.zip", path),
                 net::NetworkError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(net::downloadByFtp({broken.host(), broken.port(), "user", "key"}, "update.zip", path),
                 net::NetworkError);
    EXPECT_EQ(contentOf(path).size(), 70'001);

    std::pair<qint64, qint64> last;
    net::downloadByFtp({server.host(), server.port(), "user", "key"}, "update.zip", path,
                       [&](qint64 done, qint64 total) {
                           last = {done, total};
                           return true;
                       });
    EXPECT_EQ(contentOf(path), package);
    EXPECT_EQ(last, (std::pair<qint64, qint64>(200'000, 200'000)));
}
