#include "platform/report/render/Frozen.h"

#include "platform/report/render/Pictures.h"

namespace report {
namespace {

Item frozen(const Mark& mark)
{
    if (mark.rich || mark.item->kind == ItemKind::Chart) {
        Item picture{.kind = ItemKind::Picture, .picture = markPicture(mark, 288), .fit = Fit::Stretch};
        picture.setRect(mark.rect.adjusted(-1, -1, 1, 1));
        return picture;
    }
    Item item = *mark.item;
    item.setRect(mark.rect);
    item.text = item.kind == ItemKind::Check ? QString() : literal(mark.text);
    item.field = item.kind == ItemKind::Check && mark.value.toBool() ? "1" : "";
    item.picture = mark.picture;
    item.condition = item.before = item.tag = item.tagText = QString();
    item.grow = item.tall = false;
    return item;
}

}  // namespace

Page frozen(const Sheet& sheet)
{
    Page page{.paper = sheet.paper, .margins = {}};
    for (const Mark& mark : sheet.marks)
        page.items.push_back(frozen(mark));
    return page;
}

Template frozen(const Document& document)
{
    Template layout{.name = document.title};
    for (const Sheet& sheet : document.sheets)
        layout.pages.push_back(frozen(sheet));
    return layout;
}

}  // namespace report
