#include "agenda/window/PatientPanel.h"
#include "agenda/window/UCitacions.h"
#include "app/window/UPrincipal.h"
#include "core/security/RightsDocument.h"
#include "core/security/RightsRows.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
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

namespace {

TEST_F(AgendaWiring, TheBalanceOfTheAgendasPatientLeadsToTheirCharges)
{
    expectLogin("SUPERVISOR", "muestra");
    showWindow(window.emplace());
    ASSERT_TRUE(window->FormShow());
    click(*window, "ActionCitacions1");
    const db::Row appointment =
        db.selectRow("select first 1 c.citregistre, p.pacnomcomplert from s_citacions c "
                     "join s_pacients p on p.pacregistre = c.pacregistre "
                     "where p.pachistorian > 0 and c.citacumulada = '0' order by c.citregistre");
    auto* panel = FormulariObert<TFCitacions>()->findChild<agenda::PatientPanel*>();
    ASSERT_TRUE(panel);
    panel->showAppointment(appointment["citregistre"].toInt());
    auto& balance = find<QLabel>(*panel, "SALDO");
    doubleClickAt(balance, balance.rect().center());
    auto* frontDesk = FormulariObert<TFGestio_Economica>();
    ASSERT_TRUE(frontDesk);
    EXPECT_TRUE(textOf(*frontDesk, "lPacient").contains(appointment["pacnomcomplert"].toString()));
}

TEST_F(AgendaWiring, ThePatientsRecordOpensFromTheAgendaOnlyForWhomTheMenuOpensIt)
{
    // Denied to RECEPCIÓN: the patients' submenu hidden, or the patient file disabled.
    const struct {
        const char* entry;
        const char* property;
        bool opens;
    } cases[] = {{"Pacientes1", "visible", false}, {"ActionPacients1", "enabled", false}, {"Pacientes1", "", true}};
    const int reception = value("select pefregistre from s_usuaris where usrnom = 'MARTA'").toInt();
    for (const auto& [entry, property, opens] : cases) {
        SCOPED_TRACE(entry + QString(" ") + property);
        const QString holder = "TFPrincipal" + rights::profileHolder(reception);
        for (const rights::Row& row : rights::readRows(db))
            if (row.owner == holder)
                db.execute("delete from s_config where id = :id", {{"id", row.id}});
        if (*property)
            rights::writeRow(db, {0, holder, rights::componentsDocument({{entry, property, "NO"}})});
        expectLogin("MARTA", "muestra");
        showWindow(window.emplace());
        ASSERT_TRUE(window->FormShow());
        click(*window, "ActionCitacions1");
        const int cita = value("select first 1 c.citregistre from s_citacions c join s_pacients p on p.pacregistre = "
                               "c.pacregistre where p.pachistorian > 0 order by c.citregistre")
                             .toInt();
        auto* panel = FormulariObert<TFCitacions>()->findChild<agenda::PatientPanel*>();
        ASSERT_TRUE(panel);
        panel->showAppointment(cita);
        if (opens)
            onDialog("FPacients3", [](QDialog& record) { EXPECT_TRUE(isEnabled(record, "sbEditarPac")); });
        else
            expectMessage("No tiene permiso para acceder al archivo de pacientes");
        auto& name = find<QLabel>(*panel, "PACNOMCOMPLERT");
        doubleClickAt(name, name.rect().center());
        verifyDialogsSeen();
        window.reset();
    }
}

}  // namespace
