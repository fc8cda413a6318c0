#include "chart/visits/Visits.h"

#include "chart/visits/Locks.h"
#include "core/messages/Missatges.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace chart {

namespace {

/// What the quick process leaves in a visit's remarks, and recognises as its own.
const char* const QuickRemark = "Visitado";

AppointmentVisit visitUnderLock(db::Connection& db, int cita)
{
    const db::Row row = db.call("execute procedure visit_of_appointment(:cita)", {{"cita", cita}});
    return {row["visregistre"].toInt(), row["visdata"].toDate(), row["created"].toBool()};
}

agenda::State stateAskedFor(QuickAction action)
{
    switch (action) {
    case QuickAction::Process: return agenda::State::Visited;
    case QuickAction::Absent: return agenda::State::Absent;
    case QuickAction::Waiting: return agenda::State::Arrived;
    default: return agenda::State::Pending;
    }
}

}  // namespace

std::optional<AppointmentVisit> findVisit(db::Connection& db, int cita)
{
    const db::Row row =
        db.selectRow("select visregistre, visdata from visites where citregistre = nullif(:cita, 0)", {{"cita", cita}});
    if (!row)
        return std::nullopt;
    return AppointmentVisit{row["visregistre"].toInt(), row["visdata"].toDate()};
}

AppointmentVisit ensureVisit(db::Connection& db, int cita)
{
    const RecordLock lock(db, LockKind::Appointment, cita);
    return visitUnderLock(db, cita);
}

std::optional<AppointmentVisit> GeneraVisita(db::Connection& db, int cita)
{
    while (true) {
        try {
            return ensureVisit(db, cita);
        } catch (const RecordBusy& busy) {
            if (const auto existing = findVisit(db, cita)) {
                Missatge(Msg::Attention, strmsgt(1), busy.message());
                return existing;
            }
            const QString buttons = QCoreApplication::translate("Visits", "Reintentar,Cancelar");
            if (Missatge(Msg::Question, strmsgt(1), busy.message(), buttons) != FirstButton)
                return std::nullopt;
        }
    }
}

void setVisitState(db::Connection& db, int cita, agenda::State state)
{
    db.execute("execute procedure set_visit_appointment_state(:cita, :state)", {{"cita", cita}, {"state", state}});
}

agenda::State stateFromVisit(db::Connection& db, int visit)
{
    return agenda::State(db.selectValue("select estado from dame_estado_visita(:visit)", {{"visit", visit}}).toInt());
}

void settleVisitState(db::Connection& db, int visit)
{
    db.execute("execute procedure settle_visit_state(:visit)", {{"visit", visit}});
}

QuickOutcome quickProcess(db::Connection& db, int cita, QuickAction action)
{
    if (action == QuickAction::Confirm) {
        db.execute("update s_citacions set confirmado = 1 where citregistre = :cita", {{"cita", cita}});
        return QuickOutcome::Done;
    }

    const RecordLock lock(db, LockKind::Appointment, cita);
    db::Transaction transaction(db);
    QuickOutcome outcome = QuickOutcome::Done;
    agenda::State state = stateAskedFor(action);
    if (const auto existing = findVisit(db, cita)) {
        db.execute("update visites set visobservacions = null where visregistre = :visit and visobservacions = :remark",
                   {{"visit", existing->visit}, {"remark", QuickRemark}});
        if (stateFromVisit(db, existing->visit) == agenda::State::Visited) {
            state = agenda::State::Visited;
            outcome = QuickOutcome::VisitHasData;
        }
    } else if (action == QuickAction::Process) {
        db.execute("update visites set visobservacions = :remark where visregistre = :visit",
                   {{"visit", visitUnderLock(db, cita).visit}, {"remark", QuickRemark}});
        outcome = QuickOutcome::VisitCreated;
    }
    setVisitState(db, cita, state);
    transaction.commit();
    return outcome;
}

}  // namespace chart
