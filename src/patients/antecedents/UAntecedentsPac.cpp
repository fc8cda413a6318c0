/*
 * Shows a patient's antecedents and drugs beside the clinic's catalogue and copies items from one
 * to the other. Items arrive by dropping them on a heading or by double-clicking them while a
 * heading is current, and both ways end in add. Each command writes to the database at once and
 * then refreshes the nodes, so leaving the window has nothing to save. Mostrar sets the patient
 * that all the statements use, and has to come first.
 */
#include "patients/antecedents/UAntecedentsPac.h"

#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/antecedents/UAntecedents.h"
#include "patients/antecedents/UAntecedentsObs.h"
#include "patients/trees/CatalogueEditor.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

using namespace forms;
using namespace patients;

namespace {

constexpr int drugKind = 20;

/// The number, 1 to 5, of the heading that a patient's node is or hangs from.
int headingOf(int kind)
{
    // Headings are stored as negative numbers and items as tens: -4 gives 4, and 20 gives 2.
    return kind < 0 ? -kind : kind / 10;
}

/// Drugs go under headings 2 and 4, antecedents under the others.
bool belongsUnder(const Node& item, const Node& target)
{
    // True when both sides agree on being about drugs. Kind 20 on heading -2 compares true with
    // true and is accepted; on -3 it compares true with false and is refused. Only roots take
    // drops.
    return target.level == Node::Root && (item.kind == drugKind) == (headingOf(target.kind) % 2 == 0);
}

}  // namespace

TFAntecedentsPac::TFAntecedentsPac(QWidget* parent)
    : Dialog("FAntecedentsPac", tr("Antecedentes y Fármacos Paciente"), parent), m_db(DMArxius.FIBDades()),
      m_nodes(m_db, {.select = "select * from antecedentes_pac where pacregistre = :pacient order by antregistre",
                     .key = "ANTREGISTRE"}),
      m_name(heading({}, "lbPacient")), m_tree(new NodeTree("ArbrePac", m_nodes, "ANTREGISTRE"))
{
    // Editing the remark must stay first, because activating a node triggers the first of these.
    // The list has to be filled before setUpTree, which uses it.
    m_onItems = {
        action(this, "sbObservacions", tr("Editar observaciones"), "document-edit", [this] { editRemark(); }),
        action(this, "sbPujarPac", tr("Subir"), "go-up", [this] { move(Direction::Up); }),
        action(this, "sbBaixarPac", tr("Bajar"), "go-down", [this] { move(Direction::Down); }),
        action(this, "sbEsborrarPac", tr("Eliminar"), "edit-delete", [this] { remove(); }),
    };
    QAction* printing = action(this, "sbImprimirPac", tr("Imprimir"), "document-print", [this] { print(); });
    printing->setVisible(false);

    auto* catalogue = new TfrAntecedents;
    catalogue->editor().onlyShow();
    NodeTree* source = &catalogue->editor().tree();
    // The heading current in the patient's tree is the destination; with an item or nothing
    // suitable current there, the double-click does nothing.
    on(source, &QTreeWidget::itemActivated, this, [this, source] {
        if (source->currentNode().level == Node::Item && m_tree->currentNode().level == Node::Root)
            add(source->currentNode(), m_tree->currentNode());
    });
    setUpTree();

    Column{
        grow(SplitRow{grow(Column{m_name, grow(m_tree), toolBar(m_onItems + QList{printing})}, 3), grow(catalogue, 2)}),
        Row{grow(note(
                tr("Arrastra un elemento hasta su apartado, o elige el apartado y haz doble clic en el elemento."))),
            rejectButton("sbSortir", tr("Salir"))},
    }
        .attachTo(this);
    resize(940, 580);
}

void TFAntecedentsPac::setUpTree()
{
    m_tree->setColumnCount(2);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->setDragDropMode(QAbstractItemView::DropOnly);
    // Wraps the tree's own hook, and nameHeadingsInProgramLanguage then wraps this one, so the
    // icons and colours are set before the heading's text is replaced.
    m_tree->decorate = [plain = m_tree->decorate](QTreeWidgetItem& item, const data::Record& row) {
        static const QIcon icons[] = {icon("view-list-text"), icon(":/patients/drug.svg"), icon("group")};
        plain(item, row);
        // The clamp keeps the index inside the three icons: an ICONO of 0 gives the first and one
        // of 7 the last.
        if (row["TIPO"].toInt() < 0)
            item.setIcon(0, icons[std::clamp(row["ICONO"].toInt(), 1, 3) - 1]);
        // Applies to headings and their items alike: -2 and 20 both give 2 and turn red, while 30
        // gives 3 and does not.
        if (headingOf(row["TIPO"].toInt()) <= 2)
            item.setForeground(0, QColor(Qt::red));
        item.setText(1, row["TEXTE"].toString());
        item.setForeground(1, colours::mutedText);
    };
    nameHeadingsInProgramLanguage(*m_tree);
    m_tree->acceptsDrop = belongsUnder;
    m_tree->drop = [this](const Node& item, const Node& target) { add(item, target); };
    on(m_tree, &QTreeWidget::currentItemChanged, this, [this] { followCurrent(); });
    on(m_tree, &QTreeWidget::itemActivated, this, [this] { m_onItems.first()->trigger(); });
    // Sets the starting state by hand, as no change of the current node has been signalled yet.
    followCurrent();
}

bool TFAntecedentsPac::Mostrar(int patient)
{
    m_patient = patient;
    const db::Params key{{"pacient", patient}};
    core::audit(windowTitle(), "ENTRA", {}, patient);
    // Runs before the nodes are opened, so that the tree shows whatever the procedure writes for
    // this patient.
    m_db.execute("execute procedure antecedentes_pac_arrels(:pacient)", key);
    m_name->setText(
        m_db.selectValue("select pacnomcomplert from s_pacients where pacregistre = :pacient", key).toString());
    m_nodes.open(key);
    m_tree->expandAll();
    exec();
    // A single entry covers the whole visit, however many changes were made.
    if (m_changed)
        core::audit(windowTitle(), "MODIFICA DATOS", {}, patient);
    core::audit(windowTitle(), "SALE", {}, patient);
    return true;
}

void TFAntecedentsPac::followCurrent()
{
    // Headings have no parent item, so they can be neither edited, moved nor deleted; with no
    // current node the commands are disabled too.
    for (QAction* command : std::as_const(m_onItems))
        command->setEnabled(m_tree->currentItem() && m_tree->currentItem()->parent());
}

void TFAntecedentsPac::add(const Node& item, const Node& heading)
{
    // The procedure is given the heading's number, not its kind: a heading of kind -4 is passed as
    // 4.
    m_db.execute("execute procedure antecedentes_pac_nou(:item, :pacient, :grup)",
                 {{"item", item.key}, {"pacient", m_patient}, {"grup", headingOf(heading.kind)}});
    m_changed = true;
    m_tree->reload();
}

void TFAntecedentsPac::remove()
{
    // Copied before the deletion, because its parent is still needed afterwards to say where the
    // reloaded tree should stand.
    const Node node = m_tree->currentNode();
    if (!PreguntaSiNo(strmsg(1186)))
        return;
    m_db.execute("delete from antecedentes_pac where pacregistre = :pacient and antregistre = :node",
                 {{"pacient", m_patient}, {"node", node.key}});
    m_changed = true;
    m_tree->reload(node.parent);
}

void TFAntecedentsPac::move(Direction direction)
{
    // This select changes data as it runs, hence selectWriting. It must return a row, since the
    // first one is read without a check.
    const db::Rows moved =
        m_db.selectWriting("select registre from antecedentes_up_down_pac(:direccio, :node, :pacient)",
                           {{"direccio", direction}, {"node", m_tree->currentNode().key}, {"pacient", m_patient}});
    // A key of 0 leaves the tree as it is; any other is handed to reload.
    if (const int key = moved.at(0)[0].toInt())
        m_tree->reload(key);
}

void TFAntecedentsPac::editRemark()
{
    // A cancelled dialog changes nothing, so neither the flag nor the nodes are touched.
    if (!TFAntecedentsObs(this).Mostrar(m_tree->currentNode().key, m_patient))
        return;
    m_changed = true;
    m_nodes.refreshRow();
}

void TFAntecedentsPac::print()
{
    core::audit(windowTitle(), "IMPRIME DATOS", {}, m_patient);
    // The patient's number is written into the statement itself, because Llistar receives it as
    // finished text without parameters.
    Llistar("3", this, listings::masterOf(3, FValors.Idioma).replace(":pacient", QString::number(m_patient)));
}
