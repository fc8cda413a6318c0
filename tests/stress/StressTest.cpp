// Workstations as separate processes on a Firebird server on loopback, writing at once. AMBRELA_STRESS=long runs the
// long form: two hundred workstations at once, and twenty on the same patients for longer.

#include "../economics/Books.h"
#include "Checks.h"
#include "platform/base/Clock.h"
#include "support/Paths.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>

using testing::IsEmpty;

namespace {

const bool longForm = qEnvironmentVariable("AMBRELA_STRESS") == "long";

class Stress : public testing::Test {
protected:
    Stress() : login(server.serve(buildPath("clinics/empty.fdb"))), db(login), workstations(login)
    {
        books.open();
        stress::furnish(db);
    }
    ~Stress() override { Clock::set(std::nullopt); }

    /// Runs that many workstations at once, each doing that many operations from its own seed on, and expects each to
    /// end well, a third of their operations at least to be done, and all that they were told is done to be there, with
    /// the books and the database whole.
    void runAtOnce(int count, int operations, unsigned firstSeed)
    {
        QElapsedTimer timer;
        timer.start();
        for (int w = 0; w < count; ++w)
            workstations.start(firstSeed + w, operations);
        workstations.waitForAll();

        const std::vector<stress::Journal> all = workstations.journals();
        stress::summarise(all, timer.elapsed());
        int done = 0;
        for (const stress::Journal& journal : all) {
            EXPECT_EQ(journal.exitCode, 0) << journal.why;
            done += journal.done.size();
        }
        EXPECT_GE(done, count * operations / 3);
        EXPECT_THAT(stress::missing(db, all), IsEmpty());
        EXPECT_THAT(stress::faults(db), IsEmpty());
        EXPECT_EQ(db.selectValue("select count(*) from semaforos where semaforo in (2, 3)"), 0);
        EXPECT_THAT(stress::serviceValidation(server, login), IsEmpty());
    }

    FirebirdServer server;
    const db::Login login;
    db::Connection db;
    Books books{db};
    stress::Workstations workstations;
};

TEST_F(Stress, WorkstationsAtOnceOnTheSamePatientsKeepTheBooks)
{
    runAtOnce(longForm ? 20 : 6, longForm ? 300 : 40, 1000);
}

TEST_F(Stress, ManyWorkstationsAtOnceGiveNoNumberTwiceAndKeepTheBooksAndTheStock)
{
    runAtOnce(longForm ? 200 : 12, longForm ? 60 : 25, 5000);
}

}  // namespace
