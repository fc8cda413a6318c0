#pragma once

#include "controls/Controls.h"

#include <QTimer>

class QRadioButton;

namespace warehouse {

/// " Filtro de fechas ": a period chosen as this month (the default), today, this year or two dates. A change waits
/// 1.5 seconds for more typing before the page's query runs; Enter in a date runs it at once.
class DateFilter : public forms::Panel {
    Q_OBJECT

public:
    explicit DateFilter(const QString& name);

    QDate from() const;
    QDate to() const;
    /// Sets the dates of the option chosen, and starts the delay.
    void apply();
    void stopWaiting() { m_delay.stop(); }

    /// The period changed and the typing has paused.
    Event<> OnChange;

private:
    std::vector<QRadioButton*> m_options;
    TDtLabel* m_from;
    TDtLabel* m_to;
    QTimer m_delay;
};

}  // namespace warehouse
