#include "economics/frontdesk/budgets/BudgetsTab.h"

#include "core/session/UDMArxius.h"
#include "economics/budgets/frame/UfrPptos.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"

using namespace forms;

namespace frontdesk {

BudgetsTab::BudgetsTab(Desk desk)
    : Panel("pPressupostos"), m_desk(std::move(desk)), m_frame(new economics::budgets::TfrPptos("TfrPptosGI", *this))
{
    Column{grow(m_frame)}.attachTo(this, 0);
}

void BudgetsTab::TreuPptos()
{
    m_frame->setInactiuPacient(
        DMArxius.FIBDades()
            .selectValue("select coalesce(inactiu, 0) from s_pacients where pacregistre = :patient",
                         {{"patient", patient()}})
            .toInt() == 1);
    m_frame->TreuPptos();
}

}  // namespace frontdesk
