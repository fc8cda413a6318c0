/*
 * Shows one laboratory job in a dialog and hands what the user enters to receiveJob. Mostrar fills
 * the fields through load before it runs the dialog, and the accept button goes through receive,
 * which closes the dialog only once the job is written. For job 0 there is nothing stored to read,
 * so the patient, treatment and proposed amount come from the line in VisitaTractament, which the
 * caller must set before Mostrar.
 */
#include "warehouse/laboratory/URecepcion.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "warehouse/Refusal.h"
#include "warehouse/laboratory/LabJobs.h"

using namespace forms;

TFRecepcion::TFRecepcion(QWidget* parent)
    : Dialog("FRecepcion", tr("Recepcion de material"), parent),
      m_reference(new TEditLabelO("eReferencia", tr("Ref."), {.width = 16, .Editable = false})),
      m_patient(new TEditLabelO("ePaciente", tr("Paciente"), {.Editable = false})),
      m_laboratory(new TEditLabelO("eLaboratorio", tr("Laboratorio"), {.Editable = false})),
      m_treatment(new TEditLabelO("eTratamiento", tr("Tratamiento"), {.Editable = false})),
      m_received(new QCheckBox(tr("Recibido"))),
      m_amount(new TEditLabelO("eImporte", tr("Importe"),
                               {.width = 12, .O_Calculadora = true, .O_Decimals = 2, .format = ",0.00"})),
      m_date(new TDtLabel("eRecepcion", tr("Recepción"))),
      m_remarks(new TEditLabelO("eObservaciones", tr("Observaciones"), {.MaxLength = 30}))
{
    m_received->setObjectName("cRecibido");
    Column{
        heading(tr("Recepciones de laboratorio"), "lTitulo"),
        Row{m_reference, stretch()},
        m_patient,
        m_laboratory,
        m_treatment,
        Row{m_received, m_amount, m_date, stretch()},
        m_remarks,
        stretch(),
        Buttons{acceptButton("sbAceptar", tr("Aceptar"), [this] { receive(); }),
                rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(560, 260);
}

// A job or treatment line that can't be found throws a Refusal out of load, so the dialog never
// appears and the caller gets the exception, not false.
bool TFRecepcion::Mostrar(int job)
{
    load(job);
    return run();
}

void TFRecepcion::load(int job)
{
    db::Connection& db = DMArxius.FIBDades();
    m_job = job;
    // A stored job names its own treatment line, which replaces this value below; only job 0 keeps
    // the caller's line.
    int line = VisitaTractament;
    if (job != 0) {
        const db::Rows rows = db.select("select e.trvregistre, e.referencia, l.labnom, e.recibido, e.importe, "
                                        "e.fecha_recepcion, e.observaciones from envios_laboratorio e "
                                        "left join laboratorios l on l.labregistre = e.labregistre "
                                        "where e.envregistre = :job",
                                        {{"job", job}});
        // The job can have been deleted since the caller read its number.
        if (rows.empty())
            throw warehouse::Refusal(warehouse::Refusal::Changed);
        const db::Row& row = rows.front();
        line = row[0].toInt();
        m_reference->setText(row[1].toString());
        m_laboratory->setText(row[2].toString());
        m_received->setChecked(row[3].toString() == "1");
        m_amount->setNumber(row[4].toDecimal());
        m_date->setDate(row[5].toDate());
        m_remarks->setText(row[6].toString());
    }
    const std::optional<warehouse::LabLine> facts = warehouse::labLine(db, line);
    if (!facts)
        throw warehouse::Refusal(warehouse::Refusal::Changed);
    m_patient->setText(facts->patientText);
    m_treatment->setText(facts->treatment);
    // A new job proposes the line's material cost as its amount. A stored job keeps the amount
    // read from its row.
    if (job == 0)
        m_amount->setNumber(facts->materialCost);
}

void TFRecepcion::receive()
{
    // The date is required only with the box ticked; unticked, a job can be written with no valid
    // date.
    if (m_received->isChecked() && !m_date->date().isValid()) {
        Missatge(Msg::Attention, strmsgt(1), strmsg(2055));
        m_date->setFocus();
        return;
    }
    const bool received = warehouse::attempt([this] {
        // The assignment happens only when receiveJob returns. If it throws, m_job keeps its
        // former value, and job() never gives a number that was not written.
        m_job = warehouse::receiveJob(DMArxius.FIBDades(), {.job = m_job,
                                                            .line = VisitaTractament,
                                                            .received = m_received->isChecked(),
                                                            .amount = m_amount->O_Calculadora_Float(),
                                                            .date = m_date->date(),
                                                            .remarks = m_remarks->text()});
    });
    // After a refusal the dialog stays open with what was typed, ready to be corrected or
    // cancelled.
    if (received)
        accept();
}
