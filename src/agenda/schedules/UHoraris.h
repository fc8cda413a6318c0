#pragma once

#include "agenda/schedules/WorkingHours.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class TEditLabelO;

/// One weekday of a professional's period: whether it is worked, its two halves, its slot length and its limits.
class TFHoraris : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFHoraris(QWidget* parent = nullptr);

    /// Edits that weekday (2 Monday .. 8 Sunday) of the period; true when it was stored.
    bool Mostrar(int period, int weekday);

private:
    struct HalfControls {
        QCheckBox* worked;
        TEditLabelO* start;
        TEditLabelO* end;
        TEditLabelO* limit;
    };

    QWidget* makeHalf(const QString& name, const QString& title, HalfControls& half, int number);
    void formClose() override;
    void show(const agenda::WeekdayHours& hours);
    agenda::WeekdayHours typed() const;
    void followHalves();
    void copyWeekday();
    void save();

    int m_period = 0;
    int m_weekday = 0;
    TEditLabelO* m_day;
    QCheckBox* m_worked;
    TEditLabelO* m_interval;
    TEditLabelO* m_slotLimit;
    HalfControls m_morning{};
    HalfControls m_afternoon{};
    QComboBox* m_copyFrom;
};
