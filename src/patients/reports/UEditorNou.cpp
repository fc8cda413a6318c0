#include "patients/reports/UEditorNou.h"

#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "patients/reports/Reports.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/WordProcessor.h"

#include <QComboBox>
#include <QToolBar>

using namespace forms;
using namespace patients;

TFEditorNou::TFEditorNou(QWidget* parent)
    : Dialog("FEditorNou", tr("Editor de informes"), parent), m_db(DMArxius.FIBDades()),
      m_words(new richtext::WordProcessor), m_items(named("cbItems", new QComboBox))
{
    m_words->setDictionary(FValors.Idioma == 0 ? "ca_ES" : "es_ES");
    m_items->addItem(tr("Items..."));
    m_items->addItems(reports::itemNames(m_db));
    m_items->setMaxVisibleItems(20);
    m_insert = action(this, "InsertaItem1", tr("Insertar item"), "list-add", [this] { insertItem(); });
    m_refresh = action(this, "ActualizaItems1", tr("Actualiza items"), "view-refresh", [this] { refreshItems(); });
    QToolBar& tools = m_words->toolBar();
    tools.addSeparator();
    tools.addWidget(m_items);
    tools.addAction(m_insert);
    tools.addAction(m_refresh);
    // A tab closed with changes loses them: only the shown text goes into the database.
    m_words->setClosingCheck([this](int index) {
        return !m_words->document(index).isModified() ||
               PreguntaSiNo(tr("El documento %1 tiene cambios que se perderán. ¿Cerrarlo?").arg(m_words->title(index)));
    });
    Column{grow(m_words)}.attachTo(this);
    setContentsMargins(0, 0, 0, 0);
    resize(1180, 700);
}

bool TFEditorNou::load(int key, bool convert)
{
    const db::Row row =
        m_db.selectRow("select inftitulo, informe, infestado from informes where infregistre = :clau", {{"clau", key}});
    if (!row)
        return false;
    m_key = key;
    const int tab = m_words->addDocument(row["INFTITULO"].toString(), row["INFORME"].toString());
    richtext::PagedDocument& document = m_words->document(tab);
    if (convert && row["INFESTADO"].toString() != "1")
        reports::convertLayout(document);
    document.setShowsPageNumbers(false);
    document.setModified(false);
    return true;
}

void TFEditorNou::setTemplateTools(bool isTemplate)
{
    m_items->setEnabled(isTemplate);
    m_insert->setEnabled(isTemplate);
    m_refresh->setEnabled(!isTemplate);
}

void TFEditorNou::showWindow()
{
    m_words->currentEditor().setFocus();
    run();
}

void TFEditorNou::NovaPlantilla(const QString& title, int speciality, int kind)
{
    const int key = reports::newTemplate(m_db, title, speciality, reports::Kind(kind), FValors.Usuari);
    load(key, false);
    m_new = true;
    setTemplateTools(true);
    showWindow();
}

void TFEditorNou::EditaPlantilla(int key)
{
    if (!load(key, true))
        return;
    setTemplateTools(true);
    showWindow();
}

int TFEditorNou::Obrir(int model, int professional, int visit, int patient, const QString& title, const QDateTime& date)
{
    const std::optional<reports::Created> created =
        reports::createReport(m_db, {model, professional, visit, patient, title, date}, FValors.Usuari);
    if (!created)
        return 0;
    m_key = created->key;
    const int tab = m_words->addDocument(title.left(40), created->stored);
    m_words->document(tab).setModified(false);
    m_new = true;
    setTemplateTools(false);
    showWindow();
    return created->key;
}

void TFEditorNou::EditaInforme(int key)
{
    if (!load(key, false))
        return;
    setTemplateTools(false);
    showWindow();
}

void TFEditorNou::insertItem()
{
    if (m_items->currentIndex() <= 0 || m_words->currentEditor().isReadOnly())
        return;
    m_words->currentEditor().insertItem(m_items->currentText().trimmed());
    m_words->currentEditor().setFocus();
}

void TFEditorNou::refreshItems()
{
    if (!PreguntaSiNo(strmsg(2266)))
        return;
    reports::mergeItems(m_words->currentDocument(), reports::itemValues(m_db, m_key));
}

bool TFEditorNou::formCloseQuery()
{
    if (m_key == 0 || (!m_new && !m_words->currentDocument().isModified()))
        return true;
    const int answer =
        Missatge(Msg::Question, strmsgt(1), strmsg(m_new ? 2019 : 2020), tr("Cancelar,No,Si"), ThirdButton);
    if (answer == ThirdButton) {
        reports::saveDocument(m_db, m_key, m_words->currentDocument().stored(), FValors.Usuari);
    } else if (answer == SecondButton) {
        if (m_new)
            reports::deleteDocument(m_db, m_key);
    } else {
        return false;
    }
    m_key = 0;
    return true;
}
