// One workstation of the stress tests: for a seed, it does what a front desk, the office and the warehouse do all day
// for a few shared patients, insurers and articles, through the operations that the windows call, and writes each
// operation that it was told is done to a journal, after the commit.
//
//   stress-workstation DATABASE PASSWORD SEED OPERATIONS JOURNAL [all]
//
// OPERATIONS "each" tries every kind of operation in turn, twice over, so that each finds what the one before it made.
// "all" adds to the mix the kinds that came later, which older readers of the journal do not know: budgets planned
// with a down payment, down payments taken, and credits of invoiced advances.
//
// The journal's lines are "<operation> <key>...", or "refused <operation> <reason>" and "busy <operation>" for what
// the user would have been told in words. The last line, "end <counts>", says how the run went. It exits with
// 0 when done, 3 when it lost the server or could not reach it at all, and 4 when the database gave it an error that a
// user would have seen.

#include "../../economics/Books.h"
#include "agenda/book/Booking.h"
#include "chart/selection/Selection.h"
#include "chart/visits/Locks.h"
#include "chart/visits/Visits.h"
#include "economics/budgets/directdebit/DirectDebits.h"
#include "economics/budgets/instalments/Instalments.h"
#include "economics/budgets/lines/BudgetLines.h"
#include "economics/budgets/records/Budgets.h"
#include "economics/cash/CashBook.h"
#include "economics/insurers/InsurerOperations.h"
#include "economics/settlements/Settlements.h"
#include "platform/base/Clock.h"
#include "support/Database.h"
#include "warehouse/Refusal.h"
#include "warehouse/stock/Documents.h"
#include "warehouse/stock/Orders.h"

#include <QCoreApplication>
#include <QFile>

#include <random>

using namespace economics;

namespace {

constexpr int Patients = 6;
/// What the stress tests' clinic has besides the books: an insurer, two warehouses with two articles, a supplier and
/// a department, and an account that presents direct debits.
constexpr int Insurer = 5;
constexpr int Warehouses = 2;
constexpr int Articles = 2;
/// A treatment that sells the first article.
constexpr int Gauze = 905;

class Workstation {
public:
    Workstation(const db::Login& login, unsigned seed, QFile& journal, bool all)
        : m_db(login), m_books(m_db), m_random(seed), m_journal(journal), m_operations(operations(all))
    {
        Clock::set(QDateTime(m_books.today, QTime(11, 0)));
    }

    /// Tries one operation, of the kind given or else drawn. Refusals and busy records are what a user is told in
    /// words, and count as such.
    void act(int kind = -1)
    {
        m_patient = 1 + below(Patients);
        const auto& [name, operation] = m_operations[kind >= 0 ? size_t(kind) : size_t(below(m_operations.size()))];
        current = name;
        try {
            (this->*operation)();
        } catch (const Refusal& refusal) {
            ++refused;
            note(QString("refused %1 %2").arg(name).arg(refusal.reason()));
        } catch (const warehouse::Refusal& refusal) {
            ++refused;
            note(QString("refused %1 w%2").arg(name).arg(refusal.reason()));
        } catch (const chart::RecordBusy&) {
            ++busy;
            note(QString("busy %1").arg(name));
        }
    }

    using Operations = std::vector<std::pair<const char*, void (Workstation::*)()>>;

    /// The mix, with the later kinds or without them.
    static Operations operations(bool all)
    {
        Operations mix{
            {"book", &Workstation::book},
            {"visit", &Workstation::visit},
            {"charge", &Workstation::charge},
            {"charge", &Workstation::charge},
            {"invoice", &Workstation::invoice},
            {"collect", &Workstation::collectOne},
            {"collect", &Workstation::collectOne},
            {"advance", &Workstation::advance},
            {"draw", &Workstation::draw},
            {"credit", &Workstation::credit},
            {"budget", &Workstation::budget},
            {"debit", &Workstation::debit},
            {"insured", &Workstation::insured},
            {"visit", &Workstation::sale},
            {"insurer-invoice", &Workstation::insurerInvoice},
            {"insurer-collect", &Workstation::insurerCollect},
            {"settle", &Workstation::settle},
            {"close", &Workstation::close},
            {"movement", &Workstation::movement},
            {"purchase", &Workstation::purchase},
            {"delivery", &Workstation::delivery},
            {"transfer", &Workstation::transfer},
            {"order", &Workstation::order},
            {"receive", &Workstation::receive},
            {"serve", &Workstation::serve},
        };
        if (all)
            mix.insert(mix.end(), {{"planned", &Workstation::planned},
                                   {"down-payment", &Workstation::downPayment},
                                   {"credit-advance", &Workstation::creditAdvance}});
        return mix;
    }
    size_t kinds() const { return m_operations.size(); }

    int refused = 0;
    int busy = 0;
    int skipped = 0;
    const char* current = "";  ///< the operation under way

private:
    int below(size_t limit) { return int(m_random() % limit); }
    Decimal cents(int from, int to) { return Decimal::fromUnits(from * 100 + below((to - from) * 100 + 1), 2); }

    void note(const QString& line)
    {
        m_journal.write((line + '\n').toUtf8());
        m_journal.flush();
    }

    /// One of the patient's few latest rows that meet the condition; 0 when there is none.
    int any(const QString& rows, db::Params params = {})
    {
        params.set("p", m_patient);
        const db::Rows found = m_db.select("select first 4 * from " + rows + " order by 1 desc", params);
        if (found.empty()) {
            ++skipped;
            return 0;
        }
        return found[below(found.size())][0].toInt();
    }

    void book()
    {
        const int cita = agenda::bookAppointment(m_db, {.professional = 1 + below(2),
                                                        .module = 1,
                                                        .date = m_books.today,
                                                        .hour = QString("%1:%2").arg(9 + below(9)).arg(below(4) * 15),
                                                        .treatments = {{CheckUp, "REV", 15}},
                                                        .patient = m_patient});
        note(QString("book %1").arg(cita));
    }

    /// Opens the visit of an appointment; the workstation that made it writes what was done.
    void visit()
    {
        const int cita = any("s_citacions c where pacregistre = :p and not exists(select 1 from visites "
                             "where citregistre = c.citregistre)");
        if (cita == 0)
            return;
        const chart::AppointmentVisit opened = chart::ensureVisit(m_db, cita);
        note(QString("visit %1 %2").arg(cita).arg(opened.visit));
        if (!opened.created)
            return;
        db::Transaction transaction(m_db);
        for (int line = below(3); line >= 0; --line)
            m_books.addLine(opened.visit, cents(5, 120), below(4) ? CheckUp : Whitening);
        transaction.commit();
        note(QString("lines %1").arg(opened.visit));
    }

    void charge()
    {
        const int visit = any("visites v where pacregistre = :p and viscarregada = '0' and exists(select 1 from "
                              "visites_tractaments where visregistre = v.visregistre)");
        if (visit == 0)
            return;
        const Decimal paid = below(2) ? cents(0, 30) : Decimal();
        const ProcessedVisit done =
            processVisit(m_db, {visit, below(3) == 0, 0, m_books.today, {{{below(2) ? Cash : Card, paid}, {}}}});
        note(QString("charge %1 %2").arg(visit).arg(done.charge));
    }

    void invoice()
    {
        const int first = any(QString("carregs where pacregistre = :p and total > 0 and %1").arg(Invoiceable));
        if (first == 0)
            return;
        const int number = issueInvoice(m_db, {{first}, m_books.today});
        if (number != 0)
            note(QString("invoice %1 %2").arg(first).arg(number));
    }

    void collectOne()
    {
        const int charge = any("carregs where pacregistre = :p and pendent_cobrar > 0 and estat < 2");
        if (charge == 0)
            return;
        const Decimal pending =
            m_db.selectValue("select pendent_cobrar from carregs where carregistre = :c", {{"c", charge}}).toDecimal();
        const Decimal amount = below(2) ? pending : std::min(pending, cents(1, 40));
        note(QString("collect %1").arg(economics::collect(m_db, {m_patient, {charge}, {Cash, amount}, m_books.today})));
    }

    void advance()
    {
        const int document = takeAdvance(
            m_db,
            {m_patient, {OnAccount, cents(10, 90)}, m_books.today, 0, below(3) ? std::nullopt : std::optional(0)});
        note(QString("advance %1").arg(document));
    }

    /// Pays a charge out of the deposit.
    void draw()
    {
        const int charge = any("carregs where pacregistre = :p and pendent_cobrar > 0 and estat < 2");
        if (charge == 0)
            return;
        const Decimal amount = std::min(deposit(m_db, m_patient), cents(1, 30));
        if (amount <= 0) {
            ++skipped;
            return;
        }
        note(QString("collect %1")
                 .arg(economics::collect(m_db, {m_patient, {charge}, {FromDeposit, amount}, m_books.today})));
    }

    void credit()
    {
        const int charge = any("carregs where pacregistre = :p and estat < 2 and total > 5");
        if (charge == 0)
            return;
        note(QString("credit %1").arg(m_books.credit(charge, -cents(1, 5))));
    }

    /// Rectifies a little of an invoiced advance, paid back or kept in the deposit.
    void creditAdvance()
    {
        const int advance = any("carregs where pacregistre = :p and estat = 3 and fraregistre > 0");
        if (advance == 0)
            return;
        const Decimal amount = cents(1, 10);
        const Payment repayment = below(2) ? Payment{Cash, amount} : Payment{IntoDeposit, -amount};
        note(QString("credit-advance %1")
                 .arg(economics::creditAdvance(m_db, {advance, m_books.today, repayment}, repayment.amount)));
    }

    /// A budget of the patient with a line or two, spread in monthly direct debits from this month on, and accepted.
    void budget()
    {
        using namespace economics::budgets;
        const int key = saveBudget(m_db, Header::forPatient(m_db, m_patient, 1, m_books.today, 1, 1), false);
        for (int line = below(2); line >= 0; --line) {
            const int treatment = below(2) ? CheckUp : Whitening;
            saveLine(m_db,
                     {.budget = key,
                      .treatment = treatment,
                      .units = 1 + below(3),
                      .unitPrice = budgetPrice(m_db, key, treatment)},
                     false);
        }
        const Decimal toSplit =
            m_db.selectValue("select import_per_assignar from pressupostos where preregistre = :b", {{"b", key}})
                .toDecimal();
        calculateInstalments(m_db, key,
                             {.IMPORT_DIVIDIR = toSplit,
                              .count = 1 + below(3),
                              .first = m_books.today.addDays(below(20)),
                              .periodicity = 0},
                             m_books.today);
        acceptBudget(m_db, key, m_books.today);
        note(QString("budget %1").arg(key));
    }

    /// A budget of a whitening or two with a down payment due today and a monthly direct debit or two, left pending.
    int plannedBudget()
    {
        using namespace economics::budgets;
        const int key = saveBudget(m_db, Header::forPatient(m_db, m_patient, 1, m_books.today, 1, 1), false);
        for (int line = below(2); line >= 0; --line)
            saveLine(
                m_db,
                {.budget = key, .treatment = Whitening, .units = 1, .unitPrice = budgetPrice(m_db, key, Whitening)},
                false);
        const Decimal toSplit =
            m_db.selectValue("select import_per_assignar from pressupostos where preregistre = :b", {{"b", key}})
                .toDecimal();
        calculateInstalments(m_db, key,
                             {.downPayment = Decimal(20 + below(60)),
                              .IMPORT_DIVIDIR = toSplit,
                              .count = 1 + below(2),
                              .first = m_books.today,
                              .periodicity = 0},
                             m_books.today);
        note(QString("planned %1").arg(key));
        return key;
    }
    void planned() { plannedBudget(); }

    /// Takes the down payment of a budget of the patient's that is waiting for it, or of a new one, and accepts the
    /// budget, as the budget frame does: the down payment, then the acceptance.
    void downPayment()
    {
        using namespace economics::budgets;
        int budget = any("pressupostos b where pacregistre = :p and preestat = 0 and exists(select 1 from "
                         "pressupostos_quotes where preregistre = b.preregistre and tipus = 'C' and carregistre = 0)");
        if (budget == 0)
            budget = plannedBudget();
        if (const std::optional<int> instalment = downPaymentToTake(m_db, budget)) {
            const Decimal planned = m_db.selectValue("select total from pressupostos_quotes where quoregistre = :key",
                                                     {{"key", *instalment}})
                                        .toDecimal();
            const int advance = takeAdvance(m_db, {.patient = m_patient,
                                                   .payment = {OnAccount, below(4) ? planned : cents(1, 20)},
                                                   .date = m_books.today,
                                                   .budget = budget,
                                                   .instalment = *instalment});
            note(QString("down-payment %1 %2").arg(advance).arg(*instalment));
        }
        acceptBudget(m_db, budget, m_books.today);
        note(QString("budget %1").arg(budget));
    }

    /// This month's direct-debit run, into a new file.
    void debit()
    {
        const int bank = m_db.selectValue("select min(banregistre) from bancs where banregistre > 0").toInt();
        const QDate today = m_books.today;
        const int file =
            economics::budgets::invoiceInstalments(m_db, {bank, today, today.addMonths(1), today.addDays(2), today});
        note(QString("debit %1").arg(file));
    }

    /// A visit of the insurer's, with a line or two that it pays, processed at the front desk.
    void insured()
    {
        const int visit = m_books.visit(m_patient, {}, 1 + below(2));
        // Its lines come all at once, as the visit window saves them, or the front desk might charge half of them.
        db::Transaction transaction(m_db);
        for (int line = below(2); line >= 0; --line)
            m_db.execute("update visites_tractaments set trfregistre = :insurer, importe_mutua = :price "
                         "where trvregistre = :line",
                         {{"insurer", Insurer}, {"price", cents(10, 80)}, {"line", m_books.addLine(visit, 0)}});
        transaction.commit();
        processVisit(m_db, {.visit = visit});
        note(QString("insured %1").arg(visit));
    }

    /// A visit whose lines are chosen on the odontogram, a product among them, which leaves its warehouse.
    void sale()
    {
        const int cita =
            m_books.appointment(m_patient, 1 + below(2), QString("%1:%2").arg(9 + below(9)).arg(below(4) * 15));
        const chart::AppointmentVisit opened = chart::ensureVisit(m_db, cita);
        note(QString("visit %1 %2").arg(cita).arg(opened.visit));
        std::vector<chart::ChosenLine> lines{{.treatment = Gauze}};
        if (below(2))
            lines.push_back({.treatment = CheckUp});
        chart::writeChosenLines(m_db, chart::SelectionOwner::Visit, opened.visit, lines);
        note(QString("lines %1").arg(opened.visit));
    }

    /// Ticks some of the insurer's lines still in the forecast, which are those of processed visits, and invoices what
    /// is ticked of the month.
    void insurerInvoice()
    {
        std::vector<int> lines;
        for (const db::Row& row :
             m_db.select("select first 6 trvregistre from visites_tractaments where trfregistre = :insurer "
                         "and factura_mutua = 0 and total_mutua <> 0 and carregistre_mutua <> 0 "
                         "order by trvregistre desc",
                         {{"insurer", Insurer}}))
            if (below(2))
                lines.push_back(row[0].toInt());
        economics::insurers::tick(m_db, lines, true);
        const auto made = economics::insurers::invoice(m_db, {.insurer = Insurer,
                                                              .company = 1,
                                                              .from = m_books.today.addDays(1 - m_books.today.day()),
                                                              .to = m_books.today,
                                                              .date = m_books.today,
                                                              .due = m_books.today.addDays(30)});
        if (made)
            note(QString("insurer-invoice %1 %2").arg(made->first).arg(made->last));
    }

    void insurerCollect()
    {
        const int invoice = anyOf("tarifes_factures where tipus = 0 and frmregistre <> 0");
        if (invoice == 0)
            return;
        const int key = economics::insurers::saveCollection(
            m_db, {.invoice = invoice, .date = m_books.today, .amount = cents(1, 30), .method = 2});
        note(QString("insurer-collect %1").arg(key));
    }

    /// Settles a professional's month.
    void settle()
    {
        const int professional = 1 + below(2);
        const QDate today = m_books.today;
        const int key = economics::settlements::settle(
            m_db, {.period = {.professional = professional, .from = today.addDays(1 - today.day()), .to = today},
                   .date = today,
                   .company = professional});
        note(QString("settle %1").arg(key));
    }

    /// Closes today's cash of every box.
    void close() { note(QString("close %1").arg(economics::cash::closeCash(m_db, {.day = m_books.today}))); }

    /// A movement of the cash book: the till's expense or income, or a payment on account to a professional, which
    /// his next settlement takes. Half of them are written as the setting that keeps closed days shut asks.
    void movement()
    {
        using namespace economics::cash;
        const bool onAccount = below(3) == 0;
        const int key = saveMovement(
            m_db,
            {.key = newMovementKey(m_db),
             .account = m_db.selectValue("select min(banregistre) from bancs where banregistre > 0").toInt(),
             .date = QDateTime(m_books.today, QTime(9 + below(9), 0)),
             .sign = onAccount || below(2) ? Sign::Expense : Sign::Income,
             .text = onAccount ? "A cuenta" : "Caja",
             .amount = cents(5, 80),
             .professional = onAccount ? 1 + below(2) : 0},
            below(2));
        note(QString("movement %1").arg(key));
    }

    std::vector<warehouse::DocumentLine> articleLines()
    {
        std::vector<warehouse::DocumentLine> lines;
        for (int line = below(2); line >= 0; --line)
            lines.push_back({.article = 1 + below(Articles), .units = Decimal(1 + below(10)), .price = cents(1, 9)});
        return lines;
    }

    void purchase()
    {
        note(
            QString("purchase %1")
                .arg(warehouse::directPurchase(
                    m_db,
                    {.date = m_books.today, .party = 1, .warehouse = 1 + below(Warehouses), .lines = articleLines()})));
    }

    void delivery()
    {
        note(
            QString("delivery %1")
                .arg(warehouse::directDelivery(
                    m_db,
                    {.date = m_books.today, .party = 1, .warehouse = 1 + below(Warehouses), .lines = articleLines()})));
    }

    void transfer()
    {
        const int from = 1 + below(Warehouses);
        note(QString("transfer %1")
                 .arg(warehouse::saveTransfer(m_db, {.date = m_books.today,
                                                     .article = 1 + below(Articles),
                                                     .from = from,
                                                     .to = from % Warehouses + 1,
                                                     .units = Decimal(1 + below(5))})));
    }

    /// A purchase or an internal order of a line, as the order window posts it: the header, then the line.
    void order()
    {
        const bool bought = below(2);
        const int warehouse = 1 + below(Warehouses);
        const int key = m_db.call(bought ? "insert into m_comandespro (cprdata, proregistre, magregistre) "
                                           "values (:today, 1, :warehouse) returning cprregistre"
                                         : "insert into m_comandesint (cindata, depregistre, magregistre) "
                                           "values (:today, 1, :warehouse) returning cinregistre",
                                  {{"today", m_books.today}, {"warehouse", warehouse}})[0]
                            .toInt();
        m_db.execute(bought ? "insert into m_comandespro_l (cprregistre, artregistre, cprlunitats, cprlpreu) "
                              "values (:order, :article, :units, 2)"
                            : "insert into m_comandesint_l (cinregistre, artregistre, cinlunitats) "
                              "values (:order, :article, :units)",
                     {{"order", key}, {"article", 1 + below(Articles)}, {"units", 2 + below(8)}});
        note(QString("order %1 %2").arg(bought ? 0 : 1).arg(key));
    }

    /// Marks a few pending units of a line of a recent order and receives or serves them.
    void move(const warehouse::OrderRules& rules, const char* name)
    {
        const auto [order, line] = [&] {
            const db::Rows found =
                m_db.select(QString("select first 6 l.%1, l.%2 from %3 l where l.%4unitatspendents > 0 order by 2 desc")
                                .arg(rules.key, rules.lineKey, rules.lines, rules.linePrefix));
            if (found.empty())
                return std::pair{0, 0};
            const db::Row& row = found[below(found.size())];
            return std::pair{row[0].toInt(), row[1].toInt()};
        }();
        if (line == 0) {
            ++skipped;
            return;
        }
        markLine(m_db, rules, line, true);
        setMarkedUnits(m_db, rules, line, Decimal(1 + below(3)));
        const std::vector<int> moved = moveMarked(m_db, rules, order, {.date = m_books.today});
        for (const int key : moved)
            note(QString("%1 %2").arg(name).arg(key));
    }
    void receive() { move(warehouse::purchases, "receive"); }
    void serve() { move(warehouse::internalOrders, "serve"); }

    /// One of the few latest rows of the table that meet the condition, of anyone's; 0 when there is none.
    int anyOf(const QString& rows)
    {
        const db::Rows found = m_db.select("select first 4 * from " + rows + " order by 1 desc");
        if (found.empty()) {
            ++skipped;
            return 0;
        }
        return found[below(found.size())][0].toInt();
    }

    db::Connection m_db;
    Books m_books;
    std::mt19937 m_random;
    QFile& m_journal;
    const Operations m_operations;
    int m_patient = 1;
};

}  // namespace

int main(int argc, char** argv)
{
    startTestInstallation();
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6 && !(arguments.size() == 7 && arguments[6] == "all")) {
        qCritical("stress-workstation DATABASE PASSWORD SEED OPERATIONS JOURNAL [all]");
        return 2;
    }
    QFile journal(arguments[5]);
    if (!journal.open(QIODevice::Append | QIODevice::Unbuffered)) {
        qCritical("Cannot write the journal");
        return 2;
    }
    const auto end = [&](Workstation* station, int code, const QString& why) {
        journal.write(QString("end %1 %2 %3 %4 %5\n")
                          .arg(code)
                          .arg(station ? station->refused : 0)
                          .arg(station ? station->busy : 0)
                          .arg(station ? station->skipped : 0)
                          .arg(QString(why).replace('\n', ' '))
                          .toUtf8());
        return code;
    };
    std::unique_ptr<Workstation> station;
    try {
        station = std::make_unique<Workstation>(db::Login{.database = arguments[1], .password = arguments[2]},
                                                arguments[3].toUInt(), journal, arguments.size() == 7);
        if (arguments[4] == "each") {
            for (int round = 0; round < 2; ++round)
                for (size_t kind = 0; kind < station->kinds(); ++kind)
                    station->act(int(kind));
        } else {
            for (int step = arguments[4].toInt(); step > 0; --step)
                station->act();
        }
    } catch (const db::Error& error) {
        return end(station.get(), !station || error.isConnectionLost() ? 3 : 4,
                   QString(station ? station->current : "") + ": " + error.lines().join(' '));
    } catch (const std::exception& error) {
        return end(station.get(), 4, QString(station ? station->current : "") + ": " + error.what());
    }
    return end(station.get(), 0, "done");
}
