/*
 * Lets the user pick another tariff and hands it back to the caller, which stores it. The caller
 * fills the public members first, since formShow displays two of them and Mostrar uses the rest
 * for the audit and the patient's record. Only when the box is ticked does Mostrar itself write a
 * tariff, through adoptTariff.
 */
#include "agenda/quick/UCitacionsModTrf.h"

#include "agenda/book/Appointments.h"
#include "controls/Controls.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QCheckBox>

using namespace forms;

TFCitacions_ModTrf::TFCitacions_ModTrf(QWidget* parent)
    : Dialog("FCitacions_ModTrf", tr("Modificar la tarifa"), parent),
      m_patient(new TEditLabelO("EditLabel1", tr("Paciente"), {.Editable = false})),
      m_current(new TEditLabelO("EditLabel2", tr("Tarifa/Mutua actual"), {.Editable = false})),
      m_new(new TEditFind("EditFind1", tr("Tarifa/Mutua Nueva"),
                          {.O_SQLConsulta = "TARIFES",
                           .O_SQLSentencia = "select trfdescripcio, trfregistre from tarifes where trfregistre = :codi",
                           .O_CodiVisible = false})),
      m_alsoRecord(named("dxCheckbox1", new QCheckBox(tr("Modificar también la tarifa en la ficha del paciente ")))),
      m_accept(acceptButton("dxButton1", tr("Aceptar")))
{
    Column{
        m_patient, m_current, m_new, m_alsoRecord, Buttons{m_accept, rejectButton("dxButton2", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(480, 0);
    // Accepting is possible only while a tariff is found; formShow starts with the button
    // disabled.
    m_new->OnChange.add(this, [this] { m_accept->setEnabled(bool(m_new->found())); });
}

void TFCitacions_ModTrf::formShow()
{
    m_patient->setText(Paciente);
    m_current->setText(TarifaActual);
    m_accept->setEnabled(false);
    m_new->EditDisplay->setFocus();
}

QString TFCitacions_ModTrf::description() const
{
    return m_new->description();
}

// On cancelling, `tariff` keeps the value it came with.
bool TFCitacions_ModTrf::Mostrar(int& tariff, int cita)
{
    if (!run() || !m_new->found())
        return false;
    // Column 1 is the tariff's key, after its description in column 0: a result of "General" and
    // "7" gives 7.
    tariff = m_new->found()[1].toInt();
    // This row is written for every accepted change; a ticked box adds a second one, so the audit
    // tells the two cases apart.
    GravaAuditoria(FValors.Usuari, "Modifica Tarifa", "Cita " + DataText, "Paciente " + HistoriaText);
    if (m_alsoRecord->isChecked()) {
        agenda::adoptTariff(DMArxius.FIBDades(), Pacient, tariff, cita);
        GravaAuditoria(FValors.Usuari, "Modifica Tarifa", "En ficha desde Cita " + DataText,
                       "Paciente " + HistoriaText);
    }
    return true;
}
