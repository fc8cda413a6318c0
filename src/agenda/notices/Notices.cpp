/*
 * Sends the notice of a change in an appointment, either as printed listing 1165 or through the
 * mail window. sendNotice first checks whether notices are wanted at all and then hands over to
 * sendNoticeAnyway, which picks mail or print from MailNotif.
 */
#include "agenda/notices/Notices.h"

#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"
#include "listings/mail/UEnviaPDFMail.h"
#include "platform/db/Connection.h"

namespace agenda {

namespace {

void print(QWidget* owner, Notice notice, int cita)
{
    const QString master =
        DMArxius.FIBDades().selectValue("select master from s_reports where numero = 1165 and idioma = 1").toString();
    // Without a stored master there is nothing to fill in, and no listing is printed.
    if (master.isEmpty())
        return;
    // The markers are replaced whole, so that no key that merely contains their digits is touched.
    Llistar("1165", owner,
            QString(master)
                .replace("cita=0000", QString("cita=%1").arg(cita))
                .replace("tipo=1111", QString("tipo=%1").arg(int(notice))));
}

void mail(QWidget* owner, Notice notice, int cita, int shown)
{
    db::Connection& db = DMArxius.FIBDades();
    // Selecting from the one-row rdb$database gives a row even when the appointment is gone. Each
    // value comes from the live appointment or, failing that, from its latest archived entry,
    // which is how a deleted one still has its patient. A copy is looked up by the copy's key.
    const db::Row now = db.selectRow(R"(
        select coalesce(c.pacregistre, o.pacregistre), coalesce(c.prfregistre, o.prfregistre)
        from rdb$database
        left join s_citacions c on c.citregistre = :cita
        left join (select first 1 pacregistre, prfregistre from s_citacions_ocults
                   where citregistre = :cita order by posicion desc) o on true)",
                                     {{"cita", notice == Notice::Copied ? shown : cita}});
    // The latest archived entry that names this appointment as its new one gives the previous
    // professional. Without such an entry, sender and destination are the same.
    const db::Value former = db.selectValue(
        "select first 1 prfregistre from s_citacions_ocults where cita_nova = :cita order by posicion desc",
        {{"cita", cita}});
    TFEnviaPDFMail window(owner);
    window.Pacient = now[0].toInt();
    window.Professional = former.isNull() ? now[1].toInt() : former.toInt();
    window.ProfessionalDesti = now[1].toInt();
    window.Taula = "S_CITACIONS";
    window.Registre = cita;
    window.Registre2 = cita;
    // A copy shares the mail template of a new booking and differs from it in the notice type.
    switch (notice) {
    case Notice::Deleted:
        window.Plantilla = listings::CancelledMail;
        window.TipusAvis = listings::CancelledNotice;
        break;
    case Notice::Copied:
        window.Plantilla = listings::BookedMail;
        window.TipusAvis = listings::CopiedNotice;
        break;
    case Notice::Moved:
        window.Plantilla = listings::MovedMail;
        window.TipusAvis = listings::MovedNotice;
        break;
    case Notice::Booked:
        window.Plantilla = listings::BookedMail;
        window.TipusAvis = listings::PlainNotice;
        break;
    }
    window.MostrarTextPla(shown != 0 ? shown : cita);
}

}  // namespace

void sendNotice(QWidget* owner, const Options& options, Notice notice, int cita, int shown)
{
    if (options.PrintNotif)
        sendNoticeAnyway(owner, options, notice, cita, shown);
}

void sendNoticeAnyway(QWidget* owner, const Options& options, Notice notice, int cita, int shown)
{
    if (options.MailNotif)
        mail(owner, notice, cita, shown);
    else
        print(owner, notice, cita);
}

}  // namespace agenda
