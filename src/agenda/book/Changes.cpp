/*
 * Edits, moves, copies and reassigns appointments, which are stored as chains of slot rows. The
 * four functions that write share one shape: open a transaction, fetch the appointment through
 * lockAppointment, leave early when it is missing or its state forbids the change, then write and
 * commit last. The given key serves to find the appointment; the writes that follow mostly go by
 * the key that lockAppointment returned. Moving and copying also leave an archive entry with the
 * reason, while editing and reassigning leave none.
 */
#include "agenda/book/Changes.h"

#include "agenda/book/Booking.h"
#include "agenda/book/Slots.h"
#include "core/routines/Dates.h"
#include "platform/db/Connection.h"

namespace agenda {

namespace {

/// Makes the chain as long as the treatments, and labels its rows with them in order.
void writeTreatments(db::Connection& db, const Appointment& appointment, const std::vector<Treatment>& treatments,
                     int interval)
{
    // The chain is resized by the difference in slots. With an interval of 10, treatments of 25
    // and 10 minutes take 30 + 10 = 40 minutes, so 4 slots; a chain of 2 rows gives a difference
    // of 2, and a shorter need gives a negative one. The division is exact because totalMinutes
    // counts whole slots. `olddurada` is the start of the last present row: 09:00 with 2 rows
    // gives 540 + 10 = 550.
    const int present = int(rowsOf(db, appointment.key).size());
    const int minutes = totalMinutes(treatments, interval);
    if (minutes / interval != present) {
        db.execute("execute procedure alarga_cita(:cita, :diferencia, :intervalo, :olddurada, :temps)",
                   {{"cita", appointment.key},
                    {"diferencia", minutes / interval - present},
                    {"intervalo", interval},
                    {"olddurada", HoraAMinuts(appointment.hour) + (present - 1) * interval},
                    {"temps", minutes}});
    }

    // Read again, because the resizing above changes which rows belong to the chain.
    const std::vector<int> rows = rowsOf(db, appointment.key);
    auto row = rows.begin();
    for (const Treatment& treatment : treatments) {
        // One row iterator runs through all the treatments, so each starts where the previous one
        // stopped. A treatment of 0 minutes labels no row, and the check against the end keeps a
        // chain that is shorter than expected from being overrun.
        for (int slot = 0; slot < slotsFor(treatment.minutes, interval) && row != rows.end(); ++slot, ++row) {
            const QString code = treatment.code.isEmpty() ? "0" : treatment.code;
            // The treatment key goes on all the rows of its slots, but the code on the first
            // alone, which marks where the treatment begins.
            db.execute("update s_citacions set traregistre = :tractament, tracodi = :codi where citregistre = :cita",
                       {{"cita", *row}, {"tractament", treatment.key}, {"codi", slot == 0 ? code : QString("")}});
        }
    }
}

// Column names become part of the statement text while the values are bound, so the keys of
// `columns` must be real columns of s_pacients.
void writePatient(db::Connection& db, int patient, db::Params columns)
{
    QStringList assignments;
    for (const auto& [column, value] : columns)
        assignments << column + " = :" + column;
    // With nothing edited there is no statement, as an update with an empty set list is not valid
    // SQL. The patient key joins the parameters after the assignments are built, so it serves the
    // condition and is not assigned.
    if (!assignments.isEmpty())
        db.execute("update s_pacients set " + assignments.join(", ") + " where pacregistre = :pacient",
                   columns.set("pacient", patient));
}

// The hour travels twice, as text and as minutes: "09:30" goes with 570. Both come from the same
// field, so they cannot disagree.
db::Params placeParams(int cita, const Place& place)
{
    return {{"cita", cita},
            {"data", place.date},
            {"hora", place.hour},
            {"minut", HoraAMinuts(place.hour)},
            {"prof", place.professional},
            {"box", place.box}};
}

void move(db::Connection& db, int cita, const Place& place)
{
    db.execute("execute procedure mover_cita(:cita, :data, :hora, :minut, :prof, :box)", placeParams(cita, place));
}

// `kind` uses the numbers that movementIcon draws: 2 copied, 3 moved. `successor` is the key under
// which the appointment goes on, its own after a move and the new one after a copy. The reason is
// cut to 1000 characters.
void archive(db::Connection& db, int cita, const QString& reason, int kind, int successor)
{
    db.execute("execute procedure cita_pasa_a_historico(:cita, :motiu, :tipus, :nova)",
               {{"cita", cita}, {"motiu", reason.left(1000)}, {"tipus", kind}, {"nova", successor}});
}

}  // namespace

// The left join keeps slots whose treatment key has no match in tractaments. Key 0 gets the code
// "0", the same code that writeTreatments stores for an empty one.
std::vector<Treatment> treatmentsOf(db::Connection& db, int cita)
{
    std::vector<Treatment> treatments;
    for (const db::Row& row : db.select(R"(
            select d.tratamiento, iif(d.tratamiento = 0, '0', t.tracodi), d.minutos
            from cita_trat_box_duracion(:cita) d left join tractaments t on t.traregistre = d.tratamiento)",
                                        {{"cita", cita}}))
        treatments.push_back({row[0].toInt(), row[1].toString(), row[2].toInt()});
    return treatments;
}

// All the edits share one transaction, so a failure half-way does not leave the patient changed
// and the appointment not.
bool changeAppointment(db::Connection& db, int cita, const Change& change)
{
    db::Transaction transaction(db);
    const auto appointment = lockAppointment(db, cita);
    if (!appointment || appointment->state != State::Pending)
        return false;

    writePatient(db, appointment->patient, change.patient);
    // Box, module and tariff belong to the whole chain, so they are written to the rows that
    // cita_files lists. A field left out arrives as null, and coalesce then keeps what the row
    // has.
    db.execute(R"(
        merge into s_citacions c using cita_files(:cita) f on c.citregistre = f.citregistre
        when matched then update set
            boxregistre = coalesce(:box, c.boxregistre), modregistre = coalesce(:modul, c.modregistre),
            trfregistre = coalesce(:tarifa, c.trfregistre))",
               {{"cita", cita}, {"box", change.box}, {"modul", change.module}, {"tarifa", change.tariff}});
    // Kind and remark are written to the appointment's key row alone, unlike the columns above.
    db.execute(R"(update s_citacions
                  set cittipus = coalesce(:tipus, cittipus), citobservacions = coalesce(:observacions, citobservacions)
                  where citregistre = :cita)",
               {{"cita", appointment->key}, {"tipus", change.kind}, {"observacions", change.remark}});
    if (change.treatments)
        writeTreatments(db, *appointment, *change.treatments, change.interval);
    transaction.commit();
    return true;
}

// A row with error 0 is needed for a yes; no row at all counts as a no.
bool MoverTRA_OK(db::Connection& db, int cita, int professional)
{
    return db.exists("select 1 from mover_cita_control_tto(:cita, :prof) where error = 0",
                     {{"cita", cita}, {"prof", professional}});
}

bool moveAppointment(db::Connection& db, int cita, const Place& place, const QString& reason, bool inCourseToo)
{
    db::Transaction transaction(db);
    const auto appointment = lockAppointment(db, cita);
    if (!appointment || !isMovable(appointment->state, inCourseToo))
        return false;
    // The archive gets the key and not the old place, so it must run before move() overwrites the
    // date and hour. The appointment keeps its key and is therefore its own successor.
    archive(db, appointment->key, reason, 3, appointment->key);
    move(db, appointment->key, place);
    transaction.commit();
    return true;
}

int copyAppointment(db::Connection& db, int cita, const Place& place, const QString& reason, bool inCourseToo)
{
    db::Transaction transaction(db);
    const auto appointment = lockAppointment(db, cita);
    if (!appointment || !isMovable(appointment->state, inCourseToo))
        return 0;
    // Here the copy comes first, because the archive entry needs the key that the procedure
    // returns.
    const int copy = db.call("execute procedure mover_cita_copiando(:cita, :data, :hora, :minut, :prof, :box)",
                             placeParams(appointment->key, place))[0]
                         .toInt();
    archive(db, appointment->key, reason, 2, copy);
    transaction.commit();
    return copy;
}

// Stricter than moveAppointment: an arrived patient's appointment is refused too, and no reason is
// asked for because nothing is archived.
bool reassignAppointment(db::Connection& db, int cita, const Place& place)
{
    db::Transaction transaction(db);
    const auto appointment = lockAppointment(db, cita);
    if (!appointment || appointment->state != State::Pending)
        return false;
    move(db, appointment->key, place);
    transaction.commit();
    return true;
}

}  // namespace agenda
