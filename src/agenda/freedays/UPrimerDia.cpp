/*
 * Passes the agenda's professionals and the chosen date, weekday and hour to one stored procedure
 * that lists days, and to a second that gives the colours and tooltips of two month calendars. The
 * user's filter changes all end in search(), which reopens the list, empties the shared hint map
 * and colours both months again. search() does nothing until formShow() has restored the saved
 * filters and set m_shown. The agenda is reached through the callbacks given to open(), and a
 * single guarded pointer keeps the window to one instance.
 */
#include "agenda/freedays/UPrimerDia.h"

#include "controls/Controls.h"
#include "core/routines/Text.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHelpEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolTip>

using namespace forms;

namespace {

// Turns null by itself when the window is destroyed, so open() and shown() never hand out a
// dangling pointer.
QPointer<TFPrimerDia> openWindow;

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// Red sits in the low byte: 16775647 is 0xFFF9DF, which gives red 223, green 249 and blue 255.
QColor fromBgr(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

/// A titled row of radio buttons, numbered from 0.
Item radios(const QString& name, const QString& title, const QStringList& captions, QButtonGroup* group)
{
    std::vector<Item> buttons;
    for (int position = 0; position < captions.size(); ++position) {
        auto* button = named(QString("%1%2").arg(name).arg(position), new QRadioButton(captions[position]));
        // The position becomes the button's id, the number that checkedId() returns, the query
        // receives and formClose() stores.
        group->addButton(button, position);
        buttons.push_back(button);
    }
    // One button is checked from the start, so checkedId() is not -1. The captions must not be
    // empty, because button(0) would then be null.
    group->button(0)->setChecked(true);
    return Group{title, Column(buttons), name};
}

}  // namespace

TFPrimerDia* TFPrimerDia::open(Agenda agenda, QWidget* parent)
{
    // The agenda argument is used only when a window is created; a window already open keeps the
    // callbacks it has.
    if (!openWindow) {
        openWindow = new TFPrimerDia(std::move(agenda), parent);
        // Closing destroys the window, so the next open() builds a new one that reads its filters
        // from storage again.
        openWindow->setAttribute(Qt::WA_DeleteOnClose);
        openWindow->show();
    } else {
        openWindow->showNormal();
        // Without a parent there is nothing to centre over, and the window stays where it was.
        if (const QWidget* over = openWindow->parentWidget() ? openWindow->parentWidget()->window() : nullptr)
            openWindow->move(over->geometry().center() - openWindow->rect().center());
    }
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

TFPrimerDia* TFPrimerDia::shown()
{
    return openWindow;
}

// Fixed width lets the keys stand without separators: 7 and 123 give "000007000123". Six is a
// minimum width, so a key above 999999 would shift the ones after it. An empty list gives an empty
// string.
QString TFPrimerDia::joinedKeys(const QList<int>& professionals)
{
    QString keys;
    for (int key : professionals)
        keys += QString("%1").arg(key, 6, 10, QChar('0'));
    return keys;
}

// Half 1 with part 2 gives 21, and half 2 with part 0 gives 2. A part of -1, meaning no button
// checked, counts as 0.
int TFPrimerDia::hourArgument(int half, int part)
{
    return half < 0 ? 10 : half + 10 * std::max(part, 0);
}

// m_grid takes the address of tDies, so tDies must stay declared before it. m_title keeps the bare
// title because search() appends the caption to it each time.
TFPrimerDia::TFPrimerDia(Agenda agenda, QWidget* parent)
    : Dialog("FPrimerDia", tr("Ocupación agendas y busqueda de dias libres"), parent),
      tDies(database(), "select * from primerdia(:p, :n, :d, :dia, :h, :m) order by fecha, profesional"),
      m_agenda(std::move(agenda)), m_title(windowTitle()), m_date(named("edFecha", new QDateEdit(Clock::today()))),
      m_weekday(named("cbDia", new QComboBox)), m_half(named("cbHora", new QComboBox)), m_part(new QButtonGroup(this)),
      m_mode(new QButtonGroup(this)), m_grid(new TDadesGrid("GTractaments", &tDies,
                                                            {GridColumn("FECHA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                                                             {"NOMDIA", tr("Día"), 10},
                                                             GridColumn("NOMBRE", tr("Profesional"), 22).stretch()}))
{
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat("dd/MM/yyyy");
    m_weekday->addItems({tr("Lunes"), tr("Martes"), tr("Miercoles"), tr("Jueves"), tr("Viernes"), tr("Sábado"),
                         tr("Domingo"), tr("Cualquiera")});
    m_half->addItems({tr("Mañana"), tr("Tarde"), tr("Todo el dia")});
    // Index 7 is any weekday and index 2 the whole day, the widest search. Both lists depend on
    // this order, since their indexes go to the query and into storage.
    m_weekday->setCurrentIndex(7);
    m_half->setCurrentIndex(2);
    const auto paint = [this](const data::Record& row, CellStyle& style) {
        const int colour = row["COLOR"].toInt();
        // A COLOR below 1000, such as 0, is replaced by a light blue.
        style.background = fromBgr(colour >= 1000 ? colour : 16775647);
        style.text = Qt::black;
        style.bold = row.row() == tDies.row();
    };
    for (const QString field : {"FECHA", "NOMDIA", "NOMBRE"})
        m_grid->changeColumn(field, [&](GridColumn& column) { column.styler = paint; });
    for (size_t index = 0; index < m_calendars.size(); ++index) {
        auto* calendar = named(QString("Calendario%1").arg(index + 1), new QCalendarWidget);
        calendar->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setNavigationBarVisible(true);
        calendar->setDateEditEnabled(false);
        // Tooltip events go to the viewport of the calendar's inner table, not to the calendar, so
        // eventFilter() has to be installed there.
        if (auto* view = calendar->findChild<QTableView*>())
            view->viewport()->installEventFilter(this);
        // Fires on a double click or Enter; a single click just selects the day.
        on(calendar, &QCalendarWidget::activated, this, [this](QDate day) {
            if (m_agenda.goTo)
                m_agenda.goTo(day);
        });
        m_calendars[index] = calendar;
    }
    Column{
        Row{Column{Grid{{tr("A partir de la fecha"), m_date}, {tr("El día"), m_weekday}, {tr("Horario"), m_half}},
                   radios("rgCuando", tr(" Hora "),
                          {tr("Indiferente"), tr("A primera hora"), tr("Horas centrales"), tr("A última hora")},
                          m_part),
                   radios("rgModo", tr(" Profesionales busqueda "), {tr("Todos"), tr("Alguno")}, m_mode), stretch()},
            grow(m_grid)},
        Row{m_calendars[0], m_calendars[1]},
    }
        .attachTo(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(760, 600);

    // Connected after the defaults are set, so that filling the lists does not call search().
    on(m_date, &QDateEdit::dateChanged, this, [this] { dateChanged(); });
    for (QComboBox* list : {m_weekday, m_half})
        on(list, &QComboBox::currentIndexChanged, this, [this] { search(); });
    for (QButtonGroup* group : {m_part, m_mode})
        on(group, &QButtonGroup::idClicked, this, [this] { search(); });
    // The bold row depends on tDies.row(), so the old and the new current row both need repainting
    // when the cursor moves.
    tDies.afterScroll.add(this, [this] { m_grid->viewport()->update(); });
    m_grid->OnDblClick.add(this, [this] {
        if (!tDies.isEmpty() && m_agenda.goTo)
            m_agenda.goTo(tDies["FECHA"].toDate());
    });
}

QString TFPrimerDia::storageKey() const
{
    return "FFPrimerDia_" + QString::number(FValors.Usuari);
}

// The filters are restored while m_shown is still false, so the index changes they cause do not
// reach the database.
void TFPrimerDia::formShow()
{
    // "cbDia,7,cbHora,2,rgCuando,0,rgModo,0": a name and a position, pair after pair.
    if (const std::optional<QString> stored = core::storedText(database(), storageKey())) {
        const QStringList parts = stored->split(',');
        // A name left without a position at the end is ignored.
        for (int index = 0; index + 1 < parts.size(); index += 2) {
            const QString name = parts[index].trimmed();
            const int position = parts[index + 1].trimmed().toInt();
            // Positions outside the list are skipped, which keeps the default. For the radio
            // groups, button() returns null for an unknown id and has the same effect.
            if (name == "cbDia" && position >= 0 && position < m_weekday->count())
                m_weekday->setCurrentIndex(position);
            else if (name == "cbHora" && position >= 0 && position < m_half->count())
                m_half->setCurrentIndex(position);
            else if (QAbstractButton* button = name == "rgCuando" ? m_part->button(position)
                                               : name == "rgModo" ? m_mode->button(position)
                                                                  : nullptr)
                button->setChecked(true);
        }
    }
    m_shown = true;
    // Called directly because the date is not among the stored settings: no signal would otherwise
    // set up the calendars and run the first search.
    dateChanged();
}

void TFPrimerDia::formClose()
{
    core::storeText(database(), storageKey(),
                    QString("cbDia,%1,cbHora,%2,rgCuando,%3,rgModo,%4")
                        .arg(m_weekday->currentIndex())
                        .arg(m_half->currentIndex())
                        .arg(m_part->checkedId())
                        .arg(m_mode->checkedId()));
    // Cleared at once because the deletion comes later; an open() in between must create a new
    // window.
    if (openWindow == this)
        openWindow = nullptr;
}

void TFPrimerDia::dateChanged()
{
    const QDate day = m_date->date();
    m_calendars[0]->setSelectedDate(day);
    m_calendars[0]->setCurrentPage(day.year(), day.month());
    // Counting from the first of the month crosses the year correctly: 15 December gives 1
    // January. search() derives the second month in the same way, and the two must agree.
    const QDate next = QDate(day.year(), day.month(), 1).addMonths(1);
    m_calendars[1]->setSelectedDate(next);
    m_calendars[1]->setCurrentPage(next.year(), next.month());
    search();
}

void TFPrimerDia::search()
{
    if (!m_shown)
        return;
    // Asked anew on each search, so calling search() after the agenda's choice has changed is
    // enough to follow it.
    const QList<int> professionals = m_agenda.professionals ? m_agenda.professionals() : QList<int>{};
    setWindowTitle(m_title + "  -  " + (m_agenda.caption ? m_agenda.caption() : QString()));
    const QString keys = joinedKeys(professionals);
    // A list without a selection has index -1, which is sent as 10 for the weekday; an unchecked
    // mode is sent as 0.
    tDies.open({{"p", keys},
                {"n", professionals.size()},
                {"d", m_date->date()},
                {"dia", m_weekday->currentIndex() < 0 ? 10 : m_weekday->currentIndex()},
                {"h", hourArgument(m_half->currentIndex(), m_part->checkedId())},
                {"m", std::max(m_mode->checkedId(), 0)}});
    // Emptied once, before both calls, because each colourMonth() adds its own days to the same
    // map.
    m_hints.clear();
    const QDate day = m_date->date();
    colourMonth(m_calendars[0], day);
    colourMonth(m_calendars[1], QDate(day.year(), day.month(), 1).addMonths(1));
}

void TFPrimerDia::colourMonth(QCalendarWidget* calendar, QDate month)
{
    db::Connection& db = database();
    QMap<QString, QColor> colours;
    for (const db::Row& row : db.select("select trim(acronim), trim(valor_text) from parametres_generals "
                                        "where grup = 1 and subgrup = 5 and idioma = 1")) {
        try {
            colours[row[0].toString()] = HexAColor(row[1].toString());
        } catch (const Error&) {
            // A setting that is no colour leaves the day unmarked.
        }
    }
    // Formats from the previous search are removed first; a day the procedure does not return
    // would otherwise keep its old colour.
    const QDate first(month.year(), month.month(), 1);
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
        calendar->setDateTextFormat(day, {});
    const QList<int> professionals = m_agenda.professionals ? m_agenda.professionals() : QList<int>{};
    const int half = m_half->currentIndex() < 0 ? 2 : m_half->currentIndex();
    for (const db::Row& row : db.select("select dia, hores, cites, ocupacio, tipus from ocupacio_mes(:p, :d, :m)",
                                        {{"p", joinedKeys(professionals)}, {"d", first}, {"m", half}})) {
        const int kind = row["TIPUS"].toInt();
        const int occupation = row["OCUPACIO"].toInt();
        // Kinds 13 and 11 win over the occupation: kind 13 with occupation 3 gives COLOR_FES. For
        // other kinds, occupation 0 to 3 picks from the list and anything else, such as 4, gives
        // COLOR_SIN.
        const QString name =
            kind == 13 ? "COLOR_FES"
            : kind == 11
                ? "COLOR_BLO"
                : QStringList{"COLOR_RES", "COLOR_POC", "COLOR_MIG", "COLOR_PLE"}.value(occupation, "COLOR_SIN");
        QTextCharFormat format;
        if (colours.contains(name))
            format.setBackground(colours[name]);
        const QDate day = row["DIA"].toDate();
        calendar->setDateTextFormat(day, format);
        // With 7.5 hours and 12 appointments the hint reads "H. ( 7,5 ) C. ( 12 )".
        m_hints[day] = "H. ( " + QLocale(QLocale::Spanish).toString(row["HORES"].toDouble(), 'g', 6) + " ) C. ( " +
                       row["CITES"].toString() + " )";
    }
}

bool TFPrimerDia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        for (QCalendarWidget* calendar : m_calendars) {
            auto* view = calendar->findChild<QTableView*>();
            if (!view || view->viewport() != watched)
                continue;
            const auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex cell = view->indexAt(help->pos());
            const int number = cell.data().toInt();
            // Row 0 holds the weekday letters. Returning true ends the event without a tooltip.
            if (!cell.isValid() || cell.row() == 0 || number <= 0)
                return true;
            // Days of the month before show in the first rows, those of the month after in the last.
            QDate page(calendar->yearShown(), calendar->monthShown(), 1);
            // A 30 in row 1 belongs to the month before and a 5 in row 6 to the month after; a 5
            // in row 1 stays in the month shown.
            if (cell.row() <= 2 && number > 20)
                page = page.addMonths(-1);
            else if (cell.row() >= 4 && number < 15)
                page = page.addMonths(1);
            const QDate day(page.year(), page.month(), number);
            // A day without a hint yields an empty text, which hides a tooltip still on screen.
            QToolTip::showText(help->globalPos(), m_hints.value(day), view);
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}
