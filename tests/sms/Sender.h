#pragma once

#include "support/Database.h"
#include "support/HttpServer.h"

#include <QDateTime>
#include <QProcess>

/// A clinic with a user, two professionals and three patients; its gateway on loopback, over HTTPS, which answers
/// "1" unless the test says otherwise; and the sender installed beside it.
class SenderTest : public DatabaseTest {
public:
    /// Wednesday 9 January 2030, 10:00.
    static inline const QDateTime wednesday{QDate(2030, 1, 9), QTime(10, 0)};

protected:
    SenderTest();
    ~SenderTest() override;

    /// Books an appointment of that many rows of 15 minutes, and returns the key of its first.
    int book(int patient, QDate date, const QString& hour = "10:00", int rows = 1, int professional = 1);
    /// Puts a message straight into the queue.
    void queue(int id, const QString& phone, const QDateTime& time, const QString& user = "SUPERVISOR",
               int patient = 0);

    /// Starts the sender with its clock stopped at that moment.
    QProcess& start(const QDateTime& clock, const QStringList& arguments = {"SUPERVISOR", "4711"});
    /// Runs it to its end.
    void runBrisa(const QDateTime& clock, const QStringList& arguments = {"SUPERVISOR", "4711"});

    /// The lines of the day's log.
    QStringList logOf(QDate day);
    /// The phones that the gateway was given, in order.
    QStringList posted();

    /// What the gateway answers.
    std::function<support::HttpResponse(const support::HttpRequest&)> reply = [](const support::HttpRequest&) {
        return support::HttpResponse{.body = "1"};
    };

private:
    std::unique_ptr<QProcess> m_process;

protected:
    support::HttpServer gateway{[this](const support::HttpRequest& request) { return reply(request); },
                                support::Tls::Trusted};
};
