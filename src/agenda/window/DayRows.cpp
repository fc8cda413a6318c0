/*
 * Turns the results of the agenda's stored procedures into plain structs for the pages. The
 * half-day, whole-day and counter reads pass their professionals through selectDay(); the first
 * two find the column places once per result and fill the shared fields with commonColumns(), to
 * which readHalfDay() adds those that a whole day leaves at their defaults. BlockChoices::of()
 * then works from two halves already read, weighing their kind and hasSlots() without going back
 * to the database. Nothing is kept between calls.
 */
#include "agenda/window/DayRows.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>

namespace agenda {

namespace {

// The number of professional arguments that the procedures are called with, so it can change only
// together with them. A longer list is cut here without notice.
constexpr int MaxProfessionals = 20;

/// Runs a select whose %1 stands for the arguments that all the day procedures begin with.
db::Rows selectDay(db::Connection& db, const QString& sql, const QList<int>& professionals, QDate day,
                   db::Params params = {})
{
    // Builds ":p1, :p2, ..., :p20, :data" and binds each name. QList::value() gives 0 past the end
    // of the list, so professionals 7 and 12 go in as p1 = 7, p2 = 12 and p3 to p20 = 0.
    QString arguments;
    for (int index = 0; index < MaxProfessionals; ++index) {
        const QString name = QString("p%1").arg(index + 1);
        arguments += ':' + name + ", ";
        params.set(name, professionals.value(index));
    }
    // The caller's own parameters stay in `params` beside these, so they must not be named p1 to
    // p20 or data.
    return db.select(sql.arg(arguments + ":data"), params.set("data", day));
}

/// The places of the columns that the day and week pages read from each row, found once for a result.
struct CommonColumns {
    int hora, citregistre, pac1, prfregistre, numicono, citacumulada, nompaciente, color;

    // The callers take the columns from a result's first row, so they build this only once they
    // know that there is one.
    explicit CommonColumns(const db::Columns& columns)
        : hora(columns.indexOf("hora")), citregistre(columns.indexOf("citregistre")), pac1(columns.indexOf("pac1")),
          prfregistre(columns.indexOf("prfregistre")), numicono(columns.indexOf("numicono")),
          citacumulada(columns.indexOf("citacumulada")), nompaciente(columns.indexOf("nompaciente")),
          color(columns.indexOf("color"))
    {
    }
};

/// The day procedure names the rows that are no appointment in Spanish; the page shows them in the program's language.
QString rowName(const QString& name, int icon)
{
    // An icon 5 row may carry a text other than the standard one, and that stays as it came. For
    // 10 and 13 the procedure's name is dropped, and the trailing space parts the word from the
    // remark that readWholeDay() appends: "Ausencia " and "Congreso" make "Ausencia Congreso".
    switch (icon) {
    case 5: return name == "Hora bloqueada" ? QCoreApplication::translate("agenda", "Hora bloqueada") : name;
    case 10: return QCoreApplication::translate("agenda", "Ausencia") + ' ';
    case 13: return QCoreApplication::translate("agenda", "Festivo") + ' ';
    default: return name;
    }
}

SlotRow commonColumns(const db::Row& row, const CommonColumns& at)
{
    const int icon = row[at.numicono].toInt();
    // Fields not named here keep the defaults of SlotRow, so in a whole day's rows the state is
    // Pending and the treatment and description are empty.
    return {.hour = row[at.hora].toString(),
            .cita = row[at.citregistre].toInt(),
            .patient = row[at.pac1].toInt(),
            .professional = row[at.prfregistre].toInt(),
            .icon = icon,
            .isContinuation = row[at.citacumulada].toBool(),
            .name = rowName(row[at.nompaciente].toString(), icon),
            .colour = quint32(row[at.color].toInt())};
}

}  // namespace

bool HalfDay::hasSlots() const
{
    // False for a half without rows, and also for one whose rows all have an icon of 5 or more.
    return std::ranges::any_of(rows, &SlotRow::isSlot);
}

HalfDay readHalfDay(db::Connection& db, const QList<int>& professionals, QDate day, Half half)
{
    HalfDay result;
    // This procedure takes the number of the half less one, while agenda_es_festiu below takes the
    // half as it is. The left join keeps the rows that have no note.
    const db::Rows rows = selectDay(db, R"(select d.hora, d.horanomostrar, d.pac1, d.nompaciente, d.nomtractament,
                                                  d.tracodi, d.citregistre, d.numicono, d.citestat, d.extra,
                                                  d.citobservacions, d.prfregistre, d.citacumulada, d.color,
                                                  d.confirmado, d.trfdescripcio, d.cittipus, n.tipus
                                           from agenda_dia_multi(%1, :meitat) d
                                           left join s_citacions_notes n on n.citregistre = d.citregistre)",
                                    professionals, day, {{"meitat", int(half) - 1}});
    // The columns are found through the first row, so an empty result skips the block; the kind of
    // the half is still read after it.
    if (!rows.empty()) {
        const db::Columns& columns = rows.front().columns();
        const CommonColumns at(columns);
        const int time = columns.indexOf("horanomostrar"), state = columns.indexOf("citestat"),
                  extra = columns.indexOf("extra"), code = columns.indexOf("tracodi"),
                  remark = columns.indexOf("citobservacions"), treatment = columns.indexOf("nomtractament"),
                  tariff = columns.indexOf("trfdescripcio"), confirmation = columns.indexOf("confirmado"),
                  note = columns.indexOf("tipus"), kind = columns.indexOf("cittipus");
        result.rows.reserve(rows.size());
        for (const db::Row& row : rows) {
            SlotRow slot = commonColumns(row, at);
            slot.time = row[time].toString();
            slot.state = State(row[state].toInt());
            slot.isExtra = row[extra].toBool();
            // A row with a negative patient number keeps an empty treatment. Trimming takes away
            // the joining space when the code or the remark is missing.
            if (slot.patient >= 0)
                slot.treatment = (row[code].toString() + ' ' + row[remark].toString()).trimmed();
            // Here trimming drops the line break when the name or the tariff is missing, so no
            // blank line is left.
            slot.description = (row[treatment].toString() + '\n' + row[tariff].toString()).trimmed();
            slot.confirmation = row[confirmation].toInt();
            slot.note = row[note].toInt();
            slot.kind = row[kind].toInt();
            result.rows.push_back(std::move(slot));
        }
    }
    // Only a list of exactly one professional is asked about by number. For several, or none, 0 is
    // passed and the half gets the kind that the procedure gives for 0.
    result.kind =
        db.selectValue("select tipus from agenda_es_festiu(:data, :prof, :meitat)",
                       {{"data", day}, {"prof", professionals.size() == 1 ? professionals[0] : 0}, {"meitat", half}})
            .toInt();
    return result;
}

std::vector<SlotRow> readWholeDay(db::Connection& db, const QList<int>& professionals, QDate day, bool withFreeSlots)
{
    std::vector<SlotRow> rows;
    // Without free slots a row stays only if its pac1 is not 0 or its icon is above 9, so one with
    // icon 5 and pac1 0 is left out. With :lliures at 1 every row passes.
    const db::Rows found =
        selectDay(db, "select * from agenda_dia_multi_dia(%1) where pac1 <> 0 or numicono > 9 or :lliures = 1",
                  professionals, day, {{"lliures", int(withFreeSlots)}});
    if (found.empty())
        return rows;
    const CommonColumns at(found.front().columns());
    const int remark = found.front().columns().indexOf("citobservacions");
    rows.reserve(found.size());
    for (const db::Row& row : found) {
        rows.push_back(commonColumns(row, at));
        // The whole-day rows carry the remark in no other field, so an absence takes it into its
        // name.
        if (rows.back().isAbsence())
            rows.back().name += row[remark].toString();
    }
    return rows;
}

DayCounters readCounters(db::Connection& db, const QList<int>& professionals, QDate day)
{
    const db::Row row = selectDay(db, "select * from agenda_visitas_dia(%1)", professionals, day).front();
    // The values go in by position, in the order of the fields of DayCounters. Reordering its
    // three int fields would swap the counts and still compile.
    return {row["total_urgencias"].toString(), row["mati"].toInt(), row["tarda"].toInt(), row["total"].toInt()};
}

bool hasObservations(db::Connection& db, const QList<int>& professionals, QDate day)
{
    // The select brings all the professionals with observations that day and the comparison is
    // made here, without selectDay(), so the list is searched beyond its twentieth entry too. An
    // empty list gives false.
    return std::ranges::any_of(
        db.select("select prfregistre from s_citacions_obs_prf where data = :data", {{"data", day}}),
        [&](const db::Row& row) { return professionals.contains(row[0].toInt()); });
}

BlockChoices BlockChoices::of(const HalfDay& morning, const HalfDay& afternoon)
{
    // Kind 23 passes this test and the next one, so such a half can be offered both for blocking
    // and for lifting; 20 to 22 count for lifting alone.
    const auto isBlockable = [](const HalfDay& half) { return (half.kind == 2 || half.kind == 23) && half.hasSlots(); };
    const auto hasBlocks = [](const HalfDay& half) { return half.kind >= 20 && half.kind <= 23; };

    BlockChoices choices{.morning = isBlockable(morning), .afternoon = isBlockable(afternoon)};
    // One blockable half is enough. A morning of kind 23 with slots and an afternoon of kind 20
    // give morning, wholeDay, hour and lift, but not afternoon.
    choices.wholeDay = choices.morning || choices.afternoon;
    choices.lift = hasBlocks(morning) || hasBlocks(afternoon);
    // 31 counts only for the morning and 32 only for the afternoon.
    choices.hasOwnHours = morning.kind == 31 || afternoon.kind == 32;
    // Needs the two values set above. A morning of kind 31 beside an afternoon that is not
    // blockable offers the hour but not the whole day.
    choices.hour = choices.wholeDay || choices.hasOwnHours;
    return choices;
}

}  // namespace agenda
