#include "patients/reports/UNuevoInforme.h"

#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "patients/reports/TemplateTree.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLineEdit>
#include <QPushButton>

using namespace forms;
using patients::reports::TemplateTree;

TFNuevoInforme::TFNuevoInforme(QWidget* parent)
    : Dialog("FNuevoInforme", tr("Nuevo Informe"), parent), m_db(DMArxius.FIBDades()),
      m_tree(new TemplateTree("tvModelos")), m_title(named("eTitulo", new QLineEdit)),
      m_start(acceptButton("sbIniciar", tr("Iniciar informe")))
{
    m_title->setMaxLength(40);
    Column{
        grow(m_tree),
        Grid{{tr("Título"), m_title}},
        Buttons{m_start, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(520, 560);
    on(m_tree, &QTreeWidget::currentItemChanged, this, [this] { followNode(); });
    on(m_title, &QLineEdit::textChanged, this,
       [this](const QString& text) { m_start->setEnabled(!text.trimmed().isEmpty()); });
    on(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_tree->current().group && m_start->isEnabled())
            m_start->click();
    });
}

bool TFNuevoInforme::Mostrar(const QString& context, int& model, QString& title)
{
    const db::Row settings =
        m_db.selectRow("select lopd_ver_infmed_en_gi, lopd_ver_infadm_en_gv from parametres where terminal = 1");
    const int excluded = context == "GV" && settings["LOPD_VER_INFADM_EN_GV"].toString() == "1"   ? 2
                         : context == "GI" && settings["LOPD_VER_INFMED_EN_GI"].toString() == "1" ? 1
                                                                                                  : -1;
    m_tree->fill(m_db.select("select * from dame_informes_base(:usuari) where inftipodocumento <> :fora "
                             "order by padre, inftitulo",
                             {{"usuari", FValors.Usuari}, {"fora", excluded}}));
    m_tree->expandAll();
    followNode();
    if (!run())
        return false;
    model = m_tree->current().key;
    title = m_title->text();
    return true;
}

void TFNuevoInforme::followNode()
{
    const TemplateTree::Node node = m_tree->current();
    m_title->setText(node.group ? QString() : node.title);
    m_start->setEnabled(!m_title->text().trimmed().isEmpty());
}
