/*
 * Turns a booking into rows of s_citacions, one per slot, and handles what hangs on it: a new
 * provisional patient, a waiting-list entry and repeat visits. bookAppointment() takes these steps
 * in a fixed order within one transaction, since later ones need the key or tariff that earlier
 * ones produced. The dates to check and the visits to store are requested with the same series
 * parameters. Walk-ins and planned next visits take a shorter way, with a single insert each.
 */
#include "agenda/book/Booking.h"

#include "agenda/book/Timetable.h"
#include "core/routines/Dates.h"
#include "core/session/Storage.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"

namespace agenda {

namespace {

db::Params seriesParams(const Series& series)
{
    db::Params params{{"intervalo", series.rhythm}, {"visitas", series.visits}, {"metodo", series.fallback}};
    const auto days = series.DiesExclosos();
    // All seven parameters are set, d1 to d7, because both database routines take that many;
    // unused ones carry -1.
    for (size_t day = 0; day < days.size(); ++day)
        params.set(QString("d%1").arg(day + 1), days[day]);
    return params;
}

int storePatient(db::Connection& db, const ProvisionalPatient& patient, int tariff)
{
    const int key = core::nextId(db, "C_PACIENTS");
    // The history number is a negated sequence value, so 57 is stored as -57, which marks the
    // patient as provisional.
    db.execute(R"(
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1, paccognom2, pactelefon1, pactelefon2,
                                pac_te_historia, pac_historia_visible, trfregistre, aviso_sms, pacnif)
        values (:clau, -(next value for c_historia_negativa), :nom, :cognom1, :cognom2, :telefon, :mobil,
                '0', 0, :tarifa, :sms, :nif))",
               {{"clau", key},
                {"nom", patient.name},
                {"cognom1", patient.surname},
                {"cognom2", patient.secondSurname},
                {"telefon", patient.phone},
                {"mobil", patient.mobile},
                {"tarifa", tariff},
                {"sms", patient.takesSms},
                {"nif", patient.nif}});
    return key;
}

/// The patient of a waiting-list entry takes the entry's tariff, which the appointment is booked with unless another
/// one was chosen for it. Returns the appointment's tariff.
int takeWaitingEntry(db::Connection& db, const Booking& booking, int patient)
{
    // The lock holds the entry until the caller's transaction ends, so it cannot change between
    // this read and the link to the new appointment.
    const db::Rows entries =
        db.selectWriting("select pacregistre, trfregistre from listas where lisregistre = :entrada with lock",
                         {{"entrada", booking.waitingList}});
    if (entries.empty())
        throw Error(QObject::tr("La entrada de la lista de espera ya no existe"));
    const db::Row& entry = entries.front();
    // An entry of another patient, or of none, has no say in the tariff.
    if (entry[0].toInt() != patient || entry[0].toInt() <= 0)
        return booking.tariff;
    const int tariff = entry[1].toInt();
    // Read before the update, which would otherwise hide the difference. With a patient on tariff
    // 3 and an entry with 5, a booking that carries 3 is stored with 5, while one that carries 7
    // keeps 7; the patient moves to 5 either way.
    const int own =
        db.selectValue("select trfregistre from s_pacients where pacregistre = :pacient", {{"pacient", patient}})
            .toInt();
    db.execute("update s_pacients set trfregistre = :tarifa where pacregistre = :pacient and trfregistre <> :tarifa",
               {{"tarifa", tariff}, {"pacient", patient}});
    return booking.tariff == own ? tariff : booking.tariff;
}

/// Returns the key of the first row.
int storeRows(db::Connection& db, const Booking& booking, int patient)
{
    // A single slot needs no chain number and gets 0. With slots of 15, a treatment of 30 minutes
    // makes a chain.
    const bool isChain = totalMinutes(booking.treatments, booking.interval) > booking.interval;
    db::Params row{{"prof", booking.professional},  {"pacient", patient},
                   {"modul", booking.module},       {"box", booking.box},
                   {"tarifa", booking.tariff},      {"data", booking.date},
                   {"minuts", booking.interval},    {"estat", booking.state},
                   {"llista", booking.waitingList}, {"cadena", isChain ? core::nextId(db, "C_CITA_ACUMULADA") : 0}};
    int first = 0;
    int minute = HoraAMinuts(booking.hour);
    for (const Treatment& treatment : booking.treatments) {
        // Compares addresses to spot the first treatment, so the loop must go on by reference.
        const bool isMain = &treatment == &booking.treatments.front();
        // The minute runs on across treatments: from 540, with slots of 15, treatments of 30 and
        // 15 minutes fill 540, 555 and 570.
        for (int slot = slotsFor(treatment.minutes, booking.interval); slot > 0; --slot, minute += booking.interval) {
            const bool isFirst = first == 0;
            // The same parameters serve for all rows, so each value that varies is set again every
            // time. Duration, remark and kind go on the first row; the extra mark goes there too,
            // and on the rest of the main treatment if extraRows asks for it.
            row.set("hora", MinutsAHora(minute))
                .set("tractament", treatment.key)
                .set("codi", treatment.code.isEmpty() ? "0" : treatment.code)
                .set("acumulada", !isFirst)
                .set("extra", booking.extra && (isFirst || (isMain && booking.extraRows)))
                .set("temps", isFirst ? db::Value(treatment.minutes) : db::Value())
                .set("observacions", isFirst ? db::Value(booking.remark) : db::Value())
                .set("tipus", isFirst ? booking.kind : 0);
            const db::Row stored = db.call(R"(
                insert into s_citacions (prfregistre, pacregistre, modregistre, boxregistre, trfregistre, citdata, cithora,
                                         citinterval, citestat, lisregistre, citnumacumulat, citacumulada, citextra,
                                         traregistre, tracodi, cittemps, citobservacions, cittipus)
                values (:prof, :pacient, :modul, :box, :tarifa, :data, :hora, :minuts, :estat, :llista, :cadena,
                        :acumulada, :extra, :tractament, :codi, :temps, :observacions, :tipus)
                returning citregistre)",
                                           row);
            if (isFirst)
                first = stored[0].toInt();
        }
    }
    return first;
}

}  // namespace

// Weekdays are numbered from 1 in the series and from 0 here, and an entry other than -1 is a day
// to leave out: weekdays 1 and 3 give -1, 1, -1, 3, 4, 5, 6. In an alternating series the first
// element is the step instead, so one day between visits gives 2.
std::array<int, 7> Series::DiesExclosos() const
{
    std::array<int, 7> days{-1, -1, -1, -1, -1, -1, -1};
    if (rhythm == Rhythm::Alternating)
        days[0] = daysBetween + 1;
    for (int day = 0; rhythm == Rhythm::Weekdays && day < 7; ++day)
        days[day] = weekdays.contains(day + 1) ? -1 : day;
    return days;
}

// Each treatment is turned into whole slots by itself, as storeRows() does, so the total matches
// the time that the rows occupy.
int totalMinutes(const std::vector<Treatment>& treatments, int interval)
{
    int minutes = 0;
    for (const Treatment& treatment : treatments)
        minutes += slotsFor(treatment.minutes, interval) * interval;
    return minutes;
}

QList<QDate> visitDates(db::Connection& db, const Booking& booking)
{
    QList<QDate> dates{booking.date};
    if (!booking.series)
        return dates;
    db::Params params = seriesParams(*booking.series);
    params.set("prof", booking.professional).set("data", booking.date).set("hora", booking.hour);
    for (const db::Row& row : db.select(R"(select data from seguent_data(:prof, :data, :hora, :intervalo, :visitas,
                                           :metodo, :d1, :d2, :d3, :d4, :d5, :d6, :d7))",
                                        params))
        dates << row[0].toDate();
    return dates;
}

bool isBoxTaken(db::Connection& db, const Booking& booking)
{
    const int minutes = totalMinutes(booking.treatments, booking.interval);
    // Without a box there is nothing to query. Otherwise the visits are checked one by one until a
    // taken date turns up.
    return booking.box > 0 && std::ranges::any_of(visitDates(db, booking), [&](QDate date) {
               return isBoxTaken(db, booking.box, date, booking.hour, minutes);
           });
}

bool CitesPendents(db::Connection& db, int patient, int professional)
{
    return db.exists("select 1 from properavis where pacregistre = :pacient and prfregistre + 0 = :prof",
                     {{"pacient", patient}, {"prof", professional}});
}

int bookAppointment(db::Connection& db, const Booking& booking)
{
    db::Transaction transaction(db);
    const int patient = booking.provisional ? storePatient(db, *booking.provisional, booking.tariff) : booking.patient;
    Booking booked = booking;
    if (booking.waitingList != 0)
        booked.tariff = takeWaitingEntry(db, booking, patient);
    const int key = storeRows(db, booked, patient);
    // The link back needs the key of the first row, so it has to wait until the rows exist.
    if (booking.waitingList != 0) {
        db.execute("update listas set citregistre = :cita, prfregistre = :prof where lisregistre = :entrada",
                   {{"cita", key}, {"prof", booking.professional}, {"entrada", booking.waitingList}});
    }
    if (booking.series) {
        db.execute(
            "execute procedure cita_multiple(:cita, :intervalo, :visitas, :metodo, :d1, :d2, :d3, :d4, :d5, :d6, :d7)",
            seriesParams(*booking.series).set("cita", key));
    }
    transaction.commit();
    return key;
}

// The treatment is the lowest key with code 0 in the module, or 0 if there is none.
int bookWalkIn(db::Connection& db, const WalkIn& walkIn)
{
    return db
        .call(R"(
        insert into s_citacions (prfregistre, pacregistre, citdata, cithora, citvhora, citextra, trfregistre, cittipus,
                                 modregistre, traregistre)
        values (:prof, :pacient, :data, :hora, :hora, '1', :tarifa, :tipus, :modul,
                (select coalesce(min(traregistre), 0) from tractaments where tracodi = '0' and modregistre = :modul))
        returning citregistre)",
              {{"prof", walkIn.professional},
               {"pacient", walkIn.patient},
               {"data", walkIn.date},
               {"hora", HoraAText(false, Clock::time())},
               {"tarifa", walkIn.tariff},
               {"tipus", walkIn.kind},
               {"modul", walkIn.module}})[0]
        .toInt();
}

int bookNextVisit(db::Connection& db, int nextVisit, QDate date, const QString& hour, int box)
{
    db::Transaction transaction(db);
    // Deleting and reading are one statement, so a second attempt on the same visit finds nothing
    // and returns 0 instead of booking twice.
    const db::Row visit =
        db.call("delete from properavis where pviregistre = :visita returning pacregistre, prfregistre",
                {{"visita", nextVisit}});
    if (visit[0].isNull())
        return 0;
    const db::Row stored =
        db.call(R"(
        insert into s_citacions (prfregistre, pacregistre, pachistorian, trfregistre, modregistre, citdata, cithora,
                                 citvhora, boxregistre)
        select f.prfregistre, p.pacregistre, p.pachistorian, p.trfregistre, f.modregistre, :data, :hora, :hora, :box
        from s_pacients p cross join s_professionals f
        where p.pacregistre = :pacient and f.prfregistre = :prof
        returning citregistre)",
                {{"pacient", visit[0]}, {"prof", visit[1]}, {"data", date}, {"hora", hour}, {"box", box}});
    transaction.commit();
    return stored[0].toInt();
}

}  // namespace agenda
