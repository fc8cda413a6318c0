/*
 * Checks the window that lists bookings made by patients on-line, and the two counts that
 * summarise them. The fixture fixes the clock on a Monday morning and writes four rows, each of
 * which has to be shown or left out for a different reason. The tests then switch the filter and
 * the calendar day and compare the hours listed, and a double click must send the recording agenda
 * to the appointment.
 */
#include "Book.h"
#include "agenda/lists/AgendaLink.h"
#include "agenda/online/UCitaOnLine.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QCalendarWidget>
#include <QRadioButton>

using book::monday;

namespace {

/// An agenda that notes where it is sent.
struct Agenda : agenda::AgendaLink {
    QDate day;
    int professional = 0;
    int reloads = 0;

    void SituaData(QDate shown) override { day = shown; }
    void SeleccionaProfessional(int chosen) override { professional = chosen; }
    void Refresca() override { ++reloads; }
    int currentPatient() const override { return 0; }
    void markPending(bool) override {}
};

/// Writes what the on-line service writes when a patient books: the appointment's first row, marked as booked
/// on-line at that moment, and as waiting for the clinic's confirmation or not.
void bookOnLine(db::Connection& db, int patient, int professional, QDate day, const QString& hour,
                const QDateTime& booked, const char* pending, const char* chained = "0")
{
    db.execute("insert into s_citacions (prfregistre, pacregistre, citdata, cithora, emision, cita_online, "
               "pendent_confirmar, citacumulada) values (:prf, :pac, :dia, :hora, :emision, '1', :pendent, :cadena)",
               {{"prf", professional},
                {"pac", patient},
                {"dia", day},
                {"hora", hour},
                {"emision", booked},
                {"pendent", pending},
                {"cadena", chained}});
}

// Both the clock and the agenda link are global, so they are set here, before a test opens the
// window.
class OnLine : public Clinic {
protected:
    OnLine()
    {
        book::furnish(db);
        // The clock stands at 08:30, after the 07:15 of today's bookings, so these lie in the past
        // of the day shown.
        Clock::set(QDateTime(monday, QTime(8, 30)));
        agenda::setOpenAgenda(&agenda);
        const QDateTime today(monday, QTime(7, 15));
        bookOnLine(db, 1, 2, monday.addDays(3), "10:00", today.addDays(-1), "1");  // yesterday, still to confirm
        bookOnLine(db, 2, 1, monday.addDays(1), "09:30", today, "0");              // today, settled
        bookOnLine(db, 2, 1, monday.addDays(1), "09:45", today, "0", "1");         // the rest of a chain
        db.execute("insert into s_citacions (prfregistre, pacregistre, citdata, cithora, emision) "
                   "values (1, 1, :d, '11:00', :e)",
                   {{"d", monday}, {"e", today}});  // booked at the clinic
    }
    // The link is withdrawn first and the window deleted next, so the window cannot reach an
    // agenda that is about to be destroyed.
    ~OnLine() override
    {
        agenda::setOpenAgenda(nullptr);
        delete TFCitaOnLine::shown();
    }

    Agenda agenda;
};

}  // namespace

TEST_F(OnLine, TheListHoldsTheDaysOnLineBookingsAndThoseWaitingForConfirmation)
{
    TFCitaOnLine& window = *TFCitaOnLine::open();
    settle();
    EXPECT_EQ(TFCitaOnLine::open(), &window) << "one window, raised";
    // 09:30 was booked today. 10:00 was booked yesterday but still waits for confirmation. The
    // 09:45 row continues a chain and the 11:00 one was booked at the clinic, so neither is
    // listed.
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "CITHORA"), (QStringList{"09:30", "10:00"}));
    find<QRadioButton>(window, "rgFiltre1").click();
    // The second filter keeps what waits for confirmation and drops the settled 09:30.
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "CITHORA"), QStringList{"10:00"});
    find<QRadioButton>(window, "rgFiltre0").click();
    // No booking was made on that Saturday, yet the waiting one is listed: it does not depend on
    // the day chosen.
    find<QCalendarWidget>(window, "Calendari").setSelectedDate(monday.addDays(5));
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "CITHORA"), QStringList{"10:00"});
    // On Sunday the 10:00 booking qualifies twice, as made that day and as waiting, and is still
    // listed once.
    find<QCalendarWidget>(window, "Calendari").setSelectedDate(monday.addDays(-1));
    EXPECT_EQ(columnTexts(window, "DadesGrid1", "PACNOMCOMPLERT"), QStringList{"GARCÍA, ANA"});

    doubleClickCell(window, "DadesGrid1", 0, "PACNOMCOMPLERT");
    // The agenda goes to the day of the appointment, Thursday, and not to the day on which it was
    // booked.
    EXPECT_EQ(agenda.day, monday.addDays(3));
    EXPECT_EQ(agenda.professional, 2);
    EXPECT_EQ(agenda.reloads, 1);
}

TEST_F(OnLine, TheCountsAreReadInOneGlance)
{
    // One booking made today, as neither yesterday's nor the continuation row counts, and one
    // waiting for confirmation.
    EXPECT_EQ(texts("select cites, pendents from donem_cites_online(:d)", {{"d", monday}}), QStringList{"1|1"});
}
