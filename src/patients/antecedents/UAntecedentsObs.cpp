/*
 * Edits the remark stored with one node of one patient. Mostrar remembers the two keys, loads the
 * row and runs the dialog; accepting goes through save, which writes to the row with those same
 * keys.
 */
#include "patients/antecedents/UAntecedentsObs.h"

#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

using namespace forms;

TFAntecedentsObs::TFAntecedentsObs(QWidget* parent)
    : Dialog("FAntecedentsObs", tr("Observaciones adicionales"), parent), m_title(heading({}, "lbTitol")),
      m_remark(named("eTexte", new QLineEdit))
{
    m_remark->setMaxLength(70);
    // Two characters wider than the longest remark, so that all 70 fit without scrolling.
    m_remark->setMinimumWidth(charactersWide(m_remark, 72));
    Column{
        m_title,
        m_remark,
        Buttons{acceptButton("sbAceptar", tr("Aceptar"), [this] { save(); }),
                rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

bool TFAntecedentsObs::Mostrar(int node, int patient)
{
    m_node = node;
    m_patient = patient;
    const db::Row row = DMArxius.FIBDades().selectRow(
        "select descripcion, texte from antecedentes_pac where pacregistre = :pacient and antregistre = :node",
        {{"pacient", patient}, {"node", node}});
    // The translation key includes the outer blanks, so they are trimmed after translating and a
    // single one is put back before the description.
    m_title->setText(tr(" Observaciones adicionales de ").trimmed() + ' ' + row["descripcion"].toString());
    m_remark->setText(row["texte"].toString());
    return run();
}

void TFAntecedentsObs::save()
{
    DMArxius.FIBDades().execute(
        "update antecedentes_pac set texte = :texte where pacregistre = :pacient and antregistre = :node",
        {{"texte", m_remark->text()}, {"pacient", m_patient}, {"node", m_node}});
    // Comes last, so that an update that throws leaves the dialog open with the text still in it.
    accept();
}
