#include "Sender.h"

namespace {

using RemindersDue = SenderTest;

TEST_F(RemindersDue, AreTheFirstRowsOfAppointmentsOfPatientsWhoWantThemAndAreNotBlocked)
{
    const QDate day(2030, 1, 10);
    const int ana = book(1, day, "09:30", 3);
    const int joan = book(2, day, "11:00", 1, 2);
    book(3, day, "12:00");
    book(1, day.addDays(1));
    db.execute("insert into s_citacions (citregistre, prfregistre, pacregistre, citdata, cithora, citinterval) "
               "values (90, 1, -1, :dia, '13:00', 15)",
               {{"dia", day}});
    const auto due = [&](int notice = 0, QDate sending = {}) {
        return texts("select citregistre, telefon, pacregistre, hora, pacnom, paccognoms, prfnom, prfcognoms "
                     "from dame_pacientes_sms(10, 1, 2030, :avis, :avui)",
                     {{"avis", notice}, {"avui", sending}});
    };
    EXPECT_EQ(due(), QStringList({QString("%1|600 11.22-33|1|09:30|ANA|GARCÍA PONS|DOCTOR|UNO").arg(ana),
                                  QString("%1|+34600112244|2|11:00|JOAN|MIRÓ|MARÍA|DOS SANTOS").arg(joan)}));

    // A professional, or with professional 0 a speciality.
    db.execute("insert into s_mensajessms_bloqueig (prfregistre, modregistre) values (2, 0)");
    EXPECT_EQ(due().size(), 1);
    db.execute("delete from s_mensajessms_bloqueig");
    db.execute("insert into s_mensajessms_bloqueig (prfregistre, modregistre) values (0, 1)");
    EXPECT_EQ(due(), QStringList({QString("%1|+34600112244|2|11:00|JOAN|MIRÓ|MARÍA|DOS SANTOS").arg(joan)}));
    db.execute("delete from s_mensajessms_bloqueig");

    // Ana's first notice was queued on the 9th: not again, nor any other that day; her second one is still due.
    db.execute("insert into s_mensajessms_avisos (citregistre, citdata, avis, enviament, id) "
               "values (:cita, '2030-01-10', 1, '2030-01-09', 1)",
               {{"cita", ana}});
    EXPECT_EQ(due(1, QDate(2030, 1, 9)).size(), 1);
    EXPECT_EQ(due(1, QDate(2030, 1, 8)).size(), 1);
    EXPECT_EQ(due(2, QDate(2030, 1, 9)).size(), 1);
    EXPECT_EQ(due(2, QDate(2030, 1, 8)).size(), 2);
}

}  // namespace
