/*
 * Shows the rows of a query in a modal list and returns what the user chose. It serves two
 * purposes, picking an urgent case to attend and warning that a patient may already exist, and
 * m_kind selects the titles, the columns, the question and the key field. Mostrar() opens the
 * query before anything is shown, and the buttons and the double click then fill m_choice, which
 * it returns.
 */
#include "controls/lists/UGrids.h"

#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

TFGrids::TFGrids(QWidget* owner)
    : Dialog("FGrids", {}, owner), m_rows(DMArxius.FIBDades()), m_grid(new TDadesGrid("Grid")),
      m_take(acceptButton("dxBtn1", tr("Asignar este paciente"), [this] { takeCurrentRow(); })),
      m_newPatient(button("dxBtn2", tr("Es un NUEVO paciente"), "list-add-user", [this] {
          // Sets no key from the list; takeCurrentRow() sets the same result together with the key
          // of the row.
          m_choice = {.result = 1};
          accept();
      }))
{
    Column{grow(m_grid), Buttons{m_take, m_newPatient, rejectButton("dxButton2", tr("Cancelar"))}}.attachTo(this);
    m_grid->OnDblClick.add(this, [this] { takeCurrentRow(); });
    resize(720, 334);
}

GridsChoice TFGrids::Mostrar(const QString& select, const db::Params& params, Kind kind)
{
    m_kind = kind;
    m_rows.setSelect(select);
    // The columns are built from the dataset's fields, so the query has to be open before
    // showColumns(). With no rows the dialog does not appear.
    m_rows.open(params);
    if (m_rows.isEmpty())
        return {};

    if (kind == Urgencias) {
        setWindowTitle(tr("Urgencias"));
        m_take->setText(tr("Atender"));
        m_newPatient->hide();
        showColumns({tr("Llegada al centro"), tr("Paciente"), tr("Observaciones"), tr("Profesional")},
                    {16, 30, 26, 18});
    } else {
        setWindowTitle(tr("Control duplicidad Pacientes"));
        showColumns({tr("Historia"), tr("Paciente"), tr("Teléfono"), tr("DNI.")}, {9, 44, 12, 12});
        m_grid->OnApplyCellAttribute = [this](const data::Record& row, const GridColumn& column, CellStyle& style) {
            // "columna" holds the index of a field in the dataset, not the position of a grid
            // column; that one cell is shown in bold red.
            if (m_rows.field(column.FieldName).index() == row["columna"].toInt())
                style = {.text = Qt::red, .bold = true};
        };
    }
    if (!run() && kind == PacientsDupli)
        m_choice.value = -1;
    return m_choice;
}

void TFGrids::showColumns(const QStringList& titles, const QList<int>& widths)
{
    // The first field is the key.
    GridColumns columns;
    // Titles go to fields by position, so the order in the query matters: title 0 belongs to field
    // 1. The query must return at least one field more than there are titles, and widths must be
    // as long as titles.
    for (int i = 0; i < titles.size(); ++i)
        columns.push_back(GridColumn(m_rows.fields().at(i + 1)->name, titles[i], widths[i]).left());
    m_grid->setColumns(columns);
    m_grid->setDataSet(&m_rows);
}

void TFGrids::takeCurrentRow()
{
    const QString question = m_kind == Urgencias
                                 ? tr("Quieres atender la Urgencia de %1 ?").arg(m_rows["pacnomcomplert"].toString())
                                 : tr("Quieres acceder a los datos de %1 ?").arg(m_rows["nom"].toString());
    if (PreguntaSiNo(question))
        m_choice = {1, m_rows[m_kind == Urgencias ? "citregistre" : "registre"].toInt()};
    accept();
}

GridsChoice CercaDuplicats(int patient, const QString& surnames, const QString& telephone, const QString& document)
{
    // The patient's own record is left out of the matches.
    return TFGrids().Mostrar(
        "select * from donem_duplicitat_pacients(:cognoms, :telefon, :nif) where registre <> :pacient order by ordre",
        {{"cognoms", surnames}, {"telefon", telephone}, {"nif", document}, {"pacient", patient}},
        TFGrids::PacientsDupli);
}
