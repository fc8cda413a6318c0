/*
 * Lays a template's visible pages out over the data and returns the finished document. For each
 * page a PageRun walks the bands recursively, has the BandFiller turn them into blocks and hands
 * those to its Paginator. The pages of one pass share the Document and the Evaluator, so sheet
 * numbers run on from page to page. Expressions read the row a cursor stands on, so the cursor
 * must be moved before a band is filled. Page markers are replaced last, once the number of sheets
 * is known.
 */
#include "platform/report/engine/Prepare.h"

#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/report/engine/BandFiller.h"
#include "platform/report/engine/CrossTable.h"
#include "platform/report/engine/Values.h"

namespace report {
namespace {

std::vector<const Band*> ofKind(const std::vector<Band>& bands, BandKind kind)
{
    std::vector<const Band*> found;
    for (const Band& band : bands)
        if (band.kind == kind)
            found.push_back(&band);
    return found;
}

/// Prints the bands of one page of the template.
class PageRun {
public:
    // The callback captures `this` while m_whole, declared after m_paginator, is not built yet, so
    // it must not run before construction ends.
    PageRun(const Page& page, Document& document, Evaluator& evaluator, BandFiller& filler, const Progress& progress)
        : m_page(page), m_document(document), m_evaluator(evaluator), m_filler(filler), m_progress(progress),
          m_paginator(document, page, [this] { return furnish(); }), m_whole{evaluator.cursors().find({})}
    {
    }

    void run()
    {
        m_evaluator.setPage(int(m_document.sheets.size()) + 1);
        printAll(m_page.bands, BandKind::Title, m_whole);
        printFollowers(m_page.bands, m_whole);
        printAll(m_page.bands, BandKind::Summary, m_whole);
        m_paginator.finish();
    }

private:
    double width() const { return m_page.body().width(); }

    Paginator::Furniture furnish()
    {
        m_evaluator.setPage(int(m_document.sheets.size()));
        return {m_filler.fill(m_page.items, 0, m_whole), stacked(m_page.bands, BandKind::PageHeader, m_whole),
                stacked(m_page.bands, BandKind::PageFooter, m_whole)};
    }

    Block stacked(const std::vector<Band>& bands, BandKind kind, const Scope& scope)
    {
        Block all;
        for (const Band* band : ofKind(bands, kind))
            if (auto block = m_filler.fill(*band, scope, width())) {
                // Blocks go one below the other: heights 20 and 15 land at 0 and 20. One band that
                // asks for a new page makes the whole stack ask for it.
                all.newPage |= block->newPage;
                all.add(std::move(*block), {0, all.height});
            }
        return all;
    }

    void printAll(const std::vector<Band>& bands, BandKind kind, const Scope& scope)
    {
        for (const Band* band : ofKind(bands, kind))
            print(*band, scope);
    }

    void printFollowers(const std::vector<Band>& bands, const Scope& scope)
    {
        for (const Band& band : bands) {
            if (band.kind == BandKind::Data)
                printData(band);
            else if (band.kind == BandKind::Plain)
                print(band, scope);
        }
    }

    void print(const Band& band, const Scope& scope)
    {
        // Asks before bands 1, 51, 101 and so on of this template page.
        if (m_progress && m_bandsPrinted++ % 50 == 0 && !m_progress(int(m_document.sheets.size())))
            throw Abort();
        auto block = m_filler.fill(band, scope, width());
        // Without a block, the band's cross tables and nested bands are left out too.
        if (!block)
            return;
        // Takes away the room designed below the cross table's top, so that the table starts
        // there, but keeps what the band has grown by. Designed 100 high, with the item at 30 and
        // filled to 120, it ends at 120 - (100 - 30) = 50.
        for (const Item& item : band.items)
            if (item.kind == ItemKind::Cross)
                block->height = std::min(block->height, std::max(0.0, block->height - (band.h - item.y)));
        m_paginator.add(std::move(*block));
        for (const Item& item : band.items)
            if (item.kind == ItemKind::Cross && m_evaluator.holds(item.condition, scope))
                printCrossTable(item, m_evaluator, scope, m_paginator, width());
        printFollowers(band.bands, scope);
    }

    void printData(const Band& band)
    {
        Cursor& set = m_evaluator.cursors().named(band.set);
        const int count = set.count();
        if (count == 0)
            return printAll(band.bands, BandKind::Empty, {&set});
        const Bookmark bookmark(set);
        // Header expressions read the first row, and Footer expressions the last.
        set.moveTo(0);
        m_paginator.beginRepeat(stacked(band.bands, BandKind::Header, {&set}));
        printGroups(band, ofKind(band.bands, BandKind::GroupHeader), 0, {&set, 0, count});
        set.moveTo(count - 1);
        printAll(band.bands, BandKind::Footer, {&set});
        m_paginator.endRepeat();
    }

    // Splits the rows into runs of equal keys and recurses one level deeper for each run, until no
    // group is left and the rows themselves are printed. Only neighbouring rows are compared, as
    // plain text, so the data must come sorted: keys A A B A make three groups, [0,2), [2,3) and
    // [3,4).
    void printGroups(const Band& data, const std::vector<const Band*>& groups, size_t level, const Scope& rows)
    {
        if (level == groups.size())
            return data.columns > 1 ? printLabels(data, rows) : printRows(data, rows);
        const Band& header = *groups[level];
        const auto keyAt = [&](int row) {
            rows.set->moveTo(row);
            return plainText(m_evaluator.value(header.by, rows));
        };
        for (Scope group{rows.set, rows.begin, rows.begin}; group.end < rows.end; group.begin = group.end) {
            const QString key = keyAt(group.end++);
            while (group.end < rows.end && keyAt(group.end) == key)
                ++group.end;
            // The search for the group's end may have left the cursor on the next group's first
            // row, and the header must read its own.
            rows.set->moveTo(group.begin);
            print(header, group);
            printGroups(data, groups, level + 1, group);
            rows.set->moveTo(group.end - 1);
            // A footer belongs to the header with the same expression; one without an expression
            // closes the innermost group.
            for (const Band* footer : ofKind(data.bands, BandKind::GroupFooter))
                if (footer->by == header.by || (footer->by.isEmpty() && level + 1 == groups.size()))
                    print(*footer, group);
        }
    }

    void printRows(const Band& data, const Scope& rows)
    {
        for (int row = rows.begin; row < rows.end; ++row) {
            rows.set->moveTo(row);
            print(data, {.set = rows.set, .onRow = true});
        }
    }

    void printLabels(const Band& data, const Scope& rows)
    {
        const double labelWidth = width() / data.columns;
        for (int row = rows.begin; row < rows.end;) {
            Block line{.whole = true};
            for (int column = 0; column < data.columns && row < rows.end; ++row) {
                rows.set->moveTo(row);
                // The column moves on only when a row gives a label, so rows without one leave no
                // gap. With a width of 180 and 3 columns, labels stand at 0, 60 and 120.
                if (auto label = m_filler.fill(data, {.set = rows.set, .onRow = true}, labelWidth))
                    line.add(std::move(*label), {labelWidth * column++, 0});
            }
            m_paginator.add(std::move(line));
            if (m_progress && !m_progress(int(m_document.sheets.size())))
                throw Abort();
        }
    }

    const Page& m_page;
    Document& m_document;
    Evaluator& m_evaluator;
    BandFiller& m_filler;
    const Progress& m_progress;
    Paginator m_paginator;
    Scope m_whole;
    int m_bandsPrinted = 0;
};

void numberPages(Document& document)
{
    const QString total = QString::number(document.sheets.size());
    int page = 0;
    for (Sheet& sheet : document.sheets) {
        const QString number = QString::number(++page);
        for (Mark& mark : sheet.marks)
            if (!mark.rich && (mark.text.contains(pageMarker) || mark.text.contains(totalPagesMarker)))
                setText(mark, QString(mark.text).replace(pageMarker, number).replace(totalPagesMarker, total));
    }
}

}  // namespace

Document prepare(const Template& layout, const Data& data, const Progress& progress)
{
    const auto shared = std::make_shared<const Template>(layout);
    Data answered = data;
    for (const Input& input : layout.inputs)
        if (!answered.variables.contains(input.name))
            answered.variables[input.name] = initialValue(input);

    // The first pass runs with a total of 0. If the total was used, everything is built anew with
    // the count just found, say 12, and a pass that has a count is the last.
    for (int totalPages = 0;;) {
        Document document{data.title.isEmpty() ? layout.name : data.title, data.author};
        Evaluator evaluator(answered, layout.script, totalPages);
        BandFiller filler(evaluator, shared);
        for (const Page& page : shared->pages)
            if (page.visible)
                PageRun(page, document, evaluator, filler, progress).run();
        if (totalPages > 0 || !evaluator.usedTotalPages()) {
            numberPages(document);
            return document;
        }
        totalPages = int(document.sheets.size());
    }
}

// Inputs hold text: "12,5" becomes 12.5 and an unreadable number 0, an empty date becomes today,
// and an empty choice takes the first option, "a" out of "a,b".
QVariant initialValue(const Input& input)
{
    switch (input.kind) {
    case InputKind::Number: return QString(input.value).replace(',', '.').toDouble();
    case InputKind::Date: return input.value.isEmpty() ? Clock::today() : QDate::fromString(input.value, "dd/MM/yyyy");
    case InputKind::Check: return isSet(input.value);
    case InputKind::Choice: return input.value.isEmpty() ? input.options.section(',', 0, 0) : input.value;
    case InputKind::Text: break;
    }
    return input.value;
}

}  // namespace report
