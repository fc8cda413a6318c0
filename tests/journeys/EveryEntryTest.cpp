#include "app/window/MenuLayout.h"
#include "app/window/UPrincipal.h"
#include "controls/lookup/Navigator.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "designer/inspector/Inspector.h"
#include "designer/page/DesignPage.h"
#include "designer/window/UfrmToolForm.h"
#include "listings/ULlistats.h"
#include "listings/mail/Mails.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"
#include "platform/os/Settings.h"
#include "platform/os/SingleInstance.h"
#include "questionnaires/items/Item.h"
#include "sms/UEnviaSMS.h"
#include "support/Clinic.h"
#include "support/FtpServer.h"
#include "support/HttpServer.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/Pages.h"
#include "support/SmtpServer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

/// Entries that end the session or the program rather than open something.
const QStringList leaving{"ASalir", "ACambioUsuario"};

/// Boxes that a page shows when the data warrant them, as the windows prescribe: going to the front desk's billing
/// opens the appointment that the day list stands on, which may be one that the patient missed.
const std::map<QString, QString> prescribedOnPages{
    {"FGestio_Economica/tsFacturacio", "-NO PRESENTADA-"},
};

class EveryEntry : public Clinic {
protected:
    explicit EveryEntry(Contents contents) : Clinic(contents, Start::BeforeLogin)
    {
        // The clinic's outside services are a server on loopback, which answers the help's questions with a page of
        // its own and shows a page for everything else.
        readyForEveryWindow(db, web.url("/"));
        // Mail goes to a server on loopback, and so do the signature service's requests.
        const listings::MailAccount account{mail.host(), QString::number(mail.port()), "recepcion@clinica.test", "", "",
                                            false};
        for (const QString& user : texts("select usrregistre from s_usuaris"))
            listings::storeMailAccount(db, user.toInt(), account);
        for (const auto& [acronym, text] :
             std::initializer_list<std::pair<const char*, QString>>{{"VIDSIGNER_API_URL", signatures.url("/api")},
                                                                    {"VIDSIGNER_API_VERSIO", "v2.0"},
                                                                    {"VIDUSER", "clinica"},
                                                                    {"VIDPASS", "s3creta"}})
            db.execute("update parametres_generals set valor_text = :text where acronim = :acronym",
                       {{"text", text}, {"acronym", acronym}});
        // The support page too.
        IniFile(os::settingsPath()).setValue("support", "remote", web.url("/soporte"));
        FValors.Historic = true;
        core::setMessageHandler([this](core::MessageRequest& request) {
            const QString text = request.text.plain();
            const auto prescribed = prescribedOnPages.find(pageBeingShown());
            if (prescribed != prescribedOnPages.end() && text.contains(prescribed->second))
                return int(SecondButton);
            for (const auto& [part, button] : prescribedBoxes)
                if (text.contains(part)) {
                    messages.push_back(request);
                    return int(button);
                }
            return answer(request);
        });
    }

    ~EveryEntry() override { FValors.Historic = false; }

    /// Shows every page of the window that the user can reach, pages inside pages too; `pages` gets "window/page"
    /// for each.
    void showEveryPage(QWidget& window)
    {
        visitPages(
            window,
            [&](QWidget& page, const QString& path) {
                const QList<QWidget*> shown = page.findChildren<QWidget*>();
                EXPECT_TRUE(std::ranges::any_of(shown, [](const QWidget* w) { return w->isVisible(); }))
                    << path.toStdString() << " is an empty page";
                pages << path;
                if (onEachPage)
                    onEachPage(page);
            },
            // Tab bars of their own choose what the window shows, at a click on each tab.
            [&](const QString& path) { pages << path; });
    }

    /// Runs each listing of the selector to its preview and to a PDF file.
    void runEveryListing(QDialog& selector)
    {
        auto& list = find<QTreeWidget>(selector, "lvLlistats");
        for (int item = 0; item < list.topLevelItemCount(); ++item) {
            const QString title = list.topLevelItem(item)->text(0);
            SCOPED_TRACE(title.toStdString());
            // A group of one listing opens with it chosen.
            if (list.isEnabled()) {
                list.scrollToItem(list.topLevelItem(item));
                doubleClickAt(*list.viewport(), list.visualItemRect(list.topLevelItem(item)).center());
            }
            if (!isEnabled(selector, "sbVisualizar")) {
                ADD_FAILURE() << "The listing cannot be previewed";
                continue;
            }
            const qsizetype before = dismissedDialogs().count("frxPreview");
            click(selector, "sbVisualizar");
            EXPECT_EQ(dismissedDialogs().count("frxPreview"), before + 1) << "no preview";
            // And printed to a PDF file.
            if (isEnabled(selector, "sbCrearPDF")) {
                const QString pdf = os::installationDir() + "/listado.pdf";
                QFile::remove(pdf);
                answerFileDialog(pdf);
                click(selector, "sbCrearPDF");
                EXPECT_TRUE(QFile::exists(pdf) && readFile(pdf).startsWith("%PDF")) << "no PDF";
            }
            listings << list.topLevelItem(item)->data(0, Qt::UserRole).toString();
            click(selector, "sbTornar");
        }
    }

    /// Opens the main window, with the login that the test expects, then each entry that the menu offers, and shows
    /// each page of what opened, presses its navigator bars and runs each listing of the selectors; the listings of
    /// groups that no entry offered are run through their selectors afterwards. Each window is closed before the next
    /// entry, or, `together`, they all stay open and each entry is opened once more at the end. An entry may show
    /// only the message that `told` gives it.
    void openEverything(const std::map<QString, QString>& told = {}, bool together = false)
    {
        QElapsedTimer clock;
        clock.start();
        TFPrincipal window;
        showWindow(window);
        ASSERT_TRUE(window.FormShow());
        settle();

        // The navigator bars of each page are pressed too, each bar once.
        QSet<QObject*> pressed;
        onEachPage = [&](QWidget& page) {
            if (!together)
                pressNavigators(page, pressed);
        };
        const auto stopPressing = qScopeGuard([this] { onEachPage = {}; });
        QStringList opened;
        QSet<QWidget*> visited;
        bool again = false;
        const std::function<void(const app::MenuEntry&)> visit = [&](const app::MenuEntry& entry) {
            std::ranges::for_each(entry.children, visit);
            if (entry.isSeparator() || !entry.children.empty() || leaving.contains(entry.name))
                return;
            auto* action = window.findChild<QAction*>(entry.item());
            if (!action || !action->isVisible() || !action->isEnabled())
                return;
            SCOPED_TRACE(entry.name.toStdString());
            if (again)
                dismissUnexpectedDialogs(true);
            else
                lookIntoDialogs();
            if (const auto message = told.find(entry.name); message != told.end())
                expectMessage(message->second);
            action->trigger();
            settle();
            opened << entry.name;
            for (const QPointer<QWidget> other : core::openWindows()) {
                if (other && other != &window && other->isVisible() && !visited.contains(other)) {
                    if (!together)
                        pressNavigators(*other, pressed);
                    if (other)
                        showEveryPage(*other);
                }
                // Those that stay open are looked into once.
                if (together && other)
                    visited.insert(other);
            }
            for (QWidget* other : core::openWindows()) {
                if (other != &window && other->isVisible() && !together)
                    other->close();
            }
            settle();
        };
        std::ranges::for_each(app::menuLayout(), visit);
        if (together) {
            std::cerr << core::openWindows().size() << " windows open at once\n";
            // Each again, now that all the others are open: it comes forward.
            again = true;
            std::ranges::for_each(app::menuLayout(), visit);
        }
        EXPECT_GT(opened.size(), 5) << opened.join(", ").toStdString();
        EXPECT_GT(pages.size(), 20) << pages.join(", ").toStdString();
        // The groups that only windows' buttons offer, through the selector that those open.
        for (const QString& group : texts("select distinct grup from listings where grup <> '' order by 1")) {
            if (!listingsToo)
                break;
            if (std::ranges::all_of(texts("select numero from listings where grup = :grup", {{"grup", group}}),
                                    [&](const QString& numero) { return listings.contains(numero); }))
                continue;
            SCOPED_TRACE(group.toStdString());
            lookIntoDialogs();
            Llistar(group, &window);
            settle();
        }
        for (const QString& listing : texts("select numero || ' ' || titol from listings where grup <> '' order by 1"))
            EXPECT_TRUE(!listingsToo || listings.contains(listing.section(' ', 0, 0)))
                << listing.toStdString() << " was never previewed";
        std::cerr << opened.size() << " entries, " << pages.size() << " pages, " << buttons.size() << " buttons, "
                  << listings.size() << " listings, " << web.requests().size() << " pages of the web server in "
                  << clock.elapsed() << " ms\n"
                  << opened.join(' ').toStdString() << '\n';
        dismissUnexpectedDialogs(false);
        expectQuestion(strmsg(1177), Answer::Yes);
        window.close();
        settle();
    }

    /// Presses the buttons of each navigator bar of the window that change nothing stored: to the last record and
    /// the first, refresh, search, print, and a new record that is cancelled at once.
    void pressNavigators(QWidget& window, QSet<QObject*>& pressed)
    {
        const QPointer<QWidget> alive(&window);
        for (const QPointer<controls::Navigator> bar : window.findChildren<controls::Navigator*>()) {
            if (!bar || !bar->isVisible() || pressed.contains(bar))
                continue;
            pressed.insert(bar);
            for (const TBBNavigateBtn which :
                 {neUltim, nePrimer, neRefrescar, neCercar, neImprimir, neInsertar, neCancelar}) {
                if (!alive)
                    return;
                if (!bar || !bar->isVisible())
                    break;
                QToolButton* button = bar->button(which);
                if (!button || !button->isVisible() || !button->isEnabled())
                    continue;
                SCOPED_TRACE((bar->objectName() + '/' + button->objectName()).toStdString());
                button->click();
                settle();
                buttons << bar->objectName() + '/' + button->objectName();
            }
        }
    }

    /// A companion program run to its end, or, for the designer, until it answers at its door. Its boxes take the
    /// answers given, in turn; the boxes it showed come back as "title|text|answer".
    QStringList runCompanion(const os::Launch& launch, const QStringList& answers = {})
    {
        const QString record = os::installationDir() + "/dialogs.txt";
        QFile::remove(record);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("AMBRELA_TEST_ANSWERS", answers.join('|') + '|');
        environment.insert("AMBRELA_TEST_DIALOGS", record);
        // Its pauses move its clock on instead of waiting.
        environment.insert("AMBRELA_TEST_CLOCK", QDateTime::currentDateTime().toString(Qt::ISODate));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(os::installationDir());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(launch.target, launch.arguments);
        EXPECT_TRUE(process.waitForStarted());
        if (QFileInfo(launch.target).fileName() == "zezozudadaruz") {
            EXPECT_TRUE(waitFor([] { return os::SingleInstance::knock("ZEZOZUDADARUZ", 500); }, 30'000));
            process.terminate();
        }
        EXPECT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return QFile::exists(record) ? QString::fromUtf8(readFile(record)).split("\r\n", Qt::SkipEmptyParts)
                                     : QStringList();
    }

    /// Runs what the main program started as the programs themselves, each in this installation as a workstation
    /// has it, and then the sender, the signature companion and the updater as they are started when nothing was:
    /// none may show a box. The updater runs again on the master workstation, which fetches updates by FTP from a
    /// server on loopback and asks first whether to.
    void runTheCompanions()
    {
        QElapsedTimer clock;
        clock.start();
        std::vector<os::Launch> started;
        for (const os::Launch& launch : launches)
            if (QFileInfo(launch.target).path() == os::installationDir())
                started.push_back(launch);
        const auto program = [](const QString& name) { return os::installationDir() + '/' + name; };
        started.push_back({program("brisa"), {"SUPERVISOR", FValors.IdRegistre}});
        started.push_back({program("penloft"), {"0"}});
        started.push_back({program("vantrel"), {}});
        QStringList ran;
        for (const os::Launch& launch : started) {
            SCOPED_TRACE((launch.target + ' ' + launch.arguments.join(' ')).toStdString());
            EXPECT_EQ(runCompanion(launch), QStringList());
            ran << QFileInfo(launch.target).fileName() + ' ' + launch.arguments.join(' ');
        }
        // A request that is out is sent again, and then withdrawn, as the patient's record asks the companion to.
        if (const QString out =
                value("select first 1 id_rsv from s_se_documents where estat = 1 order by 1").toString();
            !out.isEmpty()) {
            for (const char* task : {"reenviar", "esborrar"}) {
                SCOPED_TRACE(task);
                EXPECT_EQ(runCompanion({program("penloft"), {out, task}}), QStringList());
                EXPECT_EQ(texts("select coalesce(error, '') from s_se_documents where id_rsv = :id", {{"id", out}}),
                          QStringList{""});
                ran << QString("penloft %1 %2").arg(out, task);
            }
            EXPECT_EQ(value("select estat from s_se_documents where id_rsv = :id", {{"id", out}}).toInt(), 4);
        }
        std::cerr << "ran " << ran.join(", ").toStdString() << "; the signature service was asked "
                  << signatures.requests().size() << " times; " << clock.elapsed() << " ms\n";

        const support::FtpServer updates({"actualiza", "clave", {}});
        db.execute("update ut_orvo set nombre_maquina = 'RECEPCION', tipo_act = 'FTP', serverorvo = :server",
                   {{"server", QString("%1:%2").arg(updates.host()).arg(updates.port())}});
        IniFile settings(os::settingsPath());
        settings.setValue("update", "version", "999999");
        settings.setValue("update", "user", "actualiza");
        settings.setValue("update", "password", os::encryptSecret("clave"));
        EXPECT_EQ(runCompanion({program("vantrel"), {}}, {"NO"}),
                  QStringList{"Atención|Existen actualizaciones para descargar, ¿Desea iniciar la descarga?|NO"});
    }

    /// Puts the companion programs beside the clinic, as an installation has them.
    void installCompanions()
    {
        for (const char* name : {"zezozudadaruz", "brisa", "penloft", "vantrel"})
            installProgram(name);
    }

    /// Shows each page of the windows that stand beside `main`, and closes them.
    void visitAndCloseOthers(const QWidget& main)
    {
        for (const QPointer<QWidget> other : QApplication::topLevelWidgets()) {
            if (other && other != &main && other->isVisible() && !qobject_cast<QMenu*>(other) &&
                !other->windowFlags().testFlag(Qt::ToolTip) && other->isWindow())
                showEveryPage(*other);
        }
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &main && other->isVisible() && !qobject_cast<QMenu*>(other))
                other->close();
        settle();
    }

    /// The designer's window, as its program shows it: every command of its bar, its palette and its menu, with
    /// nothing open, then on a new questionnaire with an item of each kind, where each item's editors in the inspector
    /// are opened too, and then on each stored questionnaire.
    void openEveryDesignerEntry()
    {
        designer::TfrmToolForm window(DMArxius.FIBDades(), FValors.Usuari);
        showWindow(window);
        designer::DesignPage& page = window.page();
        // Its commands in the order shown: the bar, the palette, then the page's menu and its submenus.
        QList<QAction*> commands;
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            commands << bar->actions();
        const std::function<void(QMenu&)> addMenu = [&](QMenu& menu) {
            for (QAction* a : menu.actions())
                a->menu() ? addMenu(*a->menu()) : void(commands << a);
        };
        addMenu(find<QMenu>(window, "pmnMain"));
        commands.removeIf([](const QAction* a) { return a->isSeparator() || a->objectName() == "SBSalir"; });

        const auto everyItem = [&] {
            std::vector<questionnaires::Item*> items;
            for (int container = 0; container < page.design().containerCount(); ++container)
                for (size_t place = 0; place < page.design().itemCount(container); ++place)
                    items.push_back(page.itemAt(container, place));
            return items;
        };
        const QStringList kinds = [&] {
            QStringList found;
            for (const QAction* a : commands)
                if (a->objectName().startsWith("sbtPalette") && a->objectName() != "sbtPaletteFlecha")
                    found << a->objectName().mid(QString("sbtPalette").size());
            return found;
        }();
        const auto freshQuestionnaire = [&] {
            page.reset();
            designer::Header header;
            header.number = designer::nextQuestionnaireNumber(DMArxius.FIBDades());
            header.description = "Primera visita";
            header.pages = 2;
            window.start(header);
            int row = 0;
            for (const QString& kind : kinds) {
                page.place(kind, 0, QPointF(20 + 180 * (row % 3), 20 + 90 * (row / 3)));
                ++row;
            }
            // A group box holds a few items of its own.
            if (page.design().containerCount() > 1)
                for (const char* kind : {"Etiqueta", "CuadroTexto", "CuadroMarca"})
                    page.place(kind, 1, QPointF(8, 8 + 30 * row++ % 90));
            settle();
        };
        const auto runCommands = [&](const QString& stage, const std::function<void()>& before) {
            for (const QPointer<QAction> command : commands) {
                if (before)
                    before();
                if (!command || !command->isVisible() || !command->isEnabled())
                    continue;
                SCOPED_TRACE((stage + ' ' + command->objectName()).toStdString());
                command->trigger();
                settle();
                // A toggle is let go again, as a user would to go on designing.
                if (command && command->isCheckable() && command->isChecked() &&
                    !command->objectName().startsWith("sbtPalette"))
                    command->trigger();
                window.arm({});
                settle();
                visitAndCloseOthers(window);
                entries << "designer/" + command->objectName();
            }
        };
        const auto openEveryEditor = [&](const QString& stage) {
            for (questionnaires::Item* item : everyItem()) {
                page.selectItem(item);
                settle();
                const QString name = item->widget().objectName();
                for (const QPointer<QToolButton> button : window.inspector().findChildren<QToolButton*>()) {
                    if (!button || !button->objectName().startsWith("pEditar_") || !button->isVisible() ||
                        !button->isEnabled())
                        continue;
                    SCOPED_TRACE((stage + ' ' + name + ' ' + button->objectName()).toStdString());
                    button->click();
                    settle();
                    visitAndCloseOthers(window);
                    entries << "designer/" + item->className() + '/' + button->objectName();
                }
            }
        };

        lookIntoDialogs();
        runCommands("nothing open", {});
        runCommands("a new questionnaire", [&] {
            if (!page.isOpen() || std::ssize(everyItem()) < kinds.size())
                freshQuestionnaire();
            page.design().selectAll();
        });
        runCommands("inside a group box", [&] {
            if (!page.isOpen() || page.design().containerCount() < 2 || page.design().itemCount(1) < 3)
                freshQuestionnaire();
            page.design().select({1, {0, 1, 2}});
        });
        runCommands("in a trial", [&] {
            if (!page.isOpen() || std::ssize(everyItem()) < kinds.size())
                freshQuestionnaire();
            page.design().selectAll();
            if (QAction* trial = window.command("sbtRun"); !trial->isChecked())
                trial->trigger();
        });
        if (window.command("sbtRun")->isChecked())
            window.command("sbtRun")->trigger();
        freshQuestionnaire();
        openEveryEditor("a new questionnaire");
        page.reset();
        for (const QString& stored : texts("select id_cuestionari from cs_cuestionaris order by 1")) {
            SCOPED_TRACE(("questionnaire " + stored).toStdString());
            window.open(stored.toInt());
            settle();
            EXPECT_EQ(page.header().number, stored.toInt());
            EXPECT_FALSE(everyItem().empty());
            // Everything deleted comes back with one step.
            const designer::PageState loaded = page.state();
            page.design().selectAll();
            window.deleteSelection();
            page.design().undo();
            EXPECT_TRUE(page.state() == loaded) << "an undone deletion lost items";
            openEveryEditor("questionnaire " + stored);
            page.design().selectAll();
            runCommands("questionnaire " + stored, [&] {
                if (!page.isOpen())
                    window.open(stored.toInt());
            });
            page.reset();
        }
        dialogs = dismissedDialogs();
        dialogs.removeDuplicates();
        dismissUnexpectedDialogs(false);
        page.reset();
        window.close();
    }

    /// The SMS sender's window, in development mode so that it stays, with each of its buttons pressed.
    void openEverySenderEntry()
    {
        db.execute("update parametres set sms_desarrollo = 1 where terminal = 1");
        TFEnviaSMS window({"SUPERVISOR", "4711"});
        window.start();
        ASSERT_TRUE(waitFor([&] { return window.isVisible(); })) << window.runLog().lines().join('\n').toStdString();
        lookIntoDialogs();
        QSet<QString> pressed;
        for (bool more = true; more;) {
            more = false;
            for (const QPointer<QPushButton> button : window.findChildren<QPushButton*>()) {
                if (!button || pressed.contains(button->objectName()) || !button->isVisible() || !button->isEnabled())
                    continue;
                SCOPED_TRACE(button->objectName().toStdString());
                pressed << button->objectName();
                if (isShown(window, "EditTelefono"))
                    type(window, "EditTelefono", "600112299");
                click(window, button->objectName());
                settle();
                visitAndCloseOthers(window);
                entries << "brisa/" + button->objectName();
                more = true;
            }
        }
        EXPECT_GE(pressed.size(), 4) << QStringList(pressed.values()).join(' ').toStdString();
        dialogs = dismissedDialogs();
        dismissUnexpectedDialogs(false);
        window.close();
    }

    /// Dialogs that an entry opens are looked into, page by page, and then dismissed.
    void lookIntoDialogs()
    {
        dismissUnexpectedDialogs(true, [&](QDialog& dialog) {
            // A box of Qt's own is a box all the same.
            if (const auto* box = qobject_cast<QMessageBox*>(&dialog))
                ADD_FAILURE() << "Unexpected message box: " << box->text().toStdString();
            else if (dialog.objectName() == "FLlistar" && listingsToo)
                runEveryListing(dialog);
            else
                showEveryPage(dialog);
        });
    }

    /// What is done on each page shown, besides looking.
    std::function<void(QWidget&)> onEachPage;
    /// Whether the selectors' listings are run too.
    bool listingsToo = true;
    /// Boxes that the program shows as prescribed, by a part of their text, and the button that answers them.
    std::vector<std::pair<QString, Answer>> prescribedBoxes;
    QStringList pages, listings, entries, dialogs, buttons;
    support::HttpServer web{[this](const support::HttpRequest& request) {
        // The SMS gateway takes every message.
        if (request.path.startsWith("/sms/"))
            return support::HttpResponse{.body = "1"};
        if (request.method == "POST")
            return support::HttpResponse{.body = "{\"url\": \"" + web.url("/manual").toUtf8() + "\"}"};
        return support::HttpResponse{.body = "<html><body>Ambrela</body></html>"};
    }};
    support::SmtpServer mail;
    /// The signature service, where nobody has signed yet.
    support::HttpServer signatures{[](const support::HttpRequest& request) {
                                       if (request.path.endsWith("/getDocList"))
                                           return support::HttpResponse{
                                               .body = R"({"result": [{"DocStatus": "Unsigned"}]})"};
                                       if (request.path.endsWith("/send2SignAmbrela"))
                                           return support::HttpResponse{.body = R"({"result": "HASH-EVERY"})"};
                                       if (request.path.endsWith("/deleteDoc"))
                                           return support::HttpResponse{.body = R"({"result": "doc_deleted"})"};
                                       return support::HttpResponse{.body = "unknown operation", .status = 404};
                                   },
                                   support::Tls::Trusted};
};

struct OnANewClinic : EveryEntry {
    OnANewClinic() : EveryEntry(Contents::EmptyClinic) {}
};

struct OnTheSample : EveryEntry {
    OnTheSample() : EveryEntry(Contents::SmallSample) {}
};

TEST_F(OnTheSample, EveryEntryOpensAndCloses)
{
    installCompanions();
    expectLogin("SUPERVISOR", "muestra");
    openEverything();
    runTheCompanions();
}

/// The designer asks before it lets go of changes, and tells what the statistics need first.
const std::vector<std::pair<QString, Answer>> designerBoxes{
    {"¿Desea guardar los cambios?", Answer::Third},
    {"Antes de crear las estadisticas debe", Answer::Yes},
};

TEST_F(OnTheSample, EveryEntryOfTheDesignerOpensAndCloses)
{
    prescribedBoxes = designerBoxes;
    openEveryDesignerEntry();
    std::cerr << entries.size() << " entries; dialogs: " << dialogs.join(' ').toStdString() << '\n';
    EXPECT_GT(entries.size(), 100);
}

TEST_F(OnANewClinic, EveryEntryOfTheDesignerOpensAndCloses)
{
    prescribedBoxes = designerBoxes;
    openEveryDesignerEntry();
    std::cerr << entries.size() << " entries; dialogs: " << dialogs.join(' ').toStdString() << '\n';
    EXPECT_GT(entries.size(), 50);
}

/// The sender asks before it spends a credit on a test message.
const std::vector<std::pair<QString, Answer>> senderBoxes{{"consumirá un crédito", Answer::No}};

TEST_F(OnTheSample, EveryEntryOfTheSenderOpensAndCloses)
{
    prescribedBoxes = senderBoxes;
    openEverySenderEntry();
}

TEST_F(OnANewClinic, EveryEntryOfTheSenderOpensAndCloses)
{
    prescribedBoxes = senderBoxes;
    openEverySenderEntry();
}

/// What the selectors do not offer, the windows print: each stored listing comes out as a PDF on a clinic that has
/// nothing to list yet too (the sample's own are printed by the listings' tests).
TEST_F(OnANewClinic, EveryStoredListingPrintsToPdf)
{
    const QStringList numbers = texts("select numero from listings order by 1");
    EXPECT_GT(numbers.size(), 50);
    for (const QString& numero : numbers) {
        try {
            EXPECT_TRUE(printListing(numero.toInt()).pdf().startsWith("%PDF")) << numero.toStdString();
        } catch (const Error& error) {
            ADD_FAILURE() << "listing " << numero.toStdString() << ": " << error.what();
        }
    }
}

/// A doctor, who is no administrator, sees what the profile allows, on the days of a professional of one's own.
/// The rights editor is only for administrators, and says so.
TEST_F(OnTheSample, EveryEntryOfADoctorOpensAndCloses)
{
    expectLogin("DOCTOR1", "muestra");
    openEverything({{"ASeguridad", "Solo está permitido el acceso a administradores"}});
}

/// A clinic that speaks Catalan.
TEST_F(OnTheSample, EveryEntryOpensAndClosesInCatalan)
{
    setParameters("idioma = 0");
    expectLogin("SUPERVISOR", "muestra");
    openEverything();
}

TEST_F(OnTheSample, EveryEntryOpensBesideTheOthers)
{
    listingsToo = false;  // as they are alone
    expectLogin("SUPERVISOR", "muestra");
    openEverything({}, true);
}

TEST_F(OnANewClinic, EveryEntryOpensAndCloses)
{
    expectFirstLogin();
    const QString noProfessional = "No tiene dado de alta a ningún profesional";
    installCompanions();
    openEverything({{"ActionCitacions", noProfessional},
                    {"ActionCitesPacient", noProfessional},
                    {"ActionVisita", noProfessional},
                    {"AHistoric_Vis", noProfessional}});
    runTheCompanions();
}

}  // namespace
