#pragma once

#include <optional>

/// What every editor of treatments checks about the teeth before saving.
namespace chart {

/// The "De pieza" and "A pieza" fields; one that the treatment does not show is empty.
struct ToothRange {
    std::optional<int> from;
    std::optional<int> to;

    bool operator==(const ToothRange&) const = default;
};

/// Why a record cannot be saved. The values are the catalogue's refusals: MissatgeNum(static_cast<int>(problem)).
enum class ToothProblem {
    AbsentTooth = 63,
    NoTreatment = 64,
    InvalidTooth = 65,
    RepeatedTooth = 67,
    AcrossArches = 68,
};

/// The range running from left to right on the drawing. The numbers stay as they are, deciduous or not.
ToothRange ordered(ToothRange range);

/// The first thing wrong with the teeth. Only a `bridge` needs two different ones.
std::optional<ToothProblem> checkTeeth(const ToothRange& range, bool bridge = true);

}  // namespace chart
