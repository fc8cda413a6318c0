#include "agenda/window/PatientPanel.h"
#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"

namespace {

class AgendaWiring : public Clinic {
protected:
    AgendaWiring() : Clinic(Contents::SmallSample, Start::BeforeLogin) {}

    std::optional<TFPrincipal> window;
};

}  // namespace

TEST_F(AgendaWiring, TheMenuOpensOneAgenda)
{
    expectLogin("SUPERVISOR", "muestra");
    showWindow(window.emplace());
    ASSERT_TRUE(window->FormShow());
    click(*window, "ActionCitacions1");
    click(*window, "ActionCitacions1");
    int agendas = 0;
    for (QWidget* open : core::openWindows())
        agendas += dynamic_cast<TFCitacions*>(open) != nullptr;
    EXPECT_EQ(agendas, 1);
}

using AgendaScreenshots = AgendaWiring;

TEST_F(AgendaScreenshots, InTheMainWindow)
{
    expectLogin("SUPERVISOR", "muestra");
    window.emplace();
    window->resize(1280, 720);
    showWindow(*window);
    ASSERT_TRUE(window->FormShow());
    click(*window, "ActionCitacions1");
    screenshot(*window, "agenda-in-the-main-window");
}

namespace {

TEST_F(AgendaWiring, TheBalanceOfTheAgendasPatientLeadsToTheirCharges)
{
    expectLogin("SUPERVISOR", "muestra");
    showWindow(window.emplace());
    ASSERT_TRUE(window->FormShow());
    click(*window, "ActionCitacions1");
    const db::Row appointment =
        db.selectRow("select first 1 c.citregistre, p.pacnomcomplert from s_citacions c "
                     "join s_pacients p on p.pacregistre = c.pacregistre "
                     "where p.pachistorian > 0 and c.citacumulada = '0' order by c.citregistre");
    auto* panel = FormulariObert<TFCitacions>()->findChild<agenda::PatientPanel*>();
    ASSERT_TRUE(panel);
    panel->showAppointment(appointment["citregistre"].toInt());
    auto& balance = find<QLabel>(*panel, "SALDO");
    doubleClickAt(balance, balance.rect().center());
    auto* frontDesk = FormulariObert<TFGestio_Economica>();
    ASSERT_TRUE(frontDesk);
    EXPECT_TRUE(textOf(*frontDesk, "lPacient").contains(appointment["pacnomcomplert"].toString()));
}

}  // namespace
