/*
 * Turns stored bytes into a Template by unpacking them, parsing the XML into nodes and walking
 * these with a Reader. The root's children are sorted first, so styles are complete before a page
 * is read and may stand after the page that uses them. Each page settles its paper and margins,
 * and the resulting width is handed down to its bands. readBands and readBand then call each other
 * through the nested levels, passing on the inherited attributes.
 */
#include "platform/report/model/Tables.h"
#include "platform/report/model/TemplateFile.h"

#include <span>

namespace report {
namespace {

// The user node is the element that asked for the file; a file that can't be opened is reported
// against it.
Node parseFile(const QString& path, const Node& user)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        user.fail(QObject::tr("estilo desconocido «%1»").arg(user["use"]));
    return Node::parse(file.readAll());
}

// Styles of the same name are merged under one entry, so a template can add to a standard style.
void addStyle(Styles& styles, Node style)
{
    const QString name = style.attributes.take("name");
    styles[name].insert(style.attributes);
}

// Parsed once, on first use. Each Reader works on a copy, so the styles of one template don't
// reach the next.
const Styles& standardStyles()
{
    static const Styles styles = [] {
        Styles all;
        for (const Node& style : parseFile(":/platform/report/styles.xml", {}).children)
            addStyle(all, style);
        return all;
    }();
    return styles;
}

// An empty parent stands for the page itself. It compares unequal to every kind, so data and plain
// bands pass at page level, while the default case (headers, footers and the like) needs a data
// band as its direct parent.
bool mayHold(std::optional<BandKind> parent, BandKind child)
{
    using enum BandKind;
    switch (child) {
    case Data:
    case Plain: return parent != PageHeader && parent != PageFooter;
    case PageHeader:
    case Title:
    case Summary:
    case PageFooter: return !parent;
    default: return parent == Data;
    }
}

class Reader {
public:
    explicit Reader(const ReadOptions& options) : m_options(options) {}

    Template read(Node root)
    {
        if (root.tag != "report")
            throw Error(QObject::tr("El listado no tiene una plantilla válida."));
        // Taken out of the attributes, so that pages, which are overlaid on the root's attributes,
        // don't inherit the report's name.
        Template layout{.name = root.attributes.take("name")};
        std::vector<Node> pages;
        // The exchange empties root.children while the old list is walked, so that loose elements
        // can be collected there again.
        for (const Node& child : std::exchange(root.children, {})) {
            if (child.tag == "style")
                addStyle(m_styles, child);
            else if (child.tag == "script")
                layout.script += child.text;
            else if (child.tag == "input")
                child.applyTo(layout.inputs.emplace_back());
            else
                (child.tag == "page" ? pages : root.children).push_back(child);
        }
        // Loose elements form a page of their own ahead of the explicit ones. An empty report also
        // gets one page here.
        if (pages.empty() || !root.children.empty())
            layout.pages.push_back(readPage(root));
        for (Node& page : pages) {
            page.attributes = overlaid(root.attributes, page.attributes);
            layout.pages.push_back(readPage(page));
        }
        return layout;
    }

private:
    static Attributes overlaid(Attributes base, const Attributes& top)
    {
        base.insert(top);
        return base;
    }

    Node withHouseStyle(Node page) const
    {
        static const QRegularExpression plainName("^[a-z]+$");
        // The name becomes part of a file path, so one with a slash or a dot is refused.
        if (!plainName.match(page["use"]).hasMatch() || m_options.houseStyles.isEmpty())
            page.fail(QObject::tr("estilo desconocido «%1»").arg(page["use"]));
        const Node house = parseFile(m_options.houseStyles + '/' + page["use"] + ".xml", page);
        page.attributes = overlaid(house.attributes, page.attributes);
        // House elements go in front, so their objects are drawn beneath the page's own and their
        // bands come first.
        page.children.insert(page.children.begin(), house.children.begin(), house.children.end());
        return page;
    }

    Page readPage(Node node)
    {
        if (node.has("use"))
            node = withHouseStyle(node);
        Page page;
        page.margins = {};  // until the paper is known, which may be smaller than the usual margins
        if (!node.has("margin"))
            node.attributes["margin"] = "10";
        node.applyTo(page, Flow::inheritable() + QStringList{"use"});
        const Attributes inherited = Flow::inherit(node, {});
        const double width = page.body().width();

        std::vector<Node> flowing;
        for (const Node& child : node.children) {
            // An object with its own y is fixed to the page; one without it flows into a band.
            if (Flow::handles(child) && child.has("y"))
                Flow(m_styles, page.items).place(child, {0, 0, width, 0}, inherited);
            else
                flowing.push_back(child);
        }
        page.bands = readBands(flowing, std::nullopt, width, inherited);
        return page;
    }

    /// Objects that stand among bands make a band of their own.
    std::vector<Band> readBands(std::span<const Node> nodes, std::optional<BandKind> parent, double width,
                                const Attributes& inherited)
    {
        std::vector<Band> bands;
        for (auto node = nodes.begin(); node != nodes.end();) {
            // Finds the end of a run of objects. For objects A and B followed by band C, the first
            // turn wraps A and B in one band and goes on at C; there next equals node, so the step
            // below moves past C by one.
            const auto next = std::find_if_not(node, nodes.end(), Flow::handles);
            const Node element = next != node           ? Node{"band", {}, {}, {node, next}, node->line}
                                 : node->tag == "table" ? expandTable(*node, m_styles, width)
                                                        : *node;
            bands.push_back(readBand(element, width, inherited));
            if (!mayHold(parent, bands.back().kind))
                element.fail(QObject::tr("este elemento no puede ir aquí"));
            node = std::max(next, node + 1);
        }
        return bands;
    }

    Band readBand(const Node& node, double width, const Attributes& outer)
    {
        if (!bandTags().contains(node.tag))
            node.fail(QObject::tr("elemento desconocido"));
        // The tag's index is the enum value, so bandTags() must keep the order of BandKind.
        Band band{.kind = BandKind(bandTags().indexOf(node.tag))};
        node.applyTo(band, Flow::inheritable());
        const Attributes inherited = Flow::inherit(node, outer);

        Flow flow(m_styles, band.items);
        double foot = 0;
        auto child = node.children.begin();
        // Only the leading objects belong to this band; later ones are wrapped by readBands. Each
        // starts at the lowest foot so far, across one column: two columns on a 190 mm body give
        // 95 mm.
        for (; child != node.children.end() && Flow::handles(*child); ++child)
            foot = std::max(foot, flow.place(*child, {0, foot, width / band.columns, 0}, inherited));
        if (!node.has("h"))
            band.h = foot;
        band.bands = readBands({child, node.children.end()}, band.kind, width, inherited);
        return band;
    }

    // Held by reference, so the options must outlive the Reader; readTemplate uses it within a
    // single expression.
    const ReadOptions& m_options;
    Styles m_styles = standardStyles();
};

}  // namespace

Template readTemplate(const QByteArray& stored, const ReadOptions& options)
{
    return Reader(options).read(Node::parse(unpackTemplate(stored, options.password)));
}

}  // namespace report
