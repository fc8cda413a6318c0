/*
 * Shows and edits a patient's plaque records, and draws their indexes over time as bars. During an
 * edit the marks live in the query's current record: toggle writes one column, refills the chart
 * from the record and recomputes the percentage. m_marked must match the marked columns, so
 * addRecord zeroes it, editRecord counts it afresh and toggle moves it by one. Saving posts the
 * record and cancelling drops the changes; both leave editing before they show the record again.
 */
#include "chart/perio/UFrameIndexPlaca.h"

#include "chart/perio/PerioCharts.h"
#include "chart/perio/Periodontics.h"
#include "chart/teeth/Teeth.h"
#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace forms;

namespace chart {

namespace {

constexpr char Letters[] = "VMPD";  // the sectors from the top, clockwise

// The sector indexes Letters in the order the chart numbers its sectors, so tooth 16, sector 1
// gives "IP_16M".
QString columnOf(int tooth, int sector)
{
    return QString("IP_%1%2").arg(tooth).arg(QChar(Letters[sector]));
}

}  // namespace

TfrIndexPlaca::TfrIndexPlaca(QWidget* parent)
    : RecordsPage({.page = "TabIndex_Act",
                   .suffix = "Index",
                   .newHint = tr("Nuevo índice de placa"),
                   .editHint = tr("Modificar el índice"),
                   .deleteHint = tr("Eliminar el índice"),
                   .list = "GIndex",
                   .deleteQuestion = 157},
                  {.select = "select * from index_placa where pacregistre = :pacregistre "
                             "order by index_data desc, ipregistre desc",
                   .table = "index_placa",
                   .key = "ipregistre"},
                  {TDadesGridColumn("INDEX_DATA", tr("Fecha")).format("dd/mm/yyyy"),
                   TDadesGridColumn("INDEX_ACTUAL", tr("Índice (%)")).format("0")},
                  parent),
      m_chart(new PlaqueChart("PanelIndex")), m_remarks(named("mObservacions", new QPlainTextEdit)),
      m_index(named("EIndex", new QLineEdit)), m_evolution(new PlaqueEvolution("Grafico2"))
{
    m_index->setReadOnly(true);
    m_remarks->setTabChangesFocus(true);
    m_index->setAlignment(Qt::AlignRight);
    m_index->setMaximumWidth(charactersWide(m_index, 5));
    m_chart->setMinimumSize(QSize(337, 203) * 1.3);
    m_grid->setMaximumWidth(charactersWide(m_grid, 26));
    Column{
        bar(),
        grow(Row{m_grid, grow(m_chart, 3),
                 grow(Column{label(tr("Observaciones")), grow(m_remarks),
                             Row{label(tr("Índice")), m_index, label("%"), stretch()}},
                      1)}),
        m_evolution,
    }
        .attachTo(this, 0);

    connect(m_chart, &PlaqueChart::sectorClicked, this,
            [this](int tooth, int sector) { guarded([&] { toggle(tooth, sector); }); });
    // textChanged also fires when code sets the text, so the record is written only during an edit
    // and only if the text differs.
    connect(m_remarks, &QPlainTextEdit::textChanged, this, [this] {
        if (m_editing && m_records["OBSERVACIONS"].toString() != m_remarks->toPlainText())
            m_records.set("OBSERVACIONS", m_remarks->toPlainText());
    });
    // Called last because it reaches followEditing, which uses the chart and the remarks box.
    setEditing(false);
}

void TfrIndexPlaca::showRecord()
{
    std::map<int, std::array<bool, 4>> marks;
    // With no record the map stays empty, which clears the chart.
    if (!m_records.isEmpty())
        for (const int tooth : permanentTeeth())
            for (int sector = 0; sector < 4; ++sector)
                marks[tooth][sector] = m_records[columnOf(tooth, sector)].toString() == "1";
    m_chart->setMarks(marks);
    m_index->setText(m_records.isEmpty() ? "0" : QString::number(qRound(m_records["INDEX_ACTUAL"].toDouble())));
    // Without the blocker, filling the box would fire textChanged and run the handler that writes
    // to the record.
    const QSignalBlocker blocker(m_remarks);
    m_remarks->setPlainText(m_records.isEmpty() ? QString() : m_records["OBSERVACIONS"].toString());
    // The bars come from the stored table, so they are read again only outside an edit.
    if (!m_editing)
        showIndex();
}

// Runs its own query because the list is sorted newest first, while the bars run from the oldest
// on the left. The key settles the order of records with the same date.
void TfrIndexPlaca::showIndex()
{
    std::vector<std::pair<QDate, int>> records;
    for (
        const db::Row& row : DMArxius.FIBDades().select(
            "select index_data, index_actual from index_placa where pacregistre = :patient order by index_data, ipregistre",
            {{"patient", m_patient}}))
        records.emplace_back(row[0].toDate(), qRound(row[1].toDouble()));
    m_evolution->setRecords(std::move(records));
}

void TfrIndexPlaca::followEditing(bool editing)
{
    m_chart->setEnabled(editing);
    m_remarks->setReadOnly(!editing);
}

void TfrIndexPlaca::addRecord()
{
    // The key is fetched before the row is appended, so the new record carries it from the start.
    const int key = DMArxius.FIBDades().call("execute procedure index_placa_alta")[0].toInt();
    m_records.append();
    m_records.set({{"IPREGISTRE", key},
                   {"PACREGISTRE", m_patient},
                   {"VISREGISTRE", m_visit},
                   {"INDEX_ACTUAL", 0},
                   {"INDEX_DATA", QDateTime(m_visitDate, {})}});
    // Count, chart, index and remarks are reset together to match the blank record. This comes
    // before setEditing(true), so clearing the remarks writes nothing to the record.
    m_marked = 0;
    m_chart->setMarks({});
    m_index->setText("0");
    m_remarks->clear();
    setEditing(true);
}

void TfrIndexPlaca::editRecord()
{
    if (m_records.isEmpty())
        return;
    m_records.edit();
    // The count can't be derived from the stored index, whose fraction was dropped: 36 and 37
    // marks both give 28. Each column that holds "1" adds one.
    m_marked = 0;
    for (const int tooth : permanentTeeth())
        for (int sector = 0; sector < 4; ++sector)
            m_marked += m_records[columnOf(tooth, sector)].toString() == "1";
    setEditing(true);
}

void TfrIndexPlaca::toggle(int tooth, int sector)
{
    if (!m_editing)
        return;
    // The new state is the opposite of what the chart shows, so the chart must be in step with the
    // record before each click.
    const bool marked = !m_chart->isMarked(tooth, sector);
    m_records.set(columnOf(tooth, sector), marked ? "1" : "0");
    m_marked += marked ? 1 : -1;
    std::map<int, std::array<bool, 4>> marks;
    for (const int t : permanentTeeth())
        for (int s = 0; s < 4; ++s)
            marks[t][s] = m_records[columnOf(t, s)].toString() == "1";
    m_chart->setMarks(marks);
    // Going from 37 to 38 marks moves the index from 28 to 29, as 3800 / 128 is 29.69.
    m_index->setText(QString::number(plaqueIndex(m_marked)));
}

void TfrIndexPlaca::saveRecord()
{
    // The index is taken from the box, so the stored value is the one the user saw. If no sector
    // was clicked, the shown index is kept.
    m_records.set("INDEX_ACTUAL", m_index->text().toInt());
    m_records.post();
    setEditing(false);
    showRecord();
}

void TfrIndexPlaca::cancelRecord()
{
    m_records.cancel();
    // Editing ends before showRecord, which would otherwise skip the bars.
    setEditing(false);
    showRecord();
}

PlaqueEvolution::PlaqueEvolution(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setMinimumHeight(130);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void PlaqueEvolution::setRecords(std::vector<std::pair<QDate, int>> records)
{
    m_records = std::move(records);
    update();
}

void PlaqueEvolution::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    const int line = fontMetrics().height();
    painter.drawText(QRect(8, 4, width() - 16, line), Qt::AlignLeft, tr(" Evolución del Índice de Placa"));
    painter.setFont(font());
    // The margins leave room for the title and a full bar's number above, and for the dates below.
    // With a line of 16 and a height of 130, the plot starts at 40 and is 50 high.
    const QRect plot(40, 8 + line * 2, width() - 56, height() - 16 - line * 4);
    // The scale, from 0 to 100.
    painter.setPen(QColor(0xdd, 0xe3, 0xea));
    for (int value = 0; value <= 100; value += 25) {
        const int y = plot.bottom() - plot.height() * value / 100;
        painter.drawLine(plot.left(), y, plot.right(), y);
        // The pen is switched for the number and then back, so the next scale line keeps its pale
        // colour.
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QRect(0, y - line / 2, plot.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(value));
        painter.setPen(QColor(0xdd, 0xe3, 0xea));
    }
    // The empty scale stays visible, and the division by the record count below is never reached
    // with zero.
    if (m_records.empty())
        return;
    // Bars share the width but never take over 70 pixels each: in a 600 pixel plot, 5 records get
    // 70 and 20 records get 30.
    const double slot = std::min(70.0, double(plot.width()) / double(m_records.size()));
    for (size_t i = 0; i < m_records.size(); ++i) {
        const auto& [date, value] = m_records[i];
        const double x = plot.left() + slot * double(i);
        // Clamping keeps the bar inside the plot, while the number above it is the unclamped
        // value. A value of 60 in a plot 50 high gives 30 pixels.
        const double height = plot.height() * std::clamp(value, 0, 100) / 100.0;
        // The bar fills the middle 60 % of its slot: a slot of 70 holds a bar of 42 that starts 14
        // in.
        const QRectF bar(x + slot * 0.2, plot.bottom() - height, slot * 0.6, height);
        painter.fillRect(bar, QColor(80, 129, 216));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(x, bar.top() - line - 2, slot, line), Qt::AlignCenter, QString::number(value));
        // The date's box reaches 10 pixels past the slot on both sides, giving the text more room
        // than a narrow slot has.
        painter.drawText(QRectF(x - 10, plot.bottom() + 4, slot + 20, line), Qt::AlignCenter,
                         date.toString("dd/MM/yyyy"));
    }
}

}  // namespace chart
