#include "agenda/occupation/Occupation.h"

#include "core/routines/Dates.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <set>

namespace agenda {

namespace {

void occupy(Occupation::Cell& cell, const db::Row& row)
{
    if (cell.cita == 0) {
        cell = {.cita = row["citregistre"].toInt(),
                .patient = row["pacregistre"].toInt(),
                .professional = row["prfregistre"].toInt(),
                .state = State(row["citestat"].toInt()),
                .patientName = row["pacient"].toString(),
                .professionalName = row["prfnomcomplert"].toString(),
                .colour = quint32(row["color"].toInt())};
    } else if (cell.cita != row["citregistre"].toInt()) {
        cell.others << row["pacient"].toString();
    }
}

}  // namespace

Occupation Occupation::read(db::Connection& db, QDate day)
{
    Occupation result;
    for (const db::Row& row :
         db.select("select boxregistre, boxnom from s_boxes where boxregistre <> 0 order by boxordre, boxnom"))
        result.boxes.push_back({row[0].toInt(), row[1].toString().trimmed()});

    // Latest first, so that an appointment always shows in the cell where it starts.
    const db::Rows rows =
        db.select("select hora, boxregistre, citregistre, pacregistre, prfregistre, citestat, pacient, "
                  "prfnomcomplert, color, minuts from boxes_ocupacion_llenar(:data) "
                  "order by hora desc, citregistre desc",
                  {{"data", day}});
    const db::Rows present =
        db.select("select prfcodi, desde, fins from boxes_dame_presencias(:data)", {{"data", day}});
    std::set<QString> times;
    for (const db::Row& row : rows)
        times.insert(row["hora"].toString());
    for (const QString& time : times) {
        const int minute = HoraAMinuts(time);
        QStringList professionals;
        for (const db::Row& professional : present)
            if (minute >= professional[1].toInt() && minute <= professional[2].toInt())
                professionals << professional[0].toString();
        result.hours.push_back({time, professionals.join(u' ').left(500), std::vector<Cell>(result.boxes.size())});
    }

    for (const db::Row& row : rows) {
        if (row["citregistre"].toInt() == 0)
            continue;
        const auto box = std::ranges::find(result.boxes, row["boxregistre"].toInt(), &Box::key);
        if (box == result.boxes.end())
            continue;
        const QString start = row["hora"].toString();
        const QString end = MinutsAHora(HoraAMinuts(start) + row["minuts"].toInt());
        // The hours are in order, from the set above.
        for (auto hour = std::ranges::lower_bound(result.hours, start, {}, &Hour::time);
             hour != result.hours.end() && hour->time < end; ++hour)
            occupy(hour->cells[box - result.boxes.begin()], row);
    }
    return result;
}

}  // namespace agenda
