// Workstations and the server killed while they write, on a Firebird server on loopback. AMBRELA_STRESS=long runs
// the long form, of a thousand kills.

#include "../economics/Books.h"
#include "Checks.h"
#include "chart/visits/Locks.h"
#include "platform/base/Clock.h"
#include "support/Paths.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QThread>

using testing::IsEmpty;

namespace {

// Runs rounds in which several workstation processes write at once until they, or the server, are
// killed, and stops when enough kills are counted. After the kill a round compares the journals
// with the database, ages and takes the locks left behind, lets one fresh workstation run to its
// end, and validates indexes and database. The fixture keeps server, connection and workstations
// across rounds; the connection must be open for the queries and closed for gfix.
const bool longForm = qEnvironmentVariable("AMBRELA_STRESS") == "long";

/// Where a round's time goes, summed over the rounds.
struct Spent {
    // Phases, the last value, is the size of ms, and the names in text() must follow this order.
    enum Phase { Writing, Server, Journals, Next, Indexes, Validation, Phases };
    qint64 ms[Phases] = {};
    QElapsedTimer timer;

    void start() { timer.start(); }
    // Adds the milliseconds since the previous start() or to() and restarts the timer, so
    // consecutive calls leave no gap. It needs a start() first.
    void to(Phase phase) { ms[phase] += timer.restart(); }
    QString text() const
    {
        static const char* names[] = {"writing and killing",
                                      "the server's restart",
                                      "journals and invariants",
                                      "the next workstation",
                                      "indexes",
                                      "gfix"};
        QStringList parts;
        for (int phase = 0; phase < Phases; ++phase)
            parts << QString("%1 %2 s").arg(names[phase]).arg(ms[phase] / 1000.0, 0, 'f', 1);
        return parts.join(", ");
    }
};

class Kills : public testing::Test {
protected:
    Kills() : login(server.serve(buildPath("clinics/empty.fdb"))), db(login), workstations(login)
    {
        books.open();
        stress::furnish(db);
    }
    ~Kills() override { Clock::set(std::nullopt); }

    // The order matters: login comes from the served database and db from login, while destruction
    // in reverse waits for the workstations before the server object goes.
    FirebirdServer server;
    const db::Login login;
    db::Connection db;
    Books books{db};
    stress::Workstations workstations;
};

TEST_F(Kills, WorkstationsAndTheServerKilledWhileTheyWriteLeaveNothingHalfDone)
{
    const int kills = longForm ? 1000 : 12;
    const int perRound = longForm ? 8 : 4;
    std::mt19937 random(20261228);
    QElapsedTimer timer;
    timer.start();
    Spent spent;
    int rounds = 0, serverKills = 0, workstationKills = 0, locksLeft = 0, indexes = 0;
    // A server kill counts as one, however many workstations end with it. The total may overshoot:
    // at 11 of 12, killing four more workstations makes 15.
    while (serverKills + workstationKills < kills) {
        spent.start();
        const int first = workstations.started();
        // Seeds differ between rounds: the first uses 0 to 3, its follow-up workstation 199, since
        // rounds has grown by then, and the second 100 to 103.
        for (int w = 0; w < perRound; ++w)
            workstations.start(rounds * 100 + w, 100000);
        QThread::msleep(300 + random() % 1200);
        // Every fourth round, on average, kills the server; otherwise the workstations die one by one.
        const bool serverKilled = random() % 4 == 0 || (rounds == 1 && serverKills == 0);
        // The counter grows only further down, so rounds == 1 is the second round, which kills the
        // server if the first did not.
        if (serverKilled) {
            server.kill();
            ++serverKills;
            // Workstations that lose the server end by themselves; waiting before the restart
            // keeps any of them from reaching the new server and writing on.
            workstations.waitForAll();
            spent.to(Spent::Writing);
            server.start();
            db.open(login);
            spent.to(Spent::Server);
        } else {
            workstationKills += workstations.killOneByOne(random);
            spent.to(Spent::Writing);
        }
        ++rounds;

        const std::vector<stress::Journal> killed = workstations.journals(first);
        // Killed, or, with the server, left without it; one that started as it went down could not reach it at all.
        for (const stress::Journal& journal : killed)
            EXPECT_TRUE(journal.exitCode == -1 || (serverKilled && journal.exitCode == 3))
                << "round " << rounds << ", exit " << journal.exitCode << ": " << journal.why;
        EXPECT_THAT(stress::missing(db, killed), IsEmpty()) << "round " << rounds;
        EXPECT_THAT(stress::faults(db), IsEmpty()) << "round " << rounds;
        spent.to(Spent::Journals);

        // The locks that dead workstations left expire after a minute, and then hold nobody up: a workstation that
        // comes next does every kind of operation, and finds no record busy.
        const db::Rows left = db.select("select semaforo, registro from semaforos where semaforo in (2, 3)");
        locksLeft += int(left.size());
        // Moving the time back 61 seconds replaces waiting out the minute.
        db.execute("update semaforos set modificado = dateadd(-61 second to modificado) where semaforo in (2, 3)");
        for (const db::Row& lock : left) {
            EXPECT_NO_THROW(chart::RecordLock(db, chart::LockKind(lock[0].toInt()), lock[1].toInt()).release())
                << lock[0].toInt() << " " << lock[1].toInt();
        }
        workstations.start(rounds * 100 + 99, -1);
        workstations.waitForAll();
        const stress::Journal next = workstations.journals(workstations.started() - 1).front();
        EXPECT_EQ(next.exitCode, 0) << "round " << rounds << ": " << next.why;
        EXPECT_EQ(next.busy, 0) << "round " << rounds;
        EXPECT_THAT(stress::missing(db, {next}), IsEmpty()) << "round " << rounds;
        EXPECT_THAT(stress::faults(db), IsEmpty()) << "round " << rounds;
        spent.to(Spent::Next);

        EXPECT_THAT(stress::indexCounts(db, indexes), IsEmpty()) << "round " << rounds;
        spent.to(Spent::Indexes);
        db.close();
        EXPECT_THAT(stress::fullValidation(server, login), IsEmpty()) << "round " << rounds;
        db.open(login);
        spent.to(Spent::Validation);
        // A failed EXPECT lets its round finish; leaving here still reaches the summary and the
        // final checks, with the connection open again.
        if (HasFailure())
            break;
        if (rounds % 10 == 0) {
            printf("round %d, %d kills, %.0f s: %s\n", rounds, serverKills + workstationKills, timer.elapsed() / 1000.0,
                   qPrintable(spent.text()));
            fflush(stdout);
        }
    }

    const std::vector<stress::Journal> all = workstations.journals();
    printf("%d rounds, %d kills: the server %d times, %d workstations; %d locks left behind; %d indexes walked\n",
           rounds, serverKills + workstationKills, serverKills, workstationKills, locksLeft, indexes);
    printf("time spent: %s\n", qPrintable(spent.text()));
    stress::summarise(all, timer.elapsed());
    // Checks the journals of every round again, so work confirmed early must also have survived
    // the later kills.
    EXPECT_THAT(stress::missing(db, all), IsEmpty());
    EXPECT_THAT(stress::serviceValidation(server, login), IsEmpty());
}

}  // namespace
