/*
 * Runs the SQL behind the recall notices: marking one or a month of them, building the listing
 * statement and reading the month lists. A marked notice holds "X" in avimarcat and a pending one
 * a single space.
 */
#include "agenda/recalls/Recalls.h"

#include "platform/db/Connection.h"

#include <QObject>

namespace agenda::recalls {

void setMarked(db::Connection& db, int notice, bool marked)
{
    db.execute("update avisos set avimarcat = :marca where aviregistre = :avis",
               {{"marca", marked ? "X" : " "}, {"avis", notice}});
}

int markMonth(db::Connection& db, int month, bool onlyLetters)
{
    return db
        .call("execute procedure marcar_avisos_carta(:mes, :carta)",
              {{"mes", month}, {"carta", onlyLetters ? 1 : 0}})[0]
        .toInt();
}

QString monthListing(int month, bool labels)
{
    return QString("select * from wavisos_carta where avimes = %1 and avimarcat <> 'X' and tavcarta = '1' order by %2")
        .arg(month)
        .arg(labels ? "pacnomcomplert" : "avidata, pacnomcomplert");
}

QList<Month> monthsWith(db::Connection& db, bool marked, int language)
{
    // Month and year stay 0 in this row, which TreuAvisos() takes as no restriction by month.
    QList<Month> months{{.label = QObject::tr("Todos")}};
    for (const db::Row& row : db.select("select anyo, avimes, mesnom from avisos_mesos(:marca, :idioma)",
                                        {{"marca", marked ? "X" : " "}, {"idioma", language}})) {
        const int year = row[0].toInt();
        // Year 2024 with a padded "Enero   " gives "2024 - Enero"; a longer label is cut at 30
        // characters.
        months << Month{.month = row[1].toInt(),
                        .year = year,
                        .label = (QString::number(year) + " - " + row[2].toString().trimmed()).left(30)};
    }
    return months;
}

}  // namespace agenda::recalls
