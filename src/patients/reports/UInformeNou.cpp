#include "patients/reports/UInformeNou.h"

#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UDMArxius.h"
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UEditorNou.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace forms;
using patients::reports::TemplateTree;

namespace {

QString kindText(int kind)
{
    return strmsg(kind == 1 ? 1046 : kind == 2 ? 1047 : 1044);
}

}  // namespace

TFInformeNou::TFInformeNou(QWidget* parent)
    : Dialog("FInformeNou", tr("Diseñador de plantillas"), parent), m_db(DMArxius.FIBDades()),
      m_tree(new TemplateTree("tvPlantillas")), m_title(named("eTitulo", new QLineEdit)),
      m_specialityCaption(label(tr("Especialidad"), "lbEspecialidad")),
      m_speciality(named("cbEspecialidad", new QComboBox)),
      m_new(button("sbNueva", tr("Nueva Plantilla"), "document-new", [this] { startNew(); })),
      m_edit(button("sbEditar", tr("Editar Plantilla"), "document-edit", [this] { edit(); })),
      m_delete(button("sbBorrar", tr("Borrar Plantilla"), "edit-delete", [this] { remove(); })),
      m_begin(button("sbIniciar", tr("Iniciar"), "dialog-ok", [this] { begin(); })),
      m_cancel(button("sbCancelar", tr("Cancelar"), "dialog-cancel", [this] { endNew(); }))
{
    m_title->setMaxLength(40);
    QWidget* toggle = toolButton("sbExpandir", tr("Expandir o contraer"), "view-list-tree", [this] { toggleTree(); });
    Column{
        Row{grow(heading(tr("Plantillas de informes"))), toggle},
        grow(m_tree),
        Grid{{tr("Título"), m_title}, {m_specialityCaption, m_speciality}},
        Row{m_new, m_edit, m_delete, stretch(), m_begin, m_cancel},
        Buttons{rejectButton("sbSalir", tr("Salir"))},
    }
        .attachTo(this);
    resize(560, 600);
    on(m_tree, &QTreeWidget::currentItemChanged, this, [this] { followNode(); });
    on(m_title, &QLineEdit::textChanged, this, [this] { followTitle(); });
    on(m_speciality, &QComboBox::currentIndexChanged, this, [this] { followTitle(); });
    endNew();
    reopen();
}

void TFInformeNou::reopen()
{
    m_tree->fill(m_db.select("select * from dame_plantillas_base order by padre, inftitulo"));
    m_tree->expandAll();
    m_expanded = true;
    followNode();
}

void TFInformeNou::followNode()
{
    const TemplateTree::Node node = m_tree->current();
    const bool idle = m_cancel->isHidden();
    m_edit->setEnabled(idle && node.key != 0 && !node.group);
    m_delete->setEnabled(idle && node.key != 0 && !node.group);
    m_specialityCaption->setVisible(node.kind == 1);
    m_speciality->setVisible(node.kind == 1);
    if (!idle)
        followTitle();
}

void TFInformeNou::startNew()
{
    m_new->setEnabled(false);
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    m_begin->show();
    m_cancel->show();
    m_title->setEnabled(true);
    if (!m_speciality->isHidden()) {
        m_speciality->clear();
        for (const db::Row& row :
             m_db.select("select modregistre, modnom from moduls where activo = '1' order by modnom"))
            m_speciality->addItem(row["MODNOM"].toString(), row["MODREGISTRE"].toInt());
        m_speciality->setCurrentIndex(-1);
        m_speciality->setEnabled(true);
    }
    followTitle();
    m_title->setFocus();
}

void TFInformeNou::followTitle()
{
    m_begin->setEnabled(!m_title->text().trimmed().isEmpty() &&
                        (m_speciality->isHidden() || m_speciality->currentIndex() >= 0));
}

void TFInformeNou::begin()
{
    const TemplateTree::Node node = m_tree->current();
    const QString title = m_title->text().trimmed();
    if (!PreguntaSiNo(strmsg(2195) + title + strmsg(1048) + kindText(node.kind) + strmsg(2183)))
        return;
    const int speciality = !m_speciality->isHidden() ? m_speciality->currentData().toInt() : 0;
    {
        TFEditorNou editor(this);
        editor.NovaPlantilla(title, speciality, node.kind);
    }
    endNew();
    reopen();
}

void TFInformeNou::endNew()
{
    m_begin->hide();
    m_cancel->hide();
    m_new->setEnabled(true);
    m_title->clear();
    m_title->setEnabled(false);
    m_speciality->setEnabled(false);
    if (m_tree->topLevelItemCount() > 0) {
        m_tree->collapseAll();
        m_expanded = false;
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    followNode();
}

void TFInformeNou::edit()
{
    const TemplateTree::Node node = m_tree->current();
    if (node.group || !PreguntaSiNo(strmsg(2194) + " " + node.title + strmsg(2183)))
        return;
    TFEditorNou editor(this);
    editor.EditaPlantilla(node.key);
}

void TFInformeNou::remove()
{
    const TemplateTree::Node node = m_tree->current();
    if (node.group || !PreguntaSiNo(strmsg(2193) + " " + node.title + strmsg(2183)))
        return;
    m_db.execute("delete from informes where infregistre = :clau and pacregistre is null", {{"clau", node.key}});
    reopen();
}

void TFInformeNou::toggleTree()
{
    if (m_expanded) {
        m_tree->collapseAll();
    } else {
        m_tree->expandAll();
        if (m_tree->topLevelItemCount() > 0)
            m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    m_expanded = !m_expanded;
}
