#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QString>

#include <vector>

/// Reports are measured in units of 1/96 inch.
namespace report {

constexpr double mm = 96 / 25.4;
constexpr double pt = 96 / 72.0;

enum class ItemKind { Text, Rich, Picture, Line, Shape, Gradient, Check, Barcode, Chart, Cross };
enum class Align { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class Form { Rectangle, Rounded, Ellipse };
enum class Fit { Keep, Stretch, None };
enum class Symbology { Code128, Code39, Ean13, Qr, DataMatrix, Pdf417 };
enum class Plot { Bars, Lines, Pie };

/// One object of a band or a page. Later objects are drawn over earlier ones.
struct Item {
    ItemKind kind = ItemKind::Text;
    QString name;
    double x = 0, y = 0, w = 0, h = 0;

    QString text;   ///< With expressions in brackets; see literal().
    QString field;  ///< The expression that feeds a rich text, picture, check box, chart or cross table.
    QImage picture;
    QString condition, before, tag, tagText;

    QString font = "Arial";
    double size = 10;
    double spacing = 1.2;  ///< Line height over font size.
    bool bold = false, italic = false, underline = false;
    QColor color = Qt::black;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true, html = false, ruled = false;

    QColor fill, fillTo;
    QString border;  ///< Any of "ltrb". Shapes and lines are drawn whole unless `borderWidth` is 0.
    QColor borderColor = Qt::black;
    double borderWidth = 1;
    double padX = 0, padY = 0;

    bool grow = false;  ///< A text takes the height it needs, a shape follows what it encloses; hidden, no gap stays.
    bool tall = false;  ///< Reaches the foot of its band.

    Form form = Form::Rectangle;
    Fit fit = Fit::Keep;
    Symbology code = Symbology::Code128;
    Plot plot = Plot::Bars;
    QString set, label, row, column, format;
    bool totals = false, rowHeadings = true;

    QRectF rect() const { return {x, y, w, h}; }
    void setRect(const QRectF& rect) { rect.getRect(&x, &y, &w, &h); }
    double lineHeight() const { return size * pt * spacing; }
};

/// A text that prints as it stands, brackets and all.
QString literal(QString text);

enum class BandKind {
    PageHeader,
    Title,
    Header,
    GroupHeader,
    Data,
    Plain,
    GroupFooter,
    Footer,
    Empty,
    Summary,
    PageFooter
};

struct Band {
    BandKind kind = BandKind::Plain;
    QString name;
    double h = 0;
    QString set, by, condition, before, outline;
    int columns = 1;
    bool newPage = false, bottom = false, keep = false;
    QColor fill;
    QString border;
    QColor borderColor = Qt::black;
    double borderWidth = 1;
    std::vector<Item> items;
    std::vector<Band>
        bands;  ///< Data and plain bands follow this one; a data band also has its headers and footers here.
};

struct Page {
    QString name;
    QSizeF paper{210 * mm, 297 * mm};
    QMarginsF margins{10 * mm, 10 * mm, 10 * mm, 10 * mm};
    bool visible = true;
    std::vector<Item> items;  ///< Placed from the margins' corner on every sheet, beneath the bands.
    std::vector<Band> bands;

    QRectF body() const { return QRectF({}, paper).marginsRemoved(margins); }
    bool landscape() const { return paper.width() > paper.height(); }
    /// Changes the paper, and stretches the objects across its new width.
    void resize(QSizeF newPaper, QMarginsF newMargins);
};

enum class InputKind { Text, Number, Date, Check, Choice };

/// A dialog control whose answer becomes a variable of the report.
struct Input {
    QString name, label, value, options;
    InputKind kind = InputKind::Text;
};

struct Template {
    QString name;
    QString script;
    std::vector<Input> inputs;
    std::vector<Page> pages;
};

}  // namespace report
