#pragma once

#include "platform/forms/Form.h"

#include <functional>

class QCalendarWidget;
class QGridLayout;

/// A floating calendar of one to six months that takes the agenda to the day double-clicked.
class TFCalendari : public forms::Dialog {
    Q_OBJECT

public:
    /// Shows the calendar, raising the one already open; `goTo` shows a day in the agenda.
    static TFCalendari* open(QWidget* parent, std::function<void(QDate)> goTo);

    /// Shows 1, 2, 4 or 6 months, and keeps the choice until the program ends.
    void showMonths(int months);

private:
    TFCalendari(QWidget* parent, std::function<void(QDate)> goTo);
    void formClose() override;
    void pick(QDate day);
    void followFirstMonth();

    std::function<void(QDate)> m_goTo;
    QGridLayout* m_months;
    QList<QCalendarWidget*> m_calendars;
};
