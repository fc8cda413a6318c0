#pragma once

#include "agenda/book/Slots.h"
#include "agenda/book/State.h"

#include <vector>

namespace db {
class Connection;
}

/// What the day and week pages show. Only the first twenty professionals of a list count.
namespace agenda {

/// A free slot, one slot of an appointment, a blocked hour or an absence.
struct SlotRow {
    QString hour;  ///< blank where it repeats the row above, and in an absence
    QString time;
    int cita = 0;
    int patient = 0;
    int professional = 0;
    int icon = -1;  ///< see stateIcon()
    State state = State::Pending;
    bool isExtra = false;
    bool isContinuation = false;
    QString name;
    QString treatment;    ///< its code and the remark
    QString description;  ///< the treatment's name and the tariff
    quint32 colour = 0xFFFFFF;
    int confirmation = 0;
    int note = 0;
    int kind = 0;

    bool isSlot() const { return icon < 5; }
    bool isAbsence() const { return icon > 9; }
};

struct HalfDay {
    std::vector<SlotRow> rows;
    int kind = 2;  ///< as AGENDA_ES_FESTIU has it

    bool hasSlots() const;
};

struct DayCounters {
    QString urgencies;
    int morning = 0;
    int afternoon = 0;
    int total = 0;
};

HalfDay readHalfDay(db::Connection& db, const QList<int>& professionals, QDate day, Half half);

/// A whole day, with no more than the week page shows of each row.
std::vector<SlotRow> readWholeDay(db::Connection& db, const QList<int>& professionals, QDate day, bool withFreeSlots);

DayCounters readCounters(db::Connection& db, const QList<int>& professionals, QDate day);

/// Whether any of the professionals has observations for the day.
bool hasObservations(db::Connection& db, const QList<int>& professionals, QDate day);

/// What the block menu offers on a day, rights apart.
struct BlockChoices {
    bool wholeDay = false;
    bool morning = false;
    bool afternoon = false;
    bool hour = false;
    bool lift = false;
    bool hasOwnHours = false;

    static BlockChoices of(const HalfDay& morning, const HalfDay& afternoon);
};

}  // namespace agenda
