#pragma once

#include "platform/report/engine/Block.h"

#include <functional>

namespace report {

/// Runs the blocks of one page of the template down as many sheets as they need.
class Paginator {
public:
    /// What every sheet carries.
    struct Furniture {
        Block backdrop, header, footer;
    };

    Paginator(Document& document, const Page& page, std::function<Furniture()> furnish)
        : m_document(document), m_body(page.body()), m_paper(page.paper), m_furnish(std::move(furnish))
    {
    }

    void add(Block block);
    /// Adds a header that is printed again on each new sheet, until endRepeat().
    void beginRepeat(Block header);
    void endRepeat();
    /// The height left on the current sheet.
    double room();
    void finish();

private:
    struct Waiting {
        Block block;
        bool repeats = false;
    };

    void flush();
    void place(Block block);
    void stamp(Block block, double top, bool repeated);
    void openSheet();
    bool isFresh() const { return m_y <= m_freshY; }

    Document& m_document;
    QRectF m_body;
    QSizeF m_paper;
    std::function<Furniture()> m_furnish;
    std::vector<Waiting> m_waiting;  // blocks kept with what follows
    std::vector<Block> m_repeats;
    bool m_open = false, m_breakWanted = false;
    double m_y = 0, m_freshY = 0, m_foot = 0;
};

}  // namespace report
