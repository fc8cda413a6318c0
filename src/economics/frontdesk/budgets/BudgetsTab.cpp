/*
 * Puts the budget frame on a desk tab and serves as its host, answering its questions about
 * patient and professional from the Desk callbacks.
 */
#include "economics/frontdesk/budgets/BudgetsTab.h"

#include "core/session/UDMArxius.h"
#include "economics/budgets/commercial/UPptosComercPac.h"
#include "economics/budgets/frame/UfrPptos.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace frontdesk {

// m_frame is declared last, so m_desk and the flags are ready when the frame receives this host.
BudgetsTab::BudgetsTab(Desk desk)
    : Panel("pPressupostos"), m_desk(std::move(desk)), m_frame(new economics::budgets::TfrPptos("TfrPptosGI", *this))
{
    Column{grow(m_frame), Row{stretch(), button("sbPptosCom", tr("Presupuestos comerciales"), "contact-new",
                                                [this] {
                                                    guarded([this] {
                                                        economics::budgets::TFPptosComercPac dialog(m_desk.day(),
                                                                                                    window());
                                                        // The desk hears of the client first, so patient()
                                                        // already gives the new one when newBudget runs. A 0
                                                        // is reported too, but starts no budget.
                                                        dialog.exec();
                                                        m_desk.commercialClientMade(dialog.patient());
                                                        if (dialog.patient() != 0)
                                                            newBudget(dialog.professional());
                                                    });
                                                })}}
        .attachTo(this, 0);
}

void BudgetsTab::newBudget(int professional)
{
    // Overrides the day list's professional only while sbNouClick runs; the 0 afterwards gives
    // later budgets the appointment's professional again.
    m_professional = professional;
    TreuPptos();
    m_frame->sbNouClick();
    m_professional = 0;
}

void BudgetsTab::TreuPptos()
{
    // The frame learns whether the patient is inactive before it loads. Only 1 counts; a null
    // column reads as 0.
    m_frame->setInactiuPacient(
        DMArxius.FIBDades()
            .selectValue("select coalesce(inactiu, 0) from s_pacients where pacregistre = :patient",
                         {{"patient", patient()}})
            .toInt() == 1);
    m_frame->TreuPptos();
}

}  // namespace frontdesk
