#include "app/window/UPrincipal.h"
#include "support/Clinic.h"
#include "support/LoggingIn.h"

namespace {

class AgendaMenu : public Clinic {
protected:
    explicit AgendaMenu(Contents contents = Contents::SmallSample) : Clinic(contents, Start::BeforeLogin)
    {
        showWindow(window);
        if (contents == Contents::EmptyClinic) {
            expectLogin("SUPERVISOR", "galot");
            onDialog("FCambio_PasswordNOU", [&](QDialog& change) {
                expectMessage("La clave ha sido actualizada");
                tryNewPassword(change, "Nueva clave 1");
            });
        } else {
            expectLogin("SUPERVISOR", "muestra");
        }
        EXPECT_TRUE(window.FormShow());
        settle();
    }

    TFPrincipal window;
};

class AgendaMenuOfANewClinic : public AgendaMenu {
protected:
    AgendaMenuOfANewClinic() : AgendaMenu(Contents::EmptyClinic) {}
};

}  // namespace

TEST_F(AgendaMenu, APatientsAppointmentsOpenFromTheMenuOnlyOnce)
{
    click(window, "ActionCitesPacient1");
    const QList<QWidget*> open = [] {
        QList<QWidget*> lists;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "FCitesPacient" && widget->isVisible())
                lists << widget;
        return lists;
    }();
    ASSERT_EQ(open.size(), 1);
    click(window, "ActionCitesPacient1");
    int visible = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        visible += widget->objectName() == "FCitesPacient" && widget->isVisible();
    EXPECT_EQ(visible, 1);
    open[0]->close();
    settle();
}

TEST_F(AgendaMenuOfANewClinic, WithoutAProfessionalThePatientsAppointmentsDoNotOpen)
{
    expectMessage("No tiene dado de alta a ningún profesional");
    click(window, "ActionCitesPacient1");
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == "FCitesPacient" && widget->isVisible());
}
