/*
 * Shows the clinic's catalogue of antecedents in a frame, and wraps that frame in a window of its
 * own. The frame leaves the editing to a CatalogueEditor and adds a print button and translated
 * headings before opening it. The heading translation is a free function, so that other trees with
 * the same roots can use it.
 */
#include "patients/antecedents/UAntecedents.h"

#include "core/session/Auditoria.h"
#include "listings/ULlistats.h"
#include "patients/trees/CatalogueEditor.h"
#include "patients/trees/NodeTree.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

void patients::nameHeadingsInProgramLanguage(NodeTree& tree)
{
    // Keeps a copy of the tree's present hook and calls it first, so earlier decorations survive
    // and only the text is replaced.
    tree.decorate = [plain = tree.decorate](QTreeWidgetItem& item, const data::Record& row) {
        plain(item, row);
        // Headings have a negative TIPO. Their text is the translation key, which must match
        // exactly, hence the trimming; a text without a translation is shown as stored.
        if (row["TIPO"].toInt() < 0)
            item.setText(0, QCoreApplication::translate("patients", row["DESCRIPCION"].toString().trimmed().toUtf8()));
    };
}

TfrAntecedents::TfrAntecedents()
    : Frame("frAntecedents"),
      m_editor(new patients::CatalogueEditor({"antecedentes", "ANTREGISTRE", 10},
                                             "select * from antecedentes where antregistre > 0 order by antregistre",
                                             tr("Editar")))
{
    m_editor->buttons().addSeparator();
    m_editor->buttons().addAction(action(this, "sbImprimir", tr("Imprimir"), "document-print", [this] {
        Llistar("4270", this, "select * from antecedentes where padre=0 ");
    }));
    Column{heading(tr("Antecedentes y fármacos disponibles")), grow(m_editor)}.attachTo(this);
    patients::nameHeadingsInProgramLanguage(m_editor->tree());
    m_editor->open();
}

TFAntecedents::TFAntecedents() : Form("FAntecedents", tr("Gestión de Antecedentes y Fármacos"))
{
    Column{grow(new TfrAntecedents), Buttons{rejectButton("sbSortir", tr("Salir"))}}.attachTo(this);
    resize(600, 580);
}

void TFAntecedents::formClose()
{
    core::audit({}, "Antecedentes", "SALE");
}
