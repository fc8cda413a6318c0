/*
 * Turns the XML of the rights rows into entries and back, and builds a form's entries from its
 * declaration. parseDocument takes both shapes: "Item" elements whose children are the fields of
 * one entry, and elements named after a component whose children are its properties.
 * componentsDocument writes the second shape and so keeps only component, property and value,
 * while itemListDocument writes all the fields, including the numbers by which Grupo and Item form
 * a tree.
 */
#include "core/security/RightsDocument.h"

#include <QHash>
#include <QXmlStreamReader>

namespace rights {

namespace {

using Children = std::vector<std::pair<QString, QString>>;

Children readChildren(QXmlStreamReader& reader)
{
    Children children;
    // Starts on the parent's opening tag and stops at its closing tag, which leaves the reader
    // ready for the parent's next sibling.
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // Markup nested inside a child is skipped along with its text; by default it would raise
        // an error and cost the whole document.
        children.emplace_back(name, reader.readElementText(QXmlStreamReader::SkipChildElements));
    }
    return children;
}

TPropValue itemFrom(const Children& children)
{
    const QHash<QString, QString> text(children.begin(), children.end());
    // An absent field reads as empty, or as 0 for a number. The caption falls back on the
    // component's name only when its element is absent, not when it is empty. Clamping keeps the
    // cast within Kind: 7 becomes 2, a page.
    return {.Componente = text["componente"],
            .Propiedad = text["propiedad"],
            .Valor = text["valor"],
            .Tipo = text["tipo"].isEmpty() ? "boolean" : text["tipo"],
            .Caption = text.value("caption", text["componente"]),
            .Grupo = text["grupo"].toLongLong(),
            .Item = text["item"].toLongLong(),
            .Sobreescribir = text["sobreescribir"],
            .Consulta = Kind(std::clamp(text["consulta"].toInt(), 0, 2))};
}

/// "Visible" and "TabVisible" also make the component a node of the editor's tree.
QStringList propertiesOf(Kind kind)
{
    switch (kind) {
    case Kind::Editing: return {"Visible", "Edicion"};
    case Kind::Page: return {"TabVisible"};
    default: return {"Visible", "Enabled"};
    }
}

/// Each level adds two digits, so that one node's number never begins with a sibling's.
void appendComponents(Entries& entries, const std::vector<Component>& components, qint64 parent)
{
    // Under form 100 the components are 10001, 10002 and so on, and the first child of 10001 is
    // 1000101. Two digits leave room for 99 components under one parent.
    qint64 number = parent * 100;
    for (const Component& component : components) {
        ++number;
        // All properties of one component share its number, so they belong to a single node.
        for (const QString& property : propertiesOf(component.kind))
            entries.push_back(
                {component.name, property, {}, "boolean", component.caption, parent, number, {}, component.kind});
        appendComponents(entries, component.children, number);
    }
}

}  // namespace

std::optional<Entries> parseDocument(const QString& xml)
{
    Entries entries;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return std::nullopt;
    while (reader.readNextStartElement()) {
        const QString element = reader.name().toString();
        const Children children = readChildren(reader);
        if (element != "Item") {
            // These entries keep the default type "nada" and have no tree numbers; the merge in
            // CargaLista takes only their values, the rest coming from the form's row.
            for (const auto& [property, value] : children)
                entries.push_back({element, property, value});
        } else if (TPropValue item = itemFrom(children); !item.Propiedad.isEmpty()) {
            entries.push_back(std::move(item));
        }
    }
    // An error anywhere discards the entries already read, so a document cut short gives nothing.
    // A root element without children is valid and gives an empty list.
    return reader.hasError() ? std::nullopt : std::optional(entries);
}

QString itemListDocument(const Entries& entries)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    // publishForms compares this text with the stored one, so a change to the element names or
    // their order makes the stored form rows count as outdated.
    writer.writeStartElement("items");
    for (const TPropValue& entry : entries) {
        writer.writeStartElement("Item");
        writer.writeTextElement("componente", entry.Componente);
        writer.writeTextElement("propiedad", entry.Propiedad);
        writer.writeTextElement("tipo", entry.Tipo);
        writer.writeTextElement("caption", entry.Caption);
        writer.writeTextElement("grupo", QString::number(entry.Grupo));
        writer.writeTextElement("item", QString::number(entry.Item));
        writer.writeTextElement("sobreescribir", entry.Sobreescribir);
        writer.writeTextElement("valor", entry.Valor);
        writer.writeTextElement("consulta", QString::number(int(entry.Consulta)));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return xml;
}

QString componentsDocument(const Entries& entries)
{
    // Gathers the properties of a component under one element even when its entries are not
    // adjacent. Components come out sorted by name, and their properties in the order given.
    std::map<QString, Entries> byComponent;
    for (const TPropValue& entry : entries)
        byComponent[entry.Componente].push_back(entry);

    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement("items");
    for (const auto& [component, properties] : byComponent) {
        // The component's name becomes the tag, so it has to be a valid XML name, and one called
        // "Item" would be read back as the other shape.
        writer.writeStartElement(component);
        for (const TPropValue& entry : properties)
            writer.writeTextElement(entry.Propiedad, entry.Valor);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return xml;
}

Entries formEntries(const ProtectedForm& form, qint64 number)
{
    // The form's own entry must stay first, with the property "TForm": formDescription recognises
    // a form's row by it.
    Entries entries{{form.className, "TForm", {}, "boolean", form.caption, 0, number}};
    appendComponents(entries, form.components, number);
    return entries;
}

}  // namespace rights
