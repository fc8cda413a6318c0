/*
 * Turns the appointments of coming days into rows of s_mensajessms, which postPending later posts,
 * and marks the appointments as told. queueAll runs queue for the configured days and then
 * lookAhead, which calls queue again for further days while closed days follow. For each usable
 * phone, queueOne composes the text, stores message and notice record in one transaction, and
 * marks the appointment after the commit. Dates derive from the server time held in the settings,
 * so a cycle keeps to one day even across midnight.
 */
#include "sms/Reminders.h"

#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "sms/Rules.h"

namespace sms {

namespace {

/// Marks of S_CITACIONS.CONFIRMADO.
constexpr int queuedMark = 15;
constexpr int unsendableMark = 16;

}  // namespace

// The id is one more than the highest stored, 1 in an empty table, and is computed inside the
// insert. postPending passes over rows whose user is missing from s_usuaris or whose hora_envio
// lies before today.
int queueMessage(db::Connection& db, const db::Params& message)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return db
                .call(R"(
                    insert into s_mensajessms (id, pacregistre, mensaje, telefono, hora_envio, usuario, estado,
                                               citregistre)
                    values ((select coalesce(max(id), 0) + 1 from s_mensajessms), :pacient, :text, :telefon, :ara,
                            :usuari, :estat, :cita)
                    returning id)",
                      message)[0]
                .toInt();
        } catch (const db::Error& error) {
            // Only a duplicate key is worth another try, as max(id) is then read anew; other
            // errors leave at once, and so does the tenth collision in a row.
            if (!error.isDuplicateKey() || attempt == 10)
                throw;
        }
    }
}

// The connection, log and settings are kept by reference, so they must outlive this object; the
// user is copied.
Reminders::Reminders(db::Connection& db, RunLog& log, const Settings& settings, const QString& user)
    : m_db(db), m_log(log), m_settings(settings), m_user(user)
{
}

void Reminders::queueAll()
{
    queue(m_settings.firstDays, 1);
    if (m_settings.notices == 1)
        queue(m_settings.secondDays, 2);
    lookAhead();
}

void Reminders::queue(int daysAhead, int notice)
{
    // Adding days carries over month ends: 30 January plus 3 gives 2 February, passed below as day
    // 2, month 2.
    const QDate date = m_settings.today().addDays(daysAhead);
    m_log.add(" Buscando citaciones pendientes de avisar. Día: " + formatDate(date));
    const db::Rows appointments =
        m_db.select("select * from dame_pacientes_sms(:dia, :mes, :any, :avis, :avui)", {{"dia", date.day()},
                                                                                         {"mes", date.month()},
                                                                                         {"any", date.year()},
                                                                                         {"avis", notice},
                                                                                         {"avui", m_settings.today()}});
    int queued = 0;
    for (const db::Row& appointment : appointments) {
        // A phone that is empty once cleaned gets no row at all; one with other defects, such as
        // eight digits, is still queued but as unsendable.
        if (cleanPhone(appointment["telefon"].toString()).isEmpty()) {
            m_log.add(" Error al introducir el SMS.");
            continue;
        }
        queueOne(appointment, date, notice);
        ++queued;
    }
    m_log.add(" Sms introducidos en la bandeja de salida: " + QString::number(queued));
}

// With firstDays 1 on a Friday, queueAll has covered Saturday; Saturday being closed adds day 2,
// Sunday adds day 3, which is Monday, and an open Monday ends the loop. The second notice moves on
// in step: with secondDays 3 it adds days 4 and 5.
void Reminders::lookAhead()
{
    int firstExtra = m_settings.firstDays + 1;
    int secondExtra = m_settings.secondDays + 1;
    for (QDate day = m_settings.today().addDays(1);; day = day.addDays(1)) {
        m_log.add(" Comprobamos festivo o fin de semana el día " + formatDate(day));
        const bool closed =
            day.dayOfWeek() >= 6 || m_db.exists("select 1 from dies_festius where fesdata = :dia", {{"dia", day}});
        if (!closed) {
            m_log.add(" El día " + formatDate(day) + " es laborable.");
            return;
        }
        m_log.add(" El día " + formatDate(day) + " es festivo o fin de semana.");
        queue(firstExtra++, 1);
        if (m_settings.notices == 1)
            queue(secondExtra, 2);
        ++secondExtra;
    }
}

void Reminders::queueOne(const db::Row& appointment, QDate date, int notice)
{
    const QString phone = cleanPhone(appointment["telefon"].toString());
    const int cita = appointment["citregistre"].toInt();
    const bool sendable = isSendable(phone);
    int message = 0;
    // compose reads the database too, so it sits inside the try: a database error there costs this
    // appointment alone and the loop in queue goes on.
    try {
        // The cut comes after the placeholders are filled, since the values change the length; a
        // result of 170 characters loses its last 10.
        const QString text = compose(appointment, date).left(messageLength);
        db::Transaction transaction(m_db);
        message = queueMessage(m_db, {{"pacient", appointment["pacregistre"].toInt()},
                                      {"text", text},
                                      {"telefon", phone},
                                      {"ara", Clock::now()},
                                      {"usuari", m_user},
                                      {"estat", sendable ? pendingState : unsendableState},
                                      {"cita", cita}});
        // The record's keys keep a notice to one per appointment and date, and one a day, whoever builds it.
        m_db.execute(R"(
            insert into s_mensajessms_avisos (citregistre, citdata, avis, enviament, id)
            values (:cita, :data, :avis, :avui, :id))",
                     {{"cita", cita}, {"data", date}, {"avis", notice}, {"avui", m_settings.today()}, {"id", message}});
        transaction.commit();
    } catch (const db::Error& error) {
        if (error.isDuplicateKey())
            m_log.add(" La citación " + QString::number(cita) + " ya tiene su aviso.");
        else
            m_log.add(" Error al añadir la citación " + QString::number(cita) + ".");
        return;
    }
    // Marking happens outside the transaction, so its failure does not undo the queued message;
    // markAppointment then withdraws it by its id instead.
    markAppointment(cita, sendable ? queuedMark : unsendableMark, message);
}

// The language is the patient's own, or the clinic's when the patient has none or is not found. A
// text stored for that language wins over the general sms_mensaje, which is used when there is
// none or it is empty.
QString Reminders::compose(const db::Row& appointment, QDate date)
{
    const db::Row clinic = m_db.selectRow(R"(
        select p.sms_mensaje, p.sms_mostranomcognom, p.sms_mostranomcognom_prf,
               coalesce((select pacidioma from s_pacients where pacregistre = :pacient), p.idioma) idioma
        from parametres p where p.terminal = 1)",
                                          {{"pacient", appointment["pacregistre"].toInt()}});
    const QString own = m_db.selectValue("select text from s_mensajessms_idiomes where idioma = :idioma",
                                         {{"idioma", clinic["idioma"].toInt()}})
                            .toString();
    const QString text = own.isEmpty() ? clinic["sms_mensaje"].toString() : own;
    return composeMessage(
        text, {
                  .clinic = m_settings.clinic,
                  .patient = personName(clinic["sms_mostranomcognom"].toInt(), appointment["pacnom"].toString(),
                                        appointment["paccognoms"].toString()),
                  .hour = appointment["hora"].toString(),
                  .date = date,
                  .doctor = personName(clinic["sms_mostranomcognom_prf"].toInt(), appointment["prfnom"].toString(),
                                       appointment["prfcognoms"].toString()),
              });
}

void Reminders::markAppointment(int cita, int mark, int message)
{
    const QString number = QString::number(cita);
    try {
        m_db.execute("update s_citacions set confirmado = :mark where citregistre = :cita",
                     {{"mark", mark}, {"cita", cita}});
        m_log.add(" Se ha marcado correctamente la citación " + number + " como avisada.");
        return;
    } catch (const db::Error&) {
        m_log.add(" Aviso para la citación " + number +
                  " añadido correctamente, pero no se ha podido marcar como avisado.");
    }
    // Only the message just queued: the appointment's earlier ones may have gone already.
    try {
        // postPending selects pendingState only, so this state keeps the message from being
        // posted.
        m_db.execute("update s_mensajessms set estado = :estat where id = :id",
                     {{"estat", unsendableState}, {"id", message}});
        m_log.add(" Marcamos como error el mensaje correspondiente a la citación " + number +
                  " porque no se ha podido marcar como avisado.");
    } catch (const db::Error&) {
        m_log.add(" Error al borrar el sms de s_mensajessms correspondiente a la citación " + number +
                  " como avisada.");
    }
}

}  // namespace sms
