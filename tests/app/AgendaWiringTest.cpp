#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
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
