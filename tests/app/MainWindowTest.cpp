#include "admin/rights/USeguridad.h"
#include "app/window/MenuLayout.h"
#include "app/window/UPrincipal.h"
#include "core/session/Storage.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/forms/Theme.h"
#include "support/Clinic.h"
#include "support/FirebirdServer.h"
#include "support/HttpServer.h"
#include "support/LoggingIn.h"
#include "support/Paths.h"

#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <set>

class MainWindow : public Clinic {
protected:
    explicit MainWindow(Contents contents = Contents::SmallSample) : Clinic(contents, Start::BeforeLogin) {}

    bool start()
    {
        window.reset();
        showWindow(window.emplace());
        const bool started = window->FormShow();
        settle();
        return started;
    }

    void startAs(const QString& user)
    {
        expectLogin(user, "muestra");
        ASSERT_TRUE(start());
    }

    void changeUser(const QString& user)
    {
        expectLogin(user, "muestra");
        click(*window, "Usuari");
    }

    bool leave(Answer answer = Answer::Yes)
    {
        expectQuestion("Quiere salir de AMBRELA ?", answer);
        click(*window, "ASalir1");
        return !window->isVisible();
    }

    static void install(const QString& program)
    {
        writeFile(program, "");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    }

    QTimer& timer(const QString& name) { return find<QTimer>(*window, name); }
    void tick(const QString& name) { QMetaObject::invokeMethod(&timer(name), "timeout"); }

    std::optional<TFPrincipal> window;
};

class NewClinic : public MainWindow {
protected:
    NewClinic() : MainWindow(Contents::EmptyClinic) {}
};

TEST_F(NewClinic, TheFirstUserMustChangeThePasswordAndEntryAndExitAreAudited)
{
    expectLogin("supervisor", "galot");
    onDialog("FCambio_PasswordNOU", [&](QDialog& change) {
        EXPECT_FALSE(isShown(change, "EActual"));
        expectMessage("La clave ha sido actualizada");
        tryNewPassword(change, "Nueva clave 1");
    });
    ASSERT_TRUE(start());
    EXPECT_EQ(window->windowTitle(), "Ambrela - Mi clínica - Rev. 1.0.0.0");
    EXPECT_EQ(textOf(*window, "Usuari"), "SUPERVISOR");
    EXPECT_TRUE(isShown(*window, "mbASeguridad1"));
    EXPECT_TRUE(isShown(*window, "Almacen1"));
    EXPECT_TRUE(isShown(*window, "AExportaHC1")) << "the clinical-history export provides it";
    EXPECT_EQ(count("parametres_maquina where maquina = 'RECEPCION' and color_encia = 255"), 1);

    click(*window, "mbASeguridad1");
    EXPECT_TRUE(FormulariObert("FSeguridad")) << "the first user is an administrator";
    EXPECT_FALSE(leave(Answer::No));
    EXPECT_TRUE(leave());
    EXPECT_EQ(texts("select usrregistre, operacio from s_auditoria order by registre"),
              (QStringList{"0|Acceso correcto", "-1|cambio efectuado", "0|SALE", "0|ENTRA", "0|Salida correcta"}));

    expectLogin("SUPERVISOR", "Nueva clave 1");
    EXPECT_TRUE(start());
}

TEST_F(NewClinic, HoldsTheFirstRowsAndNoUserYet)
{
    EXPECT_EQ(texts("select usrregistre from s_usuaris"), QStringList{"-1"}) << "only the template";
    EXPECT_EQ(count("s_usuaris_perfils"), 1);
    EXPECT_EQ(count("ut_program where name = 'ambrela.exe' and version = (select version from ut_orvo "
                    "where master = 1)"),
              1);
    EXPECT_EQ(value("select nomclinica from parametres where terminal = 1"), "Mi clínica");
    EXPECT_GT(count("parametres_generals"), 0);
    EXPECT_EQ(count("s_professionals where prfregistre = 0"), 1);

    expectLogin("supervisor", "galot");
    onDialog("FCambio_PasswordNOU", [this](QDialog& change) {
        EXPECT_EQ(value("select usrgrup || '|' || usrcorreu from s_usuaris where usrregistre = 0"), "1|3");
        click(change, "BCancelar");
    });
    EXPECT_FALSE(start());
}

TEST_F(NewClinic, GivingUpBeforeTheSessionLeavesNoTrace)
{
    onDialog("FPasswordNS", [](QDialog& login) { click(login, "BCancelar"); });
    EXPECT_FALSE(start());
    expectLogin("SUPERVISOR", "GALOT");
    onDialog("FCambio_PasswordNOU", [](QDialog& change) { click(change, "BCancelar"); });
    EXPECT_FALSE(start());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(audited("Salir del programa", "Salida correcta"), 0);
    EXPECT_EQ(count("s_usuaris_storage where clau in ('TB_0', 'BO_0')"), 0);
}

TEST_F(NewClinic, AWrongVersionStopsBeforeTheLogin)
{
    run("update ut_program set version = '99999';");
    expectMessage("versión incorrecta");
    EXPECT_FALSE(start());
    EXPECT_EQ(count("parametres_maquina"), 0);
}

TEST_F(MainWindow, AnEntryHiddenForAProfileComesBackWithAnotherUser)
{
    startAs("SUPERVISOR");
    click(*window, "ASeguridad1");
    TFSeguridad& editor = *FormulariObert<TFSeguridad>();
    choose(editor, "Perfiles", "RECEPCIÓN");
    auto& tree = find<QTreeWidget>(editor, "Arbre");
    tree.setCurrentItem(tree.findItems("Créditos", Qt::MatchRecursive).value(0));
    click(editor, "AOcultar");
    tree.setCurrentItem(tree.findItems("Utilidades", Qt::MatchRecursive).value(0));
    click(editor, "ANoAcceder");
    click(editor, "AAceptar");

    click(*window, "Usuari");  // no login while a window is open
    editor.close();
    settle();
    changeUser("MARTA");
    EXPECT_FALSE(isShown(*window, "ACredits1") || isShown(*window, "mbACredits1"));
    EXPECT_TRUE(isShown(*window, "ASeguridad1"));
    EXPECT_FALSE(isEnabled(*window, "ASeguridad1") || isShown(*window, "mbASeguridad1"));

    changeUser("DOCTOR1");
    EXPECT_TRUE(isShown(*window, "mbACredits1") && isEnabled(*window, "ACredits1"));
    expectMessage("Solo está permitido el acceso a administradores");
    click(*window, "mbASeguridad1");
    EXPECT_FALSE(FormulariObert<TFSeguridad>());
}

TEST_F(MainWindow, AChangeOfUserForcesThePasswordChangeOrEndsTheProgram)
{
    startAs("MARTA");
    run("update s_usuaris set usrcorreu = 3 where usrnom = 'JORGE';");
    expectLogin("JORGE", "muestra");
    onDialog("FCambio_PasswordNOU", [](QDialog& change) { click(change, "BCancelar"); });
    click(*window, "Usuari");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(value("select usrregistre from s_auditoria where operacio = 'Salida correcta'"), 1);
}

TEST_F(MainWindow, HiddenToolbarsAndButtonsAreKeptPerUser)
{
    startAs("MARTA");
    click(*window, "ITEM_AYUDA1");
    for (QAction* option : find(*window, "ATB_UTILIDADES1").findChildren<QAction*>()) {
        if (option->isCheckable() && option->text() == "Seguridad y Permisos")
            option->trigger();
    }
    leave();
    EXPECT_EQ(core::storedText(db, "BO_1"), "ATB_AYUDA1");

    startAs("JORGE");
    EXPECT_TRUE(isShown(*window, "ATB_AYUDA1") && isShown(*window, "mbASeguridad1"));
    changeUser("MARTA");
    EXPECT_FALSE(isShown(*window, "ATB_AYUDA1") || isShown(*window, "mbASeguridad1"));
    EXPECT_FALSE(find<QAction>(*window, "ITEM_AYUDA1").isChecked());
    EXPECT_TRUE(isShown(*window, "ASeguridad1") && isShown(*window, "mbACambio_Password1"));
}

TEST_F(MainWindow, OnASmallScreenTheToolbarsTakeMoreRowsRatherThanHideButtons)
{
    startAs("SUPERVISOR");
    const auto shownToolbars = [&] {
        std::vector<QToolBar*> shown;
        for (QToolBar* toolbar : window->findChildren<QToolBar*>())
            if (toolbar->isVisible())
                shown.push_back(toolbar);
        return shown;
    };
    const auto rows = [&] {
        std::set<int> tops;
        for (const QToolBar* toolbar : shownToolbars())
            tops.insert(toolbar->y());
        return tops.size();
    };
    window->resize(1280, 720);
    settle();
    ASSERT_GT(shownToolbars().size(), 8u);
    for (const QToolBar* toolbar : shownToolbars()) {
        EXPECT_LE(toolbar->geometry().right(), window->width()) << toolbar->objectName().toStdString();
        const auto* arrow = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
        EXPECT_FALSE(arrow && arrow->isVisible()) << toolbar->objectName().toStdString() << " is cut short";
    }
    EXPECT_EQ(rows(), 2u);
    window->resize(2400, 720);
    settle();
    EXPECT_EQ(rows(), 1u) << "a wide screen has them all in one row";
    for (QToolBar* toolbar : shownToolbars())
        if (toolbar->objectName() != "ATB_AGENDA1")
            toolbar->hide();
    window->resize(1280, 720);
    settle();
    EXPECT_EQ(rows(), 1u);
}

TEST_F(MainWindow, AMinimisedWindowIsRestoredAndNotOpenedAgain)
{
    startAs("MARTA");
    click(*window, "ACredits1");
    QMdiSubWindow& frame = *window->findChild<QMdiSubWindow*>();
    frame.showMinimized();
    click(*window, "ACredits1");
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_EQ(audited("Ambrela", "ENTRA"), 1);
    click(frame, "Tancar");
    settle();
    EXPECT_FALSE(window->findChild<QMdiSubWindow*>());
}

TEST_F(MainWindow, ListingEntriesOpenTheSelectorOnTheirGroupOverAMinimisedWindow)
{
    run("delete from s_reports where grup = 'PRESSUPOSTOS';");
    startAs("MARTA");
    EXPECT_FALSE(isShown(*window, "AListados_Pre1")) << "the clinic has no listing of budgets";
    click(*window, "ACredits1");
    QMdiSubWindow& frame = *window->findChild<QMdiSubWindow*>();
    onDialog("FLlistar", [&](QDialog& selector) {
        const auto& list = find<QTreeWidget>(selector, "lvLlistats");
        EXPECT_EQ(list.topLevelItemCount(), 5);
        EXPECT_EQ(list.topLevelItem(0)->text(0), "Altas por procedencia");
        EXPECT_TRUE(frame.isMinimized());
    });
    Llistar("PACIENTS", frame.widget());
    EXPECT_FALSE(frame.isMinimized());

    onDialog("FLlistar",
             [&](QDialog& selector) { EXPECT_EQ(find<QTreeWidget>(selector, "lvLlistats").topLevelItemCount(), 3); });
    click(*window, "AListados_Prf1");
}

TEST_F(MainWindow, TheSmsSenderStartsOnlyInsideItsHours)
{
    install("brisa");
    run("update parametres set sms_actiu = 1, sms_hora_inici = 8, sms_hora_fi = 20, sms_tempsenviament = 120000;"
        "update s_usuaris set usrnom = 'ANA MARIA' where usrregistre = 1;");
    Clock::set(QDateTime(QDate::currentDate(), {7, 59}));
    startAs("ANA MARIA");
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(timer("TimerSMS").interval(), 300000);
    for (const QTime time : {QTime(8, 0), QTime(19, 59), QTime(20, 0)}) {
        Clock::set(QDateTime(QDate::currentDate(), time));
        tick("TimerSMS");
    }
    ASSERT_EQ(launches.size(), 2);
    EXPECT_EQ(launches[0].arguments, (QStringList{"ANA MARIA", "0"}));

    EXPECT_TRUE(timer("TimerSMS").isActive());
    setParameters("sms_desarrollo = 1, sms_hora_fi = 22");
    tick("TimerSMS");
    EXPECT_EQ(launches.size(), 2);
    EXPECT_FALSE(timer("TimerSMS").isActive());
}

TEST_F(MainWindow, TheSignaturePollOutlivesADatabaseError)
{
    install("penloft");
    run("update s_se_documents set estat = 2 where estat = 1;");  // the sample's, waiting for their signers
    startAs("MARTA");
    tick("FirmaElectronica");
    EXPECT_TRUE(launches.empty());
    run("insert into s_se_documents (sdoregistre, estat) values (1, 1);"
        "insert into s_se_documents (sdoregistre, estat) values (2, 1);");
    DMArxius.FIBDades().failStatement(1);
    expectMessage("");
    tick("FirmaElectronica");
    EXPECT_TRUE(timer("FirmaElectronica").isActive());
    tick("FirmaElectronica");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].arguments, QStringList{"0"});
}

TEST_F(MainWindow, HelpOpensOnlyWebPages)
{
    const support::HttpServer service([replies = 0](const support::HttpRequest&) mutable {
        return support::HttpResponse{replies++ ? R"({"url": "file:///bin/sh"})"
                                               : R"({"url": "https://help.example/1"})"};
    });
    db.execute("update parametres_generals set valor_text = :url where acronim = 'URLHELP'",
               {{"url", service.url("/")}});
    startAs("MARTA");
    click(*window, "AHelp1");
    expectMessage("Error: ");
    click(*window, "AHelp1");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].target, "https://help.example/1");
    EXPECT_EQ(service.requests()[0].path, "/ES9000");
    EXPECT_EQ(service.requests()[0].field("codi"), R"({"key":"ES9000"})");
}

TEST_F(MainWindow, ClosesEvenWhenTheServerHasDied)
{
    FirebirdServer server;
    const db::Login served = server.serve(buildPath("clinics/small.fdb"));
    DMArxius.ClauAlternativa = served.password;
    DMArxius.connectTo(served.database);
    startAs("MARTA");
    server.kill();
    expectQuestion("Quiere salir", Answer::Yes);
    expectMessage("Se ha perdido la conexión");
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindow, EveryEntryHasAnIconAndEveryRightAskedForExists)
{
    QStringList items;
    const std::function<void(const app::MenuEntry&)> visit = [&](const app::MenuEntry& entry) {
        items << entry.item().toUpper();
        if (!entry.isSeparator() && entry.children.empty()) {
            EXPECT_FALSE(forms::icon(entry.icon).pixmap(22).isNull()) << entry.name;
        }
        std::ranges::for_each(entry.children, visit);
    };
    std::ranges::for_each(app::menuLayout(), visit);

    const QRegularExpression question(R"re((?<!AppDBSeguridad1\.)\b(mainMenuAllows|ValorPropiedad|allows)\("(\w+)")re");
    for (QDirIterator files(sourcePath("src"), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        for (const QRegularExpressionMatch& use : question.globalMatch(QString(readFile(files.next())))) {
            const QString name = use.captured(2);
            const bool exists = use.captured(1) == "mainMenuAllows"
                                    ? items.contains(name.toUpper())
                                    : std::ranges::any_of(rights::ProtectedForm::all(),
                                                          [&](auto* form) { return form->declares(name); });
            EXPECT_TRUE(exists) << name << " in " << files.filePath();
        }
    }
}

using MainWindowScreenshots = MainWindow;

TEST_F(MainWindowScreenshots, FromTheLoginToTheRightsEditor)
{
    onDialog("FPasswordNS", [&](QDialog& login) {
        screenshot(login, "core-login");
        expectMessage("Clave incorrecta");
        tryLogin(login, "SUPERVISOR", "otra");
        screenshot(login, "core-login-refused");
        tryLogin(login, "SUPERVISOR", "muestra");
    });
    ASSERT_TRUE(start());
    click(*window, "ACredits1");
    screenshot(*window, "core-main-window");

    onDialog("FCambio_PasswordNOU", [](QDialog& change) { screenshot(change, "core-password-change"); });
    click(*window, "ACambio_Password1");

    click(*window, "ASeguridad1");
    choose(*window, "Perfiles", "RECEPCIÓN");
    auto& tree = find<QTreeWidget>(*window, "Arbre");
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    click(*window, "AOcultar");
    click(*window, "AAceptar");
    click(*window, "ACopiarPerfil");
    screenshot(*window, "core-rights-editor");

    core::setMessageHandler({});
    onDialog("FMensa", [](QDialog& box) { screenshot(box, "core-question"); });
    PreguntaNum(155);
    onDialog("FMensa", [](QDialog& box) { screenshot(box, "core-refusal"); });
    MissatgeNum(145);
}

TEST_F(MainWindowScreenshots, ThePatientFileFromTheMenu)
{
    startAs("SUPERVISOR");
    click(*window, "ActionPacients1");
    auto* file = FormulariObert("FPacients2");
    ASSERT_TRUE(file);
    click(*file, "sbSeguent");
    EXPECT_FALSE(textOf(*file, "lbPacient").isEmpty());
    screenshot(*window, "patients-file");

    click(*window, "ActionPacPendents1");
    ASSERT_TRUE(FormulariObert("FPAcPendents"));
    screenshot(*window, "patients-pending");
    click(*window, "ActionAntecedents1");
    ASSERT_TRUE(FormulariObert("FAntecedents"));
    screenshot(*window, "patients-antecedents");
}
