#include "app/window/MenuLayout.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"
#include "support/Paths.h"

#include <QAction>

namespace {

/// Entries that end the session or the program rather than open something.
const QStringList leaving{"ASalir", "ACambioUsuario"};

class EveryEntry : public Clinic {
protected:
    explicit EveryEntry(Contents contents) : Clinic(contents, Start::BeforeLogin)
    {
        qputenv("AMBRELA_PLUGINS", QFileInfo(builtProgram("ambrela-web")).path().toLocal8Bit());
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }

    /// Logs in, then opens each entry that the menu offers, closing what it opened before the next. An entry may show
    /// only the message that `told` gives it.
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
            dismissUnexpectedDialogs(true);
            if (const auto message = told.find(entry.name); message != told.end())
                expectMessage(message->second);
            action->trigger();
            settle();
            opened << entry.name;
            for (QWidget* other : core::openWindows()) {
                if (other != &window && other->isVisible())
                    other->close();
            }
            settle();
        };
        std::ranges::for_each(app::menuLayout(), visit);
        EXPECT_GT(opened.size(), 5) << opened.join(", ").toStdString();
        dismissUnexpectedDialogs(false);
        expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
        window.close();
    }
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
    expectLogin("supervisor", "galot");
    onDialog("FCambio_PasswordNOU", [&](QDialog& change) {
        expectMessage("La clave ha sido actualizada");
        tryNewPassword(change, "Nueva clave 1");
    });
    const QString noProfessional = "No tiene dado de alta a ningún profesional";
    openEverything({{"ActionCitacions", noProfessional},
                    {"ActionCitesPacient", noProfessional},
                    {"ActionVisita", noProfessional}});
}

}  // namespace
