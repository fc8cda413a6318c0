/*
 * Lists on-line appointments for the day picked in a calendar, in a single floating window that
 * the open function creates on first use and reuses after that. A change of day or filter goes
 * through dpDataChange, which queries citas_online again and so refills the grid bound to TCitas.
 * A double click copies the day and professional out of the current row and steers the agenda
 * there through AgendaLink, opening the agenda first if need be. The file-level pointer to the
 * window is shared by open, shown and formClose.
 */
#include "agenda/online/UCitaOnLine.h"

#include "agenda/lists/AgendaLink.h"
#include "agenda/window/UCitacions.h"
#include "controls/Controls.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QPointer>
#include <QRadioButton>

using namespace forms;

namespace {

// A QPointer turns null by itself when the window is destroyed, so a window deleted along with its
// parent leaves no dangling pointer here.
QPointer<TFCitaOnLine> openWindow;

}  // namespace

TFCitaOnLine* TFCitaOnLine::open(QWidget* parent)
{
    // The parent counts only when a window is created; with one already open the argument is
    // ignored.
    if (!openWindow) {
        openWindow = new TFCitaOnLine(parent);
        openWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    openWindow->showNormal();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

TFCitaOnLine* TFCitaOnLine::shown()
{
    return openWindow;
}

TFCitaOnLine::TFCitaOnLine(QWidget* parent)
    : Dialog("FCitaOnLine", tr("Cita On-Line"), parent),
      TCitas(DMArxius.FIBDades(), "select * from citas_online(:dia, :desde, :hasta)"),
      m_calendar(named("Calendari", new QCalendarWidget)), m_filter(new QButtonGroup(this)),
      m_grid(new TDadesGrid("DadesGrid1", &TCitas,
                            {GridColumn("CITDATA", tr("Fecha cita"), 10).format("dd/mm/yyyy"),
                             {"CITHORA", tr("Hora"), 5},
                             {"PAC_HISTORIA_VISIBLE", tr("Historia"), 7},
                             GridColumn("PACNOMCOMPLERT", tr("Paciente"), 26).stretch(),
                             {"PRFNOMCOMPLERT", tr("Profesional"), 20},
                             GridColumn("EMISION", tr("Anotada"), 16).format("dd/mm/yyyy hh:nn"),
                             GridColumn("PENDENT_CONFIRMAR", tr("ok"), 3).centred().icon([](const data::Record& row) {
                                 return forms::icon(row["PENDENT_CONFIRMAR"].toString() == "1" ? "dialog-warning"
                                                                                               : "dialog-ok-apply");
                             })}))
{
    TCitas.setStatements({.select = TCitas.select(), .key = "CITREGISTRE"});
    m_calendar->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(Clock::today());
    std::vector<Item> choices;
    for (const auto& [position, caption] : {std::pair{0, tr("Ver citas solicitadas hoy y conflictivas")},
                                            std::pair{1, tr("Ver solo citas conflictivas")}}) {
        auto* choice = named(QString("rgFiltre%1").arg(position), new QRadioButton(caption));
        m_filter->addButton(choice, position);
        choices.push_back(choice);
    }
    m_filter->button(0)->setChecked(true);
    Column{
        Row{m_calendar, Group{tr("Filtro"), Column{choices[0], choices[1], stretch()}, "rgFiltre"}, stretch()},
        grow(m_grid),
    }
        .attachTo(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(900, 560);

    on(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { dpDataChange(); });
    on(m_filter, &QButtonGroup::idClicked, this, [this] { dpDataChange(); });
    m_grid->OnDblClick.add(this, [this] { DadesGrid1DblClick(); });
    // The handlers are connected after the initial date and filter are set, so the first load
    // comes from this call.
    dpDataChange();
}

void TFCitaOnLine::formClose()
{
    TCitas.close();
    // WA_DeleteOnClose destroys the window later than the close itself, so the pointer is dropped
    // now and open builds a new window instead of raising one on its way out.
    if (openWindow == this)
        openWindow = nullptr;
}

void TFCitaOnLine::dpDataChange()
{
    // Button 0 sends desde 0 and hasta 1; button 1 sends desde 1 and hasta 9. Both go as text.
    const bool onlyPending = m_filter->checkedId() == 1;
    TCitas.open(
        {{"dia", m_calendar->selectedDate()}, {"desde", onlyPending ? "1" : "0"}, {"hasta", onlyPending ? "9" : "1"}});
}

void TFCitaOnLine::DadesGrid1DblClick()
{
    if (TCitas.isEmpty())
        return;
    const QDate day = TCitas["CITDATA"].toDate();
    const int professional = TCitas["PRFREGISTRE"].toInt();
    if (!agenda::openAgenda())
        ObrirFormulari<TFCitacions>();
    // Asked again because the form just opened may have provided the link; if there is still none,
    // the double click does nothing more.
    if (agenda::AgendaLink* agenda = agenda::openAgenda()) {
        agenda->SituaData(day);
        agenda->SeleccionaProfessional(professional);
        agenda->Refresca();
    }
}
