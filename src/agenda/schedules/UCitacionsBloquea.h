#pragma once

#include "agenda/book/Blocks.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QListWidget;
class TDtLabel;
class TEditLabelO;

/// Closes a professional's days, mornings, afternoons or chosen hours over a range of dates and weekdays.
class TFCitacionsBloquea : public forms::Dialog {
    Q_OBJECT

public:
    /// An hour of the agenda's day that may be blocked.
    struct Hour {
        QString hour;  ///< "HH:MM"
        bool afternoon = false;
        bool booked = false;
    };

    explicit TFCitacionsBloquea(QWidget* parent = nullptr);

    /// Blocks the kind of time from `day` on. When the agenda already shows the professional so (`alreadyThus`),
    /// nothing is written. True when the user accepted.
    bool Muestra(int professional, agenda::DayBlock kind, QDate day, bool alreadyThus);
    /// Blocks the ticked hours, of those that the agenda offers, on each day of the range; `clicked` starts ticked.
    bool MuestraH(int professional, QDate day, const QList<Hour>& hours, const QString& clicked);

private:
    void start(QDate day);
    QList<QDate> chosenDays() const;
    void correctRange();

    QLabel* m_title;
    QListWidget* m_hours;
    TDtLabel* m_first;
    TDtLabel* m_last;
    QList<QCheckBox*> m_weekdays;
    TEditLabelO* m_reason;
};
