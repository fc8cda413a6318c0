/*
 * Keeps one floating calendar for the whole program and passes the day activated in it to the
 * callback goTo. open() creates it or raises the one that exists, and showMonths() decides how
 * many months are visible. The first month leads: turning another works out where the first should
 * be, and followFirstMonth() then sets the rest.
 */
#include "agenda/schedules/UCalendari.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QPointer>
#include <QRadioButton>

using namespace forms;

namespace {

// The pointer turns null by itself when the dialog is destroyed, so open() cannot return a dead
// one.
QPointer<TFCalendari> openCalendar;

/// Columns of calendars for each choice of months.
int columnsFor(int months)
{
    // Six months make two rows of three, four make two rows of two, and two stand side by side.
    return months == 1 ? 1 : months == 6 ? 3 : 2;
}

}  // namespace

TFCalendari* TFCalendari::open(QWidget* parent, std::function<void(QDate)> goTo)
{
    // While a calendar is open, the parent and goTo of a later call are not used: it keeps those
    // it was created with.
    if (!openCalendar) {
        openCalendar = new TFCalendari(parent, std::move(goTo));
        openCalendar->setAttribute(Qt::WA_DeleteOnClose);
    }
    openCalendar->showNormal();
    openCalendar->raise();
    openCalendar->activateWindow();
    return openCalendar;
}

TFCalendari::TFCalendari(QWidget* parent, std::function<void(QDate)> goTo)
    : Dialog("FCalendari", {}, parent), m_goTo(std::move(goTo)), m_months(new QGridLayout)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    std::vector<Item> choices{label(tr("Ver"))};
    int position = 1;
    for (const int months : {1, 2, 4, 6}) {
        auto* choice = named(QString("RadioButton%1").arg(position++), new QRadioButton(QString::number(months)));
        choice->setChecked(months == FValors.MesosCalendari);
        on(choice, &QRadioButton::clicked, this, [this, months] { showMonths(months); });
        choices.push_back(choice);
    }
    choices.push_back(stretch());
    auto* months = new QWidget;
    months->setLayout(m_months);
    Column{Row(choices), grow(months)}.attachTo(this);
    showMonths(FValors.MesosCalendari);
}

void TFCalendari::showMonths(int months)
{
    FValors.MesosCalendari = months;
    // Calendars are created when first needed and kept afterwards. Going from 6 to 2 hides four of
    // them, and going back to 6 creates none.
    while (m_calendars.size() < months) {
        auto* calendar =
            named(m_calendars.isEmpty() ? QString("Calendario") : QString("Calendario%1").arg(m_calendars.size() + 1),
                  new QCalendarWidget);
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setFirstDayOfWeek(Qt::Monday);
        on(calendar, &QCalendarWidget::activated, this, [this](QDate day) { pick(day); });
        if (m_calendars.isEmpty()) {
            calendar->setSelectedDate(Clock::today());
            on(calendar, &QCalendarWidget::currentPageChanged, this, [this] { followFirstMonth(); });
        } else {
            // Turning any month turns them all.
            on(calendar, &QCalendarWidget::currentPageChanged, this,
               [this, index = m_calendars.size()](int year, int month) {
                   // The index is the calendar's own position, taken before it is appended.
                   // Turning the third month, index 2, to April 2025 puts the first on February
                   // 2025. The exchange of signals ends because setCurrentPage() emits nothing
                   // when the page is already shown.
                   const QDate first = QDate(year, month, 1).addMonths(-index);
                   m_calendars[0]->setCurrentPage(first.year(), first.month());
               });
        }
        m_calendars << calendar;
    }
    for (int index = 0; index < m_calendars.size(); ++index) {
        // Calendars are taken out of the grid and placed again because their cell depends on the
        // number of columns: index 2 is at row 1, column 0 with four months, but at row 0, column
        // 2 with six.
        m_months->removeWidget(m_calendars[index]);
        m_calendars[index]->setVisible(index < months);
        if (index < months)
            m_months->addWidget(m_calendars[index], index / columnsFor(months), index % columnsFor(months));
    }
    // A new calendar opens on the current month, so it has to be moved to its place after the
    // first.
    followFirstMonth();
    adjustSize();
}

/// The other months follow the first.
void TFCalendari::followFirstMonth()
{
    const QDate first(m_calendars[0]->yearShown(), m_calendars[0]->monthShown(), 1);
    for (int index = 1; index < m_calendars.size(); ++index) {
        const QDate month = first.addMonths(index);
        m_calendars[index]->setCurrentPage(month.year(), month.month());
    }
}

void TFCalendari::pick(QDate day)
{
    // Where Sundays are not used, choosing one shows a message and the agenda does not move. In
    // either case the calendar stays open.
    if (!FValors.UsaDiumenge && day.dayOfWeek() == Qt::Sunday) {
        MissatgeNum(23);
        return;
    }
    m_goTo(day);
}

void TFCalendari::formClose()
{
    // Qt deletes a WA_DeleteOnClose window later, not during the close. Clearing the pointer now
    // makes an open() in between create a new calendar and not raise the one about to go.
    openCalendar = nullptr;
}
