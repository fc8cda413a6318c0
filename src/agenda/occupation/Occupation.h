#pragma once

#include "agenda/book/State.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace agenda {

/// One day of the clinic by hour and box.
struct Occupation {
    struct Box {
        int key = 0;
        QString name;
    };

    struct Cell {
        int cita = 0;  ///< the first row of the appointment in it; 0 when free
        int patient = 0;
        int professional = 0;
        State state = State::Pending;
        QString patientName;
        QString professionalName;
        quint32 colour = 0xFFFFFF;
        QStringList others;  ///< the patients of further appointments in the same box at that hour
    };

    struct Hour {
        QString time;
        QString professionals;    ///< the codes of those who work then
        std::vector<Cell> cells;  ///< one for each box
    };

    std::vector<Box> boxes;
    std::vector<Hour> hours;

    static Occupation read(db::Connection& db, QDate day);
};

}  // namespace agenda
