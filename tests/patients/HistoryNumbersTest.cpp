#include "patients/record/Patients.h"
#include "support/Database.h"

using namespace patients;

namespace {

class HistoryNumbers : public DatabaseTest {
protected:
    HistoryNumbers()
    {
        run("update s_rangos set minimo = 10, maximo = 20 where tipo = 'HISTORIA';");
        for (const int history : {5, 11, 12, 15, 30})
            db.execute("insert into s_pacients (pachistorian) values (:historia)", {{"historia", history}});
    }

    int next(const QString& settings)
    {
        db.execute("update s_rangos set " + settings + " where tipo = 'HISTORIA'");
        return takeHistoryNumber(db, 0);
    }
};

}  // namespace

TEST_F(HistoryNumbers, StayInTheRangeAndFillGapsOnlyWhenToldTo)
{
    EXPECT_EQ(texts("select * from alta_historia('ASC', 5)").join(' '), "10 13 14 16 17");
    EXPECT_EQ(texts("select * from alta_historia('DESC', 9)").join(' '), "16 14 13 10");
    EXPECT_EQ(next("usa_huecos = 1"), 16);
    EXPECT_EQ(next("automaticos = 1"), 10);
    EXPECT_EQ(next("orden = 'DESC'"), 14);
    EXPECT_EQ(next("minimo = 40, maximo = 50"), 40);
    EXPECT_THROW(next("minimo = 11, maximo = 12"), db::Error);
}

TEST_F(HistoryNumbers, TwoWorkstationsNeverGetTheSame)
{
    for (const int typed : {0, 18}) {
        db::Transaction first(db);
        const int taken = takeHistoryNumber(db, typed);
        db.execute("insert into s_pacients (pachistorian) values (:historia)", {{"historia", taken}});

        std::optional<int> second;
        const std::unique_ptr<QThread> workstation(QThread::create([&] {
            db::Connection other(login);
            db::Transaction transaction(other);
            try {
                second = takeHistoryNumber(other, typed);
            } catch (const HistoryInUse&) {
            }
        }));
        workstation->start();
        EXPECT_FALSE(workstation->wait(400));
        first.commit();
        workstation->wait();
        EXPECT_EQ(second, typed ? std::nullopt : std::optional(taken + 1));
    }
}
