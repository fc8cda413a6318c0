/*
 * Asks the user whom to tell by SMS about an appointment and queues the messages. Mostrar()
 * prepares the notice, keeps it in m_notice and fills the list with a row for each recipient;
 * accepting the dialog runs send(), which reads the ticks back. Row n of the list stands for
 * recipient n of m_notice, so neither may be reordered alone.
 */
#include "agenda/notices/UNotificacions.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace forms;

TFNotificacions::TFNotificacions(QWidget* parent)
    : Dialog("FNotificacions", tr("Notificaciones"), parent), m_list(named("DadesGrid1", new QTreeWidget)),
      m_text(note({}, "LMensaje"))
{
    m_list->setHeaderLabels({tr("Profesional o Colaborador"), tr("Móvil")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Column{heading(tr("Notificación por SMS"), "GradientLabel1"), m_text, grow(m_list),
           Buttons{rejectButton("dxButton2", tr("Cancelar")),
                   acceptButton("dxButton1", tr("Aceptar"), [this] { send(); })}}
        .attachTo(this);
    resize(460, 260);
}

bool TFNotificacions::Mostrar(int cita, int citaAnterior, agenda::SmsKind kind)
{
    m_notice = agenda::prepareSmsNotice(DMArxius.FIBDades(), cita, citaAnterior, kind);
    // With nobody to tell, the dialog never opens. The result is true here and after a cancel too,
    // so it does not say whether anything was queued.
    if (m_notice.recipients.empty())
        return true;
    // Only the text on screen is cut to 160 characters; m_notice keeps it whole, and that is what
    // send() queues.
    m_text->setText(m_notice.text.left(160));
    for (const agenda::Recipient& recipient : m_notice.recipients) {
        auto* row = new QTreeWidgetItem(m_list, {recipient.name, recipient.phone});
        row->setCheckState(0, recipient.phone.isEmpty() ? Qt::Unchecked : Qt::Checked);
        if (recipient.phone.isEmpty()) {
            row->setIcon(1, icon("dialog-warning"));
            row->setToolTip(1, tr("El móvil no sirve para SMS"));
        }
    }
    m_list->setCurrentItem(m_list->topLevelItem(0));
    exec();
    return true;
}

void TFNotificacions::send()
{
    // A ticked row without a usable number is queued all the same, with no number.
    agenda::SmsNotice ticked = m_notice;
    ticked.recipients.clear();
    for (int index = 0; index < m_list->topLevelItemCount(); ++index) {
        if (m_list->topLevelItem(index)->checkState(0) == Qt::Checked)
            ticked.recipients.push_back(m_notice.recipients[size_t(index)]);
    }
    // With no row ticked nothing is queued, yet the dialog still closes as accepted.
    if (!ticked.recipients.empty())
        agenda::queueSmsNotice(DMArxius.FIBDades(), ticked, FValors.NomUsuari);
    accept();
}
