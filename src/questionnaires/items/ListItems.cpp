/*
 * Implements the two items that offer a choice from a list: an editable drop-down list, which can
 * be tied to an option list in the database, and a group of radio buttons laid out to fit its
 * height. Both replace their entries as a whole and try to keep what was shown or chosen. Their
 * property tables are read in order, so the entries come before the index that refers to them.
 */
#include "questionnaires/items/ListItems.h"

#include "platform/db/Connection.h"
#include "questionnaires/items/Properties.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace questionnaires {

ListaDesplegable::ListaDesplegable(const ItemContext& context, QWidget* parent) : QComboBox(parent), Item(context)
{
    // Editable so that it can show a text that is none of its entries; NoInsert keeps typed text
    // from becoming an entry.
    setEditable(true);
    setInsertPolicy(NoInsert);
    attach();
}

QStringList ListaDesplegable::Items() const
{
    QStringList items;
    for (int row = 0; row < count(); ++row)
        items << itemText(row);
    return items;
}

void ListaDesplegable::setItems(const QStringList& items)
{
    const QString text = currentText();
    clear();
    addItems(items);
    // Adding entries to an empty combo box selects the first, so the selection is undone before
    // the text returns. On an editable box setCurrentText() changes only the edit text: the index
    // stays -1 even if an entry has that text.
    setCurrentIndex(-1);
    setCurrentText(text);
}

void ListaDesplegable::setOpciones(const QString& name)
{
    if (name == m_opciones)
        return;
    m_opciones = name;
    // Reset before the query, so that a name the database lacks doesn't keep the key of the
    // previous list.
    m_idRelacion = -1;
    if (context().options && !name.isEmpty()) {
        const db::Row row = context().options->selectRow(
            "select id_relacion from cs_combos_relaciones where nombre = :nombre", {{"nombre", name}});
        if (row)
            m_idRelacion = row[0].toInt();
    }
}

void ListaDesplegable::Loaded()
{
    if (m_idRelacion < 0 || !context().options)
        return;
    const db::Row row = context().options->selectRow("select nombre from cs_combos_relaciones where id_relacion = :id",
                                                     {{"id", m_idRelacion}});
    if (row)
        m_opciones = row[0].toString();
}

// Finds the option by the displayed title within this list's key, so an entry that is not among
// the master options gives -1.
int ListaDesplegable::IdOpcionMaestra() const
{
    if (TipoCombo == TRolCombo::Detalle || m_idRelacion < 0 || currentIndex() < 0 || !context().options)
        return -1;
    const db::Row row = context().options->selectRow(
        "select id_opcion_maestra from cs_opciones_maestras where id_relacion = :id and titulo = :titulo",
        {{"id", m_idRelacion}, {"titulo", currentText()}});
    return row ? row[0].toInt() : -1;
}

const std::vector<ItemProperty>& ListaDesplegable::properties() const
{
    using T = ListaDesplegable;
    // Items must precede ItemIndex, whose setter turns an index past the last entry into -1: with
    // 3 entries, 2 is kept and 5 becomes -1. Text follows ItemIndex because selecting an entry
    // overwrites the edit text.
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            listProperty<T>(
                "Items", [](const T& i) { return i.Items(); }, [](T& i, const QStringList& v) { i.setItems(v); }),
            integerProperty<T>(
                "ItemIndex", -1, bounds::listEntries - 1, -1, [](const T& i) { return i.currentIndex(); },
                [](T& i, int v) { i.setCurrentIndex(v < i.count() ? v : -1); }),
            textProperty<T>(
                "Text", [](const T& i) { return i.currentText(); }, [](T& i, const QString& v) { i.setText(v); }),
            choiceProperty<T>(
                "TipoCombo", rolComboNames(), 0, [](const T& i) { return int(i.TipoCombo); },
                [](T& i, int v) { i.TipoCombo = TRolCombo(v); }, true),
            textProperty<T>(
                "Opciones", [](const T& i) { return i.Opciones(); }, [](T& i, const QString& v) { i.setOpciones(v); }),
        });
    return table;
}

GrupoOpciones::GrupoOpciones(const ItemContext& context, QWidget* parent)
    : QGroupBox(parent), Item(context), m_buttons(new QButtonGroup(this)), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(8, 2, 8, 2);
    m_grid->setVerticalSpacing(0);
    m_buttons->setExclusive(true);
    connect(m_buttons, &QButtonGroup::idClicked, this, &GrupoOpciones::optionClicked);
    attach();
}

void GrupoOpciones::setItems(const QStringList& items)
{
    // The choice is kept by position, not by caption: with option 3 chosen, a new list of two
    // options leaves none chosen. Each button's id is its position in the list, which makes
    // checkedId() the ItemIndex.
    const int chosen = ItemIndex();
    for (QAbstractButton* button : m_buttons->buttons())
        delete button;
    m_items = items;
    for (int at = 0; at < items.size(); ++at)
        m_buttons->addButton(new QRadioButton(items[at], this), at);
    arrange();
    setItemIndex(chosen);
}

// Fills the columns from top to bottom. With 7 options of height 20, a group 100 high and a font
// 16 high, room is 72, so there are 3 rows and (7 + 2) / 3 = 3 columns; option 5 goes to row 2,
// column 1. The early return for an empty group also keeps the upper bound of clamp() from falling
// below 1.
void GrupoOpciones::arrange()
{
    // As many rows as fit under the caption, and the options across as many columns as they then need.
    const QList<QAbstractButton*> buttons = m_buttons->buttons();
    if (buttons.isEmpty())
        return;
    const int row = buttons[0]->sizeHint().height() + m_grid->verticalSpacing();
    const int room = height() - fontMetrics().height() - 12;
    const int rows = std::clamp(room / std::max(row, 1), 1, int(buttons.size()));
    const int columns = (int(buttons.size()) + rows - 1) / rows;
    // Buttons already in the grid are simply added again: the layout takes a widget out of its old
    // cell first.
    for (int at = 0; at < buttons.size(); ++at)
        m_grid->addWidget(buttons[at], at % rows, at / rows);
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
}

void GrupoOpciones::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

int GrupoOpciones::ItemIndex() const
{
    return m_buttons->checkedId();
}

void GrupoOpciones::setItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_buttons->checkedButton()) {
        // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
        // for that one step.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
}

const std::vector<ItemProperty>& GrupoOpciones::properties() const
{
    using T = GrupoOpciones;
    // Items comes before ItemIndex here too: an index without a button would clear the choice.
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            textProperty<T>(
                "Caption", [](const T& i) { return i.title(); }, [](T& i, const QString& v) { i.setTitle(v); }),
            listProperty<T>(
                "Items", [](const T& i) { return i.Items(); }, [](T& i, const QStringList& v) { i.setItems(v); }),
            integerProperty<T>(
                "ItemIndex", -1, bounds::listEntries - 1, -1, [](const T& i) { return i.ItemIndex(); },
                [](T& i, int v) { i.setItemIndex(v); }),
        });
    return table;
}

}  // namespace questionnaires
