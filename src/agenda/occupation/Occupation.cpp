#include "agenda/occupation/Occupation.h"

#include "core/routines/Dates.h"
#include "platform/db/Connection.h"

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

    for (const db::Row& row :
         db.select(R"(select hora, (select profesionales from dame_profesionales_box(:data, h.hora))
                                           from (select distinct hora from boxes_ocupacion_llenar(:data)) h order by hora)",
                   {{"data", day}}))
        result.hours.push_back({row[0].toString(), row[1].toString(), std::vector<Cell>(result.boxes.size())});

    // Latest first, so that an appointment always shows in the cell where it starts.
    for (const db::Row& row : db.select(
             "select * from boxes_ocupacion_llenar(:data) where citregistre <> 0 order by hora desc, citregistre desc",
             {{"data", day}})) {
        const auto box = std::ranges::find(result.boxes, row["boxregistre"].toInt(), &Box::key);
        if (box == result.boxes.end())
            continue;
        const QString start = row["hora"].toString();
        const QString end = MinutsAHora(HoraAMinuts(start) + row["minuts"].toInt());
        for (Hour& hour : result.hours) {
            if (hour.time >= start && hour.time < end)
                occupy(hour.cells[box - result.boxes.begin()], row);
        }
    }
    return result;
}

}  // namespace agenda
