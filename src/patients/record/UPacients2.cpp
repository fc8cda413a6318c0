/*
 * Shows the patient record under a bar that moves to the previous or next patient or searches for
 * one. Stepping and searching both end in the frame's showPatient(), and the heading follows the
 * frame's data set whenever its row changes.
 */
#include "patients/record/UPacients2.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "patients/record/UfrPacients.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

TFPacients2::TFPacients2()
    : Form("FPacients2", tr("Pacientes")), m_frame(new TfrPacients),
      m_search(button("sbBuscar", tr("Buscar"), "edit-find", [this] { search(); }))
{
    m_frame->Origen = "FP";
    m_frame->ControlEdicio();

    QLabel* shown = heading({}, "lbPacient");
    QWidget* bar = named("pNavegacio",
                         Row{m_search, toolButton("sbAnterior", tr("Anterior"), "go-previous", [this] { step(false); }),
                             toolButton("sbSeguent", tr("Siguiente"), "go-next", [this] { step(true); }), space(),
                             tr("Paciente seleccionado"), grow(shown), rejectButton("sbSortir", tr("Salir"))}
                             .toWidget());
    Column{bar, rule(), grow(m_frame)}.attachTo(this);
    resize(1040, 590);

    // While a record is being edited the whole bar is disabled, so neither a step nor a search can
    // replace it halfway.
    on(m_frame, &TfrPacients::editingChanged, this, [bar](bool editing) { bar->setEnabled(!editing); });
    m_frame->TPacients.afterScroll.add(this, [this, shown] {
        const data::Record row = m_frame->TPacients.current();
        shown->setText((row["PAC_HISTORIA_VISIBLE"].toString() + "  " + row["PACNOMCOMPLERT"].toString()).trimmed());
    });
}

void TFPacients2::formShow()
{
    m_search->setFocus();
}

bool TFPacients2::formCloseQuery()
{
    // Asks only when an edit is open; otherwise the window closes without a question.
    return !m_frame->isEditing() || PreguntaDefecteNo(strmsg(2168));
}

void TFPacients2::formClose()
{
    m_frame->TPacients.close();
}

void TFPacients2::step(bool next)
{
    // Neighbours are looked up by history number, not by key, starting from the record on screen.
    m_frame->showPatient(patients::neighbourOf(DMArxius.FIBDades(), m_frame->TPacients["PACHISTORIAN"].toInt(), next));
}

void TFPacients2::search()
{
    // A blank key means that nothing was chosen, and the current record stays.
    if (const db::Value key = ObrirConsulta("PACIENTS_AMB_HISTORIA"); !key.isBlank())
        m_frame->showPatient(key.toInt());
}
