// Workstations on a Firebird server on loopback, each with its own connection.

#include "agenda/online/UCitaOnLine.h"
#include "agenda/recalls/Recalls.h"
#include "agenda/waiting/Waiting.h"
#include "platform/base/Files.h"
#include "support/Clinic.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <QSet>

#include <thread>

using namespace agenda;

namespace {

class TwoWorkstations : public testing::Test {
protected:
    TwoWorkstations() : login(server.serve(buildPath("clinics/small.fdb"))), db(login) {}

    /// Runs both at once, each on a connection of its own.
    void together(const std::function<void(db::Connection&, int)>& work)
    {
        std::vector<std::thread> workstations;
        std::vector<std::string> failures(2);
        for (int station = 0; station < 2; ++station) {
            workstations.emplace_back([&, station] {
                try {
                    db::Connection own(login);
                    work(own, station);
                } catch (const std::exception& error) {
                    failures[size_t(station)] = error.what();
                }
            });
        }
        for (std::thread& workstation : workstations)
            workstation.join();
        EXPECT_THAT(failures, testing::Each(testing::IsEmpty()));
    }

    FirebirdServer server;
    const db::Login login;
    db::Connection db;
};

}  // namespace

TEST_F(TwoWorkstations, EntriesAndCommentsOfOneListGetKeysOfTheirOwnAndNoneIsLost)
{
    const int before = db.selectValue("select count(*) from listas").toInt();
    const int comments = db.selectValue("select count(*) from listas_comentarios").toInt();
    QList<int> keys[2];
    QList<int> commentKeys[2];
    together([&](db::Connection& own, int station) {
        for (int n = 0; n < 40; ++n) {
            const int entry = waiting::saveEntry(
                own, {.list = 1, .patient = 1 + n + 100 * station, .joined = QDate(2030, 1, 7), .user = station});
            keys[station] << entry;
            commentKeys[station] << waiting::addComment(own, entry, 1, QString("DESDE %1").arg(station), station);
        }
    });
    const QList<int> all = keys[0] + keys[1];
    EXPECT_EQ(QSet<int>(all.begin(), all.end()).size(), 80);
    const QList<int> allComments = commentKeys[0] + commentKeys[1];
    EXPECT_EQ(QSet<int>(allComments.begin(), allComments.end()).size(), 80);
    EXPECT_EQ(db.selectValue("select count(*) from listas").toInt(), before + 80);
    EXPECT_EQ(db.selectValue("select count(*) from listas_comentarios").toInt(), comments + 80);
    EXPECT_EQ(db.selectValue("select count(*) from listas l where not exists (select 1 from listas_comentarios c "
                             "where c.lisregistre = l.lisregistre)")
                  .toInt(),
              0);
}

TEST_F(TwoWorkstations, MarkingOneMonthsLettersAtOnceMarksEachNoticeOnce)
{
    db.execute(R"(execute block as
        declare n integer = 0;
    begin
        while (n < 400) do
        begin
            n = n + 1;
            insert into avisos (pacregistre, avidata, tavregistre, avitext)
            select :n, dateadd(-mod(:n, 5) year to date '2030-03-10'), tavregistre, 'REVISIÓN'
            from tipus_avis where tavcarta = '1' rows 1;
        end
    end)");
    db.execute("update avisos set avimarcat = ' ' where avimes = 3");
    const int pending =
        db.selectValue("select count(*) from avisos a join tipus_avis t on t.tavregistre = a.tavregistre "
                       "where a.avimes = 3 and t.tavcarta = '1'")
            .toInt();
    ASSERT_GT(pending, 400);
    int marked[2] = {};
    together([&](db::Connection& own, int station) { marked[station] = recalls::markMonth(own, 3, true); });
    EXPECT_EQ(marked[0] + marked[1], pending);
    EXPECT_EQ(db.selectValue("select count(*) from avisos a join tipus_avis t on t.tavregistre = a.tavregistre "
                             "where a.avimes = 3 and t.tavcarta = '1' and a.avimarcat <> 'X'")
                  .toInt(),
              0);
}

namespace {

/// The clinic on the server, where the on-line service books through a connection of its own.
class OnLineOnAServer : public Clinic {
protected:
    OnLineOnAServer() : Clinic(Contents::EmptyClinic, Start::BeforeLogin)
    {
        writeFile("ambrela.ini",
                  ("[SERVER]\nNOMSERVER=" + served.database + "\nSRVFB25=" + served.password + "\n").toUtf8());
        EXPECT_TRUE(DMArxius.Conectar({}));
    }

    FirebirdServer server;
    const db::Login served = server.serve(buildPath("clinics/small.fdb"));
    db::Connection service{served};
};

}  // namespace

TEST_F(OnLineOnAServer, ABookingMadeByTheServiceShowsAtTheReceptionAndInTheCounts)
{
    const auto counts = [] {
        return DMArxius.FIBDades().selectRow("select cites, pendents from donem_cites_online(current_date)");
    };
    const db::Row before = counts();
    TFCitaOnLine& window = *TFCitaOnLine::open();
    settle();
    const int listed = window.TCitas.recordCount();
    service.execute(R"(insert into s_citacions (prfregistre, pacregistre, citdata, cithora, emision, cita_online,
                                                pendent_confirmar)
                       values (3, 12, current_date + 3, '12:05', localtimestamp, '1', '1'))");
    const db::Row after = counts();
    EXPECT_EQ(after[0].toInt(), before[0].toInt() + 1);
    EXPECT_EQ(after[1].toInt(), before[1].toInt() + 1);
    window.dpDataChange();
    EXPECT_EQ(window.TCitas.recordCount(), listed + 1);
    EXPECT_TRUE(window.TCitas.locate("CITHORA", "12:05"));
    EXPECT_EQ(window.TCitas["PENDENT_CONFIRMAR"].toString(), "1");
    delete &window;
}
