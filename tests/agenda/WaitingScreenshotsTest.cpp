#include "agenda/affected/UCitAfect.h"
#include "agenda/freedays/UPrimerDia.h"
#include "agenda/online/UCitaOnLine.h"
#include "agenda/online/UfrSincroWEB.h"
#include "agenda/recalls/UAvisos.h"
#include "agenda/waiting/ULlistes.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/HttpServer.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

class CompanionScreenshots : public SampleClinic {
protected:
    CompanionScreenshots() { Clock::set(QDateTime(QDate::currentDate(), QTime(11, 30))); }
};

}  // namespace

TEST_F(CompanionScreenshots, WaitingListsAndTheirDialogs)
{
    TFLlistes& lists = *TFLlistes::open();
    settle();
    choose(lists, "cbLlista", "GENERAL");
    clickCell(lists, "DadesGridListas", 0, "PACNOMCOMPLERT");
    screenshot(lists, "waiting-lists");
    onDialog("FLlistesNova", [](QDialog& dialog) { screenshot(dialog, "waiting-list-entry"); });
    click(lists, "sbEditar");
    onDialog("FLlistesNotes", [](QDialog& dialog) {
        find<QPlainTextEdit>(dialog, "mComentario").setPlainText("PREFIERE QUE LE LLAMEN POR LA TARDE");
        screenshot(dialog, "waiting-list-comment");
    });
    auto& history = find<QPlainTextEdit>(lists, "mComentarios");
    doubleClickAt(*history.viewport(), history.viewport()->rect().center());
    lists.close();
    settle();
}

TEST_F(CompanionScreenshots, FreeDaysAffectedAppointmentsRecallsAndOnLine)
{
    TFPrimerDia& free = *TFPrimerDia::open({.professionals =
                                                [] {
                                                    return QList<int>{1, 2, 3};
                                                },
                                            .caption = [] { return QString("MULTIPLES PROFESIONALES"); },
                                            .goTo = [](QDate) {}});
    settle();
    screenshot(free, "free-days");
    free.close();

    TFCitAfect affected;
    showWindow(affected);
    enter(affected, "eProfesional", "1");
    find<QDateEdit>(affected, "dtFinal").setDate(QDate::currentDate().addDays(14));
    click(affected, "sbVer");
    screenshot(affected, "affected-appointments");
    onDialog("FIdentCit", [](QDialog& dialog) {
        enter(dialog, "eIdentificativo", "VACACIONES");
        screenshot(dialog, "affected-reason");
        click(dialog, "sbCancelar");
    });
    click(affected, "sbAnyadir");

    TFAvisos notices;
    notices.resize(1240, 660);
    showWindow(notices);
    find<QListWidget>(notices, "DBGMesos").setCurrentRow(1);
    screenshot(notices, "recall-notices");
    onDialog("FGestion_Avisos", [](QDialog& dialog) {
        screenshot(dialog, "recall-month");
        click(dialog, "BitBtn5");
    });
    click(notices, "SpeedButton2");

    TFCitaOnLine& online = *TFCitaOnLine::open();
    settle();
    screenshot(online, "on-line-appointments");
    online.close();

    TfrSincroWEB web;
    web.resize(1100, 520);
    showWindow(web);
    web.showState();
    screenshot(web, "web-portal-not-registered");
    support::HttpServer portal([](auto&) { return support::HttpResponse{R"({"result": true})"}; });
    db.execute("update parametres_generals set valor_text = :a where acronim = 'REP2_DOMINI'", {{"a", portal.url()}});
    run("update parametres_generals set valor_text = 'C-77' where acronim = 'REP2_ORVO_ID';"
        "update s_usuaris set usr_mail = 'recepcion@clinica.example', usr_sincroweb = 1 where usrregistre = 1;");
    web.showState();
    screenshot(web, "web-portal-page");
    settle();
}
