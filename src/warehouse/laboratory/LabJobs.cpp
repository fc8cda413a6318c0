#include "warehouse/laboratory/LabJobs.h"

#include "warehouse/Refusal.h"

namespace warehouse {

namespace {

constexpr auto lineSelect = "select l.trvregistre, l.pacregistre, l.prfregistre, coalesce(l.cost_material, 0), "
                            "p.pac_historia_visible || ' - ' || coalesce(p.pacnomcomplert, ''), l.texte, "
                            "coalesce(t.tracodi, '') || ' - ' || coalesce(t.tranom, ''), l.liqregistre <> 0 "
                            "from visites_tractaments l "
                            "left join s_pacients p on p.pacregistre = l.pacregistre "
                            "left join tractaments t on t.traregistre = l.traregistre "
                            "where l.trvregistre = :line";

std::optional<LabLine> lineOf(db::Connection& db, int line, bool locking)
{
    const db::Rows rows = db.select(QString(lineSelect) + (locking ? " with lock" : ""), {{"line", line}});
    if (rows.empty())
        return std::nullopt;
    const db::Row& row = rows.front();
    return LabLine{.line = row[0].toInt(),
                   .patient = row[1].toInt(),
                   .professional = row[2].toInt(),
                   .materialCost = row[3].toDecimal(),
                   .patientText = row[4].toString(),
                   .text = row[5].toString(),
                   .treatment = row[6].toString(),
                   .settled = row[7].toBool()};
}

/// The line, locked against a send, a reception or a settlement meanwhile; refused when gone or settled.
LabLine lockLine(db::Connection& db, int line)
{
    // "with lock" takes no joins, so the line is locked first and read whole afterwards.
    refuseIf(
        db.select("select trvregistre from visites_tractaments where trvregistre = :line with lock", {{"line", line}})
            .empty(),
        Refusal::Changed);
    const LabLine facts = *lineOf(db, line, false);
    refuseIf(facts.settled, Refusal::LineSettled);
    return facts;
}

struct JobState {
    int key = 0;
    int line = 0;
    QString received;
};

std::optional<JobState> lockJob(db::Connection& db, int job)
{
    const db::Rows rows = db.select("select envregistre, trvregistre, recibido from envios_laboratorio "
                                    "where envregistre = :job with lock",
                                    {{"job", job}});
    if (rows.empty())
        return std::nullopt;
    return JobState{rows[0][0].toInt(), rows[0][1].toInt(), rows[0][2].toString()};
}

/// The line's job, if it has one.
int jobOfLine(db::Connection& db, int line)
{
    return db.selectValue("select max(envregistre) from envios_laboratorio where trvregistre = :line", {{"line", line}})
        .toInt();
}

db::Value dateOrNull(QDate date)
{
    return date.isValid() ? db::Value(QDateTime(date, QTime(0, 0))) : db::Value();
}

}  // namespace

std::optional<LabLine> labLine(db::Connection& db, int line)
{
    return lineOf(db, line, false);
}

int sendJob(db::Connection& db, const JobSend& send)
{
    refuseIf(send.laboratory <= 0, Refusal::NoLaboratory);
    db::Transaction transaction(db);
    const LabLine line = lockLine(db, send.line);
    refuseIf(jobOfLine(db, send.line) != 0, Refusal::Changed);
    refuseIf(
        db.select("select 1 from laboratorios where labregistre = :lab and labregistre > 0", {{"lab", send.laboratory}})
            .empty(),
        Refusal::NoLaboratory);
    const int job = db.call("insert into envios_laboratorio (trvregistre, pacregistre, prfregistre, labregistre, "
                            "fecha_envio, fecha_prevista, referencia, observaciones, recibido, importe) "
                            "values (:line, :patient, :professional, :lab, :sent, :expected, :reference, :remarks, "
                            "'0', :cost) returning envregistre",
                            {{"line", send.line},
                             {"patient", line.patient},
                             {"professional", line.professional},
                             {"lab", send.laboratory},
                             {"sent", dateOrNull(send.sent)},
                             {"expected", dateOrNull(send.expected)},
                             {"reference", send.reference},
                             {"remarks", send.remarks},
                             {"cost", line.materialCost}})[0]
                        .toInt();
    transaction.commit();
    return job;
}

int cancelPending(db::Connection& db, int line, QDate today)
{
    db::Transaction transaction(db);
    const LabLine facts = lockLine(db, line);
    const int existing = jobOfLine(db, line);
    const int job =
        db.call("update or insert into envios_laboratorio (envregistre, trvregistre, pacregistre, prfregistre, "
                "labregistre, fecha_envio, observaciones, recibido) "
                "values (:job, :line, :patient, :professional, -1, :today, 'CANCELADO', '2') "
                "matching (envregistre) returning envregistre",
                {{"job", existing != 0 ? db::Value(existing) : db::Value(0)},
                 {"line", line},
                 {"patient", facts.patient},
                 {"professional", facts.professional},
                 {"today", dateOrNull(today)}})[0]
            .toInt();
    transaction.commit();
    return job;
}

int receiveJob(db::Connection& db, const JobReception& reception)
{
    refuseIf(reception.received && !reception.date.isValid(), Refusal::NoReceptionDate);
    db::Transaction transaction(db);
    int job = reception.job;
    int line = reception.line;
    if (job != 0) {
        const std::optional<JobState> state = lockJob(db, job);
        refuseIf(!state, Refusal::Changed);
        refuseIf(state->received == "2", Refusal::JobCancelled);
        line = state->line;
    }
    const LabLine facts = lockLine(db, line);
    const db::Params values{{"job", job},
                            {"received", reception.received ? "1" : "0"},
                            {"amount", reception.amount},
                            {"date", dateOrNull(reception.date)},
                            {"remarks", reception.remarks}};
    if (job == 0) {
        // The settlements ask for a line that had no job; another workstation may have made one meanwhile.
        refuseIf(jobOfLine(db, line) != 0, Refusal::Changed);
        job = db.call("insert into envios_laboratorio (trvregistre, pacregistre, prfregistre, labregistre, "
                      "recibido, importe, fecha_recepcion, observaciones) "
                      "values (:line, :patient, :professional, 0, :received, :amount, :date, :remarks) "
                      "returning envregistre",
                      db::Params(values)
                          .set("line", line)
                          .set("patient", facts.patient)
                          .set("professional", facts.professional))[0]
                  .toInt();
    } else {
        db.execute("update envios_laboratorio set recibido = :received, importe = :amount, "
                   "fecha_recepcion = :date, observaciones = :remarks where envregistre = :job",
                   values);
    }
    transaction.commit();
    return job;
}

void removeJob(db::Connection& db, int job)
{
    db::Transaction transaction(db);
    const std::optional<JobState> state = lockJob(db, job);
    refuseIf(!state, Refusal::Changed);
    refuseIf(state->received == "1", Refusal::JobReceived);
    db.execute("update visites_tractaments set pendiente_envio = '0' where trvregistre = :line",
               {{"line", state->line}});
    db.execute("delete from envios_laboratorio where envregistre = :job", {{"job", job}});
    transaction.commit();
}

}  // namespace warehouse
