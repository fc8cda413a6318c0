/*
 * Prepares and queues text messages that tell professionals about a change in an appointment.
 * prepareSmsNotice builds the text and the list of recipients without writing anything, and
 * queueSmsNotice stores one message for each recipient and marks the appointment. The gap between
 * the two lets a caller look at the notice before it is queued.
 */
#include "agenda/notices/SmsNotices.h"

#include "agenda/book/State.h"
#include "core/routines/Text.h"
#include "core/session/Storage.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace agenda {

namespace {

// The former date matters for a move alone, whose text names both days. The other kinds return
// from the switch.
QString eventText(SmsKind kind, QDate former, QDate date)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("agenda", text); };
    switch (kind) {
    case SmsKind::Deleted: return tr("Cita borrada");
    case SmsKind::Booked: return tr("Nueva cita");
    case SmsKind::Changed: return tr("Cita modificada");
    case SmsKind::Moved: break;
    }
    return tr("Cambio dia de %1 a %2").arg(formatDate(former), formatDate(date));
}

// An appointment can have several archived entries; the highest posicion comes first.
db::Row latestArchived(db::Connection& db, int cita)
{
    return db.selectRow("select * from s_citacions_ocults where citregistre = :cita order by posicion desc",
                        {{"cita", cita}});
}

/// The queue's ids are the highest plus one, so another writer may take ours first.
void queueMessage(db::Connection& db, const db::Params& message)
{
    // A duplicate key means that another writer took the id, so the insert is run again and
    // computes a new maximum. Any other error, or a tenth duplicate, goes to the caller.
    for (int attempt = 1;; ++attempt) {
        try {
            db.execute(R"(
                insert into s_mensajessms (id, pacregistre, mensaje, telefono, hora_envio, usuario, estado, citregistre,
                                           prfregistre)
                values ((select coalesce(max(id), 0) + 1 from s_mensajessms), -3, :text, :telefon, :ara, :usuari, 1,
                        :cita, :prof))",
                       message);
            return;
        } catch (const db::Error& error) {
            if (!error.isDuplicateKey() || attempt == 10)
                throw;
        }
    }
}

}  // namespace

// Gives the bare number, or an empty string when it cannot be used. "600 00-00.00" becomes
// 600000000 and is accepted, while a leading "+" is not stripped and fails the test on the first
// digit. A collaborator's number must have exactly nine characters, the professional's own at
// least nine.
QString usableMobile(const QString& number, bool isCollaborator)
{
    const QString digits = TreuCaracters(".-() /", number).trimmed();
    const bool hasLength = isCollaborator ? digits.size() == 9 : digits.size() >= 9;
    // The length is tested first, so an empty number never reaches digits[0].
    return hasLength && (digits[0] == '6' || digits[0] == '7') ? digits : QString();
}

SmsNotice prepareSmsNotice(db::Connection& db, int cita, int citaAnterior, SmsKind kind)
{
    SmsNotice notice{.cita = cita};
    // A deleted appointment is read from the archive, the other kinds from the live table.
    const db::Row appointment =
        kind == SmsKind::Deleted
            ? latestArchived(db, cita)
            : db.selectRow("select * from s_citacions where citregistre = :cita", {{"cita", cita}});
    // An appointment that is not found or is marked citacumulada gives a notice without text or
    // recipients, which queueSmsNotice then ignores.
    if (!appointment || appointment["citacumulada"].toBool())
        return notice;

    // The former day of a move is that of the archived `citaAnterior`, not of `cita`.
    const QDate former = kind == SmsKind::Moved ? latestArchived(db, citaAnterior)["citdata"].toDate() : QDate();
    notice.text = QString("%1 %2/?cita=%3")
                      .arg(eventText(kind, former, appointment["citdata"].toDate()),
                           core::generalSetting(db, "URL_CITAS"), QString::number(cita));

    // The appointment's own professional comes first, then the others linked to the patient on
    // that date, both ends of the period included. All need aviso_sms = '1'. A recipient whose
    // mobile is not usable stays in the list with an empty phone.
    const int own = appointment["prfregistre"].toInt();
    for (const db::Row& row :
         db.select(R"(
            select f.prfregistre, f.prfnomcomplert, f.prftelefons2
            from s_professionals f
            where f.aviso_sms = '1'
              and (f.prfregistre = :prof
                   or exists (select 1 from s_professionals_pac a
                              where a.prfregistre = f.prfregistre and a.pacregistre = :pacient
                                and :data between a.data_ini and a.data_fi))
            order by iif(f.prfregistre = :prof, 0, 1), f.prfnomcomplert)",
                   {{"prof", own}, {"pacient", appointment["pacregistre"]}, {"data", appointment["citdata"]}}))
        notice.recipients.push_back(
            {row[0].toInt(), row[1].toString(), usableMobile(row[2].toString(), row[0].toInt() != own)});
    return notice;
}

void queueSmsNotice(db::Connection& db, const SmsNotice& notice, const QString& user)
{
    // Without recipients nothing is written, and the appointment is not marked as queued.
    if (notice.recipients.empty())
        return;
    // The messages and the mark share one transaction, so the appointment is not marked unless all
    // its messages were queued.
    db::Transaction transaction(db);
    for (const Recipient& recipient : notice.recipients) {
        // The text is cut to 160 characters, which can shorten the link at its end.
        queueMessage(db, {{"text", notice.text.left(160)},
                          {"telefon", recipient.phone},
                          {"ara", Clock::now()},
                          {"usuari", user},
                          {"cita", notice.cita},
                          {"prof", recipient.professional}});
    }
    db.execute("update s_citacions set confirmado = :marca where citregistre = :cita",
               {{"marca", SmsQueued}, {"cita", notice.cita}});
    transaction.commit();
}

}  // namespace agenda
