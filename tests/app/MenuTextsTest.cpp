#include "app/window/MenuLayout.h"
#include "app/window/UPrincipal.h"
#include "core/messages/UConstOrvo.h"
#include "core/security/ProtectedForm.h"
#include "support/Clinic.h"

#include <QMenuBar>

namespace {

void collectCaptions(const std::vector<app::MenuEntry>& entries, QStringList& captions)
{
    for (const app::MenuEntry& entry : entries) {
        if (!entry.isSeparator())
            captions << QString::fromUtf8(entry.caption);
        collectCaptions(entry.children, captions);
    }
}

void collectCaptions(const std::vector<rights::Component>& components, QStringList& captions)
{
    for (const rights::Component& component : components) {
        captions << component.caption;
        collectCaptions(component.children, captions);
    }
}

class MenuTexts : public Clinic {};

}  // namespace

// The menu's captions reach tr() as variables, so the check of the code's texts cannot see them.
TEST_F(MenuTexts, EveryCaptionOfTheMainMenuHasItsCatalan)
{
    setParameters("idioma = 0");
    QStringList captions;
    collectCaptions(app::menuLayout(), captions);
    QStringList missing;
    for (const QString& caption : captions) {
        if (!dmMensajes.translates(caption))
            missing << caption;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

TEST_F(MenuTexts, TheMainWindowShowsItsMenusInCatalan)
{
    setParameters("idioma = 0");
    TFPrincipal window;
    QStringList titles;
    for (const QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    EXPECT_TRUE(titles.contains("&Visites")) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains("A&rxius")) << titles.join(", ").toStdString();
    EXPECT_FALSE(titles.contains("&Visitas"));
}

TEST_F(MenuTexts, EveryOptionOfTheRightsEditorHasItsCatalan)
{
    setParameters("idioma = 0");
    TFPrincipal window;  // it declares the menu's options
    QStringList captions;
    for (const rights::ProtectedForm* form : rights::ProtectedForm::all()) {
        captions << form->caption;
        collectCaptions(form->components, captions);
    }
    EXPECT_TRUE(captions.contains("Nueva cita") && captions.contains("Visitas")) << captions.join(", ").toStdString();
    QStringList missing;
    for (const QString& caption : captions) {
        if (!dmMensajes.translates(caption))
            missing << caption;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}
