/*
 * Turns stored questionnaire rows into live items on a page. A single table ties each palette name
 * and its older names to a constructor, and the name lookups, the answer column and the building
 * of items search it through classOf(). For a whole questionnaire, createItems() runs createItem()
 * on each row, containers first, through a temporary page that also knows the items just built.
 * Each row is read into its item before the item's widget gets its parent.
 */
#include "questionnaires/items/Factory.h"

#include "platform/base/Error.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/Container.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"

#include <QCoreApplication>
#include <QPointer>

namespace questionnaires {

namespace {

struct ItemClass {
    QString name;
    QStringList olderNames;
    std::function<std::unique_ptr<Item>(const ItemContext&)> make;
};

template <typename T>
ItemClass kind(QString name, QStringList olderNames)
{
    return {name, olderNames, [](const ItemContext& context) { return std::make_unique<T>(context); }};
}

// Built on the first call and never changed afterwards, so the pointers that classOf() returns
// into it stay valid. Names are compared with case, which is why Contenedor lists both TadvPanel
// and TAdvPanel.
const std::vector<ItemClass>& classes()
{
    static const std::vector<ItemClass> list{
        kind<Etiqueta>("Etiqueta", {"TLabel"}),
        kind<CuadroTexto>("CuadroTexto", {"TEdit"}),
        kind<CuadroMarca>("CuadroMarca", {"TCheckBox"}),
        kind<ListaDesplegable>("ListaDesplegable", {"TComboBox"}),
        kind<GrupoOpciones>("GrupoOpciones", {"TRadioGroup"}),
        kind<Imagen>("Imagen", {"TImageCheck"}),
        kind<ImagenMultiCheck>("ImagenMultiCheck", {"TImageMultiCheck"}),
        kind<ImagenSinMarca>("ImagenSinMarca", {"TImage"}),
        kind<TImagePaciente>("ImagenPaciente", {"TImagePaciente"}),
        kind<TextoLargo>("TextoLargo", {"TMemo"}),
        kind<Dibujo>("Dibujo", {"TShape"}),
        kind<Grafico>("Grafico", {}),
        kind<Contenedor>("Contenedor", {"TadvPanel", "TAdvPanel"}),
    };
    return list;
}

const ItemClass* classOf(const QString& storedName)
{
    for (const ItemClass& itemClass : classes())
        if (itemClass.name == storedName || itemClass.olderNames.contains(storedName))
            return &itemClass;
    return nullptr;
}

}  // namespace

QString canonicalClassName(const QString& storedName)
{
    const ItemClass* itemClass = classOf(storedName);
    return itemClass ? itemClass->name : QString();
}

QStringList storedClassNames()
{
    QStringList names;
    for (const ItemClass& itemClass : classes())
        names << itemClass.name << itemClass.olderNames;
    return names;
}

std::unique_ptr<Item> newItem(const QString& storedName, const ItemContext& context)
{
    const ItemClass* itemClass = classOf(storedName);
    return itemClass ? itemClass->make(context) : nullptr;
}

// Not the reverse of classes(): ImagenSinMarca stays as it is here, though its older name there is
// TImage. Dibujo and Grafico have no entry and come back unchanged, as do the older names
// themselves.
QString ClaseControl(const QString& storedName)
{
    static const QHash<QString, QString> mapped{
        {"Etiqueta", "TLabel"},
        {"CuadroTexto", "TEdit"},
        {"CuadroMarca", "TCheckBox"},
        {"ListaDesplegable", "TComboBox"},
        {"GrupoOpciones", "TRadioGroup"},
        {"Imagen", "TImageCheck"},
        {"ImagenMultiCheck", "TImageMultiCheck"},
        {"ImagenPaciente", "TImagePaciente"},
        {"ImagenSinMarca", "ImagenSinMarca"},
        {"TextoLargo", "TMemo"},
        {"Contenedor", "TadvPanel"},
    };
    return mapped.value(storedName, storedName);
}

// Works from the canonical name, so TMemo and TextoLargo both give VALOR_TEXTO_LARGO. Grafico has
// a column although isContainer() accepts it.
QString answerColumn(const QString& storedName)
{
    const QString name = canonicalClassName(storedName);
    if (name == "Etiqueta" || name == "Dibujo" || name == "Contenedor")
        return {};
    return name == "TextoLargo" ? QStringLiteral("VALOR_TEXTO_LARGO") : QStringLiteral("VALOR_TEXTO_CORTO");
}

namespace {

/// The page as the rows being built see it: their own containers first.
class BuildingPage : public ItemPage {
public:
    explicit BuildingPage(ItemPage& page) : m_page(page) {}

    int modelId() const override { return m_page.modelId(); }
    int patient() const override { return m_page.patient(); }
    Item* itemNamed(const QString& name) const override
    {
        Item* built = m_built.value(name);
        return built ? built : m_page.itemNamed(name);
    }
    QList<Item*> items() const override { return m_page.items() + m_built.values(); }
    QWidget* surface() override { return m_page.surface(); }

    QHash<QString, Item*> m_built;

private:
    ItemPage& m_page;
};

}  // namespace

// These are the classes that the casts in createItem() accept as parents. A class added here but
// not there would be built early, yet the rows naming it would still go to the page's surface.
bool isContainer(const QString& className)
{
    const QString name = canonicalClassName(className);
    return name == "Contenedor" || name == "Grafico";
}

std::vector<Item*> createItems(const std::vector<StoredRow>& rows, const ItemContext& context, ItemPage& page)
{
    BuildingPage building(page);
    std::vector<Item*> made(rows.size(), nullptr);
    try {
        // Containers take the first pass because createItem() looks a row's container up by name
        // while building it. `made` is filled by row position, so the two passes don't change the
        // order of the result.
        for (bool containers : {true, false})
            for (size_t at = 0; at < rows.size(); ++at)
                if (isContainer(rows[at].className) == containers) {
                    made[at] = createItem(rows[at], context, building);
                    // Keyed by the widget's object name: a later row with the same name takes the
                    // earlier one's place in lookups, while both stay in `made`.
                    building.m_built.insert(made[at]->widget().objectName(), made[at]);
                }
    } catch (...) {
        // Deleting a container deletes what it holds, which the guarded pointers then know.
        std::vector<QPointer<QWidget>> widgets;
        // All the widgets are collected before the first one is deleted, since asking an item for
        // its widget after its container is gone would read freed memory.
        for (Item* item : made)
            if (item)
                widgets.emplace_back(&item->widget());
        for (const QPointer<QWidget>& widget : widgets)
            delete widget.data();
        throw;
    }
    return made;
}

Item* createItem(const StoredRow& row, const ItemContext& context, ItemPage& page)
{
    std::unique_ptr<Item> item = newItem(row.className, context);
    if (!item) {
        // Name and class go into one arg() call, so a "%4" inside a name is not taken for the
        // place of the class. A row without a field number shows 0.
        throw Error(QCoreApplication::translate("questionnaires::Factory",
                                                "Cuestionario %1, campo %2, control «%3»: la clase «%4» no existe")
                        .arg(row.questionnaire)
                        .arg(row.field.value_or(0))
                        .arg(row.name.left(40), row.className.left(40)));
    }
    readItem(*item, row);
    QWidget* parent = page.surface();
    if (!row.container.isEmpty()) {
        Item* container = page.itemNamed(row.container);
        if (container && (dynamic_cast<Contenedor*>(container) || dynamic_cast<Grafico*>(container)))
            parent = &container->widget();
    }
    QWidget& widget = item->widget();
    // setParent() moves a widget to (0, 0) and hides it, so the stored geometry is taken before it
    // and put back after, and visibility is set last.
    const QRect geometry = item->storedGeometry();
    widget.setParent(parent);
    item->setStoredGeometry(geometry);
    widget.setVisible(item->Visible());
    // From here the parent widget owns the item; until this line an exception deletes it.
    return item.release();
}

}  // namespace questionnaires
