#include "warehouse/laboratory/UEnvio.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Clock.h"
#include "warehouse/Refusal.h"
#include "warehouse/laboratory/LabJobs.h"

using namespace forms;

TFEnvio::TFEnvio(QWidget* parent)
    : Dialog("FEnvio", tr("Envio"), parent),
      m_patient(new TEditLabelO("ePaciente", tr("Paciente"), {.Editable = false})),
      m_treatment(new TEditLabelO("eTratamiento", tr("Tratamiento"), {.Editable = false})),
      m_laboratory(new TEditFind("fLaboratorio", tr("Laboratorio"),
                                 {.O_SQLConsulta = "LABORATORIS",
                                  .O_SQLSentencia = "select labnom from laboratorios where labregistre = ?",
                                  .WidthCodi = 4})),
      m_reference(new TEditLabelO("eReferencia", tr("Referencia"), {.width = 16, .MaxLength = 15})),
      m_remarks(new TEditLabelO("eObservaciones", tr("Observaciones"), {.MaxLength = 30})),
      m_expected(new TDtLabel("ePrevista", tr("Recepción prevista")))
{
    Column{
        heading(tr("Envios a laboratorio"), "lTitulo"),
        m_patient,
        m_treatment,
        m_laboratory,
        Row{m_reference, m_expected, stretch()},
        m_remarks,
        stretch(),
        Buttons{acceptButton("sbAceptar", tr("Aceptar"), [this] { send(); }),
                rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(520, 240);
}

bool TFEnvio::Mostrar(int line, int& job)
{
    const std::optional<warehouse::LabLine> facts = warehouse::labLine(DMArxius.FIBDades(), line);
    if (!facts)
        throw warehouse::Refusal(warehouse::Refusal::Changed);
    m_line = line;
    m_patient->setText(facts->patientText);
    m_treatment->setText(facts->text);
    m_laboratory->setCode(0);
    if (!run())
        return false;
    job = m_job;
    return true;
}

void TFEnvio::send()
{
    if (!m_laboratory->finishTyping())
        return;
    if (m_laboratory->code().toInt() <= 0) {
        MissatgeNum(102);
        m_laboratory->EditCodi->setFocus();
        return;
    }
    const bool sent = warehouse::attempt([this] {
        m_job = warehouse::sendJob(DMArxius.FIBDades(), {.line = m_line,
                                                         .laboratory = m_laboratory->code().toInt(),
                                                         .reference = m_reference->text(),
                                                         .remarks = m_remarks->text(),
                                                         .expected = m_expected->date(),
                                                         .sent = Clock::today()});
    });
    if (sent)
        accept();
}
