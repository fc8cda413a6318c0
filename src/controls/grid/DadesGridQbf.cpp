/*
 * Shows a dialog that filters a grid's in-memory table by typed values, or sorts it by the order
 * its fields are dragged into. Both entry points go through askByForm(), which warns and stops
 * unless the grid has columns and a MemTable. One dialog class serves both modes: the constructor
 * makes the rows, and apply() turns them into a filter and a sort order. m_fields and m_rows run
 * in parallel by logical row, which dragging does not change.
 */
#include "controls/grid/DadesGridQbf.h"

#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QHeaderView>
#include <QTableWidget>

namespace controls {
namespace {

class TdlgDadesGridQbf : public forms::Dialog {
    Q_DECLARE_TR_FUNCTIONS(TdlgDadesGridQbf)

public:
    TdlgDadesGridQbf(TDadesGrid& grid, data::MemTable& table, bool querying)
        : Dialog("dlgDadesGridQbf",
                 (querying ? tr(" Query For Table ") : tr(" Sort Order For Table ")) + table.objectName(), &grid),
          m_table(table), m_rows(new QTableWidget(0, 1))
    {
        m_rows->setObjectName("gridQBF");
        m_rows->setHorizontalHeaderLabels({querying ? tr(" Value ") : QString()});
        m_rows->horizontalHeader()->setStretchLastSection(true);
        m_rows->verticalHeader()->setSectionsMovable(true);
        m_rows->setEditTriggers(querying ? QTableWidget::AllEditTriggers : QTableWidget::NoEditTriggers);
        for (int column = 0; column < int(grid.columns().size()); ++column) {
            const data::Field* field = table.findField(grid.columns()[column].FieldName);
            // Columns without a field, blobs and raw bytes get no row, so a row number is an index
            // into m_fields and not into the grid's columns.
            if (!field || field->isBlob() || field->kind == db::Kind::Bytes)
                continue;
            m_rows->insertRow(int(m_fields.size()));
            m_rows->setVerticalHeaderItem(int(m_fields.size()), new QTableWidgetItem(field->heading()));
            m_rows->setItem(int(m_fields.size()), 0, new QTableWidgetItem);
            m_fields << field;
        }
        using namespace forms;
        Column{m_rows, Buttons{acceptButton("OKBtn", tr("&Ok"), [=, this] { apply(querying); }),
                               rejectButton("CancelBtn", tr("&Cancel"))}}
            .attachTo(this);
        resize(410, 300);
    }

private:
    void apply(bool querying)
    {
        m_rows->setCurrentItem(nullptr);  // ends the edit of a cell
        QStringList order;
        std::vector<std::pair<const data::Field*, db::Value>> wanted;
        for (int place = 0; place < m_fields.size(); ++place) {
            // Dragging moves only the visual place: with the third field dragged to the top, place
            // 0 gives logical row 2.
            const int row = m_rows->verticalHeader()->logicalIndex(place);
            const QString typed = m_rows->item(row, 0)->text();
            if (!typed.isEmpty())
                wanted.emplace_back(m_fields[row], m_fields[row]->accept(typed));
            if (querying ? !typed.isEmpty() : place < 10)
                order << m_fields[row]->name;
        }
        // The filter copies wanted, as it outlives the dialog, but the pointers in it still point
        // to the table's fields. With nothing typed the list is empty, and all_of() lets the rows
        // all pass.
        m_table.setFilter([wanted](const data::Record& row) {
            return std::ranges::all_of(wanted, [&](const auto& one) { return row[*one.first] == one.second; });
        });
        m_table.sortBy(order.join(", "));
        accept();
    }

    data::MemTable& m_table;
    QTableWidget* m_rows;
    QList<const data::Field*> m_fields;
};

void askByForm(TDadesGrid& grid, bool querying)
{
    // The cast gives null for no dataset as well as for one of another type, so the missing
    // dataset is tested first to pick the right message.
    auto* table = qobject_cast<data::MemTable*>(grid.dataSet());
    if (grid.columns().empty())
        Missatge(Msg::Attention, {}, TDadesGrid::tr("QBF called for a Grid without any Fields"));
    else if (!grid.dataSet())
        Missatge(Msg::Attention, {}, TDadesGrid::tr("QBF called for a Grid without a DataSource"));
    else if (!table)
        Missatge(Msg::Attention, {}, TDadesGrid::tr("QBF called for a Grid with a wrong DataSource Type"));
    else
        TdlgDadesGridQbf(grid, *table, querying).exec();
}

}  // namespace

void ConsultaPerFormulari(TDadesGrid& grid)
{
    askByForm(grid, true);
}

void OrdenaPerFormulari(TDadesGrid& grid)
{
    askByForm(grid, false);
}

}  // namespace controls
