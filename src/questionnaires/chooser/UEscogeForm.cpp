#include "questionnaires/chooser/UEscogeForm.h"

#include "platform/base/Colour.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "questionnaires/chooser/TreeIcons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

using namespace forms;

namespace {

constexpr int keyRole = Qt::UserRole;
constexpr int parentRole = Qt::UserRole + 1;

/// A strip shaded from top to bottom, as the dialog's top and bottom edges are.
class GradientStrip : public QWidget {
public:
    GradientStrip(int height, QWidget* parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(height);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(QRgb(swapRedAndBlue(11826785))));
        gradient.setColorAt(1, QColor(QRgb(swapRedAndBlue(15855584))));
        QPainter(this).fillRect(rect(), gradient);
    }
};

}  // namespace

TFEscogeForm::TFEscogeForm(db::Connection& db, int user, bool designer, QWidget* parent)
    : Dialog("FEscogeForm", tr("Elección de cuestionario"), parent), m_db(db), m_user(user),
      m_tree(named("dxDBTreeView2", new QTreeWidget)),
      m_fold(toolButton("dxButton3", tr("Expandir o contraer todo"), "view-list-tree", [this] { dxButton3Click(); })),
      m_select(acceptButton("dxButton1", tr("Seleccionar")))
{
    setProperty("helpContext", 1905);
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize({16, 16});

    auto* top = new GradientStrip(21);
    auto* caption = label(tr("Selecciona un Cuestionario"), "lbTitulo");
    caption->setAlignment(Qt::AlignCenter);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    setTextColour(caption, Qt::white);
    m_fold->setFixedSize(18, 18);
    m_fold->setVisible(!designer);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(2, 1, 20, 1);
    topRow->addWidget(m_fold);
    topRow->addWidget(caption, 1);

    auto* bottom = new GradientStrip(41);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addStretch();
    buttons->addWidget(rejectButton("dxButton2", tr("Cancelar")));
    buttons->addWidget(m_select);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(m_tree, 1);
    layout->addWidget(bottom);
    resize(409, 436);

    on(m_tree, &QTreeWidget::currentItemChanged, this,
       [this](QTreeWidgetItem* node, QTreeWidgetItem*) { tZezozudadaruzAfterScroll(node); });
    on(m_tree, &QTreeWidget::itemDoubleClicked, this,
       [this](QTreeWidgetItem* node, int) { dxDBTreeView2DblClick(node); });
}

int TFEscogeForm::filterOf(const QString& origin)
{
    return origin == "GV" ? 0 : origin == "GI" ? 1 : 2;
}

int TFEscogeForm::Mostrar(const QString& origin, int& model)
{
    m_filter = filterOf(origin);
    const int result = exec();
    if (result == Accepted && m_tree->currentItem())
        model = m_tree->currentItem()->data(0, keyRole).toInt();
    return result;
}

void TFEscogeForm::formShow()
{
    m_tree->clear();
    const db::Rows rows = m_db.select("select padre, id_cuestionari, cuetipodocumento, cuetitulo "
                                      "from dame_zezozudadaruz_base(:usuario, :filtro) "
                                      "order by padre, cuetitulo collate unicode_ci_ai",
                                      {{"usuario", m_user}, {"filtro", m_filter}});
    QHash<int, QTreeWidgetItem*> nodes;
    for (const db::Row& row : rows) {
        auto* node = new QTreeWidgetItem({row["CUETITULO"].toString()});
        node->setData(0, keyRole, row["ID_CUESTIONARI"].toInt());
        node->setData(0, parentRole, row["PADRE"].toInt());
        node->setIcon(0, questionnaires::modelTreeIcon(row["CUETIPODOCUMENTO"].toInt()));
        node->setToolTip(0, row["CUETITULO"].toString());
        nodes.insert(row["ID_CUESTIONARI"].toInt(), node);
    }
    // Rows whose parent is not listed stand at the top, folders among them.
    for (const db::Row& row : rows) {
        QTreeWidgetItem* node = nodes.value(row["ID_CUESTIONARI"].toInt());
        if (QTreeWidgetItem* parent = nodes.value(row["PADRE"].toInt()); parent && parent != node)
            parent->addChild(node);
        else
            m_tree->addTopLevelItem(node);
    }
    m_tree->expandAll();
    m_expanded = true;
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    tZezozudadaruzAfterScroll(m_tree->currentItem());
}

void TFEscogeForm::dxButton3Click()
{
    if (m_expanded) {
        m_tree->collapseAll();
        m_expanded = false;
    } else {
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
        m_tree->expandAll();
        m_expanded = true;
    }
}

void TFEscogeForm::tZezozudadaruzAfterScroll(QTreeWidgetItem* node)
{
    m_select->setEnabled(node && node->data(0, parentRole).toInt() != folder);
}

void TFEscogeForm::dxDBTreeView2DblClick(QTreeWidgetItem* node)
{
    if (node && node->data(0, parentRole).toInt() != folder)
        m_select->click();
}
