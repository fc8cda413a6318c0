// One workstation of the stress tests: for a seed, it does what a front desk does all day for a few shared patients,
// through the operations that the windows call, and writes each operation that it was told is done to a journal,
// after the commit.
//
//   stress-workstation DATABASE PASSWORD SEED OPERATIONS JOURNAL
//
// The journal's lines are "<operation> <key>...", or "refused <operation> <reason>" and "busy <operation>" for what
// the user would have been told in words. The last line, "end <counts>", says how the run went. It exits with
// 0 when done, 3 when it lost the server, and 4 when the database gave it an error that a user would have seen.

#include "../../economics/Books.h"
#include "agenda/book/Booking.h"
#include "chart/visits/Locks.h"
#include "chart/visits/Visits.h"
#include "platform/base/Clock.h"
#include "support/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <random>

using namespace economics;

namespace {

constexpr int Patients = 6;

class Workstation {
public:
    Workstation(const db::Login& login, unsigned seed, QFile& journal)
        : m_db(login), m_books(m_db), m_random(seed), m_journal(journal)
    {
        Clock::set(QDateTime(m_books.today, QTime(11, 0)));
    }

    /// Tries one operation. Refusals and busy records are what a user is told in words, and count as such.
    void act()
    {
        static const std::vector<std::pair<const char*, void (Workstation::*)()>> operations{
            {"book", &Workstation::book},          {"visit", &Workstation::visit},
            {"charge", &Workstation::charge},      {"charge", &Workstation::charge},
            {"invoice", &Workstation::invoice},    {"collect", &Workstation::collectOne},
            {"collect", &Workstation::collectOne}, {"advance", &Workstation::advance},
            {"draw", &Workstation::draw},          {"credit", &Workstation::credit},
        };
        m_patient = 1 + below(Patients);
        const auto& [name, operation] = operations[below(operations.size())];
        try {
            (this->*operation)();
        } catch (const Refusal& refusal) {
            ++refused;
            note(QString("refused %1 %2").arg(name).arg(refusal.reason()));
        } catch (const chart::RecordBusy&) {
            ++busy;
            note(QString("busy %1").arg(name));
        }
    }

    int refused = 0;
    int busy = 0;
    int skipped = 0;

private:
    int below(size_t limit) { return int(m_random() % limit); }
    Decimal cents(int from, int to) { return Decimal::fromUnits(from * 100 + below((to - from) * 100 + 1), 2); }

    void note(const QString& line)
    {
        m_journal.write((line + '\n').toUtf8());
        m_journal.flush();
    }

    /// One of the patient's few latest rows that meet the condition; 0 when there is none.
    int any(const QString& rows)
    {
        const db::Rows found = m_db.select("select first 4 * from " + rows + " order by 1 desc", {{"p", m_patient}});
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

    db::Connection m_db;
    Books m_books;
    std::mt19937 m_random;
    QFile& m_journal;
    int m_patient = 1;
};

}  // namespace

int main(int argc, char** argv)
{
    startTestInstallation();
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6) {
        qCritical("stress-workstation DATABASE PASSWORD SEED OPERATIONS JOURNAL");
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
                                                arguments[3].toUInt(), journal);
        for (int step = arguments[4].toInt(); step > 0; --step)
            station->act();
    } catch (const db::Error& error) {
        return end(station.get(), error.isConnectionLost() ? 3 : 4, error.lines().join(' '));
    } catch (const std::exception& error) {
        return end(station.get(), 4, error.what());
    }
    return end(station.get(), 0, "done");
}
