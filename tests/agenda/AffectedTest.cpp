#include "Book.h"
#include "agenda/affected/UCitAfect.h"
#include "agenda/book/Booking.h"
#include "agenda/lists/UCitesModificables.h"
#include "platform/base/Clock.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/Listings.h"

#include <QDateEdit>

using namespace agenda;
using book::monday;

namespace {

/// Professional 1's week: pending appointments on Monday and Wednesday, one that has arrived, a chain and a block.
class Affected : public Clinic {
protected:
    Affected()
    {
        book::furnish(db);
        Clock::set(QDateTime(monday, QTime(8, 30)));
        pending = bookAppointment(db, book::at("09:00"));
        Booking later = book::at("10:00", 45);  // a chain of three rows
        later.date = monday.addDays(2);
        chain = bookAppointment(db, later);
        Booking arrived = book::at("11:00");
        arrived.state = State::Arrived;
        bookAppointment(db, arrived);
        Booking other = book::at("12:00");
        other.professional = 2;
        bookAppointment(db, other);
        db.execute("insert into s_citacions (prfregistre, pacregistre, citdata, cithora) values (1, -1, :d, '13:00')",
                   {{"d", monday}});
    }

    TFCitAfect& open()
    {
        window.emplace();
        showWindow(*window);
        return *window;
    }

    void period(QDate from, QDate to)
    {
        find<QDateEdit>(*window, "dtInici").setDate(from);
        find<QDateEdit>(*window, "dtFinal").setDate(to);
    }

    int pending = 0;
    int chain = 0;
    std::optional<TFCitAfect> window;
};

}  // namespace

TEST_F(Affected, PendingAppointmentsOfThePeriodAreCountedListedAndMarked)
{
    TFCitAfect& affected = open();
    EXPECT_FALSE(isEnabled(affected, "sbVer"));
    enter(affected, "eProfesional", "1");
    EXPECT_TRUE(isEnabled(affected, "sbVer"));
    EXPECT_FALSE(isEnabled(affected, "sbAnyadir"));
    period(monday, monday.addDays(6));
    click(affected, "sbVer");
    EXPECT_EQ(textOf(affected, "lTotal"), "2") << "the arrived one, the chain's other rows and the block do not count";

    // An end before the start is raised to it.
    find<QDateEdit>(affected, "dtFinal").setDate(monday.addDays(-3));
    EXPECT_EQ(find<QDateEdit>(affected, "dtFinal").date(), monday);
    EXPECT_EQ(textOf(affected, "lTotal"), "0");
    EXPECT_FALSE(isEnabled(affected, "sbAnyadir"));
    period(monday, monday.addDays(6));

    onDialog("frxPreview", [](QDialog& preview) {
        const QString text = Printed{static_cast<report::PreviewWindow&>(preview).view().document()}.text();
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("07/01/2030|09:00|1|GARCÍA, ANA"));
        EXPECT_THAT(text.toStdString(), testing::HasSubstr("09/01/2030|10:00|1|GARCÍA, ANA"));
        EXPECT_THAT(text.toStdString(), testing::Not(testing::HasSubstr("11:00")));
    });
    click(affected, "sbListar");

    click(affected, "sbVer");
    onDialog("FIdentCit", [this](QDialog& dialog) {
        expectMessage("Introduzca un identificativo");
        click(dialog, "sbAceptar");
        EXPECT_TRUE(dialog.isVisible());
        enter(dialog, "eIdentificativo", "VACACIONES DEL DOCTOR UNO EN ENERO 2030");
        expectMessage("CITAS PENDIENTES DE MODIFICAR");
        click(dialog, "sbAceptar");
    });
    click(affected, "sbAnyadir");
    EXPECT_EQ(texts("select citregistre, citmodtext from s_citacions where citmodificable = '1' order by citregistre"),
              (QStringList{QString("%1|VACACIONES DEL DOCTOR UNO EN E").arg(pending),
                           QString("%1|VACACIONES DEL DOCTOR UNO EN E").arg(chain)}));

    // The agenda's pending list offers them under the reason.
    TFCitesModificables* list = TFCitesModificables::open(1);
    EXPECT_EQ(list->TProperaVis.recordCount(), 2);
    EXPECT_EQ(list->TProperaVis["CITMODTEXT"].toString(), "VACACIONES DEL DOCTOR UNO EN E");
    delete list;

    // Marking again overwrites the reason.
    affected::markAffected(db, {.professional = 1, .from = monday, .to = monday}, "OTRA");
    EXPECT_EQ(value("select citmodtext from s_citacions where citregistre = :c", {{"c", pending}}).toString(), "OTRA");
    window->close();
    EXPECT_EQ(audited("Citaciones afectadas por periodos", "SALE"), 1);
}

TEST_F(Affected, ARangeWithNoAppointmentsRefusesAndNothingIsWrittenHalfway)
{
    TFCitAfect& affected = open();
    expectMessage("Seleccione un profesional");
    affected.findChild<QWidget*>("sbVer")->setEnabled(true);
    click(affected, "sbVer");
    enter(affected, "eProfesional", "1");
    period(monday.addDays(7), monday.addDays(8));
    expectMessage("No existen citas dentro de este periodo");
    affected.findChild<QWidget*>("sbAnyadir")->setEnabled(true);
    click(affected, "sbAnyadir");
    expectAllOrNothing(
        db, [&] { affected::markAffected(db, {.professional = 1, .from = monday, .to = monday.addDays(6)}, "X"); });
}
