// Workstations as processes of their own on a server on loopback, invoicing and collecting one insurer at once. Each
// is this program again, started as the station "insurer".

#include "Books.h"
#include "Invariants.h"
#include "economics/insurers/InsurerOperations.h"
#include "platform/base/Clock.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"
#include "support/Printers.h"
#include "support/Workstations.h"

#include <gmock/gmock.h>

using namespace economics;
using namespace economics::insurers;
using testing::IsEmpty;

namespace {

constexpr int Insurer = 5;
const QDate today(2026, 3, 10);

Run march()
{
    return {.insurer = Insurer, .company = 1, .from = {2026, 3, 1}, .to = {2026, 3, 31}, .date = {2026, 3, 31}};
}

/// One workstation of the tests below: orders are the database, its password, the action and how many times.
int actAsStation(const QStringList& orders)
{
    Clock::set(QDateTime(today, QTime(11, 0)));
    db::Connection db({.database = orders.value(0), .password = orders.value(1)});
    const QString action = orders.value(2);
    int done = 0;
    for (int i = 0; i < orders.value(3).toInt(); ++i) {
        try {
            if (action == "invoice") {
                // A tick for every line still in the forecast, then the run: the other may take them first.
                db.execute("update visites_tractaments set seleccionar = 1 where factura_mutua = 0 "
                           "and total_mutua <> 0 and (mod(trvregistre, 6) = :i or :i = 5)",
                           {{"i", i}});
                done += invoice(db, march()) ? 1 : 0;
            } else if (action == "collect") {
                const int document = db.selectValue("select max(frmregistre) from tarifes_factures").toInt();
                saveCollection(db, {.invoice = document, .date = today, .amount = 1, .method = 2});
                ++done;
            } else if (action == "manual") {
                saveManualDocument(db, {.kind = Kind::Manual, .company = 1, .insurer = Insurer, .date = today});
                ++done;
            } else {
                throw std::invalid_argument("no action " + action.toStdString());
            }
        } catch (const Refusal& refusal) {
            // What the other workstation leaves to refuse: the amount still owed taken, or every line invoiced.
            if (refusal.reason() != Refusal::AbovePending && refusal.reason() != Refusal::NothingToInvoice)
                throw;
        }
    }
    return done;
}
[[maybe_unused]] const bool stationAdded = addStation("insurer", actAsStation);

class InsurerWorkstations : public testing::Test {
protected:
    InsurerWorkstations() : login(server.serve(buildPath("clinics/empty.fdb"))), db(login)
    {
        books.open();
        db.execute("insert into tarifes (trfregistre, trfdescripcio, irpf) values (5, 'SEGURMED', 15)");
    }
    ~InsurerWorkstations() override { Clock::set(std::nullopt); }

    void insuredVisit(Decimal price)
    {
        const int visit = books.visit(Ana, {});
        db.execute("update visites_tractaments set trfregistre = 5, importe_mutua = :price where trvregistre = :line",
                   {{"price", price}, {"line", books.addLine(visit, 0)}});
        processVisit(db, {.visit = visit});
    }

    int count(const QString& rows) { return db.selectValue("select count(*) from " + rows).toInt(); }

    FirebirdServer server;
    db::Login login;
    db::Connection db;
    Books books{db};
};

}  // namespace

TEST_F(InsurerWorkstations, InvoicingTheSameMonthAtOncePutsEachLineOnOneDocumentAndGivesNoNumberTwice)
{
    for (int i = 0; i < 30; ++i)
        insuredVisit(Decimal(10 + i));
    const std::vector<int> runs = runStations("insurer", login, {"invoice", "invoice"}, 6);
    EXPECT_EQ(count("visites_tractaments where total_mutua <> 0 and factura_mutua = 0"), 0);
    EXPECT_EQ(db.selectValue("select sum(frmimport) from tarifes_factures"), 735);
    EXPECT_EQ(count("tarifes_factures where tipus = 0 and frmregistre <> 0"), runs[0] + runs[1]);
    EXPECT_EQ(db.selectValue("select max(frmnumero) from tarifes_factures"), runs[0] + runs[1]) << "no gaps either";
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    EXPECT_EQ(balance(db, Ana), 0);
}

TEST_F(InsurerWorkstations, CollectingTheSameInvoiceAtOnceNeverTakesMoreThanItsNet)
{
    insuredVisit(30);  // 25.50 net
    db.execute("update visites_tractaments set seleccionar = 1 where total_mutua <> 0");
    invoice(db, march());
    const std::vector<int> collected = runStations("insurer", login, {"collect", "collect"}, 20);
    EXPECT_EQ(collected[0] + collected[1], 25) << "a euro each time, while a euro is owed";
    EXPECT_EQ(db.selectValue("select sum(cobrado_mut) from visites_tractaments"), 25);
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}

TEST_F(InsurerWorkstations, ManualDocumentsSavedAtOnceGetDifferentNumbers)
{
    const std::vector<int> saved = runStations("insurer", login, {"manual", "manual"}, 10);
    EXPECT_EQ(saved[0] + saved[1], 20);
    EXPECT_EQ(count("(select distinct frmnumero from tarifes_factures where tipus = 1)"), 20);
    EXPECT_EQ(db.selectValue("select max(frmnumero) from tarifes_factures where tipus = 1"), 20);
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
}
