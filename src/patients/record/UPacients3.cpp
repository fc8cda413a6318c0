/*
 * Wraps the record frame in a dialog and turns its signals into results for the caller. Origen,
 * Historia and Pacient must be set before Nou() or Mostra() as they apply, since both pass them on
 * before exec() blocks.
 */
#include "patients/record/UPacients3.h"

#include "patients/record/UfrPacients.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

TFPacients3::TFPacients3(QWidget* parent) : Dialog("FPacients3", tr("Pacientes"), parent), m_frame(new TfrPacients)
{
    QWidget* exit = rejectButton("sbSortir", tr("Salir"));
    Column{grow(m_frame), rule(), Buttons{exit}}.attachTo(this);
    resize(1040, 590);

    on(m_frame, &TfrPacients::editingChanged, this, [exit](bool editing) { exit->setEnabled(!editing); });
    // The results are stored before accept(), so they are ready when exec() returns.
    on(m_frame, &TfrPacients::saved, this, [this](int patient, int history, bool) {
        Pacient = patient;
        Resultat = history;
        if (Origen != "AG")
            accept();
    });
    // For "AG", cancelling an edit leaves the dialog open, but cancelling the assignment of a
    // number closes it.
    on(m_frame, &TfrPacients::cancelled, this, [this](bool assigning) {
        if (Origen != "AG" || assigning)
            reject();
    });
}

int TFPacients3::Nou()
{
    m_frame->Origen = Origen;
    m_frame->sbNuevoPacClick();
    exec();
    return Resultat;
}

void TFPacients3::Mostra()
{
    m_frame->Origen = Origen;
    m_frame->Consulta = true;
    if (Historia < 0)
        m_frame->AssignarHistoria(Pacient);
    else
        m_frame->showPatient(Pacient);
    exec();
}

void TFPacients3::formClose()
{
    m_frame->TPacients.close();
}
