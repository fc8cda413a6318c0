/*
 * Keeps tooth states as rows of pecapacient, the table's pictures 25, 26 and 27, and works out
 * which number a treatment is recorded under. Writers first delete the states of the same date and
 * then insert, inside one transaction. Removing a date's rows lets the tooth's newest remaining
 * state govern again.
 */
#include "chart/odontogram/ToothStates.h"

#include "chart/odontogram/ToothArt.h"
#include "chart/teeth/Teeth.h"
#include "platform/db/Connection.h"

namespace chart {

namespace {

void insertState(db::Connection& db, int patient, int tooth, QDate date, int state)
{
    db.execute("insert into pecapacient (pepregistre, pacregistre, peppeca, pepdata, pepnivell, trvregistre, "
               "sitregistre, peptractamentbmp) "
               "values ((select generator_value from proximoid('C_PECAPACIENT')), :patient, :tooth, :day, '0', 0, 0, "
               ":state)",
               {{"patient", patient}, {"tooth", tooth}, {"day", date}, {"state", state}});
}

}  // namespace

int dentitionState(db::Connection& db, int patient, int tooth)
{
    // Rows are matched on the number as given, while the writers here store the permanent number.
    // A deciduous number therefore finds none of their rows and counts as definitive. Within one
    // date the highest pepregistre wins.
    const db::Value state =
        db.selectValue("select first 1 peptractamentbmp from pecapacient "
                       "where pacregistre = :patient and peppeca = :tooth and peptractamentbmp in (25, 26, 27) "
                       "order by pepdata desc, pepregistre desc",
                       {{"patient", patient}, {"tooth", tooth}});
    return state.isNull() ? pictures::Definitive : state.toInt();
}

int ControlPieza(db::Connection& db, int patient, int tooth, int picture)
{
    // A number already converted falls to the default case, so passing it through twice does not
    // add the offset twice.
    switch (dentitionState(db, patient, tooth)) {
    case pictures::Deciduous: return tooth + DeciduousOffset;
    case pictures::Absent:
        return picture == pictures::Implant || picture == pictures::ImplantCrown || picture == pictures::Prosthesis
                   ? tooth
                   : 1;
    default: return tooth;
    }
}

void setToothState(db::Connection& db, int patient, int tooth, QDate date, int state)
{
    db::Transaction transaction(db);
    // Deleting first keeps one state per tooth and date; both steps commit together.
    restoreToothState(db, patient, tooth, date);
    insertState(db, patient, permanentTooth(tooth), date, state);
    transaction.commit();
}

void restoreToothState(db::Connection& db, int patient, int tooth, QDate date)
{
    // The picture filter spares the table's other rows of that tooth and day.
    db.execute("delete from pecapacient where pacregistre = :patient and peptractamentbmp in (25, 26, 27) "
               "and pepdata = :day and peppeca = :tooth",
               {{"patient", patient}, {"day", date}, {"tooth", permanentTooth(tooth)}});
}

void setMouth(db::Connection& db, int patient, QDate date, Mouth mouth)
{
    db::Transaction transaction(db);
    restoreMouth(db, patient, date);
    // Increasing order, milk teeth first, so that the rows read as the mouth does.
    for (const bool back : {false, true}) {
        // A child gets places 1 to 5 of each quadrant as deciduous in the first pass, 20 rows,
        // then places 6 to 8 as absent in the second, 12 rows. An adult gets all 32 in the first
        // pass and nothing in the second.
        for (int quadrant = 1; quadrant <= 4; ++quadrant) {
            for (int place = 1; place <= 8; ++place) {
                if (mouth == Mouth::Child && (place > 5) != back)
                    continue;
                if (mouth == Mouth::Adult && back)
                    continue;
                const int state = mouth == Mouth::Adult ? pictures::Definitive
                                  : back                ? pictures::Absent
                                                        : pictures::Deciduous;
                insertState(db, patient, quadrant * 10 + place, date, state);
            }
        }
    }
    transaction.commit();
}

void restoreMouth(db::Connection& db, int patient, QDate date)
{
    db.execute("delete from pecapacient where pacregistre = :patient and peptractamentbmp in (25, 26, 27) "
               "and pepdata = :day",
               {{"patient", patient}, {"day", date}});
}

}  // namespace chart
