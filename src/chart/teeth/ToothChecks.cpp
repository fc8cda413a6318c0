/*
 * Puts a pair of teeth in drawing order and finds the first reason to refuse it; a missing end is
 * no problem.
 */
#include "chart/teeth/ToothChecks.h"

#include "chart/teeth/Teeth.h"

namespace chart {

ToothRange ordered(ToothRange range)
{
    // From 21 to 11 the positions are 9 and 8, so the ends are swapped.
    if (range.from && range.to && archPosition(*range.to) < archPosition(*range.from))
        std::swap(range.from, range.to);
    return range;
}

std::optional<ToothProblem> checkTeeth(const ToothRange& range, bool bridge)
{
    if ((range.from && !isValidTooth(*range.from)) || (range.to && !isValidTooth(*range.to)))
        return ToothProblem::InvalidTooth;
    if (!range.from || !range.to)
        return std::nullopt;
    // Comparing permanent numbers makes 55 and 15 the same tooth.
    if (bridge && permanentTooth(*range.from) == permanentTooth(*range.to))
        return ToothProblem::RepeatedTooth;
    if (isUpperTooth(*range.from) != isUpperTooth(*range.to))
        return ToothProblem::AcrossArches;
    return std::nullopt;
}

}  // namespace chart
