/*
 * Provides two small dialogs about professionals given by key: one picks a single professional
 * from a list of names, the other shows the insurers of each on a tab of its own. Names are read
 * through fullName, one query for each professional, while the keys stay in the caller's list or
 * in the tabs' data.
 */
#include "agenda/professionals/UEscogeProfesional.h"

#include "controls/Controls.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"

#include <QListWidget>
#include <QTabBar>

using namespace forms;

namespace {

QString fullName(int professional)
{
    return DMArxius.FIBDades()
        .selectValue("select prfnomcomplert from s_professionals where prfregistre = :p", {{"p", professional}})
        .toString();
}

}  // namespace

TFEscogeProfesional::TFEscogeProfesional(QWidget* parent)
    : Dialog("FEscogeProfesional", tr("Selección Profesional"), parent), m_names(named("CLB", new QListWidget))
{
    Column{grow(m_names), Buttons{acceptButton("sbAceptar", tr("Aceptar")), rejectButton("sbCancelar", tr("Cancelar"))}}
        .attachTo(this);
    resize(360, 300);
    on(m_names, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

int TFEscogeProfesional::TriaProfessional(const QList<int>& professionals, QWidget* parent)
{
    // With a single candidate there is nothing to choose and no dialog appears; an empty list
    // gives 0.
    if (professionals.size() == 1)
        return professionals.first();
    if (professionals.isEmpty())
        return 0;
    TFEscogeProfesional dialog(parent);
    for (const int professional : professionals)
        dialog.m_names->addItem(fullName(professional));
    dialog.m_names->setCurrentRow(0);
    dialog.exec();
    // The names were added in the order of the list, so the row is the index of the key: with keys
    // 7 and 12, row 1 gives 12. The max turns -1, no current row, into the first.
    return professionals.value(std::max(0, dialog.m_names->currentRow()));
}

TFCitacions_MutProf::TFCitacions_MutProf(const QList<int>& professionals, QWidget* parent)
    : Dialog("FCitacions_MutProf", tr("Mutuas colaboradoras"), parent), m_tabs(named("AdvTabSet1", new QTabBar)),
      m_insurers(DMArxius.FIBDades(), R"(select t.trfdescripcio from s_professionals_mutuas m
                                          join tarifes t on t.trfregistre = m.trfregistre
                                          where m.prfregistre = :prf order by t.trfdescripcio)")
{
    for (const int professional : professionals)
        m_tabs->setTabData(m_tabs->addTab(fullName(professional)), professional);
    Column{m_tabs,
           grow(new TDadesGrid("DBGMutuas", &m_insurers,
                               {GridColumn("TRFDESCRIPCIO", tr("Mutuas colaboradoras"), 30).stretch()})),
           Buttons{rejectButton("sbSortir", tr("Salir"))}}
        .attachTo(this);
    resize(520, 380);
    on(m_tabs, &QTabBar::currentChanged, this, [this] { CarregaMutues(); });
    // Adding the first tab already changed the current index, but before the handler was
    // connected, so the first load is made here.
    CarregaMutues();
}

void TFCitacions_MutProf::CarregaMutues()
{
    // With no tabs the index is -1 and the tab data is empty, so the query runs with key 0.
    m_insurers.open({{"prf", m_tabs->tabData(m_tabs->currentIndex()).toInt()}});
}
