#include "BudgetBooks.h"
#include "economics/budgets/directdebit/DirectDebits.h"

#include <random>

using namespace economics::budgets;

namespace {

/// A front desk and its budgets worked at random: budgets made, split, accepted and stopped, down payments taken,
/// months invoiced, debits returned, runs undone, lines billed at visits and deposits drawn on.
class BudgetRobustness : public BudgetTest {
protected:
    BudgetRobustness()
    {
        run("update s_empreses set empnif = 'B12345674' where empregistre = 1;"
            "update bancs set iban = 'ES7621000418401234567891', sufijo = '001' where banregistre > 0;"
            "update s_pacients set dom_titular = pacnomcomplert, dom_iban = 'ES9121000418450200051332';");
    }

    int below(int limit) { return int(m_random() % unsigned(limit)); }
    int patient() { return 1 + below(3); }
    /// One of the last rows of a select of keys.
    int anyOf(const QString& keys)
    {
        const QStringList found = texts("select first 8 " + keys + " desc");
        refuseIf(found.isEmpty(), Refusal::Changed);
        return found[below(int(found.size()))].toInt();
    }
    QDate day() { return today.addDays(below(200)); }

    void act()
    {
        switch (below(11)) {
        case 0: {
            const int key = budget(patient());
            for (int n = 1 + below(3); n > 0; --n)
                line(key, below(2) ? CheckUp : Whitening, 1 + below(3));
            break;
        }
        case 1: {
            const int key = anyOf("preregistre from pressupostos where preestat = 0 order by 1");
            instalments(key, 1 + below(4), below(2) ? Decimal(0) : Decimal(10 + below(20)));
            break;
        }
        case 2:
            acceptBudget(db, anyOf("preregistre from pressupostos where preestat in (0, 2) order by 1"), today);
            break;
        case 3:
            stopBudget(db, anyOf("preregistre from pressupostos where preestat in (1, 2) order by 1"),
                       below(2) ? Stopped : Cancelled, today, false);
            break;
        case 4: {
            const db::Row down = db.selectRow("select first 1 q.quoregistre, q.total, p.pacregistre, p.preregistre "
                                              "from pressupostos_quotes q join pressupostos p on p.preregistre = "
                                              "q.preregistre where q.tipus = 'C' and q.carregistre = 0 "
                                              "order by q.quoregistre desc");
            refuseIf(!down, Refusal::Changed);
            takeAdvance(db, {down[2].toInt(),
                             {OnAccount, down[1].toDecimal()},
                             today,
                             0,
                             std::nullopt,
                             down[3].toInt(),
                             down[0].toInt()});
            break;
        }
        case 5: {
            const int bank = value("select min(banregistre) from bancs where banregistre > 0").toInt();
            invoiceInstalments(db, {bank, today, today.addMonths(below(5)), day(), today});
            break;
        }
        case 6: deleteRun(db, anyOf("arxregistre from arxius_domiciliacions where arxregistre > 0 order by 1")); break;
        case 7:
            deleteCollection(db, books.movementOf(anyOf("carregistre from pressupostos_quotes where tipus = 'D' "
                                                        "and carregistre <> 0 order by 1")));
            break;
        case 8: {
            const int budgetLine = anyOf("ptrregistre from pressupostos_tractaments where num_visites < unitats "
                                         "order by 1");
            const int owner =
                value("select pacregistre from pressupostos_tractaments where ptrregistre = :l", {{"l", budgetLine}})
                    .toInt();
            bill(books.visit(owner, {}), budgetLine, 1);
            break;
        }
        case 9:
            db.execute("delete from visites_tractaments where trvregistre = :l",
                       {{"l", anyOf("trvregistre from visites_tractaments where ptrregistre <> 0 and carregistre = 0 "
                                    "order by 1")}});
            break;
        default: {
            const int who = patient();
            const Decimal left = deposit(db, who);
            refuseIf(left <= 0, Refusal::Changed);
            const int charge = books.charge(who, left < 30 ? left : Decimal(30));
            books.collect(who, {charge}, left < 30 ? left : Decimal(30), FromDeposit);
        }
        }
    }

    std::mt19937 m_random{20260310};
};

}  // namespace

TEST_F(BudgetRobustness, ThousandsOfRandomStepsKeepEveryInvariant)
{
    int done = 0;
    for (int step = 1; step <= 2000; ++step) {
        try {
            act();
            ++done;
        } catch (const Refusal&) {
        }
        if (step % 100 == 0) {
            ASSERT_THAT(brokenInvariants(db), IsEmpty()) << "by step " << step;
        }
    }
    EXPECT_GT(done, 800);
    EXPECT_GT(count("pressupostos_quotes where carregistre <> 0 and tipus = 'D'"), 10);
    EXPECT_GT(count("arxius_domiciliacions where arxregistre > 0"), 2);
}
