/*
 * Lists the given professionals by full name in a dialog and returns the key of the row picked,
 * using the row number as the index into a parallel list of keys.
 */
#include "agenda/booking/UEscogeProfesional.h"

#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QListWidget>

using namespace forms;

TFEscogeProfesional::TFEscogeProfesional(QWidget* parent)
    : Dialog("FEscogeProfesional", tr("Escoger profesional"), parent), m_list(named("LBProfesionales", new QListWidget))
{
    Column{label(tr("Profesional de la cita")), grow(m_list),
           Buttons{rejectButton("sbCancelar", tr("Cancelar")), acceptButton("sbAceptar", tr("Aceptar"))}}
        .attachTo(this);
    resize(380, 240);
    on(m_list, &QListWidget::itemActivated, this, [this] { accept(); });
}

int TFEscogeProfesional::Mostrar(const QList<int>& professionals)
{
    for (const int key : professionals) {
        m_list->addItem(
            DMArxius.FIBDades()
                .selectValue("select prfnomcomplert from s_professionals where prfregistre = :prof", {{"prof", key}})
                .toString()
                .trimmed());
        // Added in step with the row above, so that row n of the list and entry n here are the
        // same professional.
        m_keys << key;
    }
    // An empty list has no row to select: currentRow() stays at -1 and the answer is 0.
    m_list->setCurrentRow(0);
    return run() && m_list->currentRow() >= 0 ? m_keys.value(m_list->currentRow()) : 0;
}
