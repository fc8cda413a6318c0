/*
 * Reads a template's XML into a tree of nodes and shares out the width of a row among its cells.
 * `parse` starts a recursion that keeps the content of item-like elements as text with its inline
 * tags and turns the other elements' contents into child nodes. Nodes remember their line, which
 * `fail` puts into the message.
 */
#include "platform/report/model/Node.h"

#include <QXmlStreamReader>

namespace report {
namespace {

// The root is level 0, so an element at level 25 is refused, which bounds the recursion.
constexpr int deepest = 24;

/// Drops the indentation of a text that is laid out over several lines of the file.
QString unindented(const QString& text)
{
    if (!text.contains('\n'))
        return text;
    QStringList lines = text.trimmed().split('\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join('\n');
}

/// The content of a text element, keeping the tags of its inline markup.
QString readMarkup(QXmlStreamReader& xml, Node& node)
{
    QString markup;
    // Starts just after the opening tag and consumes the matching end, as the caller's loop over
    // siblings needs. `depth` counts open inline tags: in `<text>a <b>c</b></text>` the end of `b`
    // finds 1 and is written, the end of `text` finds 0 and stops the loop.
    for (int depth = 0; !xml.atEnd();) {
        xml.readNext();
        if (xml.isCharacters()) {
            markup += xml.text();
        } else if (xml.isStartElement()) {
            markup += '<' + xml.name().toString() + '>';
            node.attributes["html"] = "1";
            ++depth;
        } else if (xml.isEndElement()) {
            if (depth-- == 0)
                break;
            // The reader reports an end for `<br/>` too, but a line break has no closing tag in
            // HTML.
            if (xml.name() != u"br")
                markup += "</" + xml.name().toString() + '>';
        }
    }
    return markup;
}

Node readElement(QXmlStreamReader& xml, int depth)
{
    Node node{.tag = xml.name().toString(), .line = int(xml.lineNumber())};
    if (depth > deepest)
        node.fail(QObject::tr("demasiados niveles"));
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        node.attributes[attribute.qualifiedName().toString()] = attribute.value().toString();
    // Taken out so that `applyTo` does not meet it as an unknown attribute.
    const bool verbatim = node.attributes.take("xml:space") == "preserve" || node.tag == "script";

    if (itemTags().contains(node.tag) || node.tag == "field" || node.tag == "col" || node.tag == "script") {
        const QString content = readMarkup(xml, node);
        node.text = verbatim ? content : unindented(content);
    } else {
        while (xml.readNextStartElement())
            node.children.push_back(readElement(xml, depth + 1));
    }
    return node;
}

}  // namespace

Node Node::parse(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    Node root;
    if (xml.readNextStartElement())
        root = readElement(xml, 0);
    // One check at the end is enough, because the reader's loops also stop on an error.
    if (xml.hasError())
        throw Error(QObject::tr("La plantilla del listado está dañada (línea %1): %2")
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
    return root;
}

// `otherwise` is returned as it is, already in units. A bad number is reported again with the
// attribute's name and the element's line.
double Node::length(const QString& name, double otherwise) const
{
    try {
        return has(name) ? parseNumber(attributes[name], -5000, 5000) * mm : otherwise;
    } catch (const Error& error) {
        fail(name + ": " + error.message());
    }
}

void Node::fail(const QString& reason) const
{
    throw Error(
        QObject::tr("Error en la plantilla del listado (línea %1, <%2>): %3").arg(QString::number(line), tag, reason));
}

std::vector<double> shareWidth(const std::vector<Node>& cells, double width)
{
    // Zero marks a fixed width.
    const auto shares = [](const Node& cell) {
        const QString w = cell["w"];
        return w.isEmpty() || w == "*" ? 1 : w.endsWith('*') ? parseNumber(w.chopped(1), 0.01, 100) : 0;
    };
    double allShares = 0, fixed = 0;
    for (const Node& cell : cells) {
        allShares += shares(cell);
        fixed += shares(cell) ? 0 : std::abs(cell.length("w"));
    }
    // Fixed widths give way rather than run off the page or starve the others.
    const double room = std::max(width - allShares * 10 * mm, width / 2);
    const double squeeze = fixed > room && fixed > 0 ? room / fixed : 1;
    std::vector<double> widths;
    // Division by `allShares` happens only for a cell with a share, so the sum is not zero there.
    // "30", "*" and "2*" in 120 mm become 30, 30 and 60.
    for (const Node& cell : cells)
        widths.push_back(shares(cell) ? (width - fixed * squeeze) * shares(cell) / allShares
                                      : std::abs(cell.length("w")) * squeeze);
    return widths;
}

}  // namespace report
