#pragma once

#include "agenda/schedules/WorkingHours.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

/// One weekday of the timetable that all boxes share.
class TFHorarisBox : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFHorarisBox(QWidget* parent = nullptr);

    /// Edits the weekday (ESTDIA, 2 Monday .. 8 Sunday); true when it was stored.
    bool Mostrar(int weekday);

private:
    void save();
    void follow();
    agenda::WeekdayHours typed() const;

    int m_weekday = 0;
    QLineEdit* m_day;
    QCheckBox* m_worked;
    QSpinBox* m_interval;
    QCheckBox* m_morning;
    QCheckBox* m_afternoon;
    QLineEdit* m_times[4];
};
