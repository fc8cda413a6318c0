/*
 * Exercises opening, locking, settling and quick processing of visits against a test database with
 * one appointment spread over two slots. The visit calls take a connection and a key, so other
 * workstations can be played by other connections. State is read back as one digit per slot, and
 * the lock table has to be empty once the work ends.
 */
#include "chart/visits/Visits.h"
#include "chart/visits/Locks.h"
#include "core/session/UFValors.h"
#include "support/Database.h"

#include <thread>

using namespace chart;
using testing::ElementsAre;

namespace {

/// Appointment 1 takes two slots.
class Visits : public DatabaseTest {
protected:
    Visits()
    {
        FValors.NomUsuari = "NURIA";
        // Both rows carry citnumacumulat 7 and the second has citacumulada '1', which makes them
        // one appointment; a state change on appointment 1 is therefore expected on both slots.
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
            insert into s_pacients (pacregistre, pachistorian, pacnom) values (1, 1, 'ANA');
            insert into s_pacients (pacregistre, pachistorian, pacnom) values (2, 2, 'LUIS');
            insert into s_citacions (citregistre, pacregistre, prfregistre, citdata, cithora, citnumacumulat)
            values (1, 1, 1, '2026-03-10', '10:00', 7);
            insert into s_citacions (citregistre, pacregistre, prfregistre, citdata, cithora, citnumacumulat, citacumulada)
            values (2, 1, 1, '2026-03-10', '10:15', 7, '1');)");
    }

    QString states() { return texts("select citestat from s_citacions").join(""); }
};

}  // namespace

TEST_F(Visits, WorkstationsOpeningOneAppointmentAtOnceGetOneVisit)
{
    std::atomic<int> created = 0;
    std::vector<std::jthread> workstations;
    for (int i = 0; i < 4; ++i) {
        workstations.emplace_back([&] {
            // Each thread opens a connection of its own; the fixture's db stays with the main
            // thread.
            db::Connection own(login);
            for (int attempt = 0; attempt < 20; ++attempt) {
                try {
                    created += ensureVisit(own, 1).created;
                } catch (const RecordBusy&) {
                }
            }
        });
    }
    // Clearing the vector joins the jthreads, so the counter is read after all 80 calls have
    // ended.
    workstations.clear();
    EXPECT_EQ(created, 1);
    EXPECT_THAT(texts("select citregistre, visdata, empregistre from visites where visregistre > 0"),
                ElementsAre("1|10/03/2026|1"));
    EXPECT_EQ(count("semaforos"), 0);
}

TEST_F(Visits, ALockNamesItsHolderIsReleasedOnFailureAndExpires)
{
    QString holder;
    EXPECT_TRUE(CtrlSemafor(db, 2, 1, 1, holder));
    EXPECT_TRUE(CtrlSemafor(db, 2, 1, 0, holder));
    EXPECT_EQ(holder, "NURIA");
    EXPECT_THROW(ensureVisit(db, 1), RecordBusy);
    EXPECT_THROW(quickProcess(db, 1, QuickAction::Process), RecordBusy);

    // Ageing the lock by two minutes stands in for waiting until it expires.
    db.execute("update semaforos set modificado = dateadd(-2 minute to modificado)");
    EXPECT_FALSE(CtrlSemafor(db, 2, 1, 0, holder));
    EXPECT_TRUE(ensureVisit(db, 1).created);
    // The failed call must give its lock back, which the empty table below shows.
    EXPECT_THROW(ensureVisit(db, 99), db::Error);
    EXPECT_EQ(count("semaforos"), 0);
}

TEST_F(Visits, AVisitFollowsItsAppointmentsPatientWithItsLines)
{
    const int visit = ensureVisit(db, 1).visit;
    db.execute("insert into visites_tractaments (visregistre, pacregistre) values (:v, 1)", {{"v", visit}});
    db.execute("update s_citacions set pacregistre = 2");
    EXPECT_EQ(ensureVisit(db, 1).visit, visit);
    EXPECT_EQ(count("visites_tractaments where pacregistre = 2 and data = '2026-03-10'"), 1);
}

TEST_F(Visits, LeavingAnEmptyVisitRestoresTheAppointment)
{
    const int visit = ensureVisit(db, 1).visit;
    setVisitState(db, 1, agenda::State::Arrived);
    setVisitState(db, 1, agenda::State::InCourse);
    EXPECT_EQ(states(), "44");
    // Arrived was set before InCourse, so the empty visit goes back to 1 and not to 0.
    settleVisitState(db, visit);
    EXPECT_EQ(states(), "11");
    db.execute("update visites set visinforme = 'Sin incidencias' where visregistre > 0");
    settleVisitState(db, visit);
    EXPECT_EQ(states(), "22");
}

TEST_F(Visits, TheQuickProcessUndoesOnlyItsOwnVisit)
{
    EXPECT_EQ(quickProcess(db, 1, QuickAction::Process), QuickOutcome::VisitCreated);
    EXPECT_EQ(states(), "22");
    EXPECT_EQ(quickProcess(db, 1, QuickAction::Absent), QuickOutcome::Done);
    EXPECT_EQ(states(), "33");

    db.execute("update visites set visobservacions = 'Dolor agudo' where visregistre > 0");
    // With notes on the visit, Pending is refused and both slots read 2.
    EXPECT_EQ(quickProcess(db, 1, QuickAction::Pending), QuickOutcome::VisitHasData);
    EXPECT_EQ(states(), "22");

    db.execute("update visites set visobservacions = null");
    db.execute("delete from s_citacions where citregistre = 1");
    EXPECT_EQ(count("visites where visregistre > 0"), 0);
}
