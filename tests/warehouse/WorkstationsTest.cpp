// Two workstations, each a process of this program on a server on loopback, receiving and serving the same orders
// and creating orders at once. The parent runs the test "Workstations.Together"; each child runs "Workstation.Acts",
// which does nothing unless AMBRELA_WAREHOUSE_STATION names its database.

#include "StockInvariants.h"
#include "platform/db/Error.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"
#include "warehouse/Refusal.h"
#include "warehouse/stock/Orders.h"

#include <QCoreApplication>
#include <QProcess>

using namespace warehouse;

namespace {

const QDate today{2026, 3, 12};

/// Marks what is pending, a unit at a time, and receives or serves it, until nothing is pending; and creates orders.
void actAsWorkstation(db::Connection& db, int purchase, int purchaseLine, int internal, int internalLine)
{
    for (int attempt = 0; attempt < 60; ++attempt) {
        for (const auto& [rules, order, line] :
             {std::tuple{&purchases, purchase, purchaseLine}, std::tuple{&internalOrders, internal, internalLine}}) {
            try {
                markLine(db, *rules, line, true);
                setMarkedUnits(db, *rules, line, Decimal(1));
                moveMarked(db, *rules, order, {.date = today});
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
}

}  // namespace

TEST(Workstation, Acts)
{
    const QString database = qEnvironmentVariable("AMBRELA_WAREHOUSE_STATION");
    if (database.isEmpty())
        GTEST_SKIP() << "run by Workstations.Together";
    db::Connection db(db::Login{.database = database, .password = qEnvironmentVariable("AMBRELA_WAREHOUSE_PASSWORD")});
    const QStringList keys = qEnvironmentVariable("AMBRELA_WAREHOUSE_KEYS").split(',');
    actAsWorkstation(db, keys[0].toInt(), keys[1].toInt(), keys[2].toInt(), keys[3].toInt());
}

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

    std::vector<std::unique_ptr<QProcess>> stations;
    for (int station = 0; station < 2; ++station) {
        auto& process = *stations.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("AMBRELA_WAREHOUSE_STATION", login.database);
        environment.insert("AMBRELA_WAREHOUSE_PASSWORD", login.password);
        environment.insert("AMBRELA_WAREHOUSE_KEYS", "1,1,1,1");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Workstation.Acts"});
    }
    for (const auto& process : stations) {
        ASSERT_TRUE(process->waitForFinished(240'000));
        EXPECT_EQ(process->exitCode(), 0);
    }

    EXPECT_EQ(db.selectValue("select sum(entrunitats) from m_entrades").toDecimal(), Decimal(12));
    EXPECT_EQ(db.selectValue("select sum(sorunitats) from m_sortides").toDecimal(), Decimal(12));
    EXPECT_EQ(db.selectValue("select count(distinct cprnumero) from m_comandespro").toInt(), 121);
    EXPECT_EQ(db.selectValue("select count(distinct cinnumero) from m_comandesint").toInt(), 121);
    EXPECT_THAT(brokenStockInvariants(db), testing::IsEmpty());
}
