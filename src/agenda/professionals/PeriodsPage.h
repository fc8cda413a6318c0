#pragma once

#include "platform/data/Query.h"

#include <QWidget>

class QLabel;
class TDadesGrid;

namespace agenda {

/// A professional's periods, and the weekly timetable of the one selected.
class PeriodsPage : public QWidget {
    Q_OBJECT

public:
    /// `identity` is kept from changing while a period is being written.
    PeriodsPage(data::Query& professionals, QWidget* identity);

    data::Query TPeriodes;
    data::Query THoraris;

private:
    void fillNewPeriod();
    void checkPeriod();
    void followPeriod();
    void editWeekday();
    void copyTimetable();

    data::Query& m_professionals;
    QWidget* m_identity;
    QLabel* m_heading;
    TDadesGrid* m_week;
};

/// A professional's absences: ranges of whole days, mornings or afternoons.
class AbsencesPage : public QWidget {
    Q_OBJECT

public:
    explicit AbsencesPage(data::Query& professionals);

    data::Query tFestius;

private:
    void checkAbsence();
};

}  // namespace agenda
