#include "chart/workspace/OpenVisit.h"

#include "agenda/book/Appointments.h"
#include "chart/visits/Visits.h"
#include "platform/db/Connection.h"

namespace chart {

OpenVisit readOpenVisit(db::Connection& db, int visit)
{
    const db::Row row = db.selectRow(R"(
        select v.visregistre, v.citregistre, v.pacregistre, p.pachistorian, p.pacnomcomplert, coalesce(p.inactiu, 0) inactiu,
               v.prfregistre, f.prfnomcomplert,
               coalesce(c.modregistre, f.modregistre, 0) modregistre, coalesce(c.trfregistre, p.trfregistre, 0) trfregistre,
               v.visdata, v.carregistre <> 0 or v.carregistre_mutua <> 0 charged
        from visites v
        join s_pacients p on p.pacregistre = v.pacregistre
        left join s_citacions c on c.citregistre = nullif(v.citregistre, 0)
        left join s_professionals f on f.prfregistre = v.prfregistre
        where v.visregistre = :visit)",
                                     {{"visit", visit}});
    if (!row)
        throw Error(QObject::tr("La visita ya no existe"));
    OpenVisit open;
    open.visit = row["visregistre"].toInt();
    open.cita = row["citregistre"].toInt();
    open.patient = row["pacregistre"].toInt();
    open.history = row["pachistorian"].toInt();
    open.patientName = row["pacnomcomplert"].toString();
    open.inactivePatient = row["inactiu"].toInt() == 1;
    open.professional = row["prfregistre"].toInt();
    open.professionalName = row["prfnomcomplert"].toString();
    open.module = row["modregistre"].toInt();
    open.tariff = row["trfregistre"].toInt();
    open.date = row["visdata"].toDate();
    open.charged = row["charged"].toBool();
    return open;
}

bool isCharged(db::Connection& db, int visit)
{
    return db.exists(
        "select 1 from visites where visregistre = :visit and (carregistre <> 0 or carregistre_mutua <> 0)",
        {{"visit", visit}});
}

int leaveVisit(db::Connection& db, int visit)
{
    db::Transaction transaction(db);
    db.execute("delete from tractaments_oberts where visregistre = :visit", {{"visit", visit}});
    const int state = static_cast<int>(stateFromVisit(db, visit));
    settleVisitState(db, visit);
    transaction.commit();
    return state;
}

bool takeUrgency(db::Connection& db, int cita, int professional)
{
    db::Transaction transaction(db);
    const auto appointment = agenda::lockAppointment(db, cita);
    if (!appointment ||
        !db.exists("select 1 from s_citacions where citregistre = :cita and citestat = '1'", {{"cita", cita}}))
        return false;
    for (const int row : agenda::rowsOf(db, cita))
        db.execute("update s_citacions set prfregistre = :professional where citregistre = :row",
                   {{"professional", professional}, {"row", row}});
    transaction.commit();
    return true;
}

}  // namespace chart
