#include "app/window/MenuLayout.h"
#include "app/window/UPrincipal.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "platform/os/Installation.h"
#include "support/Clinic.h"
#include "support/HttpServer.h"
#include "support/LoggingIn.h"
#include "support/Paths.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

/// Entries that end the session or the program rather than open something.
const QStringList leaving{"ASalir", "ACambioUsuario"};

/// The tab pages that belong to `tabs` itself, not to tabs inside its pages.
QList<QTabWidget*> innerTabs(const QWidget& page)
{
    QList<QTabWidget*> found;
    for (QTabWidget* tabs : page.findChildren<QTabWidget*>()) {
        const QWidget* above = tabs->parentWidget();
        while (above != &page && !qobject_cast<const QTabWidget*>(above))
            above = above->parentWidget();
        if (above == &page)
            found << tabs;
    }
    return found;
}

/// Boxes that a page shows when the data warrant them, as the windows prescribe: going to the front desk's billing
/// opens the appointment that the day list stands on, which may be one that the patient missed.
const std::map<QString, QString> prescribedOnPages{
    {"FGestio_Economica/tsFacturacio", "-NO PRESENTADA-"},
};

/// The page being shown, for the boxes above.
QString currentPage;

/// Shows every page that the user can reach, pages inside pages too; `pages` gets "window/page" for each.
void visitPages(const QWidget& window, QStringList& pages)
{
    const std::function<void(const QWidget&, const QString&)> visit = [&](const QWidget& within, const QString& path) {
        for (const QPointer<QTabWidget> tabs : innerTabs(within)) {
            for (int page = 0; tabs && page < tabs->count(); ++page) {
                if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page) || !tabs->isVisible())
                    continue;
                const QString name = path + '/' + tabs->widget(page)->objectName();
                SCOPED_TRACE(name.toStdString());
                currentPage = name;
                tabs->setCurrentIndex(page);
                settle();
                currentPage.clear();
                if (!tabs || tabs->currentIndex() != page)
                    continue;  // the window refused to change, as it may while something is edited
                pages << name;
                visit(*tabs->widget(page), name);
            }
        }
    };
    visit(window, window.objectName());
}

class EveryEntry : public Clinic {
protected:
    explicit EveryEntry(Contents contents) : Clinic(contents, Start::BeforeLogin)
    {
        qputenv("AMBRELA_PLUGINS", QFileInfo(builtProgram("ambrela-web")).path().toLocal8Bit());
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        // The clinic's outside services are a server on loopback, which answers the help's questions with a page of
        // its own and shows a page for everything else.
        const QString site = web.url("/");
        for (const char* setting : {"URLSMS", "URLMARKETING", "URL_CITAS", "URLHELP", "REP2_DOMINI"})
            db.execute("update parametres_generals set valor_text = :url where acronim = :acronim",
                       {{"url", site}, {"acronim", setting}});
        db.execute("update parametres set sms_domini = :url", {{"url", site + "sms/"}});
        // The archive of old pictures, as a new installation has it beside the clinic.
        db.execute("update parametres_generals set valor_text = :path where acronim = 'RUTA_HID'",
                   {{"path", os::installationDir() + "/archive.fdb"}});
        FValors.Historic = true;
        core::setMessageHandler([this](core::MessageRequest& request) {
            const auto prescribed = prescribedOnPages.find(currentPage);
            if (prescribed != prescribedOnPages.end() && request.text.plain().contains(prescribed->second))
                return int(SecondButton);
            return answer(request);
        });
    }

    ~EveryEntry() override { FValors.Historic = false; }

    /// Runs each listing of the selector to its preview.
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
            listings << title;
            click(selector, "sbTornar");
        }
    }

    /// Logs in, then opens each entry that the menu offers, closing what it opened before the next, and shows each
    /// page of what opened and runs each listing of the selectors. An entry may show only the message that `told` gives
    /// it.
    void openEverything(const std::map<QString, QString>& told = {})
    {
        TFPrincipal window;
        showWindow(window);
        ASSERT_TRUE(window.FormShow());
        settle();

        QStringList opened;
        const std::function<void(const app::MenuEntry&)> visit = [&](const app::MenuEntry& entry) {
            std::ranges::for_each(entry.children, visit);
            if (entry.isSeparator() || !entry.children.empty() || leaving.contains(entry.name))
                return;
            auto* action = window.findChild<QAction*>(entry.item());
            if (!action || !action->isVisible() || !action->isEnabled())
                return;
            SCOPED_TRACE(entry.name.toStdString());
            dismissUnexpectedDialogs(true, [&](QDialog& dialog) {
                if (dialog.objectName() == "FLlistar")
                    runEveryListing(dialog);
                else
                    visitPages(dialog, pages);
            });
            if (const auto message = told.find(entry.name); message != told.end())
                expectMessage(message->second);
            action->trigger();
            settle();
            opened << entry.name;
            for (const QPointer<QWidget> other : core::openWindows()) {
                if (other && other != &window && other->isVisible())
                    visitPages(*other, pages);
            }
            for (QWidget* other : core::openWindows()) {
                if (other != &window && other->isVisible())
                    other->close();
            }
            settle();
        };
        std::ranges::for_each(app::menuLayout(), visit);
        EXPECT_GT(opened.size(), 5) << opened.join(", ").toStdString();
        EXPECT_GT(pages.size(), 20) << pages.join(", ").toStdString();
        EXPECT_GT(listings.size(), 10) << listings.join(", ").toStdString();
        for (const support::HttpRequest& request : web.requests())
            std::cerr << "loopback: " << request.method.toStdString() << ' ' << request.path.toStdString() << '\n';
        std::cerr << opened.size() << " entries, " << pages.size() << " pages, " << listings.size() << " listings\n"
                  << opened.join(' ').toStdString() << '\n';
        dismissUnexpectedDialogs(false);
        expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
        window.close();
    }

    QStringList pages, listings;
    support::HttpServer web{[this](const support::HttpRequest& request) {
        if (request.method == "POST")
            return support::HttpResponse{.body = "{\"url\": \"" + web.url("/manual").toUtf8() + "\"}"};
        return support::HttpResponse{.body = "<html><body>Ambrela</body></html>"};
    }};
};

struct OnANewClinic : EveryEntry {
    OnANewClinic() : EveryEntry(Contents::EmptyClinic) {}
};

struct OnTheSample : EveryEntry {
    OnTheSample() : EveryEntry(Contents::SmallSample) {}
};

TEST_F(OnTheSample, EveryEntryOpensAndCloses)
{
    expectLogin("SUPERVISOR", "muestra");
    openEverything();
}

TEST_F(OnANewClinic, EveryEntryOpensAndCloses)
{
    expectFirstLogin();
    const QString noProfessional = "No tiene dado de alta a ningún profesional";
    openEverything({{"ActionCitacions", noProfessional},
                    {"ActionCitesPacient", noProfessional},
                    {"ActionVisita", noProfessional},
                    {"AHistoric_Vis", noProfessional}});
}

}  // namespace
