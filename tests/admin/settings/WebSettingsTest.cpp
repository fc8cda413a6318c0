#include "admin/settings/UParametres.h"
#include "agenda/online/Portal.h"
#include "agenda/online/UfrSincroWEB.h"
#include "core/windows/ModuleWindows.h"
#include "platform/forms/Tabs.h"
#include "support/Clinic.h"
#include "support/HttpServer.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;
using support::HttpResponse;
using support::HttpServer;

namespace {

class WebSettings : public Clinic {
protected:
    WebSettings()
    {
        agenda::portal::timeouts() = {.connect = 2s, .silence = 500ms};
        run("update parametres_generals set valor_text = 'C-77' where acronim = 'REP2_ORVO_ID';");
        db.execute("update parametres_generals set valor_text = :a where acronim = 'REP2_DOMINI'",
                   {{"a", portal.url()}});
    }

    HttpServer portal{[](const support::HttpRequest& request) {
        return request.path.startsWith("/center-active-and-ready/") ? HttpResponse{.never = true}
                                                                    : HttpResponse{R"({"error": false})"};
    }};
};

}  // namespace

TEST_F(WebSettings, APortalThatNeverAnswersGivesItsLabelInTimeAndTheWindowStaysUsable)
{
    TFParametres& window = *ObrirFormulari<TFParametres>();
    QElapsedTimer clock;
    clock.start();
    click(window, "tsWEB");
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(isShown(window, "lNoConexio"));
    click(window, "sbModificar");
    auto& frame = *window.findChild<TfrSincroWEB*>();
    ASSERT_TRUE(frame.TUsuaris.locate("USRNOM", "SUPERVISOR"));
    frame.TUsuaris.edit();
    frame.TUsuaris.set({{"USR_MAIL", "jefe@clinica.example"}, {"USR_SINCROWEB", 1}});
    frame.TUsuaris.post();
    expectMessage("vuelvas a entrar");
    click(window, "sbAceptar");
    EXPECT_EQ(texts("select usr_mail, usr_sincroweb from s_usuaris where usrregistre = 0"),
              QStringList{"jefe@clinica.example|1"});
    EXPECT_EQ(count("s_professionals where idagenda is null and prfregistre > 0 and activo = 1"), 0);
    window.close();
}

TEST_F(WebSettings, OnlyAdministratorsEnterThePage)
{
    logInAs(addUser("ANA"));
    TFParametres& window = *ObrirFormulari<TFParametres>();
    expectMessage("administradores");
    find<forms::Tabs>(window, "PageControl1").requestPage(&find(window, "tsWEB"));
    EXPECT_NE(find<QTabWidget>(window, "PageControl1").currentWidget()->objectName(), "tsWEB");
    EXPECT_TRUE(portal.requests().isEmpty());
    window.close();
}
