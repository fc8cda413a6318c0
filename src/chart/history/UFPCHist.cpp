#include "chart/history/UFPCHist.h"

#include "chart/history/HistoryCharts.h"
#include "chart/history/HistoryPages.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothStates.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/Find.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/visits/UfrVisitasPac.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace forms;

namespace chart {

namespace {

enum NodeRole { Kind = Qt::UserRole, Speciality, When, Visit };

/// The tree's four icons: a year, a dental visit, a visit of another speciality, and a treatment line.
QIcon nodeIcon(int kind)
{
    switch (kind) {
    case 0: return QIcon::fromTheme("view-calendar");
    case 1: return QIcon::fromTheme("view-pim-tasks");
    case 2: return QIcon::fromTheme("view-calendar-day");
    default: return QIcon::fromTheme("arrow-right");
    }
}

constexpr int OdontogramHeight = 269;

/// FECHA of a node: when its visit took place, which its hint shows below the title.
data::Field visitMoment()
{
    data::Field field;
    field.name = "FECHA";
    field.kind = db::Kind::DateTime;
    field.format = "dd.mm.yyyy hh:mm AMPM";
    return field;
}

/// What the printed history lists, for one patient.
const char* const Printed = R"(select p.pacnomcomplert, p.pac_historia_visible, v.visregistre, v.visdata, c.cithora,
           f.prfnomcomplert, m.modnom, cast(v.visobservacions as varchar(4000)) visobservacions, l.texte, l.unitats
    from visites v
    join s_pacients p on p.pacregistre = v.pacregistre
    left join s_professionals f on f.prfregistre = v.prfregistre
    left join s_citacions c on c.citregistre = v.citregistre and v.citregistre <> 0
    left join moduls m on m.modregistre = coalesce(nullif(c.modregistre, 0), f.modregistre)
    left join visites_tractaments l on l.visregistre = v.visregistre
    where v.pacregistre = %1
    order by v.visdata desc, c.cithora desc nulls last, v.visregistre desc, l.trvregistre)";

QPlainTextEdit* readOnlyMemo(const QString& name)
{
    auto* memo = named(name, new QPlainTextEdit);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    return memo;
}

}  // namespace

std::vector<HistoryPageMaker>& historyPageMakers()
{
    static std::vector<HistoryPageMaker> makers;
    return makers;
}

TFPCHist::TFPCHist(QWidget* parent)
    : Frame("FPCHist", parent), m_db(DMArxius.FIBDades()),
      m_search(new TEditFind("EPacientHist", tr("Paciente"),
                             {.O_SQLConsulta = "PACIENTS_HISTORIA_CODI",
                              .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                "where pachistorian = :codi and pacregistre + 0 > 0",
                              .WidthCodi = 7,
                              .WidthDisplay = 36})),
      m_show(button("BMostrar", tr("Mostrar datos"), "view-refresh", [this] { BMostrarClick(); })),
      m_situationButton(toolButton("SBSituacioBucal", tr("Ver situación bucal inicial"), "view-preview",
                                   [this] { SBSituacioBucalClick(); })),
      m_print(toolButton("dxImprimir", tr("Imprimir histórico de visitas"), "document-print", [this] { print(); })),
      m_pages(named("PCHist", new QTabWidget)), m_tree(named("dxDBTreeView2", new QTreeWidget)),
      m_visitRemarks(readOnlyMemo("DBMemo1")), m_situationRemarks(readOnlyMemo("DBMemo2")),
      m_situation(std::make_unique<data::Query>(
          m_db, data::Statements{.select = "select sitregistre, texte from situacio_bucal "
                                           "where pacregistre = :pacregistre order by sitregistre + 0"})),
      m_situationList(new TDadesGrid("dxDBGrid1", m_situation.get(),
                                     {GridColumn("TEXTE", tr("Relación de tratamientos anteriores"), 60).stretch()})),
      m_odontogram(new Odontogram("IOdonto_hist", m_db)), m_perio(new PerioHistoryPage),
      m_plaque(new PlaqueHistoryPage), m_visits(new TfrVisitasPac)
{
    m_show->hide();
    m_situationButton->hide();
    m_print->hide();
    m_situationList->setReadOnly(true);

    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setUniformRowHeights(true);
    QToolButton* expand =
        toolButton("SpeedButton3", tr("Expandir/contraer árbol"), "view-list-tree", [this] { SpeedButton3Click(); });
    m_treePanel = Column{Row{heading(tr("Visitas realizadas")), stretch(), expand}, grow(m_tree)}.toWidget();
    m_treePanel->setObjectName("PArbre");
    m_treePanel->setFixedWidth(400);

    m_visitPanel = Column{heading(tr(" Observaciones de la visita ")), grow(m_visitRemarks)}.toWidget();
    m_visitPanel->setObjectName("PSup_Visites_Hist");
    QToolButton* back =
        toolButton("dxButton3", tr("Volver a las visitas"), "go-previous", [this] { SBHistVisitasClick(); });
    m_situationPanel =
        Column{Row{heading(tr("Descripción de la situación bucal inicial del paciente")), stretch(), back},
               grow(m_situationRemarks), grow(m_situationList, 2)}
            .toWidget();
    m_situationPanel->setObjectName("PSup_Situacio_Hist");
    m_situationPanel->hide();
    m_odontogramPanel = Row{stretch(), m_odontogram, stretch()}.toWidget();
    m_odontogramPanel->setObjectName("POdontHist");
    m_odontogram->setAttribute(Qt::WA_TransparentForMouseEvents);
    showOdontogram(false);

    m_visitsPage =
        Row{grow(Column{grow(m_visitPanel), grow(m_situationPanel), m_odontogramPanel}), m_treePanel}.toWidget();
    m_visitsPage->setObjectName("TabSheet1");
    m_visits->setObjectName("frVisitasPac1");

    // The history's own pages, and those provided, in their places.
    std::vector<std::tuple<int, QWidget*, QString>> pages{
        {0, m_visitsPage, tr(" Visitas")}, {2, m_perio, tr(" Periodoncia")}, {3, m_plaque, tr(" Índice de placa")}};
    auto* visitsDone = Column{grow(m_visits)}.toWidget();
    visitsDone->setObjectName("TabSheet3");
    pages.emplace_back(7, visitsDone, tr(" Visitas realizadas"));
    for (const HistoryPageMaker& maker : historyPageMakers()) {
        HistoryPage* page = maker.make();
        page->setObjectName(maker.name);
        m_provided.push_back(page);
        page->showPage = [this](const QString& name) -> HistoryPage* {
            for (HistoryPage* provided : m_provided) {
                const int tab = m_pages->indexOf(provided);
                if (provided->objectName() == name && m_pages->isTabVisible(tab) && EstatHist != "ROJO") {
                    m_pages->setCurrentIndex(tab);
                    return provided;
                }
            }
            return nullptr;
        };
        pages.emplace_back(maker.place, page, maker.title);
    }
    std::ranges::stable_sort(pages, {}, [](const auto& page) { return std::get<0>(page); });
    for (const auto& [place, page, title] : pages)
        m_pages->addTab(page, title);

    Column{Row{m_search, m_show, space(), m_situationButton, m_print, stretch()}, grow(m_pages)}.attachTo(this, 0);
    showDentalPages(false);

    m_search->OnFound.add(this, [this] { patientChanged(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { guarded([&] { nodeChosen(node); }); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { guarded([&] { pageChanged(index); }); });
}

TFPCHist::~TFPCHist() = default;

void TFPCHist::Obrir()
{
    m_pages->setCurrentIndex(0);
    m_search->EditCodi->setFocus();
}

void TFPCHist::Tancar()
{
    m_situation->close();
    m_perio->close();
    m_plaque->close();
    m_tree->clear();
    m_visitRemarks->clear();
}

bool TFPCHist::findPatient(const QString& history)
{
    return m_search->setCode(history);
}

void TFPCHist::clearPatient()
{
    m_tree->clear();
    nodeChosen(nullptr);
    m_pages->setCurrentIndex(0);
    m_search->clear();
}

void TFPCHist::showFirstPage(bool clinicalCourse)
{
    const int course = m_pages->indexOf(m_pages->findChild<QWidget*>("TabSheet4"));
    m_pages->setCurrentIndex(clinicalCourse && course >= 0 ? course : 0);
}

void TFPCHist::patientChanged()
{
    EstatHist = "ROJO";
    m_show->show();
    m_tree->clear();
    nodeChosen(nullptr);
    for (HistoryPage* page : m_provided)
        page->patientChanged();
}

void TFPCHist::BMostrarClick()
{
    if (!m_search->found())
        return;
    PacientHist = m_search->found()["pacregistre"].toInt();
    m_visits->Pacient = PacientHist;
    m_visits->Abrir();
    fillTree();
    m_plaque->open(PacientHist);
    m_perio->open(PacientHist);
    for (HistoryPage* page : m_provided)
        page->showPatient(PacientHist, m_search->found()["pacnomcomplert"].toString());
    m_situationButton->setVisible(m_db.selectValue("select tiene from dame_historico_sbi(:patient, :user)",
                                                   {{"patient", PacientHist}, {"user", FValors.Usuari}})
                                      .toInt() > 0);
    EstatHist = "VERDE";
    m_show->hide();
}

void TFPCHist::fillTree()
{
    m_tree->clear();
    m_shownVisit = -1;
    QHash<int, QTreeWidgetItem*> nodes;
    QList<QTreeWidgetItem*> top;
    const data::Field moment = visitMoment();
    const QSignalBlocker blocker(m_tree);
    for (const db::Row& row : m_db.select("select * from dame_historico(:patient, :user)",
                                          {{"patient", PacientHist}, {"user", FValors.Usuari}})) {
        const int kind = row["tipo"].toInt();
        auto* node = new QTreeWidgetItem(QStringList{row["titulo"].toString()});
        node->setIcon(0, nodeIcon(kind < 0 ? 3 : std::min(kind, 3)));
        node->setToolTip(0, kind >= 1 ? row["titulo"].toString() + "\n" + moment.display(row["fecha"])
                                      : row["titulo"].toString());
        node->setData(0, Kind, kind);
        node->setData(0, Speciality, row["especialidad"].toInt());
        node->setData(0, When, row["fecha"].toDateTime());
        node->setData(0, Visit, row["visita"].toInt());
        nodes.insert(row["visregistre"].toInt(), node);
        if (QTreeWidgetItem* parent = row["padre"].isNull() ? nullptr : nodes.value(row["padre"].toInt()))
            parent->addChild(node);
        else
            top.append(node);
    }
    m_tree->addTopLevelItems(top);
    m_print->setVisible(!top.isEmpty());
    if (!top.isEmpty())
        top.first()->setExpanded(true);
    m_tree->setCurrentItem(top.isEmpty() ? nullptr : top.first());
    nodeChosen(m_tree->currentItem());
}

void TFPCHist::nodeChosen(QTreeWidgetItem* node)
{
    const int visit = node ? node->data(0, Visit).toInt() : 0;
    if (visit == m_shownVisit)
        return;
    m_shownVisit = visit;
    const int kind = node ? node->data(0, Kind).toInt() : 0;
    if (kind >= 1) {
        m_visitRemarks->setPlainText(
            m_db.selectValue("select visobservacions from visites where visregistre = :visit", {{"visit", visit}})
                .toString());
        const bool dental = node->data(0, Speciality).toInt() == 1;
        showDentalPages(dental);
        showOdontogram(dental);
        m_situationButton->setVisible(dental);
        if (dental)
            ActualitzaOdont(*m_odontogram, m_db, PacientHist, OdontogramView::AtDate,
                            node->data(0, When).toDateTime().date());
        return;
    }
    showDentalPages(false);
    showOdontogram(false);
    if (kind == 0)
        m_visitRemarks->clear();
}

void TFPCHist::showDentalPages(bool shown)
{
    m_pages->setTabVisible(m_pages->indexOf(m_perio), shown);
    m_pages->setTabVisible(m_pages->indexOf(m_plaque), shown);
}

void TFPCHist::showOdontogram(bool shown)
{
    m_odontogramPanel->setFixedHeight(shown ? OdontogramHeight : 0);
    m_odontogram->setFixedSize(shown ? QSize(OdontogramHeight * 397 / 269, OdontogramHeight) : QSize(0, 0));
    m_odontogramPanel->setVisible(shown);
}

void TFPCHist::applyModule(bool dental)
{
    showDentalPages(dental);
    showOdontogram(dental);
    if (!dental)
        m_situationButton->hide();
}

void TFPCHist::SBSituacioBucalClick()
{
    m_situationPanel->show();
    m_visitPanel->hide();
    m_treePanel->setEnabled(false);
    m_situationRemarks->setPlainText(
        m_db.selectValue("select observacions from situacio_bucal_observacions where pacregistre = :patient",
                         {{"patient", PacientHist}})
            .toString());
    m_situation->open({{"pacregistre", PacientHist}});
    showOdontogram(true);
    ActualitzaOdont(*m_odontogram, m_db, PacientHist, OdontogramView::Initial);
}

void TFPCHist::SBHistVisitasClick()
{
    m_situation->close();
    m_situationRemarks->clear();
    showOdontogram(false);
    m_situationPanel->hide();
    m_visitPanel->show();
    m_treePanel->setEnabled(true);
}

void TFPCHist::SpeedButton3Click()
{
    if (m_tree->topLevelItemCount() == 0)
        return;
    if (m_tree->topLevelItem(0)->isExpanded())
        m_tree->collapseAll();
    else
        m_tree->expandAll();
}

void TFPCHist::print()
{
    Llistar("2430", this, QString(Printed).arg(PacientHist));
}

void TFPCHist::pageChanged(int index)
{
    if (m_revertingPage)
        return;
    if (EstatHist == "ROJO") {
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentIndex(m_currentPage);
        return;
    }
    m_currentPage = index;
    if (m_pages->widget(index) == m_visits->parentWidget()) {
        m_visits->Pacient = PacientHist;
        m_visits->Modul = -1;
        m_visits->AmbPreus = false;
        m_visits->Abrir();
    }
}

}  // namespace chart
