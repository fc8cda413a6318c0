#include "chart/history/HistoryCharts.h"

#include "chart/perio/PerioCharts.h"
#include "chart/perio/Periodontics.h"
#include "chart/perio/UFrameIndexPlaca.h"
#include "chart/teeth/Teeth.h"
#include "controls/grid/DadesGrid.h"
#include "core/routines/System.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace forms;

namespace chart {

namespace {

QPlainTextEdit* remarksMemo(const QString& name)
{
    auto* memo = named(name, new QPlainTextEdit);
    memo->setReadOnly(true);
    return memo;
}

}  // namespace

PerioHistoryPage::PerioHistoryPage()
    : Panel("TABPerio_Hist"),
      m_records(DMArxius.FIBDades(), {.select = "select * from periodoncia where pacregistre = :pacregistre "
                                                "order by prddata desc, prdregistre desc"}),
      m_grid(new TDadesGrid("GPerio_Hist", &m_records,
                            {TDadesGridColumn("PRDDATA", tr("Fecha de los registros de periodoncia del paciente"))
                                 .format("dd/mm/yyyy")
                                 .stretch()})),
      m_chart(new PerioChart("IPizarra_Hist")), m_remarks(remarksMemo("mObservacions_Hist")),
      m_bleeding(new BleedingChart("PSangrat_Hist"))
{
    m_grid->setReadOnly(true);
    m_chart->setMinimumSize(PerioSize);
    m_chart->setEnabled(false);
    m_bleeding->setEnabled(false);
    m_remarks->setMaximumHeight(90);
    Column{
        grow(Row{grow(m_chart, 3), grow(Column{grow(m_grid), label(tr("Observaciones")), m_remarks,
                                               Group{tr("SANGRADO Y MOVILIDAD"), m_bleeding}},
                                        2)}),
    }
        .attachTo(this);
    m_records.afterScroll.add(this, [this] { paint(); });
    m_records.afterOpen.add(this, [this] { paint(); });
}

void PerioHistoryPage::open(int patient)
{
    m_records.open({{"pacregistre", patient}});
}

void PerioHistoryPage::close()
{
    m_records.close();
    paint();
}

void PerioHistoryPage::paint()
{
    const db::Row pens = DMArxius.FIBDades().selectRow(
        "select color_encia, ancho_encia, color_hueso, ancho_hueso from parametres_maquina where maquina = :machine",
        {{"machine", NomMaquina()}});
    if (pens)
        m_chart->setPens(
            {fromStoredColour(pens[0].toInt()), pens[1].toInt(), fromStoredColour(pens[2].toInt()), pens[3].toInt()});
    std::map<int, QString> depths;
    std::map<int, int> mobility;
    const bool shown = m_records.isOpen() && !m_records.isEmpty();
    if (shown)
        for (const int tooth : permanentTeeth()) {
            depths[tooth] = m_records[QString("P%1").arg(tooth)].toString();
            mobility[tooth] = m_records[QString("M%1").arg(tooth)].toInt();
        }
    m_chart->setDepths(depths);
    m_bleeding->setMarks(depths, mobility);
    m_remarks->setPlainText(shown ? m_records["OBSERVACIONS"].toString() : QString());
}

PlaqueHistoryPage::PlaqueHistoryPage()
    : Panel("TabIndex_Hist"),
      m_records(DMArxius.FIBDades(), {.select = "select * from index_placa where pacregistre = :pacregistre "
                                                "order by index_data desc, ipregistre desc"}),
      m_grid(new TDadesGrid("GIndex_Hist", &m_records,
                            {TDadesGridColumn("INDEX_DATA", tr("Fecha")).format("dd/mm/yyyy"),
                             TDadesGridColumn("INDEX_ACTUAL", tr("Índice (%)")).format("0")})),
      m_chart(new PlaqueChart("PanelIndex_Hist")), m_remarks(remarksMemo("mObservacionsIndex_Hist")),
      m_index(named("EIndex_Hist", new QLineEdit)), m_evolution(new PlaqueEvolution("Grafico2_Hist"))
{
    m_grid->setReadOnly(true);
    m_grid->setMaximumWidth(charactersWide(m_grid, 26));
    m_chart->setMinimumSize(QSize(337, 203) * 1.3);
    m_chart->setEnabled(false);
    m_index->setReadOnly(true);
    m_index->setAlignment(Qt::AlignRight);
    m_index->setMaximumWidth(charactersWide(m_index, 5));
    Column{
        grow(Row{m_grid, grow(m_chart, 3),
                 grow(Column{label(tr("Observaciones")), grow(m_remarks),
                             Row{label(tr("Índice")), m_index, label("%"), stretch()}},
                      1)}),
        m_evolution,
    }
        .attachTo(this);
    m_records.afterScroll.add(this, [this] { paint(); });
    m_records.afterOpen.add(this, [this] { paint(); });
}

void PlaqueHistoryPage::open(int patient)
{
    m_records.open({{"pacregistre", patient}});
    std::vector<std::pair<QDate, int>> evolution;
    for (
        const db::Row& row : DMArxius.FIBDades().select(
            "select index_data, index_actual from index_placa where pacregistre = :patient order by index_data, ipregistre",
            {{"patient", patient}}))
        evolution.emplace_back(row[0].toDate(), qRound(row[1].toDouble()));
    m_evolution->setRecords(std::move(evolution));
}

void PlaqueHistoryPage::close()
{
    m_records.close();
    m_evolution->setRecords({});
    paint();
}

void PlaqueHistoryPage::paint()
{
    std::map<int, std::array<bool, 4>> marks;
    const bool shown = m_records.isOpen() && !m_records.isEmpty();
    static constexpr char Letters[] = "VMPD";
    if (shown)
        for (const int tooth : permanentTeeth())
            for (int sector = 0; sector < 4; ++sector)
                marks[tooth][sector] =
                    m_records[QString("IP_%1%2").arg(tooth).arg(QChar(Letters[sector]))].toString() == "1";
    m_chart->setMarks(marks);
    m_index->setText(shown ? QString::number(qRound(m_records["INDEX_ACTUAL"].toDouble())) : QString());
    m_remarks->setPlainText(shown ? m_records["OBSERVACIONS"].toString() : QString());
}

}  // namespace chart
