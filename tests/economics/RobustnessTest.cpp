#include "LedgerTest.h"
#include "chart/visits/Locks.h"

#include <random>
#include <thread>

namespace {

/// Does whatever a receptionist might, sensible or not, on whatever records there are.
class RandomClerk {
public:
    RandomClerk(db::Connection& db, Books& books, unsigned seed) : m_db(db), m_books(books), m_random(seed) {}

    /// Tries one operation, and counts it when it is not refused.
    void act()
    {
        const auto& [name, operation] = m_operations[below(m_operations.size())];
        m_patient = 1 + below(3);
        try {
            operation();
            ++done[name];
        } catch (const Refusal& refusal) {
            done.try_emplace(name);
            ++refused[refusal.reason()];
        }
    }

    std::map<std::string, int> done;
    std::map<Refusal::Reason, int> refused;

private:
    int below(size_t limit) { return int(m_random() % limit); }
    Decimal upTo(Decimal limit)
    {
        const qint64 cents = limit.rounded(2).units();
        return cents == 0 || below(2) ? limit : Decimal::fromUnits(limit.sign() * (1 + below(std::abs(cents))), 2);
    }
    int oneOf(std::initializer_list<int> choices) { return choices.begin()[below(choices.size())]; }
    QDate day() { return m_books.today.addDays(below(400)); }

    /// One of the patient's last few rows.
    db::Row any(const QString& rows)
    {
        const db::Rows found =
            m_db.select("select first 6 * from " + rows + " and pacregistre = :p order by 1 desc", {{"p", m_patient}});
        refuseIf(found.empty(), Refusal::Changed);
        return found[below(found.size())];
    }
    int anyKey(const QString& rows) { return any(rows)[0].toInt(); }
    Payment repayment(Decimal limit) { return {oneOf({Cash, IntoDeposit}), below(3) ? upTo(limit) : 0}; }

    void process(int visit)
    {
        const Decimal total =
            m_db.selectValue("select total from visites where visregistre = :v", {{"v", visit}}).toDecimal();
        const Decimal first = below(3) ? upTo(total) : 0;
        processVisit(m_db, {visit,
                            below(2) == 0,
                            below(8) ? 0 : 1 + below(200),
                            day(),
                            {{{oneOf({Cash, Bank, FromDeposit}), first}, {Card, below(3) ? 0 : upTo(total - first)}}}});
    }

    void newVisit()
    {
        const int visit = m_books.visit(m_patient, {upTo(below(15) ? 90 : -20)}, 1 + below(2));
        m_db.execute(
            "update visites_tractaments set unitats = :units, dto_percent = :discount, importe_mutua = :insurer "
            "where trvregistre = :line",
            {{"line", m_books.addLine(visit, upTo(40), Whitening)},
             {"units", 1 + below(3)},
             {"discount", below(2) ? upTo(30) : 0},
             {"insurer", below(4) ? 0 : upTo(25)}});
        process(visit);
    }

    void collectSome()
    {
        const db::Row one = any("carregs where pendent_cobrar <> 0");
        const int other = one["total"].toDecimal() < 0 ? 0 : anyKey("carregs where total >= 0");
        m_books.collect(m_patient, {one[0].toInt(), other},
                        upTo(one["pendent_cobrar"].toDecimal() * (1 + (below(4) == 0))),
                        oneOf({Cash, Bank, FromDeposit, IntoDeposit}));
    }

    /// Refunds and transfers are only for patients with nothing pending.
    void settleUp()
    {
        for (const db::Row& row : m_db.select("select carregistre, pendent_cobrar from carregs "
                                              "where pacregistre = :p and pendent_cobrar <> 0",
                                              {{"p", m_patient}}))
            m_books.collect(m_patient, {row[0].toInt()}, row[1].toDecimal(), Bank);
    }

    const std::vector<std::pair<std::string, std::function<void()>>> m_operations{
        {"visit", [this] { newVisit(); }},
        {"visit", [this] { newVisit(); }},
        {"process again", [this] { process(anyKey("visites where citregistre > 0")); }},
        {"undo", [this] { undoVisit(m_db, anyKey("visites where citregistre > 0")); }},
        {"collect", [this] { collectSome(); }},
        {"collect", [this] { collectSome(); }},
        {"delete", [this] { deleteCollection(m_db, anyKey("cobraments where true")); }},
        {"delete", [this] { deleteCollection(m_db, anyKey("cobraments where true")); }},
        {"bank return",
         [this] {
             const int charge = anyKey("carregs where estat < 2");
             returnCollection(m_db, m_books.movementOf(charge), charge, day());
         }},
        {"advance",
         [this] {
             takeAdvance(
                 m_db,
                 {m_patient, {OnAccount, upTo(150)}, day(), oneOf({0, 3}), below(2) ? std::optional(0) : std::nullopt});
         }},
        {"refund",
         [this] {
             settleUp(), refund(m_db, m_patient, {OnAccount, upTo(80)}, day());
         }},
        {"transfer",
         [this] {
             settleUp(), transferBalance(m_db, {m_patient, 1 + below(3), upTo(80), day(), "familia"});
         }},
        {"credit",
         [this] {
             // Now and then more than any line charged, which must be refused.
             m_books.credit(anyKey("carregs where estat < 2"), upTo(oneOf({-30, -30, 30, -150})), repayment(-30));
         }},
        {"credit advance",
         [this] {
             creditAdvance(m_db, {anyKey("carregs where estat = 3"), day(), repayment(-25)}, upTo(-25));
         }},
        {"cancel credit", [this] { cancelCredit(m_db, anyKey("carregs where estat = 4")); }},
        {"invoice",
         [this] {
             issueInvoice(m_db, {{anyKey("carregs where true"), anyKey("carregs where true")},
                                 day(),
                                 below(4) ? 0 : 1 + below(200),
                                 below(2) == 0,
                                 below(3) ? std::nullopt : std::optional(oneOf({0, 3}))});
         }},
        {"cancel invoice", [this] { cancelInvoice(m_db, anyKey("carregs where estat = 1")); }},
    };

    db::Connection& m_db;
    Books& m_books;
    std::mt19937 m_random;
    int m_patient = 0;
};

using Robustness = LedgerTest;

}  // namespace

TEST_F(Robustness, ThousandsOfRandomOperationsKeepEveryInvariant)
{
    RandomClerk clerk(db, books, 20260310);
    for (int step = 1; step <= 3000; ++step) {
        clerk.act();
        if (step % 50 == 0) {
            ASSERT_THAT(brokenInvariants(db), IsEmpty()) << "by step " << step;
        }
    }
    for (const auto& [name, times] : clerk.done)
        EXPECT_GE(times, 20) << name;
    EXPECT_GE(clerk.refused[Refusal::CreditAboveLine], 20) << "credits past what their line charged";
}

TEST_F(Robustness, FailingAnyStatementOfAnOperationLeavesNothingBehind)
{
    const auto atomically = [&](const char* name, const std::function<void()>& operation) {
        SCOPED_TRACE(name);
        expectAllOrNothing(db, operation);
        EXPECT_THAT(brokenInvariants(db), IsEmpty());
    };
    const int first = books.visit(Ana, {40, 20});
    const int second = books.visit(Ana, {30});
    int advance = 0, invoice = 0, charge = 0, movement = 0, credit = 0;

    atomically("advance", [&] { advance = books.advance(Ana, 200, true); });
    atomically("credit advance", [&] { creditAdvance(db, {advance, today, {Cash, 10}}, 10); });
    atomically("refund", [&] { refund(db, Ana, {OnAccount, 10}, today); });
    atomically("transfer", [&] { transferBalance(db, {Ana, Luis, 10, today, "familia"}); });
    atomically("process", [&] {
        invoice = processVisit(db, {first, true, 0, today, {{{Cash, 5}, {FromDeposit, 5}}}}).charge;
    });
    processVisit(db, {.visit = second});
    atomically("undo", [&] { undoVisit(db, second); });
    charge = processVisit(db, {.visit = second}).charge;
    atomically("collect", [&] { movement = books.collect(Ana, {invoice, charge}, 60, FromDeposit); });
    atomically("delete", [&] { deleteCollection(db, movement); });
    movement = books.collect(Ana, {invoice}, 10, Bank);
    atomically("bank return", [&] { returnCollection(db, movement, invoice, today); });
    atomically("credit", [&] { credit = books.credit(invoice, -15, {IntoDeposit, -15}); });
    atomically("cancel credit", [&] { cancelCredit(db, credit); });
    credit = books.credit(charge, -5);
    atomically("invoice", [&] { issueInvoice(db, {{charge, credit}, today}); });
    atomically("cancel invoice", [&] { cancelInvoice(db, charge); });
}

TEST_F(Robustness, WorkstationsAtOnceNeitherRepeatANumberNorSpendADepositTwice)
{
    constexpr int Workstations = 4;
    constexpr int Each = 25;
    std::vector<int> visits;
    for (int i = 0; i < Workstations * Each; ++i)
        visits.push_back(books.visit(1 + i % 3, {10}));
    books.advance(Ana, 95, true);

    std::vector<std::jthread> workstations;
    for (int w = 0; w < Workstations; ++w) {
        workstations.emplace_back([&] {
            db::Connection own(login);
            for (const int visit : visits) {
                try {
                    const int charge = processVisit(own, {visit, true, 0, today}).charge;
                    collect(own, {Ana, {charge}, {FromDeposit, 10}, today});
                } catch (const Refusal&) {  // charged by another, not Ana's, or the deposit has run out
                } catch (const chart::RecordBusy&) {
                }
            }
        });
    }
    workstations.clear();

    EXPECT_THAT(
        texts("select count(*), count(distinct fraregistre), max(fraregistre) from carregs where fraregistre > 0"),
        ElementsAre("101|101|101"));
    EXPECT_EQ(deposit(db, Ana), 5);
}

TEST_F(SampleDatabaseTest, TheSampleLedgerBalances)
{
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    EXPECT_GE(count("visites where pacregistre = 100"), 500);
    EXPECT_EQ(value("select count(distinct estat) from carregs"), 6);
}
