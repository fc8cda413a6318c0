/*
 * Shows one day's log at a time: DayPage holds the day and the header, and each derived page
 * brings a query, a grid over it and a load() that opens the query for the day. The step buttons
 * and the date control lead to showDay(), which stores the day, has reload() bring the header into
 * line and call load(), and then tells onDay. The refresh button goes to reload() directly, so
 * onDay stays quiet. No constructor loads anything; the first showDay() fills a page.
 */
#include "agenda/window/DayLogPages.h"

#include "agenda/book/Icons.h"
#include "controls/Controls.h"
#include "controls/grid/DadesGrid.h"
#include "core/routines/Dates.h"
#include "core/session/UDMArxius.h"
#include "core/windows/MainWindow.h"
#include "platform/base/Clock.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QBoxLayout>
#include <QLabel>

namespace agenda {

using namespace forms;

// `names` must hold at least three entries, for the back, forward and refresh buttons in that
// order. m_day starts as a null date, and a step from a null date stays null, so the step buttons
// do nothing until a day has been shown.
DayPage::DayPage(const QString& label, const QStringList& names, const QString& dateName)
    : m_weekday(heading({}, label)), m_date(new TDtLabel(dateName, {}))
{
    Column{
        Row{m_weekday, space(12),
            toolButton(names[0], tr("Retroceder un día"), "go-previous", [this] { showDay(m_day.addDays(-1)); }),
            m_date, toolButton(names[1], tr("Avanzar día"), "go-next", [this] { showDay(m_day.addDays(1)); }),
            toolButton(names[2], tr("Refrescar datos"), "view-refresh",
                       [this] {
                           reload();
                           core::showLastRefresh(tr("Última actualización: ") + Clock::time().toString("HH:mm:ss"));
                       }),
            stretch()},
    }
        .attachTo(this, 0);
    // reload() writes m_day into the date control, which may fire this again; m_day is set by
    // then, so the two dates are equal and the loop ends here. A date that is not valid leaves the
    // page on its day.
    m_date->OnChange.add(this, [this] {
        if (m_date->date().isValid() && m_date->date() != m_day)
            showDay(m_date->date());
    });
}

void DayPage::setList(QWidget* grid)
{
    // The cast counts on the constructor's Column having attached a box layout to the page. The
    // stretch of 1 gives the list the height that the header leaves.
    static_cast<QBoxLayout*>(layout())->addWidget(grid, 1);
}

void DayPage::showDay(QDate day)
{
    if (day == m_day)
        return;
    // Set before reload(), which works from m_day, and before the date control changes, since its
    // handler compares with m_day.
    m_day = day;
    reload();
    if (onDay)
        onDay(day);
}

void DayPage::reload()
{
    m_weekday->setText(NomDiaSetmana(m_day));
    // When the change came from the control itself, it already holds the day and is left alone.
    if (m_date->date() != m_day)
        m_date->setDate(m_day);
    load(m_day);
}

// Both minute columns count to the end of the stay or, while it is open, to :ara, but only if it
// began on the date of :ara: in at 10:00 and not yet out at 10:25 gives 25, while one left open on
// an earlier day gives null. The grid takes the address of m_rows, so m_rows must stay declared
// before m_grid.
WaitingRoomPage::WaitingRoomPage()
    : DayPage("OrvoLabel2", {"SpeedButton4", "SpeedButton5", "SpeedButton6"}, "DTLabel2"),
      m_rows(DMArxius.FIBDades(), R"(
          select c.citdata, c.citregistre, c.icono, t.hora_arribada, t.hora_entra_a_box, t.sortida,
                 datediff(minute, t.entrada, coalesce(t.sortida, iif(cast(t.entrada as date) = n.dia, n.ara, null)))
                     temps_a_box,
                 datediff(minute, t.arribada, coalesce(t.entrada, iif(cast(t.arribada as date) = n.dia, n.ara, null)))
                     temps_sala_espera,
                 t.arribada, p.pachistorian historia, p.pacnomcomplert pacient,
                 f.prfnomcomplert professional, r.trfdescripcio mutua
          from s_citacions c
          join s_citacions_temps t on t.citregistre = c.citregistre
          join s_pacients p on p.pacregistre = c.pacregistre
          join s_professionals f on f.prfregistre = c.prfregistre
          left join tarifes r on r.trfregistre = c.trfregistre
          cross join (select cast(:ara as timestamp) ara, cast(cast(:ara as timestamp) as date) dia
                      from rdb$database) n
          where c.citdata = :data and c.pacregistre + 0 > 0 and c.citacumulada = '0'
          order by c.citestat, c.cithora)"),
      m_grid(new TDadesGrid(
          "ES", &m_rows,
          {
              GridColumn("ICONO", {}).icon([](const data::Record& row) { return stateIcon(row["ICONO"].toInt()); }),
              GridColumn("HORA_ARRIBADA", tr("Llegada"), 6).format("hh:nn"),
              GridColumn("TEMPS_SALA_ESPERA", tr("min. Sala"), 6),
              GridColumn("HORA_ENTRA_A_BOX", tr("Entra Box"), 6).format("hh:nn"),
              GridColumn("TEMPS_A_BOX", tr("min. Box"), 6),
              GridColumn("SORTIDA", tr("Salida"), 6).format("hh:nn"),
              GridColumn("PROFESSIONAL", tr("Profesional"), 24).stretch(),
              GridColumn("PACIENT", tr("Paciente"), 30).stretch(),
              GridColumn("MUTUA", tr("Mutua/Tarifa"), 20).stretch(),
          }))
{
    setList(m_grid);
    m_grid->OnApplyCellAttribute = [this](const data::Record& row, const GridColumn& column, CellStyle& style) {
        // The icon's cell is left out, so the icon is not drawn on red.
        if (column.FieldName != "ICONO" && hasWaitedTooLong(row)) {
            style.background = Qt::red;
            style.text = Qt::white;
        }
    };
}

// Each call reads the table, but load() calls only while m_limit is 0. Once a limit is known, a
// change in the table reaches the page only when something else calls this.
void WaitingRoomPage::readLimit()
{
    m_limit =
        DMArxius.FIBDades().selectValue("select t_sala_espera as t_minim from parametres where terminal = 1").toInt();
}

bool WaitingRoomPage::hasWaitedTooLong(const data::Record& row) const
{
    const QDateTime arrival = row["ARRIBADA"].toDateTime();
    // Waiting means arrived and with no hour of entry. The limit is in minutes and compared in
    // seconds: at 15, a wait of 900 seconds is still within it and 901 is over.
    return arrival.isValid() && row["HORA_ENTRA_A_BOX"].isNull() && arrival.secsTo(Clock::now()) > qint64(m_limit) * 60;
}

void WaitingRoomPage::load(QDate day)
{
    // Read before the rows are opened, because the colouring of the cells compares with m_limit;
    // at 0 it would mark a wait of a single second.
    if (m_limit == 0)
        readLimit();
    // A stay still open counts up to the program's now, the clock that stamped its arrival.
    m_rows.open({{"data", day}, {"ara", Clock::now()}});
}

// The cast gives the parameter inside dateadd a type, which Firebird could not tell from the
// expression alone. The grid finds its columns by name in whatever the select * brings, so a
// column renamed in the database must be renamed here too.
MovementsPage::MovementsPage()
    : DayPage("Label6", {"SpeedButton1", "SpeedButton2", "SpeedButton3"}, "JvDateEdit1"),
      m_rows(DMArxius.FIBDades(), R"(
          select * from wcitacions_moviments
          where emitida between :dia and dateadd(1 day to cast(:dia as timestamp))
          order by emitida)"),
      m_grid(new TDadesGrid(
          "DadesGrid1", &m_rows,
          {
              GridColumn("ESTAT", {}).icon([](const data::Record& row) { return movementIcon(row["ESTAT"].toInt()); }),
              GridColumn("ESTADO", tr("Operación"), 8),
              GridColumn("EMITIDA", tr("Emitida"), 15).format("dd/mm/yyyy hh:nn"),
              GridColumn("USUARIO", tr("Usuario"), 10),
              GridColumn("FECHA", tr("Fecha"), 10),
              GridColumn("HORA", tr("Hora"), 5),
              GridColumn("HISTORIA", tr("Historia"), 6),
              GridColumn("PACIENTE", tr("Paciente"), 24).stretch(),
              GridColumn("PROFESIONAL", tr("Profesional"), 18).stretch(),
              GridColumn("MOTIVO", tr("Motivo"), 16).stretch(),
              GridColumn("A_FECHA", tr("a Fecha"), 10),
              GridColumn("A_HORA", tr("a Hora"), 5),
              GridColumn("A_PROFESIONAL", tr("a Profesional"), 18).stretch(),
              GridColumn("CITREGISTRE").hidden(),
          }))
{
    setList(m_grid);
}

void MovementsPage::load(QDate day)
{
    // One value serves both places where the SQL names :dia, the start of the range and the sum
    // that ends it.
    m_rows.open({{"dia", day}});
}

}  // namespace agenda
