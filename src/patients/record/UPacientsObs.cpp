/*
 * Shows a patient's remarks and has them changed between sbModificar and a save or cancel.
 * formShow opens the query for Pacient, and the query's own events set the four buttons through
 * followState, so no button handler has to enable or disable anything itself.
 */
#include "patients/record/UPacientsObs.h"

#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/RichTextField.h"

using namespace forms;

TFPacientsObs::TFPacientsObs(QWidget* parent)
    : Dialog("FPacientsObs", tr("Observaciones paciente"), parent),
      m_patient(DMArxius.FIBDades(), {.select = "select pacregistre, pacnomcomplert, pacobservacions from s_pacients "
                                                "where pacregistre = :pacient and pacregistre <> 0",
                                      .table = "s_pacients",
                                      .key = "PACREGISTRE"}),
      m_title(heading({}, "lbTitol"))
{
    // Leaves sbModificar as the way into an edit.
    m_patient.autoEdit = false;
    auto* remarks = new richtext::RichTextField("reObservacions", m_patient, "PACOBSERVACIONS");
    QWidget* edit = button("sbModificar", tr("Modificar datos"), "document-edit", [=, this] {
        m_patient.edit();
        remarks->setFocus();
    });
    QWidget* save = button("sbGrabar", tr("Grabar cambios"), "document-save", [this] { m_patient.post(); });
    QWidget* cancel = button("sbCancelar", tr("Cancelar cambios"), "dialog-cancel", [this] { m_patient.cancel(); });
    QWidget* exit = rejectButton("sbSortir", tr("Salir"));
    Column{m_title, grow(remarks), Row{edit, save, cancel, stretch(), exit}}.attachTo(this);
    resize(660, 380);

    // Copies the button pointers, since it outlives this constructor. Exit is disabled during an
    // edit, in step with formCloseQuery, and a Pacient without a row leaves sbModificar disabled.
    const auto followState = [=, this] {
        const bool editing = m_patient.isEditing();
        edit->setEnabled(!editing && !m_patient.isEmpty());
        save->setEnabled(editing);
        cancel->setEnabled(editing);
        exit->setEnabled(!editing);
    };
    m_patient.stateChange.add(this, followState);
    m_patient.afterOpen.add(this, followState);
}

void TFPacientsObs::formShow()
{
    // The title reads the open row, so the query has to be opened first.
    m_patient.open({{"pacient", Pacient}});
    m_title->setText(tr("Observaciones generales ") + m_patient["PACNOMCOMPLERT"].toString());
}
