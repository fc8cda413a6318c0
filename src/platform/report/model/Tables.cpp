/*
 * Rewrites a table element as a data band, so that nothing after it needs to know about tables.
 * The constructor collects the columns and computes their edges; `build` then makes the value
 * cells and adds the header, groups, totals and the text for no data as child bands. The cells
 * have fixed positions taken from the shared edges, which keeps the bands' columns aligned. Their
 * looks come from the style names in `class`.
 */
#include "platform/report/model/Tables.h"

namespace report {
namespace {

bool isNumeric(const Node& column)
{
    // Matches "money", "n2" or "percent?", but not "n12", as only one digit is allowed.
    static const QRegularExpression numeric("^(money|currency|percent|n\\d)\\??$");
    return column["sum"] == "1" || numeric.match(column["format"]).hasMatch();
}

// "price" with "money" gives "[price|money]"; without a format it gives "[price]".
QString bracketed(const QString& expression, const QString& format)
{
    return '[' + expression + (format.isEmpty() ? "" : '|' + format) + ']';
}

class TableBuilder {
public:
    TableBuilder(const Node& table, const Styles& styles, double width) : m_table(table), m_styles(styles)
    {
        for (const Node& child : table.children)
            if (child.tag == "col")
                m_columns.push_back(child);
        if (m_columns.empty())
            table.fail(QObject::tr("la tabla no tiene columnas"));
        // Holds one more edge than there are columns, in units. An indent of 5 mm and two equal
        // columns in 105 mm give edges at 5, 55 and 105 mm.
        m_edges = {table.length("indent")};
        for (double w : shareWidth(m_columns, std::max(0.0, width - m_edges.front())))
            m_edges.push_back(m_edges.back() + w);
    }

    Node build() const
    {
        Node data = band("data");
        data.attributes = m_table.attributes;
        data.attributes["size"] = m_table.attributes.value("size", "8.5");
        // These are used up here and mean nothing to the band.
        for (const char* name : {"total", "empty", "indent"})
            data.attributes.remove(name);
        for (size_t i = 0; i < m_columns.size(); ++i)
            data.children.push_back(valueCell(i));
        if (std::ranges::any_of(m_columns, [](const Node& column) { return column.has("title"); }))
            data.children.push_back(header());

        std::vector<Node> groupFooters;
        const auto groups = std::ranges::count(m_table.children, "group", &Node::tag);
        for (const Node& child : m_table.children) {
            if (child.tag == "group") {
                // Of several groups, the outer ones head sections that the inner ones divide.
                const bool inner = std::ranges::count(data.children, "groupheader", &Node::tag) + 1 == groups;
                data.children.push_back(groupHeader(child, inner ? "group" : "section"));
                if (child.has("total"))
                    groupFooters.insert(groupFooters.begin(), totals("groupfooter", "subtotal", child));
            } else if (child.tag != "col") {
                data.children.push_back(child);
                data.attributes["keep"] = "1";
            }
        }
        data.children.insert(data.children.end(), groupFooters.begin(), groupFooters.end());
        if (m_table.has("total"))
            data.children.push_back(totals("footer", "total", m_table));

        // The default text appears only for a table without `set`. An `empty` attribute with no
        // text suppresses the band.
        const QString nothing = m_table.attributes.value(
            "empty", m_table.has("set") ? "" : QObject::tr("No hay datos para esta selección."));
        if (!nothing.isEmpty())
            data.children.push_back({"empty", {}, {}, {cell("nothing", nothing, 0, m_columns.size())}, m_table.line});
        return data;
    }

private:
    Node band(const QString& tag) const { return {.tag = tag, .line = m_table.line}; }

    /// A text over the columns from `first` up to `end`.
    Node cell(const QString& style, const QString& text, size_t first, size_t end) const
    {
        // The edges are divided by `mm` because attributes are in millimetres. `Flow::place`
        // ignores `above` on an element with its own `y`, so the gap of the style goes into `y`; a
        // style without one gives 0.
        const Attributes attributes{{"class", "cell " + style},
                                    {"x", QString::number(m_edges[first] / mm)},
                                    {"y", m_styles[style].value("above", "0")},
                                    {"w", QString::number((m_edges[end] - m_edges[first]) / mm)}};
        return {"text", attributes, text, {}, m_table.line};
    }

    Node columnCell(const QString& style, const QString& text, size_t i) const
    {
        Node node = cell(style, text, i, i + 1);
        // The column's own `align` wins; otherwise numbers go to the right.
        node.attributes["align"] = m_columns[i].attributes.value("align", isNumeric(m_columns[i]) ? "right" : "left");
        return node;
    }

    Node valueCell(size_t i) const
    {
        Node column = m_columns[i];
        // The column's own content wins over `field`.
        Node node = columnCell(
            "td",
            column.text.isEmpty() && column.has("field") ? bracketed(column["field"], column["format"]) : column.text,
            i);
        // Errors in the cell then point to its column and not to the table.
        node.line = column.line;
        if (isNumeric(column) || column["format"] == "date" || column["format"] == "time")
            node.attributes["wrap"] = "0";
        // The column's classes come last, so in `Flow::styled` they override "cell" and "td".
        node.attributes["class"] += ' ' + column["class"];
        // What remains is copied over the cell's attributes and replaces them. A leftover `w`
        // would overwrite the width computed from the edges.
        for (const char* name : {"title", "field", "format", "sum", "w", "class"})
            column.attributes.remove(name);
        node.attributes.insert(column.attributes);
        return node;
    }

    Node header() const
    {
        Node node = band("header");
        for (size_t i = 0; i < m_columns.size(); ++i)
            node.children.push_back(columnCell(m_edges.front() > 0 ? "subth" : "th", m_columns[i]["title"], i));
        return node;
    }

    Node groupHeader(const Node& group, const QString& style) const
    {
        // Without a `title` the heading is the grouping value itself. An empty `title` leaves the
        // band without a text.
        const QString title = group.attributes.value("title", bracketed(group["by"], {}));
        Node node{"groupheader", group.attributes, {}, {}, group.line};
        node.attributes.remove("title");
        node.attributes.remove("total");
        node.attributes["outline"] = title;
        if (!title.isEmpty())
            node.children.push_back(cell(style, title, 0, m_columns.size()));
        return node;
    }

    Node totals(const QString& tag, const QString& style, const Node& owner) const
    {
        Node node = band(tag);
        if (owner.has("by"))
            node.attributes["by"] = owner["by"];
        // The label spans the columns before the first sum. With sums in the third and fourth of
        // four columns it covers the first two. Without sums this is the column count, so the
        // label covers the full width and the loop below does not run.
        const size_t firstSum = size_t(
            std::ranges::find(m_columns, "1", [](const Node& column) { return column["sum"]; }) - m_columns.begin());
        if (firstSum > 0)
            node.children.push_back(cell(style, owner["total"], 0, firstSum));
        for (size_t i = firstSum; i < m_columns.size(); ++i) {
            const Node& column = m_columns[i];
            // Columns without a sum still get an empty cell, which carries the style across the
            // row.
            node.children.push_back(columnCell(
                style, column["sum"] == "1" ? bracketed("SUM(" + column["field"] + ')', column["format"]) : "", i));
            node.children.back().attributes["wrap"] = "0";
        }
        return node;
    }

    // References, so the table and the styles must outlive the builder; `expandTable` uses it
    // within a single expression.
    const Node& m_table;
    const Styles& m_styles;
    std::vector<Node> m_columns;
    std::vector<double> m_edges;
};

}  // namespace

Node expandTable(const Node& table, const Styles& styles, double width)
{
    return TableBuilder(table, styles, width).build();
}

}  // namespace report
