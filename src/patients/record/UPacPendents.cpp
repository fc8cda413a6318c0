/*
 * Deals with patients who still lack a history number, in two exclusive modes chosen by a check
 * box. Unticked, the picked patient is opened in the record dialog to be numbered; ticked, the
 * provisional patients with no appointment after a date are deleted together. Both actions ask for
 * confirmation first, and the deletion and the closing of the window are audited.
 */
#include "patients/record/UPacPendents.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "patients/record/Patients.h"
#include "patients/record/UPacients3.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Progress.h"

using namespace forms;

TFPAcPendents::TFPAcPendents()
    : Form("FPAcPendents", tr("Pacientes pendientes de completar la ficha")),
      m_patient(new TEditFind("ePacient", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_SENSE_HISTORIA",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre, pachistorian from s_pacients "
                                                 "where pacregistre = :codi",
                               .O_CodiVisible = false})),
      m_deleting(named("chEliminar", new QCheckBox(tr("Eliminar registros atrasados")))),
      m_until(new TDtLabel("eData", tr("Citas anteriores a"), Clock::today().addYears(-1)))
{
    QWidget* assign = button("sbAssignar", tr("Asignar Nº de historia"), "list-add-user", [this] { assignNumber(); });
    QWidget* erase = button("sbEliminar", tr("Eliminar dados"), "edit-delete", [this] { deleteOld(); });
    Column{
        Row{grow(m_patient), assign},
        rule(),
        m_deleting,
        Row{m_until, stretch(), erase},
        note(tr(
            "Se eliminan, con sus citas, los pacientes sin historia que no tienen ninguna cita posterior a esa fecha.")),
        stretch(),
        Buttons{rejectButton("sbSortir", tr("Salir"))},
    }
        .attachTo(this);
    resize(620, 210);

    // Keeps exactly one of the two actions enabled, and the date editable only for the deletion.
    // It is called once by hand because toggled fires only on a change.
    const auto followMode = [=, this] {
        assign->setEnabled(!m_deleting->isChecked());
        erase->setEnabled(m_deleting->isChecked());
        m_until->setEditable(m_deleting->isChecked());
    };
    on(m_deleting, &QCheckBox::toggled, this, followMode);
    followMode();
}

void TFPAcPendents::assignNumber()
{
    if (!m_patient->found() || !PreguntaNum(146))
        return;
    TFPacients3 record(this);
    record.Origen = "AH";
    // The dialog decides by the sign of this number: a negative one makes it assign a number to
    // Pacient, otherwise it just shows the record.
    record.Historia = m_patient->found()["pachistorian"].toInt();
    record.Pacient = m_patient->found()["pacregistre"].toInt();
    record.Mostra();
    // Resultat stays 0 when nothing was saved, and then the patient remains selected for another
    // try.
    if (record.Resultat != 0)
        m_patient->clear();
}

void TFPAcPendents::deleteOld()
{
    if (!m_until->date().isValid())
        return m_until->SetFocus();
    if (!PreguntaSiNo(strmsg(1191)))
        return;
    // Written before the deletion, so the trace of the request does not depend on how the deletion
    // ends.
    core::audit(windowTitle(), "ELIMINAR", "Hasta " + m_until->text());
    // Held in an optional so that the wait cursor can be dropped before the result message, and is
    // also dropped if the deletion throws.
    std::optional<WaitCursor> waiting(std::in_place);
    const int deleted = patients::deleteStaleProvisionals(DMArxius.FIBDades(), m_until->date());
    waiting.reset();
    m_deleting->setChecked(false);
    Missatge(Msg::Information, strmsgt(4), QString::number(deleted) + ' ' + strmsg(1192));
    close();
}

void TFPAcPendents::formClose()
{
    core::audit(windowTitle(), "SALE");
}
