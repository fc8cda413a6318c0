/*
 * Shows four counts of a lines query in a two by two grid and restyles three of them when paint()
 * is called, which the owner does as the current line changes.
 */
#include "warehouse/control/LineUnits.h"

#include "controls/Controls.h"

using namespace forms;

namespace warehouse {

LineUnits::LineUnits(data::DataSet& lines, const QString& prefix, const QStringList& captions) : m_lines(lines)
{
    const char* const names[]{"eUnitatsDemanades", "eUnitatsServides", "eUnitatsPendents", "eUnitatsCancelades"};
    const char* const fields[]{"UNITATSDEMANADES", "UNITATSSERVIDES", "UNITATSPENDENTS", "UNITATSCANCELADES"};
    std::vector<Item> counts;
    for (int i = 0; i < 4; ++i) {
        auto* count = new TDBEditLabel(names[i], captions.value(i), lines, prefix + fields[i],
                                       {.width = 7, .Editable = false, .format = ",0.00"});
        counts.push_back(count);
        // The units ordered, at index 0, keep their plain look.
        if (i > 0)
            m_moved.emplace_back(count, prefix + fields[i]);
    }
    Grid{{counts[0], counts[1]}, {counts[2], counts[3]}}.attachTo(this, 0);
}

void LineUnits::paint()
{
    for (const auto& [count, field] : m_moved) {
        // The order of the tests matters: the field is read only with a current line. Without one
        // the count is drawn grey, like a 0.
        const bool moved = m_lines.isOpen() && !m_lines.isEmpty() && !m_lines[field].toDecimal().isZero();
        setTextColour(count->Dbedit, moved ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
        QFont font = count->Dbedit->font();
        font.setBold(moved);
        count->Dbedit->setFont(font);
    }
}

}  // namespace warehouse
