#include "admin/audit/ULOPDRegistro.h"

#include "admin/audit/AuditSelection.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QRadioButton>

using namespace forms;

namespace {

constexpr int NotRegistered = 0, Everybody = 1;

}  // namespace

TFLOPDRegistro::TFLOPDRegistro(QWidget* parent)
    : Dialog("FLOPDRegistro", tr("Registro Auditoria"), parent), m_title(heading({}, "lbTitol")),
      m_everything(named("rbTots", new QRadioButton(tr("Todos los datos")))),
      m_from(new TDtLabel("eDataIni", tr("De fecha"))), m_to(new TDtLabel("eDataFi", tr("A fecha"), Clock::today()))
{
    db::Connection& db = DMArxius.FIBDades();
    QStringList users{tr("No registrados"), tr("Todos")};
    for (const db::Row& row : db.select("select usrregistre, usrnom from s_usuaris where usrregistre >= 0")) {
        m_users.push_back(row[0].toInt());
        users << row[1].toString();
    }
    m_user = new TEditLabelO("eUsuari", tr("Mostrar usuario"), {.O_Combo = users});
    m_user->ComboItemClick(NotRegistered);
    m_from->setDate(db.selectValue("select min(data) inici from s_auditoria").toDate());
    m_everything->setChecked(true);

    Column{
        m_title,           Row{m_everything, named("rbPacients", new QRadioButton(tr("Datos pacientes"))), stretch()},
        Row{m_from, m_to}, m_user,
        stretch(),         Buttons{acceptButton("SBOk", tr("Aceptar")), rejectButton("SBCancel", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(460, 180);
}

admin::AuditSelection TFLOPDRegistro::selection() const
{
    admin::AuditSelection selection{
        .from = m_from->date(), .to = m_to->date(), .onlyPatients = !m_everything->isChecked()};
    if (const int chosen = m_user->itemIndex(); chosen == NotRegistered)
        selection.user = -1;
    else if (chosen > Everybody)
        selection.user = m_users.at(size_t(chosen - Everybody - 1));
    return selection;
}

bool TFLOPDRegistro::Mostrar(bool exportar)
{
    ModeExportar = exportar;
    m_title->setText(exportar ? tr(" Exportar datos de la auditoría") : tr(" Eliminar datos de la auditoria"));
    return run();
}

void TFLOPDRegistro::accept()
{
    if (!m_from->date().isValid())
        return m_from->SetFocus();
    if (!m_to->date().isValid())
        return m_to->SetFocus();
    // Answering no is not an export or a deletion: the dialog closes as if cancelled, and nothing is audited.
    if (!PreguntaSiNo(tr("Quieres ") + (ModeExportar ? tr("exportar") : tr("eliminar")) +
                      tr(" los datos seleccionados ?")))
        return reject();
    const admin::AuditSelection chosen = selection();
    core::audit("RGPD AUDITORIA", ModeExportar ? "EXPORTAR" : "ELIMINAR");
    if (ModeExportar)
        ExportarLlistat("1270", this, chosen.masterSql());
    else
        chosen.deleteRows(DMArxius.FIBDades());
    Dialog::accept();
}
