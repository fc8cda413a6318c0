// Workstations as processes of their own on a server on loopback, settling one professional, or collecting while
// the day is being closed. Each is this program again, started as the station "cash".

#include "Books.h"
#include "Invariants.h"
#include "SettlementBooks.h"
#include "economics/cash/CashBook.h"
#include "economics/settlements/Settlements.h"
#include "platform/base/Clock.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"
#include "support/Printers.h"
#include "support/Workstations.h"

#include <gmock/gmock.h>

#include <QThread>

using namespace economics;
using testing::IsEmpty;

namespace {

const QDate today(2026, 3, 10);

settlements::Settlement march()
{
    return {
        .period = {.professional = 1, .from = {2026, 3, 1}, .to = {2026, 3, 31}}, .date = {2026, 3, 31}, .company = 1};
}

/// One workstation of the tests below: orders are the database, its password, the action and how many times.
int actAsStation(const QStringList& orders)
{
    Clock::set(QDateTime(today, QTime(11, 0)));
    db::Connection db({.database = orders.value(0), .password = orders.value(1)});
    Books books(db);
    const QString action = orders.value(2);
    int done = 0;
    for (int i = 0; i < orders.value(3).toInt(); ++i) {
        try {
            if (action == "settle") {
                // Another line of his, then the month's settlement: the other workstation may take both first.
                SettlementBooks(db, books).processed(Luis, 1);
                settlements::settle(db, march());
                ++done;
            } else if (action == "collect") {
                // A visit paid with an advance taken on the spot: two movements of the day, written together.
                const int charge = books.charge(Marta, 10);
                db::Transaction both(db);
                books.advance(Marta, 10);
                books.collect(Marta, {charge}, 10, FromDeposit);
                both.commit();
                ++done;
            } else if (action == "close") {
                QThread::msleep(60);  // while the other workstation collects
                cash::closeCash(db, {.day = today});
                ++done;
            } else {
                throw std::invalid_argument("no action " + action.toStdString());
            }
        } catch (const Refusal& refusal) {
            // What the other workstation leaves to refuse: every line settled, or the day closed already.
            if (refusal.reason() != Refusal::NothingToSettle && refusal.reason() != Refusal::NothingToClose)
                throw;
        }
    }
    return done;
}
[[maybe_unused]] const bool stationAdded = addStation("cash", actAsStation);

class CashWorkstations : public testing::Test {
protected:
    CashWorkstations() : login(server.serve(buildPath("clinics/empty.fdb"))), db(login)
    {
        books.open();
        setup.terms();
    }
    ~CashWorkstations() override { Clock::set(std::nullopt); }

    int count(const QString& rows) { return db.selectValue("select count(*) from " + rows).toInt(); }

    FirebirdServer server;
    db::Login login;
    db::Connection db;
    Books books{db};
    SettlementBooks setup{db, books};
};

}  // namespace

TEST_F(CashWorkstations, SettlingOneProfessionalAtOnceSettlesEachLineOnce)
{
    for (int i = 0; i < 20; ++i)
        setup.processed(Ana, Decimal(10 + i));
    const std::vector<int> settled = runStations("cash", login, {"settle", "settle"}, 8);
    EXPECT_GE(settled[0] + settled[1], 1);
    EXPECT_EQ(count("visites_tractaments where prfregistre = 1 and liqregistre = 0"), 0);
    EXPECT_EQ(count("liquidacions where liqregistre <> 0"), settled[0] + settled[1]);
    EXPECT_EQ(db.selectValue("select sum(liqbase) from liquidacions"),
              db.selectValue("select sum(liq_a_liquidar) from visites_tractaments where prfregistre = 1"));
    EXPECT_EQ(db.selectValue("select sum(liq_a_liquidar) from visites_tractaments"),
              db.selectValue("select sum(base_imp) * 40 / 100 from visites_tractaments"));
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

TEST_F(CashWorkstations, ACollectionSavedWhileItsDayClosesIsClosedOrOpenWhole)
{
    const std::vector<int> done = runStations("cash", login, {"collect", "close"}, 15);
    EXPECT_EQ(done[0], 15);
    EXPECT_GE(done[1], 1);
    EXPECT_EQ(count("cobraments"), 30) << "each collection paid out of an advance taken with it";
    EXPECT_EQ(count("cobraments_bestretes d join cobraments draw on draw.cobregistre = d.cobregistre "
                    "join cobraments advance on advance.carregistre = d.carrec_bestreta "
                    "where draw.cierre <> advance.cierre"),
              0)
        << "an advance and the draw on it, written together, are closed together";
    EXPECT_GT(count("cobraments where cierre > 0"), 0);
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}
