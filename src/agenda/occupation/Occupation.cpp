/*
 * Builds one day's table of hours and boxes from three queries: the boxes, the day's rows and the
 * presences of professionals. The distinct times of the rows become the hours, each with a cell
 * for every box, and each appointment is then spread over the hours it lasts. A cell's index in
 * its hour equals its box's index in `boxes`, so the two must stay in step.
 */
#include "agenda/occupation/Occupation.h"

#include "core/routines/Dates.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <set>

namespace agenda {

namespace {

/// The places of the day's columns in its rows, found once.
struct DayColumns {
    int hora, boxregistre, citregistre, pacregistre, prfregistre, citestat, pacient, prfnomcomplert, color, minuts;

    explicit DayColumns(const db::Columns& columns)
        : hora(columns.indexOf("hora")), boxregistre(columns.indexOf("boxregistre")),
          citregistre(columns.indexOf("citregistre")), pacregistre(columns.indexOf("pacregistre")),
          prfregistre(columns.indexOf("prfregistre")), citestat(columns.indexOf("citestat")),
          pacient(columns.indexOf("pacient")), prfnomcomplert(columns.indexOf("prfnomcomplert")),
          color(columns.indexOf("color")), minuts(columns.indexOf("minuts"))
    {
    }
};

/// A row of the day, converted once.
struct DayRow {
    QString hora;
    int box = 0;
    int cita = 0;
    // Points into the query's rows, which must outlive it.
    const db::Row* row = nullptr;
};

// The first appointment to reach a cell owns it; a different one arriving later only adds its
// patient to `others`. Rows come latest first, so if A runs from 10:00 to 10:30 and B starts at
// 10:15 in the same box, the 10:15 cell shows B and lists A's patient.
void occupy(Occupation::Cell& cell, const DayRow& day, const DayColumns& at)
{
    const db::Row& row = *day.row;
    if (cell.cita == 0) {
        cell = {.cita = day.cita,
                .patient = row[at.pacregistre].toInt(),
                .professional = row[at.prfregistre].toInt(),
                .state = State(row[at.citestat].toInt()),
                .patientName = row[at.pacient].toString(),
                .professionalName = row[at.prfnomcomplert].toString(),
                .colour = quint32(row[at.color].toInt())};
    } else if (cell.cita != day.cita) {
        cell.others << row[at.pacient].toString();
    }
}

}  // namespace

Occupation Occupation::read(db::Connection& db, QDate day)
{
    Occupation result;
    for (const db::Row& row :
         db.select("select boxregistre, boxnom from s_boxes where boxregistre <> 0 order by boxordre, boxnom"))
        result.boxes.push_back({row[0].toInt(), row[1].toString().trimmed()});

    const db::Rows rows =
        db.select("select hora, boxregistre, citregistre, pacregistre, prfregistre, citestat, pacient, "
                  "prfnomcomplert, color, minuts from boxes_ocupacion_llenar(:data)",
                  {{"data", day}});
    const db::Rows present =
        db.select("select prfcodi, desde, fins from boxes_dame_presencias(:data)", {{"data", day}});
    // A day without rows gives the boxes and no hours; front() below needs at least one row.
    if (rows.empty())
        return result;
    const DayColumns at(rows.front().columns());
    std::vector<DayRow> dayRows;
    dayRows.reserve(rows.size());
    for (const db::Row& row : rows)
        dayRows.push_back({row[at.hora].toString(), row[at.boxregistre].toInt(), row[at.citregistre].toInt(), &row});
    // Latest first, so that an appointment always shows in the cell where it starts.
    std::ranges::stable_sort(
        dayRows, [](const DayRow& a, const DayRow& b) { return a.hora != b.hora ? a.hora > b.hora : a.cita > b.cita; });

    // The set drops repeated times and sorts them, which the binary search below relies on.
    std::set<QString> times;
    for (const DayRow& row : dayRows)
        times.insert(row.hora);
    for (const QString& time : times) {
        const int minute = HoraAMinuts(time);
        QStringList professionals;
        // Both ends count: a presence from 540 to 840 is listed at minute 540 and at minute 840.
        for (const db::Row& professional : present)
            if (minute >= professional[1].toInt() && minute <= professional[2].toInt())
                professionals << professional[0].toString();
        result.hours.push_back({time, professionals.join(u' ').left(500), std::vector<Cell>(result.boxes.size())});
    }

    // A row without an appointment, or in a box not listed, fills no cell, but its time has
    // already made an hour.
    for (const DayRow& row : dayRows) {
        if (row.cita == 0)
            continue;
        const auto box = std::ranges::find(result.boxes, row.box, &Box::key);
        if (box == result.boxes.end())
            continue;
        // The end is exclusive and compared as text: 30 minutes from 10:00 fill the 10:00 and
        // 10:15 hours, not 10:30.
        const QString end = MinutsAHora(HoraAMinuts(row.hora) + (*row.row)[at.minuts].toInt());
        // The hours are in order, from the set above.
        for (auto hour = std::ranges::lower_bound(result.hours, row.hora, {}, &Hour::time);
             hour != result.hours.end() && hour->time < end; ++hour)
            occupy(hour->cells[box - result.boxes.begin()], row, at);
    }
    return result;
}

}  // namespace agenda
