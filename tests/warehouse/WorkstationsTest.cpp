// Two workstations, each a process of this program on a server on loopback, receiving and serving the same orders
// and creating orders at once. Each is this program again, started as the station "warehouse".

#include "support/Workstations.h"
#include "StockInvariants.h"
#include "platform/db/Error.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"
#include "warehouse/Refusal.h"
#include "warehouse/stock/Orders.h"

using namespace warehouse;

namespace {

const QDate today{2026, 3, 12};

/// One workstation: marks what is pending, a unit at a time, and receives or serves it, until nothing is pending; and
/// creates orders. Its orders are the database, its password and the keys of the purchase, its line, the internal
/// order and its line; gives how many receipts and exits it wrote.
int actAsStation(const QStringList& orders)
{
    db::Connection db(db::Login{.database = orders.value(0), .password = orders.value(1)});
    const auto key = [&](int i) { return orders.value(i).toInt(); };
    int moved = 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        for (const auto& [rules, order, line] :
             {std::tuple{&purchases, key(2), key(3)}, std::tuple{&internalOrders, key(4), key(5)}}) {
            try {
                markLine(db, *rules, line, true);
                setMarkedUnits(db, *rules, line, Decimal(1));
                moved += int(moveMarked(db, *rules, order, {.date = today}).size());
            } catch (const Refusal&) {
                // The other workstation got there first: nothing marked, or nothing pending any more.
            } catch (const db::Error& error) {
                if (!error.isConflict())
                    throw;
            }
        }
        db.execute("insert into m_comandespro (cprdata, proregistre, magregistre) values (:today, 1, 1)",
                   {{"today", today}});
        db.execute("insert into m_comandesint (cindata, depregistre, magregistre) values (:today, 1, 1)",
                   {{"today", today}});
    }
    return moved;
}
[[maybe_unused]] const bool stationAdded = addStation("warehouse", actAsStation);

}  // namespace

TEST(Workstations, Together)
{
    FirebirdServer server;
    const db::Login login = server.serve(buildPath("clinics/empty.fdb"));
    db::Connection db(login);
    db.execute(R"(execute block as begin
        insert into m_magatzems (magregistre, magcodi) values (1, 'CEN');
        insert into m_departaments (depregistre, depcodi) values (1, 'GAB');
        insert into m_proveidors (proregistre, pronom) values (1, 'DENTAL SUR');
        insert into m_articles (artregistre, artcodi, artdescripcio, magregistre) values (1, 'GAS01', 'GASAS', 1);
        insert into m_comandespro (cprregistre, cprdata, proregistre, magregistre)
        values (next value for c_comandespro, '2026-03-12', 1, 1);
        insert into m_comandespro_l (cprlregistre, cprregistre, artregistre, cprlunitats, cprlpreu)
        values (next value for c_comandespro_l, 1, 1, 12, 2);
        insert into m_comandesint (cinregistre, cindata, depregistre, magregistre)
        values (next value for c_comandesint, '2026-03-12', 1, 1);
        insert into m_comandesint_l (cinlregistre, cinregistre, artregistre, cinlunitats)
        values (next value for c_comandesint_l, 1, 1, 12);
    end)");

    const QStringList orders{login.database, login.password, "1", "1", "1", "1"};
    const std::vector<int> moved = runStations("warehouse", {orders, orders});
    EXPECT_EQ(moved[0] + moved[1], db.selectValue("select (select count(*) from m_entrades) "
                                                  "+ (select count(*) from m_sortides) from rdb$database")
                                       .toInt())
        << "each receipt or exit that a workstation was told it wrote is there, and no other";
    EXPECT_EQ(db.selectValue("select sum(entrunitats) from m_entrades").toDecimal(), Decimal(12));
    EXPECT_EQ(db.selectValue("select sum(sorunitats) from m_sortides").toDecimal(), Decimal(12));
    EXPECT_EQ(db.selectValue("select count(distinct cprnumero) from m_comandespro").toInt(), 121);
    EXPECT_EQ(db.selectValue("select count(distinct cinnumero) from m_comandesint").toInt(), 121);
    EXPECT_THAT(brokenStockInvariants(db), testing::IsEmpty());
}
