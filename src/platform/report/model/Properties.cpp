/*
 * Ties the attribute names of the template format to members of items, bands, pages and inputs, as
 * text in both directions. Small factories build a getter and a checking setter from a member
 * pointer, and `only` narrows the kinds a property is meant for. The lists are built on first use
 * and shared afterwards; `Node::applyTo` walks them in their order. The tag and caption lists at
 * the end depend on the order of the enumerations.
 */
#include "platform/report/model/Properties.h"

#include "platform/base/Error.h"

#include <QPageSize>

namespace report {
namespace {

constexpr double longest = 5000;  // millimetres

// The message quotes at most 40 characters of the value.
[[noreturn]] void reject(const QString& value)
{
    throw Error(QObject::tr("«%1» no es un valor válido").arg(value.left(40)));
}

// Rounding to three decimals removes the residue of converting units, and the 'g' format drops
// trailing zeros: 209.99999 gives "210" and 12.5 gives "12.5".
QString numberText(double value)
{
    return QString::number(std::round(value * 1000) / 1000, 'g', 10);
}

// Takes any text unchecked. The closures outlive this call, so they capture the member pointer by
// value.
template <typename O>
Property<O> text(QString name, QString label, QString O::*member)
{
    return {name, label, PropertyType::Text, [=](const O& o) { return o.*member; },
            [=](O& o, const QString& value) { o.*member = value; }};
}

// The bounds are in the unit of the text, not of the member: a border width of "0,5" is checked
// against 0 to 20 millimetres and only then multiplied by `mm`. The getter divides by the same
// unit, so a value survives being written and read. For an integer member the cast drops the
// fraction.
template <typename O, typename N>
Property<O> number(QString name, QString label, N O::*member, double lowest, double highest, double unit = 1)
{
    return {name, label, PropertyType::Number, [=](const O& o) { return numberText(o.*member / unit); },
            [=](O& o, const QString& value) { o.*member = N(parseNumber(value, lowest, highest) * unit); }};
}

// Reads a number from 0 to 1 where anything but zero is true, so words such as "true" are refused.
// It is written back as "1" or "0".
template <typename O>
Property<O> flag(QString name, QString label, bool O::*member)
{
    return {name, label, PropertyType::Flag, [=](const O& o) { return QString(o.*member ? "1" : "0"); },
            [=](O& o, const QString& value) { o.*member = parseNumber(value, 0, 1) != 0; }};
}

// An empty text stands for no colour: it stores an invalid `QColor`, which the getter turns back
// into an empty text. Names are accepted but come back as hexadecimal, "red" as "#ff0000".
template <typename O>
Property<O> color(QString name, QString label, QColor O::*member)
{
    return {name, label, PropertyType::Color,
            [=](const O& o) { return (o.*member).isValid() ? (o.*member).name() : QString(); },
            [=](O& o, const QString& value) {
                if (!value.isEmpty() && !QColor::isValidColorName(value))
                    reject(value);
                o.*member = QColor::fromString(value);
            }};
}

// The position in `choices` is cast to the enumeration and back, so the list must follow the
// enumerators, which have to count up from zero. For `align`, "right" is at position 2 and becomes
// the enumerator with value 2.
template <typename O, typename Enum>
Property<O> choice(QString name, QString label, Enum O::*member, QStringList choices)
{
    return {name,
            label,
            PropertyType::Choice,
            [=](const O& o) { return choices[int(o.*member)]; },
            [=](O& o, const QString& value) {
                // Checked first because `indexOf` gives -1 for an unknown text, which would be
                // cast to a value outside the enumeration.
                if (!choices.contains(value))
                    reject(value);
                o.*member = Enum(choices.indexOf(value));
            },
            choices};
}

// Replaces only `applies`. The setter does not look at the kind, so `applyTo` accepts the
// attribute on an item of another kind as well.
template <typename O>
Property<O> only(std::vector<decltype(O::kind)> kinds, Property<O> property)
{
    property.applies = [=](const O& o) { return std::ranges::count(kinds, o.kind) > 0; };
    return property;
}

// Measures the page as it now stands, so the setters change it first and call this last. `value`
// serves only for the message.
void checkRoom(const Page& page, const QString& value)
{
    if (page.body().width() < 5 * mm || page.body().height() < 5 * mm)
        reject(value);
}

// Takes a known name or two sides in millimetres, such as "80x200". The name is not kept: "A4"
// reads back as "210x297".
void setPaper(Page& page, const QString& value)
{
    static const QHash<QString, QPageSize::PageSizeId> named{{"A3", QPageSize::A3},
                                                             {"A4", QPageSize::A4},
                                                             {"A5", QPageSize::A5},
                                                             {"A6", QPageSize::A6},
                                                             {"Letter", QPageSize::Letter}};
    const QStringList sides = value.split('x');
    // Names are tried before the two sides; what is neither ends in `reject`.
    if (named.contains(value))
        page.paper = QPageSize::size(named[value], QPageSize::Millimeter) * mm;
    else if (sides.size() == 2)
        page.paper = QSizeF(parseNumber(sides[0], 10, 2000), parseNumber(sides[1], 10, 2000)) * mm;
    else
        reject(value);
    checkRoom(page, value);
}

// One number serves for the four sides, and four are left, top, right and bottom. A comma
// separates numbers here, so fractions need a point: "12,5" counts as two values and is refused.
void setMargins(Page& page, const QString& value)
{
    const QStringList sides = value.split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts);
    if (sides.size() != 1 && sides.size() != 4)
        reject(value);
    // With one number the remainder is 0 for each side; with four it is the side's own index.
    const auto side = [&](int i) { return parseNumber(sides[i % sides.size()], 0, 500) * mm; };
    page.margins = {side(0), side(1), side(2), side(3)};
    checkRoom(page, value);
}

}  // namespace

// Both bounds are allowed. A thousands separator fails, since "1.234,5" turns into "1.234.5".
double parseNumber(const QString& text, double lowest, double highest)
{
    bool ok = false;
    // The comma is replaced in a copy, so that the error quotes the text as it was given.
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!ok || !(value >= lowest && value <= highest))
        reject(text);
    return value;
}

// The names are the XML attributes, so renaming one stops existing templates from loading. They
// must differ within a list, because `applyTo` takes an attribute out at its first match.
template <>
const std::vector<Property<Item>>& properties<Item>()
{
    using enum ItemKind;
    // The kinds to which the font and its size apply.
    static const std::vector lettered{Text, Rich, Chart, Cross, Barcode};
    // The labels are translated once, when the list is first built, and do not follow a later
    // change of language.
    static const std::vector<Property<Item>> all{
        text("name", QObject::tr("Nombre"), &Item::name),
        only({Rich, Picture, Check, Chart, Cross}, text("field", QObject::tr("Campo"), &Item::field)),
        number("x", QObject::tr("Izquierda (mm)"), &Item::x, -longest, longest, mm),
        number("y", QObject::tr("Arriba (mm)"), &Item::y, -longest, longest, mm),
        number("w", QObject::tr("Ancho (mm)"), &Item::w, 0, longest, mm),
        number("h", QObject::tr("Alto (mm)"), &Item::h, 0, longest, mm),
        only(lettered, text("font", QObject::tr("Fuente"), &Item::font)),
        only(lettered, number("size", QObject::tr("Tamaño"), &Item::size, 1, 200)),
        only({Text, Cross}, flag("bold", QObject::tr("Negrita"), &Item::bold)),
        only({Text}, flag("italic", QObject::tr("Cursiva"), &Item::italic)),
        only({Text}, flag("underline", QObject::tr("Subrayado"), &Item::underline)),
        color("color", QObject::tr("Color"), &Item::color),
        only({Text, Picture, Barcode},
             choice("align", QObject::tr("Alineación"), &Item::align, {"left", "center", "right", "justify"})),
        only({Text, Picture},
             choice("valign", QObject::tr("Alineación vertical"), &Item::valign, {"top", "center", "bottom"})),
        only({Text}, number("spacing", QObject::tr("Interlineado"), &Item::spacing, 0.5, 5)),
        only({Text}, flag("wrap", QObject::tr("Partir líneas"), &Item::wrap)),
        only({Text}, flag("html", QObject::tr("Etiquetas HTML"), &Item::html)),
        only({Text}, flag("ruled", QObject::tr("Renglones"), &Item::ruled)),
        only({Shape}, choice("form", QObject::tr("Forma"), &Item::form, {"rectangle", "rounded", "ellipse"})),
        only({Picture}, choice("fit", QObject::tr("Ajuste"), &Item::fit, {"keep", "stretch", "none"})),
        only({Barcode}, choice("code", QObject::tr("Código"), &Item::code,
                               {"code128", "code39", "ean13", "qr", "datamatrix", "pdf417"})),
        only({Chart}, choice("plot", QObject::tr("Gráfico"), &Item::plot, {"bars", "lines", "pie"})),
        only({Chart, Cross}, text("set", QObject::tr("Datos"), &Item::set)),
        only({Chart}, text("label", QObject::tr("Etiqueta"), &Item::label)),
        only({Cross}, text("row", QObject::tr("Fila"), &Item::row)),
        only({Cross}, text("column", QObject::tr("Columna"), &Item::column)),
        only({Chart, Cross}, text("format", QObject::tr("Formato"), &Item::format)),
        only({Cross}, flag("totals", QObject::tr("Totales"), &Item::totals)),
        only({Cross}, flag("rowheadings", QObject::tr("Títulos de fila"), &Item::rowHeadings)),
        color("fill", QObject::tr("Fondo"), &Item::fill),
        only({Gradient}, color("to", QObject::tr("Fondo final"), &Item::fillTo)),
        text("border", QObject::tr("Bordes (ltrb)"), &Item::border),
        color("bordercolor", QObject::tr("Color de línea"), &Item::borderColor),
        number("borderwidth", QObject::tr("Grosor de línea (mm)"), &Item::borderWidth, 0, 20, mm),
        number("padx", QObject::tr("Margen lateral (mm)"), &Item::padX, 0, 100, mm),
        number("pady", QObject::tr("Margen vertical (mm)"), &Item::padY, 0, 100, mm),
        flag("grow", QObject::tr("Crece"), &Item::grow),
        flag("tall", QObject::tr("Hasta el pie de la banda"), &Item::tall),
        text("if", QObject::tr("Imprimir si"), &Item::condition),
        text("before", QObject::tr("Antes de imprimir"), &Item::before),
        text("tag", QObject::tr("Clave"), &Item::tag),
        text("tagtext", QObject::tr("Texto de la clave"), &Item::tagText),
    };
    return all;
}

// `TableBuilder` writes some of these names into the bands it makes, such as `by`, `keep` and
// `outline`, so a change here has to be made there too.
template <>
const std::vector<Property<Band>>& properties<Band>()
{
    using enum BandKind;
    static const std::vector<Property<Band>> all{
        text("name", QObject::tr("Nombre"), &Band::name),
        only({Data}, text("set", QObject::tr("Datos"), &Band::set)),
        only({GroupHeader, GroupFooter}, text("by", QObject::tr("Agrupar por"), &Band::by)),
        number("h", QObject::tr("Alto (mm)"), &Band::h, 0, longest, mm),
        only({Data}, number("columns", QObject::tr("Columnas"), &Band::columns, 1, 20)),
        flag("newpage", QObject::tr("En página nueva"), &Band::newPage),
        flag("bottom", QObject::tr("Al pie de la página"), &Band::bottom),
        flag("keep", QObject::tr("Junto a la siguiente"), &Band::keep),
        color("fill", QObject::tr("Fondo"), &Band::fill),
        text("border", QObject::tr("Bordes (ltrb)"), &Band::border),
        color("bordercolor", QObject::tr("Color de línea"), &Band::borderColor),
        number("borderwidth", QObject::tr("Grosor de línea (mm)"), &Band::borderWidth, 0, 20, mm),
        text("outline", QObject::tr("Entrada del esquema"), &Band::outline),
        text("if", QObject::tr("Imprimir si"), &Band::condition),
        text("before", QObject::tr("Antes de imprimir"), &Band::before),
    };
    return all;
}

template <>
const std::vector<Property<Page>>& properties<Page>()
{
    // The order counts: `paper` has to come before `landscape`. With "A4" and "1" the sheet is set
    // to 210 by 297 and then turned; the other way round, the paper would overwrite the turned
    // sheet.
    static const std::vector<Property<Page>> all{
        text("name", QObject::tr("Nombre"), &Page::name),
        {"paper", QObject::tr("Papel (mm)"), PropertyType::Text,
         [](const Page& page) {
             // Writes the sheet as it stands, so the two sides already include any turn.
             return numberText(page.paper.width() / mm) + 'x' + numberText(page.paper.height() / mm);
         },
         setPaper},
        {"landscape", QObject::tr("Apaisado"), PropertyType::Flag,
         [](const Page& page) { return QString(page.landscape() ? "1" : "0"); },
         [](Page& page, const QString& value) {
             // Turns the sheet only if it does not already lie as asked, so setting the same value
             // twice turns it once. The margins stay on their sides, and the room has to be
             // checked again.
             if ((parseNumber(value, 0, 1) != 0) != page.landscape())
                 page.paper.transpose();
             checkRoom(page, value);
         }},
        {"margin", QObject::tr("Márgenes (mm)"), PropertyType::Text,
         [](const Page& page) {
             // The same order in which `setMargins` reads them.
             const QMarginsF m = page.margins / mm;
             return QStringList{numberText(m.left()), numberText(m.top()), numberText(m.right()),
                                numberText(m.bottom())}
                 .join(' ');
         },
         setMargins},
        flag("visible", QObject::tr("Visible"), &Page::visible),
    };
    return all;
}

template <>
const std::vector<Property<Input>>& properties<Input>()
{
    static const std::vector<Property<Input>> all{
        text("name", QObject::tr("Variable"), &Input::name),
        text("label", QObject::tr("Pregunta"), &Input::label),
        choice("kind", QObject::tr("Tipo"), &Input::kind, {"text", "number", "date", "check", "choice"}),
        text("value", QObject::tr("Valor inicial"), &Input::value),
        text("options", QObject::tr("Opciones"), &Input::options),
    };
    return all;
}

const QStringList& itemTags()
{
    // `Flow::placeItem` casts a position in this list to `ItemKind`, so a new kind needs the same
    // place here, in the enumeration and in `caption`.
    static const QStringList tags{"text",     "rich",  "picture", "line",  "shape",
                                  "gradient", "check", "barcode", "chart", "cross"};
    return tags;
}

const QStringList& bandTags()
{
    // The order has to match `BandKind` and the captions below: "data" is at position 4, as is
    // "Datos".
    static const QStringList tags{"pageheader",  "title",  "header", "groupheader", "data",      "band",
                                  "groupfooter", "footer", "empty",  "summary",     "pagefooter"};
    return tags;
}

QString caption(ItemKind kind)
{
    // Indexed by the kind without a check, so a kind added to the enumeration needs an entry. The
    // list is made anew on each call, so the captions follow the current language.
    return QStringList{QObject::tr("Texto"),   QObject::tr("Texto con formato"),
                       QObject::tr("Imagen"),  QObject::tr("Línea"),
                       QObject::tr("Forma"),   QObject::tr("Degradado"),
                       QObject::tr("Casilla"), QObject::tr("Código de barras"),
                       QObject::tr("Gráfico"), QObject::tr("Tabla cruzada")}[int(kind)];
}

QString caption(BandKind kind)
{
    return QStringList{QObject::tr("Cabecera de página"),
                       QObject::tr("Título"),
                       QObject::tr("Cabecera"),
                       QObject::tr("Cabecera de grupo"),
                       QObject::tr("Datos"),
                       QObject::tr("Banda"),
                       QObject::tr("Pie de grupo"),
                       QObject::tr("Pie"),
                       QObject::tr("Sin datos"),
                       QObject::tr("Resumen"),
                       QObject::tr("Pie de página")}[int(kind)];
}

}  // namespace report
