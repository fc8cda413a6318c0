#pragma once

#include "agenda/schedules/WorkingHours.h"
#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QSpinBox;
class TEditLabelO;

/// A professional's hours for one date only: each half keeps the weekly timetable or has hours of its own.
class TFHorarisNous : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFHorarisNous(QWidget* parent = nullptr);

    /// True when the date's own hours were stored; a half taken back to the weekly hours is so at once.
    bool Mostrar(int professional, QDate day, const QString& name);

private:
    struct HalfControls {
        agenda::Half half;
        QString title;
        QString question;
        QGroupBox* group = nullptr;
        TEditLabelO* start = nullptr;
        TEditLabelO* end = nullptr;
        QSpinBox* interval = nullptr;
        /// The weekly timetable's, shown when the half has no hours of its own.
        agenda::DayHours weekly;
        bool weeklyWorked = false;
    };

    QWidget* makeHalf(HalfControls& half, const QString& name, const QString& prefix);
    void showWeekly(HalfControls& half);
    void toggled(HalfControls& half, bool ticked);
    void reset(HalfControls& half);
    void save();

    int m_professional = 0;
    QDate m_day;
    QLabel* m_title;
    HalfControls m_morning;
    HalfControls m_afternoon;
};
