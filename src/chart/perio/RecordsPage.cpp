/*
 * Runs the browse and edit cycle that the record pages share. Opening or scrolling the query
 * redraws the shown record through the derived page's showRecord, and the buttons lead to its
 * other overrides. Those call setEditing, which switches grid, buttons and host between the two
 * states.
 */
#include "chart/perio/RecordsPage.h"

#include "controls/grid/DadesGrid.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QToolButton>

using namespace forms;

namespace chart {

RecordsPage::RecordsPage(const Names& names, data::Statements records, GridColumns list, QWidget* parent)
    : Panel(names.page, parent), m_records(DMArxius.FIBDades(), std::move(records)),
      m_grid(new TDadesGrid(names.list, &m_records, std::move(list))), m_deleteQuestion(names.deleteQuestion),
      m_newButton(toolButton("SBNou" + names.suffix, names.newHint, "list-add", [this] { addRecord(); })),
      m_editButton(toolButton("SBEdit" + names.suffix, names.editHint, "document-edit", [this] { editRecord(); })),
      m_deleteButton(toolButton("SBDel" + names.suffix, names.deleteHint, "edit-delete", [this] { deleteRecord(); })),
      m_save(button("SBOk" + names.suffix, tr("Grabar"), "document-save", [this] { saveRecord(); })),
      m_cancel(button("SBCancel" + names.suffix, tr("Cancelar"), "dialog-cancel", [this] { cancelRecord(); }))
{
    // showRecord is pure virtual here, so it is called from handlers, and the query must stay
    // closed until the derived page is built.
    m_records.afterScroll.add(this, [this] { showRecord(); });
    m_records.afterOpen.add(this, [this] { showRecord(); });
}

void RecordsPage::Obrir(int patient, int visit, QDate visitDate)
{
    // These are set before open(), because afterOpen runs showRecord, which may already use the
    // patient.
    m_patient = patient;
    m_visit = visit;
    m_visitDate = visitDate;
    m_records.open({{"pacregistre", patient}});
    opened();
}

void RecordsPage::Tancar()
{
    m_records.close();
}

Item RecordsPage::bar(const std::vector<Item>& extra)
{
    std::vector<Item> items{m_newButton, m_editButton, m_deleteButton};
    items.insert(items.end(), extra.begin(), extra.end());
    items.insert(items.end(), {stretch(), m_save, m_cancel});
    return Row(items);
}

void RecordsPage::setEditing(bool editing)
{
    m_editing = editing;
    // The flag changes first, so that followEditing and the signal's receivers see the new state.
    // The grid is disabled so the user can't move to another row during an edit.
    followEditing(editing);
    m_grid->setEnabled(!editing);
    for (QWidget* browsing : std::initializer_list<QWidget*>{m_newButton, m_editButton, m_deleteButton})
        browsing->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    emit editingChanged(editing);
}

void RecordsPage::deleteRecord()
{
    // The empty test comes first, so no question appears when there is nothing to remove.
    if (m_records.isEmpty() || !PreguntaNum(m_deleteQuestion))
        return;
    m_records.remove();
    m_records.refresh();
    showRecord();
}

}  // namespace chart
