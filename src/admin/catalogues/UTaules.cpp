/*
 * Builds a window of catalogue pages whose tab bar is hidden, so that the list beside them is the
 * means of choosing one. List rows and tab indexes match because one loop fills both, and the
 * handlers rely on it. A change asked for in the list is first put to mayLeave; once it is made,
 * openCurrent closes the other tables and opens the one in view.
 */
#include "admin/catalogues/UTaules.h"

#include "admin/catalogues/CatalogueRules.h"
#include "admin/catalogues/Catalogues.h"
#include "admin/catalogues/frTaulesConcepFra.h"
#include "core/messages/Missatges.h"
#include "core/security/Users.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"

#include <QListWidget>
#include <QTabBar>

using namespace forms;
using namespace admin;

TFTaules::TFTaules()
    : Form("FTaules", tr("Tablas auxiliares")), m_concepts(new TfrTsConcepFra), m_tabs(new Tabs("PageControl1")),
      m_index(new QListWidget)
{
    // The concepts page has a class of its own and is slotted in right after tsModuls; it joins
    // m_pages only when a catalogue of that name is in the list.
    for (Catalogue& catalogue : generalCatalogues()) {
        m_pages.push_back(new CataloguePage(std::move(catalogue)));
        if (m_pages.back()->objectName() == "tsModuls")
            m_pages.push_back(m_concepts);
    }
    for (CataloguePage* page : m_pages) {
        m_tabs->addPage(page->objectName(), page->catalogue().title, page);
        m_index->addItem(page->catalogue().title);
    }
    m_tabs->tabBar()->hide();
    m_tabs->setDocumentMode(true);
    m_index->setObjectName("lbTaules");
    m_index->setSpacing(2);
    // Measured after the titles are in, since the hint is worked out from the items.
    m_index->setFixedWidth(m_index->sizeHintForColumn(0) + 28);
    Row{m_index, grow(m_tabs)}.attachTo(this);

    // page throws on an unknown name, so a catalogue renamed without changing these lines keeps
    // the window from being built.
    addCompanyRules(page("tsEmpreses"));
    addUserRules(page("tsUsuaris"));
    addBoxTimetable(page("tsBoxes"));
    addSpecialityRules(page("tsModuls"));
    addPrescriptionRules(page("tsReceptes"));
    page("tsFormesPagament").table.setParam("idioma", FValors.Idioma);

    m_tabs->canChange = [this](QWidget* wanted) { return mayLeave(wanted); };
    m_tabs->pageChanged.add(this, [this] { openCurrent(); });
    on(m_index, &QListWidget::currentRowChanged, this, [this](int row) {
        // By now the list has already moved, so a refused change sets its row back. The signal
        // from that correction stops at the first test, because the row again equals the tab
        // index.
        if (row != m_tabs->currentIndex() && !m_tabs->requestPage(m_tabs->widget(row)))
            m_index->setCurrentRow(m_tabs->currentIndex());
    });
    on(m_tabs, &QTabWidget::currentChanged, this, [this](int row) {
        const QSignalBlocker quiet(m_index);
        m_index->setCurrentRow(row);
    });
    m_index->setCurrentRow(0);
    resize(1060, 640);
}

CataloguePage& TFTaules::page(const QString& name) const
{
    for (CataloguePage* page : m_pages) {
        if (page->objectName() == name)
            return *page;
    }
    throw Error("No such catalogue: " + name);
}

void TFTaules::formShow()
{
    openCurrent();
}

bool TFTaules::isEditing() const
{
    return std::ranges::any_of(m_pages, [](CataloguePage* page) { return page->table.isEditing(); });
}

/// Pages are not changed in the middle of an edit; the users' are only for administrators.
bool TFTaules::mayLeave(QWidget* wanted)
{
    if (isEditing())
        return false;
    return wanted->objectName() != "tsUsuaris" || core::requireAdministrator();
}

void TFTaules::openCurrent()
{
    for (CataloguePage* page : m_pages) {
        if (page != m_tabs->currentWidget())
            page->table.close();
    }
    // The cast holds because the constructor adds nothing but CataloguePage objects as tabs.
    static_cast<CataloguePage*>(m_tabs->currentWidget())->table.open();
}

bool TFTaules::formCloseQuery()
{
    // Outside an edit the window closes without a question.
    return !isEditing() || PreguntaSiNo(tr("Cancelar cambios ?"));
}

void TFTaules::formClose()
{
    for (CataloguePage* page : m_pages)
        page->table.close();
    core::auditExit(*this);
}
