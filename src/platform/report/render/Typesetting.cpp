/*
 * Measures, breaks and draws text in a space enlarged by `fineness`, then scales the painter down
 * to report units. Plain text goes through breakLines, which ends the last line of each paragraph
 * with a newline; drawLines needs that mark to justify and joinLines to give the text back. Rich
 * text is created by newRichText, filled, and laid out by layOutRich, which must come before
 * richBreak and drawRich, as these read the positions of the finished lines. Both ways take their
 * fonts from the cache in faceOf.
 */
#include "platform/report/render/Typesetting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextLayout>

namespace report {
namespace {

// The measures are in enlarged units, so callers divide by `fineness` before they compare them
// with an area.
struct Face {
    QFont font;
    QFontMetricsF metrics;
    double ascent, height;
};

// Makes a font once for each size, style and name. Adding to a std::map moves none of its entries,
// so the returned reference stays good.
const Face& faceOf(const Item& item)
{
    // Never freed: fonts must not outlive the application object's font database.
    static auto& faces = *new std::map<std::tuple<int, int, QString>, Face>;
    const int pixels = qRound(item.size * pt * fineness);
    // The three flags make one number from 0 to 7: bold and underlined is 5.
    const std::tuple key{pixels, item.bold + 2 * item.italic + 4 * item.underline, item.font};
    if (const auto found = faces.find(key); found != faces.end())
        return found->second;

    QFont font(item.font);
    font.setPixelSize(pixels);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setUnderline(item.underline);
    // Hinting would fit the letters to the enlarged pixel grid and so change their widths.
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    return faces.emplace(key, Face{font, metrics, metrics.ascent(), metrics.height()}).first->second;
}

void breakParagraph(const Item& item, const QString& paragraph, double width, QStringList& lines)
{
    // Counts each character as wide as the font size, which spares measuring short texts: 20
    // characters at 13 units count as 260.
    const bool surelyFits = double(paragraph.size()) * item.size * pt < width;
    // An empty paragraph still gives a line, so blank lines keep their height. From 300 characters
    // on, the text goes straight to the layout instead of being measured whole first.
    if (!item.wrap || surelyFits || paragraph.isEmpty() ||
        (paragraph.size() < 300 && textWidth(item, paragraph) <= width)) {
        lines << paragraph + '\n';
        return;
    }
    QTextLayout layout(paragraph, fineFont(item));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0) * fineness);
        // The pieces follow one another and keep their trailing spaces, so joining them gives the
        // paragraph back.
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    lines.last() += '\n';
}

// Only the resolution of this one-pixel image matters. It has `fineness` dots to a report unit,
// 1440 to the inch, so a 10 point font is laid out 200 dots high.
QPaintDevice* fineDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(fineness * mm * 1000));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        return image;
    }();
    return &device;
}

/// Qt would also draw the line above the clip, unseen but there for whoever searches the PDF. So the rest of a
/// paragraph that began on an earlier page is drawn here. Returns what remains of the clip.
QRectF drawParagraphTail(QPainter& painter, const QTextDocument& document, QRectF clip)
{
    // Goes through the outermost level only: a table there has no block of its own and is skipped.
    for (auto child = document.rootFrame()->begin(); !child.atEnd(); ++child) {
        const QTextBlock block = child.currentBlock();
        const QRectF bounds = document.documentLayout()->blockBoundingRect(block);
        // Leaves paragraphs to Qt unless they cross the top of the clip with their first line
        // wholly above it.
        if (!block.isValid() || bounds.top() >= clip.top() || bounds.bottom() <= clip.top() ||
            block.layout()->lineCount() < 2 || bounds.top() + block.layout()->lineAt(0).rect().bottom() > clip.top())
            continue;
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            if (const QTextLine line = block.layout()->lineAt(i);
                bounds.top() + line.rect().bottom() > clip.top() && bounds.top() + line.y() < clip.bottom())
                line.draw(&painter, block.layout()->position());
        // Moves the clip below this paragraph, or Qt would draw it a second time. When the
        // paragraph fills the piece, the top passes the bottom and the clip is no longer valid.
        clip.setTop(bounds.bottom() + 2 * fineness);
    }
    return clip;
}

/// Shows only the pictures that the text itself carries, whatever files it names.
class ClosedDocument : public QTextDocument {
    QVariant loadResource(int type, const QUrl& name) override
    {
        return name.scheme() == "data" ? QTextDocument::loadResource(type, name)
                                       : QVariant(QImage(1, 1, QImage::Format_Mono));
    }
};

}  // namespace

const QFont& fineFont(const Item& item)
{
    return faceOf(item).font;
}

double textWidth(const Item& item, const QString& line)
{
    return faceOf(item).metrics.horizontalAdvance(line) / fineness;
}

QStringList breakLines(const Item& item, const QString& text, double width)
{
    QStringList lines;
    // An empty text has no lines, whereas a single newline gives two blank ones.
    if (text.isEmpty())
        return lines;
    for (QString paragraph : text.split('\n'))
        breakParagraph(item, paragraph.remove('\r').replace('\t', "    "), width, lines);
    return lines;
}

QString joinLines(const QStringList& lines)
{
    // "ab cd" and "ef", broken as "ab ", "cd\n" and "ef\n", become "ab cd\nef" again; only the
    // last newline was added.
    const QString text = lines.join(QString());
    return text.endsWith('\n') ? text.chopped(1) : text;
}

void drawLines(QPainter& painter, const Item& item, const QRectF& area, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const Face& face = faceOf(item);
    // Negative when the lines do not fit: centred text then sticks out at both ends,
    // bottom-aligned text at the top.
    const double spare = area.height() - double(lines.size()) * item.lineHeight();
    double top = area.top() + (item.valign == VAlign::Center ? spare / 2 : item.valign == VAlign::Bottom ? spare : 0);
    // In enlarged units, unlike `top`. With a line of 240, a face height of 210 and an ascent of
    // 165, the baseline lies at 15 + 165 = 180.
    const double baseline = (item.lineHeight() * fineness - face.height) / 2 + face.ascent;

    const QTransform outer = painter.transform();
    painter.scale(1 / fineness, 1 / fineness);
    painter.setFont(face.font);
    painter.setPen(item.color);
    for (QString line : lines) {
        // Has to be read before the loop below, which strips the newline along with the trailing
        // spaces.
        const bool justified = item.align == Align::Justify && !line.endsWith('\n');
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        const double slack = item.align == Align::Left ? 0 : area.width() - textWidth(item, line);
        const double left = area.left() + (item.align == Align::Right    ? slack
                                           : item.align == Align::Center ? slack / 2
                                                                         : 0);
        if (item.align == Align::Justify) {
            QFont spaced = face.font;
            // Shares the slack among the spaces: 6 units over 3 spaces add 30 enlarged pixels to
            // each. The copy starts from the plain font, so the spacing does not pass to the next
            // line or into the cache.
            if (justified && line.contains(' '))
                spaced.setWordSpacing(slack * fineness / double(line.count(' ')));
            painter.setFont(spaced);
        }
        painter.drawText(QPointF(left * fineness, top * fineness + baseline), line);
        top += item.lineHeight();
    }
    painter.setTransform(outer);
}

void drawCaption(QPainter& painter, Item look, const QRectF& area, const QString& text, Align align)
{
    look.align = align;
    look.valign = VAlign::Center;
    // The font's metrics are enlarged, so the width must be too.
    drawLines(painter, look, area, {faceOf(look).metrics.elidedText(text, Qt::ElideRight, area.width() * fineness)});
}

std::shared_ptr<QTextDocument> newRichText(const Item& item)
{
    auto document = std::make_shared<ClosedDocument>();
    QFont font = fineFont(item);
    // Replaces the pixel size by points, which the layout turns into dots by the resolution of
    // fineDevice().
    font.setPointSizeF(item.size);
    document->setDefaultFont(font);
    document->setUndoRedoEnabled(false);
    // Indexed by the number of the item's alignment, so the order must match that enum.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    document->setDefaultTextOption(QTextOption(alignments[int(item.align)]));
    return document;
}

double layOutRich(QTextDocument& document, double width)
{
    document.documentLayout()->setPaintDevice(fineDevice());
    document.setDocumentMargin(0);
    document.setUseDesignMetrics(true);
    document.setTextWidth(std::max(width, 1.0) * fineness);
    return document.size().height() / fineness;
}

double richBreak(const QTextDocument& document, double limit)
{
    double foot = 0;
    // Looks at every line instead of stopping at the first too low, since cells side by side are
    // not in order of height. Lines ending at 14, 28 and 42 with a limit of 30 give 28.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const double bottom = (top + block.layout()->lineAt(i).rect().bottom()) / fineness;
            if (bottom <= limit)
                foot = std::max(foot, bottom);
        }
    }
    return foot;
}

void drawRich(QPainter& painter, const Mark& mark)
{
    const QRectF area = mark.inner();
    QAbstractTextDocumentLayout::PaintContext context;
    // A little inside the piece, so that the lines of the pieces above and below stay out of the page's text.
    context.clip = QRectF(0, (mark.richTop + 2) * fineness, area.width() * fineness, (area.height() - 4) * fineness);
    context.palette.setColor(QPalette::Text, mark.item->color);
    painter.save();
    painter.setClipRect(area.adjusted(-1, -0.5, 1, 0.5), Qt::IntersectClip);
    painter.translate(area.left(), area.top() - mark.richTop);
    painter.scale(1 / fineness, 1 / fineness);
    // The pen colours the lines that drawParagraphTail draws; the palette above colours those that
    // Qt draws.
    painter.setPen(mark.item->color);
    context.clip = drawParagraphTail(painter, *mark.rich, context.clip);
    if (context.clip.isValid())
        mark.rich->documentLayout()->draw(&painter, context);
    painter.restore();
}

}  // namespace report
