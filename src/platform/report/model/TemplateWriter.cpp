/*
 * Writes a template as indented XML that follows the structure the reader expects. Pages and bands
 * go through the same recursive function, which writes their properties, then their objects, then
 * their nested bands. Tags are looked up by enum value, so the tag lists must keep the order of
 * the enums.
 */
#include "platform/report/model/Properties.h"
#include "platform/report/model/TemplateFile.h"
#include "platform/report/render/Pictures.h"

#include <QXmlStreamWriter>

namespace report {
namespace {

/// Writes the properties that differ from their defaults, and those whose absence would let the reader choose.
template <typename Owner>
void writeProperties(QXmlStreamWriter& xml, const Owner& owner)
{
    // Without y, the reader would move a page object into a band; without h, a band would take its
    // height from its objects.
    static const QStringList always{"x", "y", "w", "h"};
    static const Owner defaults;
    for (const auto& property : properties<Owner>()) {
        const QString value = property.get(owner);
        if (value != property.get(defaults) || always.contains(property.name))
            xml.writeAttribute(property.name, xmlSafe(value));
    }
}

void writeItem(QXmlStreamWriter& xml, const Item& item)
{
    xml.writeStartElement(itemTags()[int(item.kind)]);
    writeProperties(xml, item);
    if (item.text.contains('\n'))
        xml.writeAttribute("xml:space", "preserve");
    // The picture takes the element's only content, so any text of the item is left out.
    if (item.kind == ItemKind::Picture && !item.picture.isNull())
        xml.writeCharacters(pngBytes(item.picture).toBase64());
    else if (!item.text.isEmpty())
        xml.writeCharacters(xmlSafe(item.text));
    xml.writeEndElement();
}

template <typename Holder>
void writeHolder(QXmlStreamWriter& xml, const QString& tag, const Holder& holder)
{
    xml.writeStartElement(tag);
    writeProperties(xml, holder);
    // Objects must precede the bands, since readBand counts only the leading ones as the band's
    // own.
    for (const Item& item : holder.items)
        writeItem(xml, item);
    for (const Band& band : holder.bands)
        writeHolder(xml, bandTags()[int(band.kind)], band);
    xml.writeEndElement();
}

}  // namespace

QString xmlSafe(QString text)
{
    // Carriage returns go too: a text with CR LF line ends keeps just the LF.
    return text.removeIf([](QChar c) { return (c < ' ' && c != '\n' && c != '\t') || c.unicode() >= 0xfffe; });
}

QByteArray writeTemplate(const Template& layout)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement("report");
    if (!layout.name.isEmpty())
        xml.writeAttribute("name", xmlSafe(layout.name));
    if (!layout.script.isEmpty())
        xml.writeTextElement("script", xmlSafe(layout.script));
    for (const Input& input : layout.inputs) {
        // Attributes can still be added to an empty element until the next one is started.
        xml.writeEmptyElement("input");
        writeProperties(xml, input);
    }
    for (const Page& page : layout.pages)
        writeHolder(xml, "page", page);
    // Also closes the report element, which is still open.
    xml.writeEndDocument();
    return bytes;
}

}  // namespace report
