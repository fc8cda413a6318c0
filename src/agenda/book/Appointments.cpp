/*
 * Reads appointments that may take up several rows of s_citacions, and changes, archives or
 * deletes them. Database procedures lead from a row's key to the first row or to the whole set, so
 * a caller may pass the key of a continuation row. Where the outcome depends on the current state,
 * the first row is locked and read again inside a transaction before anything is written.
 */
#include "agenda/book/Appointments.h"

#include "platform/db/Connection.h"

namespace agenda {

std::optional<Appointment> findAppointment(db::Connection& db, int cita)
{
    const db::Row row = db.selectRow(R"(
        select c.*, p.pacnomcomplert, p.pachistorian historia,
               (select sum(minutos) from cita_trat_box_duracion(c.citregistre)) minuts
        from cita_larga_dame_primera(:cita) f
        left join s_citacions c on c.citregistre = f.citregistre
        left join s_pacients p on p.pacregistre = c.pacregistre)",
                                     {{"cita", cita}});
    // The left joins keep a result row even without a match, so a null key is what tells that the
    // appointment is gone; a missing patient just leaves those columns null.
    if (row["citregistre"].isNull())
        return std::nullopt;
    return Appointment{.key = row["citregistre"].toInt(),
                       .patient = row["pacregistre"].toInt(),
                       .professional = row["prfregistre"].toInt(),
                       .module = row["modregistre"].toInt(),
                       .box = row["boxregistre"].toInt(),
                       .tariff = row["trfregistre"].toInt(),
                       .kind = row["cittipus"].toInt(),
                       .date = row["citdata"].toDate(),
                       .hour = row["cithora"].toString(),
                       .minutes = row["minuts"].toInt(),
                       .state = State(row["citestat"].toInt()),
                       .remark = row["citobservacions"].toString(),
                       .patientName = row["pacnomcomplert"].toString(),
                       .history = row["historia"].toInt()};
}

std::optional<Appointment> lockAppointment(db::Connection& db, int cita)
{
    // Locking the first row stands for locking the whole chain: callers holding rows 41 and 42 of
    // a chain that starts at 40 both compete for 40. The read comes after the lock, so that the
    // state it returns still holds when the caller writes.
    db.selectWriting("select citregistre from s_citacions where citregistre = :cita with lock",
                     {{"cita", firstRowOf(db, cita)}});
    return findAppointment(db, cita);
}

int firstRowOf(db::Connection& db, int cita)
{
    return db.selectValue("select citregistre from cita_larga_dame_primera(:cita)", {{"cita", cita}}).toInt();
}

std::vector<int> rowsOf(db::Connection& db, int cita)
{
    std::vector<int> keys;
    for (const db::Row& row : db.select("select citregistre from cita_files(:cita)", {{"cita", cita}}))
        keys.push_back(row[0].toInt());
    return keys;
}

bool changeState(db::Connection& db, int cita, State from, State to)
{
    db::Transaction transaction(db);
    // If two users start from the same state, the second finds the new one here and gets false,
    // with nothing written.
    const auto appointment = lockAppointment(db, cita);
    if (!appointment || appointment->state != from)
        return false;
    db.execute(R"(merge into s_citacions c using cita_files(:cita) f on c.citregistre = f.citregistre
                  when matched then update set citestat = :estat)",
               {{"cita", cita}, {"estat", to}});
    transaction.commit();
    return true;
}

void setConfirmation(db::Connection& db, int cita, int confirmation)
{
    db.execute(R"(merge into s_citacions c using cita_files(:cita) f on c.citregistre = f.citregistre
                  when matched then update set confirmado = :confirmado)",
               {{"cita", cita}, {"confirmado", confirmation}});
}

bool deleteAppointment(db::Connection& db, int cita, const QString& reason)
{
    db::Transaction transaction(db);
    const auto appointment = lockAppointment(db, cita);
    // The state is that of the first row, even when the key belongs to a continuation row.
    if (!appointment || appointment->state != State::Pending)
        return false;
    db.execute("execute procedure cita_pasa_a_historico(:cita, :motiu, 1, 0)",
               {{"cita", cita}, {"motiu", reason.left(1000)}});
    db.execute("delete from s_citacions where citregistre = :cita", {{"cita", cita}});
    transaction.commit();
    return true;
}

void adoptTariff(db::Connection& db, int patient, int tariff, int exceptCita)
{
    const db::Params params{{"pacient", patient}, {"tarifa", tariff}, {"cita", exceptCita}};
    db::Transaction transaction(db);
    // Provisional patients have negative history numbers and keep their tariff. Adding 0 leaves
    // the value as it is but stops Firebird from using an index on the column.
    db.execute("update s_pacients set trfregistre = :tarifa where pacregistre = :pacient and pachistorian + 0 > 0",
               params);
    // The excepted appointment is spared with its whole chain, not just the row whose key was
    // given.
    db.execute(R"(update s_citacions c set trfregistre = :tarifa
                  where pacregistre = :pacient and citestat <= '1'
                    and not exists (select 1 from cita_files(:cita) f where f.citregistre = c.citregistre))",
               params);
    transaction.commit();
}

}  // namespace agenda
