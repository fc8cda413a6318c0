#include "patients/reports/UInformeObrir.h"

#include "controls/lookup/Find.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UEditorNou.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace forms;
using patients::reports::TemplateTree;

TFInformeObrir::TFInformeObrir(QWidget* parent)
    : Dialog("FInformeObrir", tr("Selector de Informes"), parent), m_db(DMArxius.FIBDades()),
      m_tree(new TemplateTree("tvModelos")), m_professional(named("cbProfesional", new QComboBox)),
      m_patient(new TEditFind("ePacient", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_ACTIUS_REG",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre from s_pacients "
                                                 "where pacregistre = :codi",
                               .O_CodiVisible = false})),
      m_title(named("eTitulo", new QLineEdit)), m_date(named("eFecha", new QDateEdit(Clock::today()))),
      m_start(acceptButton("sbIniciar", tr("Iniciar informe"), [this] { start(); }))
{
    m_title->setMaxLength(40);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat("dd/MM/yyyy");
    m_professional->setPlaceholderText(tr("Seleccionar profesional"));
    for (const db::Row& row : m_db.select("select prfnomcomplert, prfregistre from wprf_confio "
                                          "where usrregistre = :usuari and prfregistre <> 0 order by prfnomcomplert",
                                          {{"usuari", FValors.Usuari}}))
        m_professional->addItem(row["PRFNOMCOMPLERT"].toString(), row["PRFREGISTRE"].toInt());
    m_professional->setCurrentIndex(-1);
    m_tree->fill(m_db.select("select * from dame_informes_base(:usuari) order by padre, inftitulo",
                             {{"usuari", FValors.Usuari}}));
    m_tree->expandAll();

    QWidget* toggle = toolButton("sbExpandir", tr("Expandir o contraer"), "view-list-tree", [this] {
        if (m_expanded) {
            m_tree->collapseAll();
        } else {
            m_tree->expandAll();
            if (m_tree->topLevelItemCount() > 0)
                m_tree->setCurrentItem(m_tree->topLevelItem(0));
        }
        m_expanded = !m_expanded;
    });
    Column{
        Row{grow(heading(tr("Modelos de informe"))), toggle},
        grow(m_tree),
        m_patient,
        Grid{{tr("Profesional"), m_professional}, {tr("Título informe"), m_title}, {tr("Fecha"), m_date}},
        Buttons{m_start, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(560, 640);
    on(m_tree, &QTreeWidget::currentItemChanged, this, [this] { followNode(); });
    on(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_tree->current().group && m_start->isEnabled())
            m_start->click();
    });
    on(m_title, &QLineEdit::textChanged, this, [this] { followChoice(); });
    on(m_date, &QDateEdit::dateChanged, this, [this] { followChoice(); });
    m_patient->OnChange.add(this, [this] { followChoice(); });
    m_patient->OnFound.add(this, [this] { followChoice(); });
    followNode();
}

void TFInformeObrir::followNode()
{
    const TemplateTree::Node node = m_tree->current();
    m_title->setText(node.group ? QString() : node.title);
    followChoice();
}

void TFInformeObrir::followChoice()
{
    m_start->setEnabled(!m_title->text().trimmed().isEmpty() && m_patient->found() && m_date->date().isValid() &&
                        !m_tree->current().group);
}

void TFInformeObrir::start()
{
    const int professional = m_professional->currentIndex() >= 0 ? m_professional->currentData().toInt() : 0;
    const int patient = m_patient->found()["PACREGISTRE"].toInt();
    TFEditorNou editor(this);
    m_report =
        editor.Obrir(m_tree->current().key, professional, 0, patient, m_title->text(), m_date->date().startOfDay());
    accept();
}
