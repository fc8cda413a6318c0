#include "agenda/online/UCitaOnLine.h"
#include "agenda/recalls/UAvisos.h"
#include "agenda/waiting/ULlistes.h"
#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"

#include <QAbstractButton>
#include <QAction>

namespace {

class OnLineCheck : public Clinic {
protected:
    OnLineCheck() : Clinic(Contents::SmallSample, Start::BeforeLogin) {}

    void start()
    {
        expectLogin("SUPERVISOR", "muestra");
        showWindow(window.emplace());
        ASSERT_TRUE(window->FormShow());
        settle();
    }

    std::optional<TFPrincipal> window;
};

}  // namespace

TEST_F(OnLineCheck, ABookingWaitingForConfirmationRecoloursTheActionAndTheAgendasButton)
{
    run("update parametres_generals set valor_enter = 1 where acronim = 'INICIARSINCROWEB';"
        "update parametres_generals set valor_enter = 150 where acronim = 'TEMPSCONSULTA';"
        "update s_citacions set pendent_confirmar = '0' where pendent_confirmar = '1';");
    start();
    click(*window, "ActionCitacions1");
    auto* agenda = FormulariObert<TFCitacions>();
    ASSERT_TRUE(agenda);
    auto& button = find<QAbstractButton>(*agenda, "sbCitaOnLine");
    ASSERT_TRUE(waitFor([&] { return button.styleSheet().isEmpty(); }));

    // The on-line service books from elsewhere, through its own connection.
    db.execute(R"(insert into s_citacions (prfregistre, pacregistre, citdata, cithora, emision, cita_online,
                                           pendent_confirmar)
                  select first 1 prfregistre, pacregistre, current_date + 2, '12:10', localtimestamp, '1', '1'
                  from s_citacions where pacregistre > 0)");
    EXPECT_TRUE(waitFor([&] { return button.styleSheet().contains("#ff8484"); }));

    click(*agenda, "sbCitaOnLine");
    TFCitaOnLine* list = TFCitaOnLine::shown();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    click(*window, "ACitaOnLine1");
    EXPECT_EQ(TFCitaOnLine::shown(), list) << "the menu raises the same window";
    EXPECT_GE(list->TCitas.recordCount(), 1);
    list->close();
    settle();
}

TEST_F(OnLineCheck, TheMenuOpensTheWaitingListsTheAffectedAppointmentsAndTheRecallNotices)
{
    start();
    click(*window, "AlistasEspera1");
    ASSERT_TRUE(TFLlistes::shown());
    EXPECT_TRUE(TFLlistes::shown()->isVisible());
    TFLlistes::shown()->close();
    click(*window, "ActionCitAfect1");
    EXPECT_TRUE(FormulariObert("FCitAfect"));
    click(*window, "ActionAvisos1");
    ASSERT_TRUE(FormulariObert<TFAvisos>());
    EXPECT_GT(FormulariObert<TFAvisos>()->TAvisos.recordCount(), 0);
    settle();
}
