/*
 * Shows the budgets of one patient at a time, under a strip that picks the patient. The arrows,
 * the search and the constructor all go through MostraPacient, which sets the patient and history
 * keys and then refreshes the balance and the frame. The frame holds this window as its host, so
 * both keys must be in place before it reloads.
 */
#include "economics/budgets/window/UPressupostos.h"

#include "controls/lookup/UFConsultes.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "economics/budgets/frame/UfrPptos.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLabel>
#include <QToolButton>

using namespace forms;

TFPressupostos::TFPressupostos()
    : Form("FPressupostos", tr("Presupuestos")), m_name(label({}, "lPacient")), m_balance(label({}, "LSaldo")),
      m_inactive(label(tr(" Paciente INACTIVO "), "lInactiu")),
      m_frame(new economics::budgets::TfrPptos("TfrPptosPPTO", *this))
{
    m_name->setStyleSheet("font-weight: bold");
    m_balance->setStyleSheet("font-weight: bold; color: white; padding: 2px 6px");
    m_balance->setAutoFillBackground(true);
    m_inactive->setStyleSheet("font-weight: bold; color: white; background: rgb(204, 51, 74); padding: 2px 6px");
    m_strip = Row{label(tr("Paciente seleccionado")),
                  toolButton("sbPacAnt", tr("Paciente anterior"), "go-previous", [this] { neighbour(false); }),
                  toolButton("sbPacPos", tr("Paciente siguiente"), "go-next", [this] { neighbour(true); }),
                  toolButton("SpeedButton14", tr("Seleccionar paciente"), "edit-find", [this] { choosePatient(); }),
                  grow(m_name),
                  m_inactive,
                  m_balance}
                  .toWidget();
    m_strip->setObjectName("Panel1");
    Column{m_strip, grow(m_frame)}.attachTo(this, 6);
    // Comes last because it writes to the labels and the frame; key 0 finds no row and leaves the
    // window empty.
    MostraPacient(0);
}

void TFPressupostos::MostraPacient(int patient)
{
    m_frame->setInactiuPacient(false);
    const db::Row row = DMArxius.FIBDades().selectRow(
        "select pacnomcomplert, pachistorian, pac_historia_visible, coalesce(inactiu, 0) inactiu from s_pacients "
        "where pacregistre = :patient and pacregistre <> 0",
        {{"patient", patient}});
    // A key without a row becomes 0, and the history number then reads as 0 as well.
    m_patient = row ? patient : 0;
    m_history = row["pachistorian"].toInt();
    m_name->setText(
        row ? QString("%1   %2").arg(row["pac_historia_visible"].toInt()).arg(row["pacnomcomplert"].toString())
            : QString());
    const bool inactive = row["inactiu"].toInt() == 1;
    m_inactive->setVisible(inactive);
    m_frame->setInactiuPacient(inactive);
    // Both calls work on m_patient, so they follow its assignment.
    PonSaldo();
    TreuPptos();
}

void TFPressupostos::PonSaldo()
{
    const Decimal owed =
        DMArxius.FIBDades()
            .selectValue("select pacsaldo from s_pacients where pacregistre = :patient", {{"patient", m_patient}})
            .toDecimal();
    QPalette colours = m_balance->palette();
    // A negative balance is the patient's credit: -25 gives a green box and "A SU FAVOR de" with
    // 25, while 25 gives red and "DEUDOR de". Zero hides the box.
    colours.setColor(QPalette::Window, owed < 0 ? QColor(0, 160, 80) : QColor(204, 51, 74));
    m_balance->setPalette(colours);
    m_balance->setText(" S ");
    m_balance->setToolTip(tr("Saldo ") + (owed < 0 ? tr("A SU FAVOR de ") : tr("DEUDOR de  ")) + owed.abs().format() +
                          " €");
    m_balance->setVisible(!owed.isZero());
}

void TFPressupostos::TreuPptos()
{
    m_frame->TreuPptos();
}

void TFPressupostos::neighbour(bool next)
{
    // Past either end no row comes back, so key 0 empties the window. From there the history is 0:
    // next finds the lowest number above 0, previous finds nothing.
    const QString sql = next ? "select first 1 pacregistre from s_pacients where pachistorian > :history "
                               "order by pachistorian"
                             : "select first 1 pacregistre from s_pacients where pachistorian > 0 "
                               "and pachistorian < :history order by pachistorian desc";
    MostraPacient(DMArxius.FIBDades().selectValue(sql, {{"history", m_history}}).toInt());
}

void TFPressupostos::choosePatient()
{
    bool numeric = false;
    const int found = ObrirConsulta("PACIENTS_AMB_HISTORIA").toString().toInt(&numeric);
    // A result that is not a number keeps the current patient.
    if (numeric)
        MostraPacient(found);
}

void TFPressupostos::editingChanged(bool editing)
{
    // The frame is built before the strip, so the pointer may still be null. Disabling the strip
    // keeps the patient from changing during an edit.
    if (m_strip != nullptr)
        m_strip->setEnabled(!editing);
}

void TFPressupostos::formClose()
{
    core::audit(windowTitle(), "SALE");
}
