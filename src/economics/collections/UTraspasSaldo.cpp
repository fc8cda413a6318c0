#include "economics/collections/UTraspasSaldo.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/ledger/Deposits.h"
#include "economics/ledger/Ledger.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QPlainTextEdit>

using namespace forms;

namespace {

constexpr int ReasonLength = 500;

}  // namespace

TFTraspasSaldo::TFTraspasSaldo(QWidget* parent)
    : Dialog("FTraspasSaldo", tr("Traspaso de Saldo"), parent),
      m_originName(new TEditLabelO("ePacientOrigen", tr("Paciente origen"), {.Editable = false})),
      m_destination(new TEditFind("ePacientDesti", tr("Paciente destino"),
                                  {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                                   .O_SQLSentencia = "select pacnomcomplert, pacregistre, pachistorian "
                                                     "from s_pacients where pachistorian = :codi",
                                   .WidthCodi = 8})),
      m_date(new TEditLabelO("eData", tr("Fecha traspaso"), {.Editable = false, .O_Calendari = true})),
      m_balance(new TEditLabelO("eSaldo", tr("Saldo disponible"), {.Editable = false, .O_Calculadora = true})),
      m_amount(new TEditLabelO("eImport", tr("Importe traspaso"), {.O_Calculadora = true})),
      m_reason(named("mMotiu", new QPlainTextEdit))
{
    m_accept = acceptButton("abOK", tr("Aceptar"));
    m_reason->setTabChangesFocus(true);
    Column{
        m_originName,
        m_destination,
        Row{m_date, stretch()},
        Row{m_balance, m_amount, stretch()},
        grow(new controls::Labelled("lMotiu", tr("Motivo"), m_reason)),
        Buttons{m_accept, rejectButton("abCancel", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(560, 300);

    m_amount->OnChange.add(this, [this] { updateAccept(); });
    m_amount->OnExit.add(this, [this] { updateAccept(); });
    m_destination->OnChange.add(this, [this] { updateAccept(); });
    on(m_reason, &QPlainTextEdit::textChanged, this, [this] {
        if (m_reason->toPlainText().size() > ReasonLength) {
            const QSignalBlocker quiet(m_reason);
            m_reason->setPlainText(m_reason->toPlainText().left(ReasonLength));
            m_reason->moveCursor(QTextCursor::End);
        }
        updateAccept();
    });
}

bool TFTraspasSaldo::Mostrar(int patient, int& charge, Decimal available)
{
    m_origin = patient;
    m_available = available;
    const db::Row origin = DMArxius.FIBDades().selectRow(
        "select pacnomcomplert, pachistorian from s_pacients where pacregistre = :pacregistre",
        {{"pacregistre", patient}});
    m_history = origin["pachistorian"].toInt();
    m_originName->setText(origin["pacnomcomplert"].toString());
    m_date->setDate(Clock::today());
    m_balance->setNumber(available);
    m_amount->setNumber(0);
    updateAccept();
    if (!run())
        return false;
    charge = m_refund;
    return true;
}

int TFTraspasSaldo::destination() const
{
    return m_destination->found() && !m_destination->code().isEmpty() ? m_destination->found()["pacregistre"].toInt()
                                                                      : 0;
}

void TFTraspasSaldo::updateAccept()
{
    const Decimal amount = m_amount->O_Calculadora_Float();
    m_accept->setEnabled(amount > 0 && m_available >= amount && destination() > 0 && destination() != m_origin &&
                         m_reason->toPlainText().size() > 4);
}

void TFTraspasSaldo::accept()
{
    m_accept->setFocus();  // takes a pending edit
    const Decimal amount = m_amount->O_Calculadora_Float();
    if (m_available < amount) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("El importe a traspasar es superior al saldo disponible"));
        return;
    }
    if (!m_destination->finishTyping() || destination() <= 0 || destination() == m_origin)
        return;
    if (!PreguntaSiNo(tr("Quieres realizar el traspaso ?")))
        return;
    const QString remark = tr("de Pac. ") + QString::number(m_history) + tr(" a Pac. ") +
                           m_destination->found()["pachistorian"].toString();
    const economics::Transfer transfer{.origin = m_origin,
                                       .destination = destination(),
                                       .amount = amount,
                                       .date = m_date->date(),
                                       .reason = m_reason->toPlainText(),
                                       .user = FValors.Usuari};
    if (!economics::attempt([&] { m_refund = economics::transferBalance(DMArxius.FIBDades(), transfer); }))
        return;
    core::audit(tr("GESTION ECONOMICA"), tr("TRASPASO SALDO REINTEGRO"), remark);
    core::audit(tr("GESTION ECONOMICA"), tr("TRASPASO SALDO ANTICIPO"), remark);
    Dialog::accept();
}
