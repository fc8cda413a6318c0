#include "chart/workspace/nextvisit/NextVisit.h"

#include "platform/db/Connection.h"

#include <array>

namespace chart {

QDate nextVisitDate(int preset, QDate today, QDate chosen)
{
    // "Fecha Concreta" starts from today, to be edited.
    static constexpr std::array days{0, 1, 7, 14, 21, 30};
    return preset < 0 || preset >= int(days.size()) ? chosen : today.addDays(days[preset]);
}

QDate recallDate(int preset, QDate today, QDate chosen)
{
    static constexpr std::array days{0, 7, 14, 21, 31, 62, 93, 182, 365};
    return preset <= 0 || preset >= int(days.size()) ? chosen : today.addDays(days[preset]);
}

QDate skipSunday(QDate date)
{
    return date.dayOfWeek() == Qt::Sunday ? date.addDays(1) : date;
}

void saveNextVisit(db::Connection& db, int visit, int patient, int professional, QDate date, int preset)
{
    db::Transaction transaction(db);
    const db::Params values{
        {"visit", visit}, {"patient", patient}, {"professional", professional}, {"on_date", date}, {"preset", preset}};
    if (!db.execute("update properavis set pacregistre = :patient, prfregistre = :professional, pvidata = :on_date, "
                    "posicio = :preset where visregistre = :visit",
                    values))
        db.execute("insert into properavis (pviregistre, pacregistre, prfregistre, visregistre, pvidata, posicio) "
                   "values (next value for c_proper_avis, :patient, :professional, :visit, :on_date, :preset)",
                   values);
    transaction.commit();
}

void saveRecall(db::Connection& db, int visit, int patient, int professional, QDate date, int preset, int kind,
                const QString& text)
{
    db::Transaction transaction(db);
    const db::Params values{{"visit", visit},   {"patient", patient}, {"professional", professional}, {"on_date", date},
                            {"preset", preset}, {"kind", kind},       {"text", text.left(250)}};
    const QString kindCode = "(select tavcodi from tipus_avis where tavregistre = :kind)";
    if (!db.execute("update avisos set pacregistre = :patient, prfregistre = :professional, avidata = :on_date, "
                    "posicio = :preset, tavregistre = :kind, tavcodi = " +
                        kindCode + ", avitext = :text where visregistre = :visit",
                    values))
        db.execute(
            "insert into avisos (pacregistre, pachistorian, prfregistre, prfcodi, visregistre, avidata, posicio, "
            "tavregistre, tavcodi, avitext) "
            "select pacregistre, pachistorian, :professional, "
            "(select prfcodi from s_professionals where prfregistre = :professional), :visit, :on_date, "
            ":preset, :kind, " +
                kindCode + ", :text from s_pacients where pacregistre = :patient",
            values);
    transaction.commit();
}

}  // namespace chart
