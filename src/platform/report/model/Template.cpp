/*
 * Doubles opening brackets for literal text, and refits a page to new paper by scaling horizontal
 * positions and widths through nested bands, while heights stay.
 */
#include "platform/report/model/Template.h"

namespace report {
namespace {

void stretch(std::vector<Item>& items, std::vector<Band>& bands, double factor)
{
    for (Item& item : items) {
        item.x *= factor;
        item.w *= factor;
    }
    for (Band& band : bands)
        stretch(band.items, band.bands, factor);
}

}  // namespace

QString literal(QString text)
{
    return text.replace('[', "[[");
}

void Page::resize(QSizeF newPaper, QMarginsF newMargins)
{
    // Must be read first, since body() follows paper and margins.
    const double oldWidth = body().width();
    paper = newPaper;
    margins = newMargins;
    stretch(items, bands, body().width() / oldWidth);
}

}  // namespace report
