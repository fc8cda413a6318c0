/*
 * Keeps three things in step while a patient's periodontal records are browsed and edited: the
 * current row of m_records, the widgets that draw it and the row in the database. The widgets are
 * filled from the current row by paintLines, and during editing their signals write back into that
 * row. Depths take another path: a dialog updates the database directly, so the row is posted
 * before it opens and read again after it closes. Cancelling therefore cannot rely on dropping
 * unposted changes alone, and either deletes the new record or writes back a snapshot.
 */
#include "chart/perio/UFramePeriodoncia.h"

#include "chart/perio/PerioCharts.h"
#include "chart/perio/Periodontics.h"
#include "chart/perio/UColores.h"
#include "chart/perio/UProfundidades.h"
#include "chart/teeth/Teeth.h"
#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/routines/System.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QPlainTextEdit>
#include <QToolButton>

using namespace forms;

namespace chart {

TfrPeriodoncia::TfrPeriodoncia(QWidget* parent)
    : RecordsPage({.page = "TABPerio_Act",
                   .suffix = "Perio",
                   .newHint = tr("Nuevo registro de periodoncia"),
                   .editHint = tr("Modificar el registro"),
                   .deleteHint = tr("Eliminar el registro"),
                   .list = "GPerio",
                   .deleteQuestion = 158},
                  {.select = "select * from periodoncia where pacregistre = :pacregistre "
                             "order by prddata desc, prdregistre desc",
                   .table = "periodoncia",
                   .key = "prdregistre"},
                  {TDadesGridColumn("PRDDATA", tr("Fecha de los registros de periodoncia del paciente"))
                       .format("dd/mm/yyyy")
                       .stretch()},
                  parent),
      m_chart(new PerioChart("IPizarra_Act")), m_remarks(named("mObservacions", new QPlainTextEdit)),
      m_bleeding(new BleedingChart("PSangrat_Act"))
{
    m_chart->setMinimumSize(PerioSize);
    m_remarks->setReadOnly(true);
    m_remarks->setTabChangesFocus(true);
    m_remarks->setMaximumHeight(90);
    QWidget* colours = toolButton("SBColores", tr("Cambiar colores"), "color-management", [this] {
        TFColores(this).Mostrar();
        paintLines();
    });
    Column{
        bar({colours}),
        grow(Row{grow(m_chart, 3), grow(Column{grow(m_grid), label(tr("Observaciones")), m_remarks,
                                               Group{tr("SANGRADO Y MOVILIDAD"), m_bleeding}},
                                        2)}),
    }
        .attachTo(this, 0);

    // A new row starts with forty zeros in each P column and 0 in each M column. addRecord posts
    // them at once, so the depths dialog finds a full string when it reads a tooth's column.
    m_records.newRecord.add(this, [this] {
        for (const int tooth : permanentTeeth()) {
            m_records.set(QString("P%1").arg(tooth), QString(40, '0'));
            m_records.set(QString("M%1").arg(tooth), 0);
        }
    });
    connect(m_chart, &PerioChart::depthsRequested, this, [this](int tooth) { guarded([&] { enterDepths(tooth); }); });
    connect(m_bleeding, &BleedingChart::quarterClicked, this,
            [this](int tooth, int quarter) { guarded([&] { toggleBleeding(tooth, quarter); }); });
    connect(m_bleeding, &BleedingChart::mobilityEdited, this, [this](int tooth, int mobility) {
        if (m_editing)
            m_records.set(QString("M%1").arg(tooth), mobility);
    });
    connect(m_remarks, &QPlainTextEdit::textChanged, this, [this] {
        // Between the post and the edit in enterDepths, m_editing is still true while the row is
        // not open, hence the second test. The comparison keeps the row from being written with
        // text it already holds.
        if (m_editing && m_records.isEditing() && m_records["OBSERVACIONS"].toString() != m_remarks->toPlainText())
            m_records.set("OBSERVACIONS", m_remarks->toPlainText());
    });
    setEditing(false);
}

void TfrPeriodoncia::opened()
{
    // With no key remembered, the next showRecord repaints whatever record it finds.
    m_shownKey = {};
    paintLines();
}

std::map<int, QString> TfrPeriodoncia::depthColumns() const
{
    std::map<int, QString> values;
    if (m_records.isEmpty())
        return values;
    for (const int tooth : permanentTeeth())
        values[tooth] = m_records[QString("P%1").arg(tooth)].toString();
    return values;
}

std::map<int, int> TfrPeriodoncia::mobility() const
{
    std::map<int, int> values;
    if (!m_records.isEmpty())
        for (const int tooth : permanentTeeth())
            values[tooth] = m_records[QString("M%1").arg(tooth)].toInt();
    return values;
}

void TfrPeriodoncia::showRecord()
{
    // Repaints when another record becomes current, as a new key is shown.
    const db::Value key = m_records.isEmpty() ? db::Value() : m_records["PRDREGISTRE"];
    // A repeated call for the record already shown changes nothing, which spares the remarks box a
    // setPlainText that would reset its cursor. A null key never counts as shown, so an empty list
    // repaints. Code that alters the row behind this key has to clear m_shownKey or call
    // paintLines itself.
    if (key == m_shownKey && !key.isNull())
        return;
    m_shownKey = key;
    paintLines();
}

void TfrPeriodoncia::paintLines()
{
    const db::Row pens = DMArxius.FIBDades().selectRow(
        "select color_encia, ancho_encia, color_hueso, ancho_hueso from parametres_maquina where maquina = :machine",
        {{"machine", NomMaquina()}});
    // A machine without a row in parametres_maquina keeps the pens the chart already has. The
    // values are read by position: gum colour, gum width, bone colour, bone width.
    if (pens)
        m_chart->setPens(
            {fromStoredColour(pens[0].toInt()), pens[1].toInt(), fromStoredColour(pens[2].toInt()), pens[3].toInt()});
    const std::map<int, QString> values = depthColumns();
    m_chart->setDepths(values);
    m_bleeding->setMarks(values, mobility());
    // Filling the box emits textChanged, whose handler would take the text for typing; the blocker
    // lasts to the end of the method.
    const QSignalBlocker blocker(m_remarks);
    m_remarks->setPlainText(m_records.isEmpty() ? QString() : m_records["OBSERVACIONS"].toString());
}

void TfrPeriodoncia::followEditing(bool editing)
{
    // m_new lasts for one editing session, so cancelRecord tests it before it ends the session.
    if (!editing)
        m_new = false;
    m_chart->setEnabled(editing);
    m_bleeding->setEnabled(editing);
    m_remarks->setReadOnly(!editing);
}

void TfrPeriodoncia::addRecord()
{
    db::Connection& db = DMArxius.FIBDades();
    const int key = db.call("execute procedure periodoncia_alta")[0].toInt();
    m_records.append();
    // PRDDATA gets the visit's date with a null time, which QDateTime turns into midnight.
    m_records.set({{"PRDREGISTRE", key},
                   {"PACREGISTRE", m_patient},
                   {"VISREGISTRE", m_visit},
                   {"PRDDATA", QDateTime(m_visitDate, {})}});
    // The row has to exist in the database before editing starts, because TFProfundidades selects
    // and updates it by PRDREGISTRE. It is then reopened for the remarks, mobility and bleeding.
    m_records.post();
    m_records.edit();
    paintLines();
    m_new = true;
    setEditing(true);
}

void TfrPeriodoncia::editRecord()
{
    if (m_records.isEmpty())
        return;
    m_records.edit();
    m_new = false;
    // Taken before anything is changed: once enterDepths has posted the row, cancel() can no
    // longer bring these values back.
    m_snapshot = DMArxius.FIBDades().selectRow("select * from periodoncia where prdregistre = :key",
                                               {{"key", m_records["PRDREGISTRE"]}});
    setEditing(true);
}

void TfrPeriodoncia::saveRecord()
{
    m_records.post();
    setEditing(false);
}

void TfrPeriodoncia::cancelRecord()
{
    m_records.cancel();
    if (m_new) {
        m_records.remove();
    } else if (m_snapshot) {
        // The depths were written as they were typed: they go back to what they were.
        QStringList assignments;
        db::Params params{{"key", m_snapshot["PRDREGISTRE"]}};
        for (const int tooth : permanentTeeth()) {
            // Tooth 18, for example, adds "P18 = :P18" and "M18 = :M18", each bound to the
            // snapshot's value. With the remarks, these are the columns this page edits, so the
            // date, patient and visit are left out.
            for (const QString& column : {QString("P%1").arg(tooth), QString("M%1").arg(tooth)}) {
                assignments << column + " = :" + column;
                params.set(column, m_snapshot[column]);
            }
        }
        assignments << "observacions = :observacions";
        params.set("observacions", m_snapshot["OBSERVACIONS"]);
        DMArxius.FIBDades().execute("update periodoncia set " + assignments.join(", ") + " where prdregistre = :key",
                                    params);
        // The update went past m_records, whose copy of the row is now out of date.
        m_records.refreshRow();
    }
    m_snapshot = {};
    setEditing(false);
    // A restored record has the same key as before, and showRecord would otherwise take it as
    // already drawn.
    m_shownKey = {};
    showRecord();
}

void TfrPeriodoncia::enterDepths(int tooth)
{
    if (!m_editing)
        return;
    // What was changed in the record is stored first, as the dialog writes the database itself.
    m_records.post();
    TFProfundidades(this).Mostrar(tooth, m_records["PRDREGISTRE"].toInt());
    // Reading again must come before edit(): toggleBleeding builds on the P string held in
    // m_records, and an old one would be posted over the depths just entered. It is done after a
    // cancelled dialog too, as the row has to be reopened either way.
    m_records.refreshRow();
    paintLines();
    m_records.edit();
}

void TfrPeriodoncia::toggleBleeding(int tooth, int quarter)
{
    if (!m_editing)
        return;
    const QString column = QString("P%1").arg(tooth);
    // The new state is the opposite of what m_bleeding shows, which is why the marks are set again
    // afterwards; otherwise a second click would repeat the first.
    m_records.set(column, withBleeding(m_records[column].toString(), quarter, !m_bleeding->isMarked(tooth, quarter)));
    m_bleeding->setMarks(depthColumns(), mobility());
}

}  // namespace chart
