#include "LedgerTest.h"

#include "platform/db/Error.h"
#include "platform/db/SnapshotWriting.h"

#include <QElapsedTimer>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

using PatientLock = LedgerTest;

// Two workstations charge the same patient at once, each in one transaction of its own that is never run again: the
// second waits for the first to end, and then writes the patient's ledger, stored balance included, without a
// collision, whether the first commits or rolls back.
TEST_F(PatientLock, ASecondWriterWaitsForTheHolderAndThenWritesWithoutACollision)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "rolled back");
        const Decimal before = balance(db, Ana);
        db::Transaction holding(db);
        books.charge(Ana, 10);

        auto second = std::async(std::launch::async, [&] {
            db::Connection other(login);
            Books theirs(other);
            db::Transaction writing(other);
            theirs.charge(Ana, 20);
            writing.commit();
        });
        ASSERT_EQ(second.wait_for(500ms), std::future_status::timeout) << "the second writer waits for the patient";
        QElapsedTimer ended;
        ended.start();
        if (committed)
            holding.commit();
        else
            holding.rollback();
        EXPECT_NO_THROW(second.get());
        EXPECT_LT(ended.elapsed(), 2000);

        EXPECT_EQ(balance(db, Ana), before - (committed ? 30 : 20));
        EXPECT_EQ(value("select -pacsaldo from s_pacients where pacregistre = :p", {{"p", Ana}}).toDecimal(),
                  balance(db, Ana));
    }
}

// The lock holds one patient: a writer of another patient's ledger waits for nobody, and one transaction may take its
// own patient's lock again, as the ledger's triggers do after the operation took it.
TEST_F(PatientLock, HoldsOnlyItsOwnPatientAndMayBeTakenAgain)
{
    db::Transaction holding(db);
    db.execute("execute procedure lock_patient(:p)", {{"p", Ana}});
    db.execute("execute procedure lock_patient(:p)", {{"p", Ana}});
    books.charge(Ana, 10);

    auto other = std::async(std::launch::async, [&] {
        db::Connection own(login);
        Books(own).charge(Luis, 20);
    });
    EXPECT_EQ(other.wait_for(5s), std::future_status::ready) << "Luis's ledger is not Ana's";
    EXPECT_NO_THROW(other.get());
    holding.commit();
    EXPECT_EQ(balance(db, Luis), -20);
}

// A writer that sees the database as it was when it began may have read what the holder then changed: when the holder
// commits, it is given the collision, to run again from the start.
TEST_F(PatientLock, AWriterOnASnapshotIsGivenTheCollision)
{
    db::Transaction holding(db);
    db.execute("execute procedure lock_patient(:p)", {{"p", Ana}});
    auto second = std::async(std::launch::async, [&] {
        db::Connection other(login);
        const db::SnapshotWriting snapshot(other);
        db::Transaction writing(other);
        other.execute("execute procedure lock_patient(:p)", {{"p", Ana}});
    });
    ASSERT_EQ(second.wait_for(500ms), std::future_status::timeout);
    holding.commit();
    EXPECT_THAT([&] { second.get(); }, testing::Throws<db::Error>(testing::Property(&db::Error::isConflict, true)));
}

// A new patient can be locked at once, and leaves nothing behind when deleted.
TEST_F(PatientLock, EveryPatientHasItsLockRow)
{
    run("insert into s_pacients (pacregistre, pachistorian, pacnom) values (40, 40, 'NOU');");
    EXPECT_EQ(count("patient_lock where patient = 40"), 1);
    run("delete from s_pacients where pacregistre = 40;");
    EXPECT_EQ(count("patient_lock where patient = 40"), 0);
    EXPECT_EQ(count("s_pacients p where not exists(select 1 from patient_lock where patient = p.pacregistre)"), 0);
}

// Many workstations charging one patient at once queue for the patient, and each one's single try goes through.
TEST_F(PatientLock, WorkstationsQueueingForOnePatientAllGetThroughAtTheFirstTry)
{
    constexpr int Workstations = 8;
    constexpr int Each = 12;
    std::atomic<int> failed = 0;
    std::vector<std::jthread> workstations;
    for (int w = 0; w < Workstations; ++w) {
        workstations.emplace_back([&] {
            db::Connection own(login);
            Books theirs(own);
            for (int i = 0; i < Each; ++i) {
                try {
                    db::Transaction once(own);
                    theirs.charge(Ana, 1);
                    once.commit();
                } catch (const std::exception& error) {
                    ++failed;
                    ADD_FAILURE() << error.what();
                }
            }
        });
    }
    workstations.clear();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(balance(db, Ana), -Workstations * Each);
}

}  // namespace
