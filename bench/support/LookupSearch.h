#pragma once

#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "support/Bench.h"

/// Times a search in a lookup dialog, ordered by one of its columns, from the end of the typing pause (Down ends it
/// at once) to the rows shown.
inline void measureLookupSearch(benchmark::State& state, const QString& lookup, const QString& field,
                                const QString& text)
{
    TFConsultes dialog(lookup);
    showWindow(dialog);
    auto& grid = find<TDadesGrid>(dialog, "DBG");
    grid.TitleClick(grid.columnOf(field));
    measure(
        state, [] { press(Qt::Key_Down); }, [&] { type(dialog, "MaskEdit1", text); });
    EXPECT_FALSE(grid.dataSet()->isEmpty());
}
