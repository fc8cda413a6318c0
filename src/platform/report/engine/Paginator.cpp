#include "platform/report/engine/Paginator.h"

#include "platform/base/Error.h"

namespace report {
namespace {

constexpr size_t mostSheets = 50000;
constexpr double leastRoom = 12 * mm;

}  // namespace

void Paginator::add(Block block)
{
    // A break takes along the headers that wait, but not an earlier row.
    if (block.newPage &&
        std::ranges::any_of(m_waiting, [](const Waiting& w) { return !w.repeats && !w.block.heading; }))
        flush();
    m_breakWanted |= block.newPage;
    const bool keep = block.keep || block.heading || block.height <= 0;
    m_waiting.push_back({std::move(block)});
    if (!keep || m_waiting.size() > 6)
        flush();
}

void Paginator::beginRepeat(Block header)
{
    m_breakWanted |= header.newPage;
    m_waiting.push_back({std::move(header), true});
}

void Paginator::endRepeat()
{
    flush();
    m_repeats.pop_back();
}

double Paginator::room()
{
    flush();
    if (!m_open)
        openSheet();
    return m_foot - m_y;
}

void Paginator::finish()
{
    flush();
    if (!m_open)
        openSheet();
}

void Paginator::flush()
{
    if (m_waiting.empty())
        return;
    if (!m_open)
        openSheet();
    // A short block moves to the next sheet whole; a long one only needs room to begin.
    double needed = 0;
    for (const Waiting& waiting : m_waiting)
        needed += waiting.block.height > m_body.height() / 4 && !waiting.block.bottom && !waiting.block.whole
                      ? leastRoom
                      : waiting.block.height;
    if (!isFresh() && (m_breakWanted || m_y + needed > m_foot + 0.01))
        openSheet();
    m_breakWanted = false;

    for (Waiting& waiting : std::exchange(m_waiting, {})) {
        const double start = m_y;
        place(waiting.repeats ? Block(waiting.block) : std::move(waiting.block));
        if (waiting.repeats) {
            m_repeats.push_back(std::move(waiting.block));
            m_freshY = start <= m_freshY ? m_y : m_freshY;
        }
    }
}

void Paginator::place(Block block)
{
    while (block.height > m_foot - m_y + 0.01) {
        Block head = block.takeHead(m_foot - m_y, isFresh());
        if (head.height <= 0 && isFresh())
            break;  // no sheet has room for it
        stamp(std::move(head), m_y, false);
        if (block.height <= 0) {
            m_y = m_foot;
            return;
        }
        openSheet();
    }
    const double top = block.bottom ? std::max(m_y, m_foot - block.height) : m_y;
    m_y = top + block.height;
    stamp(std::move(block), top, false);
}

void Paginator::stamp(Block block, double top, bool repeated)
{
    if (!block.outline.isEmpty() && !repeated)
        m_document.outline.push_back({block.outline, int(m_document.sheets.size()) - 1, top});
    for (Mark& mark : block.marks) {
        mark.rect.translate(m_body.left(), top);
        mark.repeated = repeated;
        m_document.sheets.back().marks.push_back(std::move(mark));
    }
}

void Paginator::openSheet()
{
    if (m_document.sheets.size() >= mostSheets)
        throw Error(QObject::tr("El listado supera las %1 páginas.").arg(mostSheets));
    m_document.sheets.push_back({m_paper});
    Furniture furniture = m_furnish();
    const bool again = std::exchange(m_open, true);
    m_y = m_body.top() + furniture.header.height;
    m_foot = m_body.bottom() - furniture.footer.height;
    if (m_foot - m_y < 2 * mm)
        throw Error(QObject::tr("La cabecera y el pie del listado no dejan sitio en la página."));
    stamp(std::move(furniture.backdrop), m_body.top(), again);
    stamp(std::move(furniture.header), m_body.top(), again);
    stamp(std::move(furniture.footer), m_foot, true);
    for (const Block& header : m_repeats) {
        if (header.height > (m_foot - m_y) / 2)
            break;
        stamp(header, m_y, true);
        m_y += header.height;
    }
    m_freshY = m_y;
}

}  // namespace report
