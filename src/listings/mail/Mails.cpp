#include "listings/mail/Mails.h"

#include "core/security/Passwords.h"
#include "core/session/Storage.h"
#include "platform/base/Text.h"
#include "platform/os/Settings.h"

namespace listings {
namespace {

QString accountKey(int user)
{
    return "HostMail_" + QString::number(user);
}

db::Row patientRow(db::Connection& db, int key)
{
    return db.selectRow("select pacnomcomplert, pacemail from s_pacients where pacregistre = :clau", {{"clau", key}});
}

db::Row professionalRow(db::Connection& db, int key)
{
    return db.selectRow(
        "select prfnomcomplert, prfemail from s_professionals where prfregistre = :clau and prfregistre > 0",
        {{"clau", key}});
}

/// The appointment as it was before the move or the cancellation.
db::Row formerVersion(db::Connection& db, const NoticeRequest& request)
{
    const QString sql = "select first 1 citdata, cithora, motiu, pacnomcomplert from s_citacions_ocults "
                        "where %1 = :cita order by posicion desc";
    if (request.kind == CancelledNotice)
        return db.selectRow(sql.arg("citregistre"), {{"cita", request.appointment}});
    // Every deletion has 0 for its successor, so that would find somebody else's.
    if (request.kind == MovedNotice && request.formerAppointment != 0)
        return db.selectRow(sql.arg("cita_nova"), {{"cita", request.formerAppointment}});
    return {};
}

db::Value logged(const QString& text)
{
    return text.isEmpty() ? db::Value() : db::Value(text.left(250));
}

}  // namespace

MailAccount mailAccountOf(db::Connection& db, int user)
{
    const QString stored = core::storedText(db, accountKey(user)).value_or(QString());
    const QStringList items =
        splitCommaText(os::isEncryptedSecret(stored) ? os::decryptSecret(stored)
                                                     : fromWindows1252(Desencripta(toWindows1252(stored), user)));
    if (items.size() < 6)
        return {};
    return {items[0], items[1], items[2], items[3], items[4], items[5] == "SI"};
}

void storeMailAccount(db::Connection& db, int user, const MailAccount& account)
{
    const QString items = joinCommaText({account.host, account.port, account.address, account.user, account.password,
                                         account.authenticates ? "SI" : "NO"});
    core::storeText(db, accountKey(user), os::encryptSecret(items));
}

QString mailTemplate(db::Connection& db, int number, int language)
{
    return db
        .selectValue("select text from envios_email_plantillas where plmregistre = :numero and idioma = :idioma",
                     {{"numero", number}, {"idioma", language}})
        .toString();
}

void storeMailTemplate(db::Connection& db, int number, int language, const QString& body)
{
    const char* title = number == DocumentMail ? "PLANTILLA INFORMES ENVIO EMAIL"
                        : number == BudgetMail ? "PLANTILLA PRESUPUESTOS ENVIO EMAIL"
                                               : "PLANTILLA NOTIFICACIONES CITAS POR EMAIL";
    db.execute("update or insert into envios_email_plantillas (plmregistre, idioma, titol, text) "
               "values (:numero, :idioma, :titol, :text) matching (plmregistre, idioma)",
               {{"numero", number}, {"idioma", language}, {"titol", title}, {"text", body}});
}

MailParticulars documentParticulars(db::Connection& db, int patient, int professional)
{
    const db::Row addressee = patientRow(db, patient);
    return {addressee["pacemail"].toString().trimmed(),
            {{"[PACIENTE]", addressee["pacnomcomplert"].toString()},
             {"[PROFESIONAL]", professionalRow(db, professional)["prfnomcomplert"].toString()}}};
}

MailParticulars noticeParticulars(db::Connection& db, const NoticeRequest& request)
{
    const db::Row former = professionalRow(db, request.formerProfessional);
    const db::Row present = professionalRow(db, request.newProfessional);
    QStringList recipients{present["prfemail"].toString().trimmed(), former["prfemail"].toString().trimmed()};
    recipients.removeAll("");
    recipients.removeDuplicates();

    const db::Row before = formerVersion(db, request);
    const db::Row now = db.selectRow("select citdata, cithora from s_citacions where citregistre = :cita",
                                     {{"cita", request.appointment}});
    // A provisional patient goes with the cancelled appointment, and only the archive remembers the name.
    const db::Row patient = patientRow(db, request.patient);
    return {recipients.join(','),
            {{"[PACIENTE]", (patient ? patient : before)["pacnomcomplert"].toString()},
             {"[PRF_O]", former["prfnomcomplert"].toString()},
             {"[FECHA_O]", before["citdata"].toString()},
             {"[HORA_O]", before["cithora"].toString()},
             {"[MOTIVOTXT]", before["motiu"].toString()},
             {"[PRF_D]", present["prfnomcomplert"].toString()},
             {"[FECHA_D]", now["citdata"].toString()},
             {"[HORA_D]", now["cithora"].toString()}}};
}

void logMail(db::Connection& db, MailRecord& record)
{
    db::Transaction transaction(db);
    int id = record.id;
    if (id == 0)
        id = db.call("insert into envios_email default values returning id")[0].toInt();
    db.execute(R"(
        update envios_email
        set taula = :taula, id_registre = :registre, id_registre_2 = :registre2, usrregistre = :usuari, per_a = :per_a,
            ccopia = :cc, ccopia_o = :cco, assumpte = :assumpte, cos_mail = :cos, adjunts = :adjunt, enviat = :enviat
        where id = :id)",
               {{"id", id},
                {"taula", logged(record.table)},
                {"registre", record.record},
                {"registre2", record.secondRecord},
                {"usuari", record.user},
                {"per_a", logged(record.to)},
                {"cc", logged(record.cc)},
                {"cco", logged(record.bcc)},
                {"assumpte", logged(record.subject)},
                {"cos", record.body.isEmpty() ? db::Value() : db::Value(record.body)},
                {"adjunt", logged(record.attachment)},
                {"enviat", record.sent}});
    transaction.commit();
    record.id = id;
}

}  // namespace listings
