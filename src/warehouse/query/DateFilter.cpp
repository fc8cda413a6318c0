/*
 * Offers four ways to choose a range of dates and tells listeners through OnChange when it
 * settles. Choosing an option runs apply, which sets the dates and starts a timer shared with
 * typing in the date fields. Each new change restarts that timer, so a burst of changes ends in
 * one notice 1.5 seconds after the last.
 */
#include "warehouse/query/DateFilter.h"

#include "platform/base/Clock.h"

#include <QKeyEvent>
#include <QRadioButton>

using namespace forms;

namespace warehouse {

DateFilter::DateFilter(const QString& name)
    : Panel(name), m_from(new TDtLabel(name + "De", tr("De"))), m_to(new TDtLabel(name + "A", tr("A")))
{
    const std::pair<const char*, QString> options[]{{"rbPeriode", tr("Período de fechas")},
                                                    {"rbMes", tr("Mes en curso")},
                                                    {"rbAvui", tr("Hoy")},
                                                    {"rbAny", tr("Año en curso")}};
    std::vector<Item> items;
    for (const auto& [option, caption] : options) {
        auto* choice = new QRadioButton(caption);
        choice->setObjectName(name + option);
        m_options.push_back(choice);
        items.push_back(choice);
        on(choice, &QRadioButton::toggled, this, [this](bool checked) {
            // Changing option toggles two buttons, the one released and the one pressed; only the
            // pressed one applies its range.
            if (checked)
                apply();
        });
    }
    // This must come after the loop, because it runs apply, which reads all four options by
    // position.
    m_options[1]->setChecked(true);
    items.push_back(m_from);
    items.push_back(m_to);
    Column{Group{tr(" Filtro de fechas "), Row(items)}}.attachTo(this, 0);

    m_delay.setSingleShot(true);
    m_delay.setInterval(1500);
    on(&m_delay, &QTimer::timeout, this, [this] { OnChange(); });
    for (TDtLabel* date : {m_from, m_to}) {
        date->setProperty("keepsEnter", true);
        date->OnChange.add(this, [this] { m_delay.start(); });
        date->OnKeyPress.add(this, [this](QKeyEvent& key) {
            // Enter skips the wait; stopping the timer first prevents a second notice for the same
            // change.
            if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
                m_delay.stop();
                OnChange();
            } else {
                m_delay.start();
            }
        });
    }
}

QDate DateFilter::from() const
{
    return m_from->date();
}

QDate DateFilter::to() const
{
    return m_to->date();
}

void DateFilter::apply()
{
    const QDate today = Clock::today();
    const bool period = m_options[0]->isChecked();
    m_from->setEnabled(period);
    m_to->setEnabled(period);
    if (m_options[1]->isChecked()) {
        // On 15 February 2024 this gives 1 to 29 February, as daysInMonth knows leap years.
        m_from->setDate(QDate(today.year(), today.month(), 1));
        m_to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    } else if (m_options[2]->isChecked()) {
        m_from->setDate(today);
        m_to->setDate(today.addDays(1));
    } else if (m_options[3]->isChecked()) {
        m_from->setDate(QDate(today.year(), 1, 1));
        m_to->setDate(QDate(today.year(), 12, 31));
    } else {
        // A free period keeps the dates left by the previous option as its starting point.
        m_from->setFocus();
    }
    m_delay.start();
}

}  // namespace warehouse
