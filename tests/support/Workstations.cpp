#include "support/Workstations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>

namespace {

/// What asks a test program to be a station rather than run its tests; the station's name and orders follow it.
const QString StationArgument = "--station";

std::map<QString, Station>& stations()
{
    static std::map<QString, Station> all;
    return all;
}

}  // namespace

QString whileAnotherWrites(db::Connection& db, const db::Login& login, const std::function<void()>& hold,
                           const std::function<void(db::Connection&)>& operation)
{
    QString error;
    db::Transaction held(db);
    hold();
    std::jthread other([&] {
        db::Connection own(login);
        try {
            operation(own);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
    });
    // Long enough for the other workstation to reach what this one holds and wait for it.
    QThread::msleep(400);
    held.commit();
    other.join();
    return error;
}

bool addStation(const QString& name, Station station)
{
    return stations().emplace(name, std::move(station)).second;
}

std::vector<int> runStations(const QString& name, const std::vector<QStringList>& orders,
                             std::chrono::milliseconds timeout)
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (const QStringList& own : orders) {
        auto& process = *running.emplace_back(std::make_unique<QProcess>());
        process.start(QCoreApplication::applicationFilePath(), QStringList{StationArgument, name} + own);
    }
    const QDeadlineTimer deadline(timeout);
    std::vector<int> done;
    for (const auto& process : running) {
        const bool finished = process->waitForFinished(int(deadline.remainingTime()));
        if (!finished) {
            process->kill();
            process->waitForFinished();
        }
        const QString output = QString::fromUtf8(process->readAllStandardOutput());
        const QString errors = QString::fromUtf8(process->readAllStandardError());
        EXPECT_TRUE(finished) << "station " << name.toStdString() << " still running: " << errors.toStdString();
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(process->exitCode(), 0) << errors.toStdString() << output.toStdString();
        // Its last line says how many times its work succeeded.
        const QString last = output.trimmed().section('\n', -1);
        bool said = false;
        const int times = last.section(' ', 1).toInt(&said);
        done.push_back(finished && last.startsWith("done ") && said ? times : -1);
    }
    return done;
}

std::vector<int> runStations(const QString& name, const db::Login& login, const QStringList& actions, int times)
{
    std::vector<QStringList> orders;
    for (const QString& action : actions)
        orders.push_back({login.database, login.password, action, QString::number(times)});
    return runStations(name, orders);
}

std::optional<int> runStationIfAsked(const QStringList& arguments)
{
    if (arguments.value(1) != StationArgument)
        return std::nullopt;
    const auto station = stations().find(arguments.value(2));
    if (station == stations().end()) {
        std::fprintf(stderr, "No station named \"%s\"\n", qPrintable(arguments.value(2)));
        return 2;
    }
    try {
        const int done = station->second(arguments.mid(3));
        std::printf("done %d\n", done);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Station %s failed: %s\n", qPrintable(station->first), failure.what());
        return 1;
    }
}
