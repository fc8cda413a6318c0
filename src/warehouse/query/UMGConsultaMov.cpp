#include "warehouse/query/UMGConsultaMov.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "warehouse/query/DateFilter.h"
#include "warehouse/query/FilterList.h"

#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>

using namespace forms;
using warehouse::DateFilter;
using warehouse::FilterList;

namespace {

/// Grey for 0, red below 0.
void paintQuantity(const data::Record& row, const GridColumn& column, CellStyle& style)
{
    const db::Value value = row[column.FieldName];
    if (value.isNull())
        return;
    const Decimal quantity = value.toDecimal();
    if (quantity.isZero())
        style.text = QColor(Qt::gray);
    else if (quantity < Decimal())
        style.text = QColor(204, 51, 74);
}

GridColumn quantity(const char* field, const QString& title)
{
    return GridColumn(field, title).pixels(90).format(",0.00");
}

}  // namespace

TFMGConsultaMov::TFMGConsultaMov()
    : Form("FMGConsultaMov", tr("Consulta de Estocs y Movimientos")),
      TEstocs(DMArxius.FIBDades(), "select * from donem_estocs_art_x_data(:data_ini, :data_fin)"),
      TMoviments(DMArxius.FIBDades(),
                 "select m.mveregistre, m.mvedata, m.mvetipus, m.mvetipustexte, m.mverelacio, m.artregistre, "
                 "m.magregistre, m.mveuentrades, m.mveusortides, m.mveuregularitzacions, a.artdescripcio, "
                 "g.magdescripcio from m_moviments m "
                 "join m_articles a on a.artregistre = m.artregistre "
                 "join m_magatzems g on g.magregistre = m.magregistre "
                 "where m.artregistre = :article and m.mvedata between :data_ini and :data_fin "
                 "and m.mvetipus in (:t1, :t2, :t3, :t4) and m.mveregistre <> 0 "
                 "and m.magregistre in (select registre from m_filtres where usrregistre = :usuari "
                 "and finestra in ('MOVIM', 'MOVIM-NO_SELEC') and taula = 'M_MAGATZEMS') "
                 "order by m.mveregistre + 0"),
      stockDates(new DateFilter("dfEstocs")), movementDates(new DateFilter("dfMoviments")),
      movementArticles(
          new FilterList("flMovArticles", tr(" Filtro por Artículos "), "MOVIM", "M_ARTICLES", "M_ARTICLES_00")),
      m_pages(new Tabs("PageControl1")),
      m_movementWarehouses(
          new FilterList("flMovMagatzems", tr(" Filtro por Almacenes "), "MOVIM", "M_MAGATZEMS", "M_MAGATZEMS_ACT")),
      m_articleTabs(new QTabBar)
{
    TEstocs.setReadOnly(true);
    TMoviments.setReadOnly(true);
    m_stockLists = {
        new FilterList("flFamilies", tr(" Filtro por Famílias "), "ESTOCS", "M_SUBFAMILIES", "M_SUBFAMILIES_00"),
        new FilterList("flMagatzems", tr(" Filtro por Almacenes "), "ESTOCS", "M_MAGATZEMS", "M_MAGATZEMS_ACT"),
        new FilterList("flArticles", tr(" Filtro por Artículos "), "ESTOCS", "M_ARTICLES", "M_ARTICLES_00"),
    };
    m_stock = new TDadesGrid("DGEstocs", &TEstocs,
                             {{"ARTCODI", tr("Código "), 8},
                              GridColumn("ARTDESCRIPCIO", tr("Articulo "), 34).stretch().sortable(),
                              {"MAGDESCRIPCIO", tr("Almacén "), 12},
                              quantity("ESTOC_INI", tr("Estoc Inicial ")),
                              quantity("ENTRADES", tr("Entradas ")),
                              quantity("SORTIDES", tr("Salidas")),
                              quantity("REGULARITZACIONS", tr("Regular.")),
                              quantity("ESTOC_FINAL", tr("Estoc Final")),
                              quantity("ESTOC_INI_V", tr("Pendiente ")),
                              quantity("ENTRADES_PENDENTS", tr("Entradas ")),
                              quantity("SORTIDES_PENDENTS", tr("Salidas ")),
                              quantity("ESTOC_VIRTUAL", tr("Previsión "))});
    m_stock->setReadOnly(true);
    m_stock->OnApplyCellAttribute = [](const data::Record& row, const GridColumn& column, CellStyle& style) {
        if (column.FieldName != "ARTCODI" && column.FieldName != "ARTDESCRIPCIO" && column.FieldName != "MAGDESCRIPCIO")
            paintQuantity(row, column, style);
    };
    auto* movements = new TDadesGrid("DGMoviments", &TMoviments,
                                     {GridColumn("MVEDATA", tr("Fecha"), 10).format("dd/mm/yyyy").sortable(),
                                      {"MVETIPUSTEXTE", tr("Tipo de Mov."), 12},
                                      {"MAGDESCRIPCIO", tr("Almacén"), 14},
                                      GridColumn("ARTDESCRIPCIO", tr("Articulo"), 22).sortable(),
                                      GridColumn("MVERELACIO", tr("Relación"), 24).stretch(),
                                      quantity("MVEUENTRADES", tr("Entradas")),
                                      quantity("MVEUSORTIDES", tr("Salidas")),
                                      quantity("MVEUREGULARITZACIONS", tr("Regul."))});
    movements->setReadOnly(true);
    movements->OnApplyCellAttribute = [](const data::Record& row, const GridColumn& column, CellStyle& style) {
        if (column.FieldName.startsWith("MVEU"))
            paintQuantity(row, column, style);
    };

    // The band over the stock grid: a blank label, the real stock and the forecast.
    for (const QString& caption : {QString(), tr("ESTOC REAL"), tr("PREVISIÓN DE ESTOC")}) {
        QLabel* part = heading(caption);
        part->setAlignment(Qt::AlignCenter);
        m_band.emplace_back(part);
    }
    auto* band = new QWidget;
    band->setObjectName("pnBanda");
    band->setMinimumHeight(m_band[1]->sizeHint().height());
    for (QLabel* part : m_band)
        part->setParent(band);
    m_following = connect(m_stock, &TDadesGrid::columnsLaidOut, band, [this] { placeBand(); });

    const std::pair<const char*, QString> kinds[]{{"rbRegularitzacions", tr("Regularizaciones")},
                                                  {"rbEntrades", tr("Entradas")},
                                                  {"rbTots", tr("Todos")},
                                                  {"rbSortides", tr("Salidas")}};
    std::vector<Item> kindItems;
    for (const auto& [name, caption] : kinds) {
        auto* kind = new QRadioButton(caption);
        kind->setObjectName(name);
        m_kinds.push_back(kind);
        kindItems.push_back(kind);
        on(kind, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                ObrirM();
        });
    }
    m_kinds[2]->setChecked(true);

    m_articleTabs->setObjectName("tsArticles");
    m_articleTabs->setTabsClosable(true);
    m_articleTabs->setExpanding(false);

    std::vector<Item> lists;
    for (FilterList* list : m_stockLists) {
        list->setMaximumHeight(130);
        lists.push_back(grow(list));
    }
    m_movementWarehouses->setMaximumHeight(130);
    movementArticles->setMaximumHeight(130);
    withPages(m_pages,
              {{"tsEstocs", tr(" Consulta de Estocs "),
                Column{Row{stockDates, stretch()}, Row(lists), band, grow(m_stock, 3)}},
               {"tsMoviments", tr(" Consulta de movimientos "),
                Column{Row{movementDates, Group{tr(" Filtro tipo movimiento "), Row(kindItems)}, stretch()},
                       Row{grow(m_movementWarehouses), grow(movementArticles)}, m_articleTabs, grow(movements, 3)}}});
    Column{grow(m_pages)}.attachTo(this);
    resize(1240, 700);

    stockDates->OnChange.add(this, [this] { Obrir(); });
    movementDates->OnChange.add(this, [this] { ObrirM(); });
    for (FilterList* list : m_stockLists)
        list->OnChange.add(this, [this] { Obrir(); });
    m_movementWarehouses->OnChange.add(this, [this] { ObrirM(); });
    movementArticles->OnChange.add(this, [this] {
        const db::Value chosen =
            movementArticles->rows().isEmpty() ? db::Value() : movementArticles->rows()["REGISTRE"];
        rebuildTabs();
        for (int tab = 0; tab < m_articleTabs->count(); ++tab)
            if (m_articleTabs->tabData(tab) == chosen.toInt())
                m_articleTabs->setCurrentIndex(tab);
        ObrirM();
    });
    movementArticles->rows().afterScroll.add(this, [this] {
        if (m_rebuilding || movementArticles->rows().isEmpty())
            return;
        for (int tab = 0; tab < m_articleTabs->count(); ++tab)
            if (m_articleTabs->tabData(tab) == movementArticles->rows()["REGISTRE"].toInt())
                m_articleTabs->setCurrentIndex(tab);
    });
    on(m_articleTabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (m_rebuilding || tab < 0)
            return;
        movementArticles->rows().locate("REGISTRE", m_articleTabs->tabData(tab).toInt());
        ObrirM();
    });
    on(m_articleTabs, &QTabBar::tabCloseRequested, this, [this](int tab) {
        DMArxius.FIBDades().execute("delete from m_filtres where usrregistre = :usuari and finestra = 'MOVIM' "
                                    "and taula = 'M_ARTICLES' and registre = :article",
                                    {{"usuari", FValors.Usuari}, {"article", m_articleTabs->tabData(tab).toInt()}});
        movementArticles->open();
        rebuildTabs();
        ObrirM();
    });
    m_pages->pageChanged.add(this, [this] {
        if (m_pages->currentIndex() == 0)
            Obrir();
        else
            ObrirM();
    });
}

// The grid outlives the datasets that it shows, and lays its columns out once more as they go.
TFMGConsultaMov::~TFMGConsultaMov()
{
    disconnect(m_following);
}

void TFMGConsultaMov::formShow()
{
    stockDates->apply();
    movementDates->apply();
    for (FilterList* list : m_stockLists)
        list->open();
    m_movementWarehouses->open();
    movementArticles->open();
    rebuildTabs();
    Obrir();
}

void TFMGConsultaMov::formClose()
{
    stockDates->stopWaiting();
    movementDates->stopWaiting();
    TEstocs.close();
    TMoviments.close();
}

void TFMGConsultaMov::Obrir()
{
    stockDates->stopWaiting();
    if (stockDates->from() > stockDates->to()) {
        Missatge(Msg::NotAllowed, strmsgt(1), strmsg(2028));
        return;
    }
    TEstocs.close();
    TEstocs.open({{"data_ini", QDateTime(stockDates->from(), {})}, {"data_fin", QDateTime(stockDates->to(), {})}});
}

int TFMGConsultaMov::chosenArticle() const
{
    const int tab = m_articleTabs->currentIndex();
    return tab < 0 ? 0 : m_articleTabs->tabData(tab).toInt();
}

void TFMGConsultaMov::ObrirM()
{
    if (m_articleTabs->count() == 0) {
        TMoviments.close();
        return;
    }
    movementDates->stopWaiting();
    if (movementDates->from() > movementDates->to()) {
        Missatge(Msg::NotAllowed, strmsgt(1), strmsg(2028));
        return;
    }
    db::Connection& db = DMArxius.FIBDades();
    {
        db::Transaction transaction(db);
        const db::Params user{{"usuari", FValors.Usuari}};
        db.execute("delete from m_filtres where usrregistre = :usuari and finestra = 'MOVIM-NO_SELEC' "
                   "and taula = 'M_MAGATZEMS'",
                   user);
        if (m_movementWarehouses->isEmpty())
            db.execute("insert into m_filtres (usrregistre, finestra, taula, registre) "
                       "select :usuari, 'MOVIM-NO_SELEC', 'M_MAGATZEMS', magregistre from m_magatzems",
                       user);
        transaction.commit();
    }
    const bool all = m_kinds[2]->isChecked();
    TMoviments.open({{"article", chosenArticle()},
                     {"data_ini", QDateTime(movementDates->from(), {})},
                     {"data_fin", QDateTime(movementDates->to(), {})},
                     {"t1", all || m_kinds[1]->isChecked() ? 2 : 0},
                     {"t2", all || m_kinds[3]->isChecked() ? 4 : 0},
                     {"t3", all || m_kinds[0]->isChecked() ? 5 : 0},
                     {"t4", all || m_kinds[0]->isChecked() ? 6 : 0},
                     {"usuari", FValors.Usuari}});
}

void TFMGConsultaMov::rebuildTabs()
{
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    while (m_articleTabs->count() > 0)
        m_articleTabs->removeTab(0);
    const QString article = "(select artdescripcio from m_articles where artregistre = f.registre)";
    for (const db::Row& row :
         DMArxius.FIBDades().select("select f.registre, " + article +
                                        " from m_filtres f where f.usrregistre = :usuari "
                                        "and f.finestra = 'MOVIM' and f.taula = 'M_ARTICLES' order by 2",
                                    {{"usuari", FValors.Usuari}})) {
        const int tab = m_articleTabs->addTab(' ' + row[1].toString());
        m_articleTabs->setTabData(tab, row[0].toInt());
    }
    if (m_articleTabs->count() == 0)
        TMoviments.close();
}

/// Each label of the band spans its columns.
void TFMGConsultaMov::placeBand()
{
    const std::pair<const char*, const char*> spans[]{
        {"ARTCODI", "MAGDESCRIPCIO"}, {"ESTOC_INI", "ESTOC_FINAL"}, {"ESTOC_INI_V", "ESTOC_VIRTUAL"}};
    for (size_t i = 0; i < std::size(spans); ++i) {
        const QRect first = m_stock->titleRect(spans[i].first), last = m_stock->titleRect(spans[i].second);
        m_band[i]->setGeometry(first.left(), 0, last.right() - first.left() + 1, m_band[i]->parentWidget()->height());
    }
}
