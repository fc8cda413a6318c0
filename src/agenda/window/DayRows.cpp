#include "agenda/window/DayRows.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace agenda {

namespace {

constexpr int MaxProfessionals = 20;

/// Runs a select whose %1 stands for the arguments that all the day procedures begin with.
db::Rows selectDay(db::Connection& db, const QString& sql, const QList<int>& professionals, QDate day,
                   db::Params params = {})
{
    QString arguments;
    for (int index = 0; index < MaxProfessionals; ++index) {
        const QString name = QString("p%1").arg(index + 1);
        arguments += ':' + name + ", ";
        params.set(name, professionals.value(index));
    }
    return db.select(sql.arg(arguments + ":data"), params.set("data", day));
}

/// The day procedure names the rows that are no appointment in Spanish; the page shows them in the program's language.
QString rowName(const db::Row& row)
{
    const QString name = row["nompaciente"].toString();
    switch (row["numicono"].toInt()) {
    case 5: return name == "Hora bloqueada" ? QCoreApplication::translate("agenda", "Hora bloqueada") : name;
    case 10: return QCoreApplication::translate("agenda", "Ausencia") + ' ';
    case 13: return QCoreApplication::translate("agenda", "Festivo") + ' ';
    default: return name;
    }
}

SlotRow commonColumns(const db::Row& row)
{
    return {.hour = row["hora"].toString(),
            .cita = row["citregistre"].toInt(),
            .patient = row["pac1"].toInt(),
            .professional = row["prfregistre"].toInt(),
            .icon = row["numicono"].toInt(),
            .isContinuation = row["citacumulada"].toBool(),
            .name = rowName(row),
            .colour = quint32(row["color"].toInt())};
}

}  // namespace

bool HalfDay::hasSlots() const
{
    return std::ranges::any_of(rows, &SlotRow::isSlot);
}

HalfDay readHalfDay(db::Connection& db, const QList<int>& professionals, QDate day, Half half)
{
    HalfDay result;
    for (const db::Row& row : selectDay(db, R"(select d.*, n.tipus from agenda_dia_multi(%1, :meitat) d
                                               left join s_citacions_notes n on n.citregistre = d.citregistre)",
                                        professionals, day, {{"meitat", int(half) - 1}})) {
        SlotRow slot = commonColumns(row);
        slot.time = row["horanomostrar"].toString();
        slot.state = State(row["citestat"].toInt());
        slot.isExtra = row["extra"].toBool();
        if (slot.patient >= 0)
            slot.treatment = (row["tracodi"].toString() + ' ' + row["citobservacions"].toString()).trimmed();
        slot.description = (row["nomtractament"].toString() + '\n' + row["trfdescripcio"].toString()).trimmed();
        slot.confirmation = row["confirmado"].toInt();
        slot.note = row["tipus"].toInt();
        slot.kind = row["cittipus"].toInt();
        result.rows.push_back(std::move(slot));
    }
    result.kind =
        db.selectValue("select tipus from agenda_es_festiu(:data, :prof, :meitat)",
                       {{"data", day}, {"prof", professionals.size() == 1 ? professionals[0] : 0}, {"meitat", half}})
            .toInt();
    return result;
}

std::vector<SlotRow> readWholeDay(db::Connection& db, const QList<int>& professionals, QDate day, bool withFreeSlots)
{
    std::vector<SlotRow> rows;
    for (const db::Row& row :
         selectDay(db, "select * from agenda_dia_multi_dia(%1) where pac1 <> 0 or numicono > 9 or :lliures = 1",
                   professionals, day, {{"lliures", int(withFreeSlots)}})) {
        rows.push_back(commonColumns(row));
        if (rows.back().isAbsence())
            rows.back().name += row["citobservacions"].toString();
    }
    return rows;
}

DayCounters readCounters(db::Connection& db, const QList<int>& professionals, QDate day)
{
    const db::Row row = selectDay(db, "select * from agenda_visitas_dia(%1)", professionals, day).front();
    return {row["total_urgencias"].toString(), row["mati"].toInt(), row["tarda"].toInt(), row["total"].toInt()};
}

bool hasObservations(db::Connection& db, const QList<int>& professionals, QDate day)
{
    return std::ranges::any_of(
        db.select("select prfregistre from s_citacions_obs_prf where data = :data", {{"data", day}}),
        [&](const db::Row& row) { return professionals.contains(row[0].toInt()); });
}

BlockChoices BlockChoices::of(const HalfDay& morning, const HalfDay& afternoon)
{
    const auto isBlockable = [](const HalfDay& half) { return (half.kind == 2 || half.kind == 23) && half.hasSlots(); };
    const auto hasBlocks = [](const HalfDay& half) { return half.kind >= 20 && half.kind <= 23; };

    BlockChoices choices{.morning = isBlockable(morning), .afternoon = isBlockable(afternoon)};
    choices.wholeDay = choices.morning || choices.afternoon;
    choices.lift = hasBlocks(morning) || hasBlocks(afternoon);
    choices.hasOwnHours = morning.kind == 31 || afternoon.kind == 32;
    choices.hour = choices.wholeDay || choices.hasOwnHours;
    return choices;
}

}  // namespace agenda
