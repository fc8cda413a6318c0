#include "sms/Posting.h"

#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/net/Http.h"
#include "sms/Reminders.h"
#include "sms/Rules.h"

#include <QScopeGuard>

namespace sms {

namespace {

constexpr int runMark = 333;

/// Each post takes far less than the minutes after which a run mark counts as abandoned.
const net::Timeouts gatewayTimeouts{.connect = std::chrono::seconds(15), .silence = std::chrono::seconds(30)};

/// Takes the mark in one statement, when it is free or has been red for longer than the clinic allows. Another run
/// that takes it meanwhile makes the update collide, and once retried it finds the mark fresh and changes nothing.
bool takeRunMark(db::Connection& db, const QDateTime& now, int redMinutes)
{
    const db::Params params{{"mark", runMark}, {"now", now}, {"stale", now.addSecs(-60LL * (redMinutes + 1))}};
    if (db.execute(R"(
            update semaforos set registro = 1, modificado = :now
            where semaforo = :mark and (registro = 0 or modificado <= :stale))",
                   params) > 0)
        return true;
    if (db.exists("select 1 from semaforos where semaforo = :mark", {{"mark", runMark}}))
        return false;
    try {
        db.execute("insert into semaforos (semaforo, registro, modificado) values (:mark, 1, :now)", params);
        return true;
    } catch (const db::Error& error) {
        if (error.isDuplicateKey())
            return false;
        throw;
    }
}

/// The gateway's reply code for one message; 0 when the post failed.
int post(const Settings& settings, const Identity& identity, const QString& orvoId, const db::Row& message)
{
    try {
        net::HttpClient client(gatewayTimeouts);
        const net::HttpReply reply =
            client.postForm(settings.domain + "addsms.php", {{"clireg", toWindows1252(identity.clinicId)},
                                                             {"user", toWindows1252(identity.user)},
                                                             {"msg", toWindows1252(message["mensaje"].toString())},
                                                             {"tel", toWindows1252(message["telefono"].toString())},
                                                             {"orvoid", toWindows1252(orvoId)}});
        return replyCode(reply.body);
    } catch (const net::NetworkError&) {
        return 0;
    }
}

}  // namespace

int replyCode(const QByteArray& body)
{
    bool isNumber = false;
    const int code = body.trimmed().toInt(&isNumber);
    return isNumber ? code : 0;
}

void postPending(db::Connection& db, RunLog& log, const Settings& settings, const Identity& identity)
{
    const db::Row mark =
        db.selectRow("select registro, modificado from semaforos where semaforo = :mark", {{"mark", runMark}});
    QDateTime now = serverTime(db);
    const QString orvoId =
        db.selectValue("select first 1 valor_text from parametres_generals where acronim = 'REP2_ORVO_ID'").toString();
    const bool red = mark["registro"].toInt() != 0;
    const bool stale = wholeMinutes(mark["modificado"].toDateTime(), now) > settings.redMinutes;
    if (red && stale)
        log.add(" Omisión del semáforo. Más de " + QString::number(settings.redMinutes) + " minutos en rojo.");
    log.add(QString(" Semáforo: ") + (red ? "rojo" : "verde"));
    if (red && !stale)
        return;
    if (!takeRunMark(db, now, settings.redMinutes)) {
        log.add(" Otro envío acaba de tomar el semáforo.");
        return;
    }
    // Freed only while it is still this run's, as the time of its last refresh shows.
    QDateTime held = now;
    const auto free = qScopeGuard([&] {
        try {
            db.execute(
                "update semaforos set registro = 0 where semaforo = :mark and registro = 1 and modificado = :held",
                {{"mark", runMark}, {"held", held}});
        } catch (const db::Error&) {
            // It is left red, and the next run overrides it once stale.
        }
    });

    const db::Rows pending = db.select(R"(
        select m.id, m.telefono, m.mensaje, m.estado, u.usrnom
        from s_mensajessms m
        join s_usuaris u on u.usrnom = m.usuario
        where m.estado = :pending and m.hora_envio >= :today
        order by m.id + 0)",
                                       {{"pending", pendingState}, {"today", QDateTime(Clock::today(), QTime(0, 0))}});
    log.add(" Mensajes pendientes de enviar: " + QString::number(pending.size()));

    for (const db::Row& message : pending) {
        now = serverTime(db);
        if (db.execute(
                "update semaforos set modificado = :now where semaforo = :mark and registro = 1 and modificado = :held",
                {{"mark", runMark}, {"now", now}, {"held", held}}) == 0) {
            log.add(" Otro envío ha tomado el semáforo.");
            return;
        }
        held = now;
        // A run that overrode this one's mark may have posted it meanwhile.
        if (db.selectValue("select estado from s_mensajessms where id = :id", {{"id", message["id"]}}).toInt() !=
            pendingState)
            continue;
        const int code = post(settings, identity, orvoId, message);
        const db::Row reply =
            db.selectRow("select mensaje, estadofinal from s_mensajeserrorsms where id = :code", {{"code", code}});
        log.add(" Sms nº " + message["id"].toString() + ": " + reply["mensaje"].toString());
        db.execute("update s_mensajessms set estado = :estat where id = :id and estado = :pending",
                   {{"estat", reply["estadofinal"].toInt()}, {"id", message["id"]}, {"pending", pendingState}});
    }
}

void freeRunMark(db::Connection& db)
{
    db.execute("update or insert into semaforos (semaforo, registro) values (:mark, 0) matching (semaforo)",
               {{"mark", runMark}});
}

}  // namespace sms
