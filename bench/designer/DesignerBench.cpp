#include "designer/dialogs/Editors.h"
#include "designer/page/DesignPage.h"
#include "designer/window/UfrmToolForm.h"
#include "platform/design/Design.h"
#include "support/Bench.h"
#include "support/Startup.h"

#include <QElapsedTimer>
#include <QProcess>

using namespace designer;

namespace {

/// The sample's questionnaire with the most items, open in the designer's window.
struct OpenDesigner {
    BenchClinic clinic;
    int model = clinic
                    .value("select first 1 id_cuestionari from cs_cuestionaris_campos group by id_cuestionari "
                           "order by count(*) desc")
                    .toInt();
    TfrmToolForm window{DMArxius.FIBDades(), 0};

    OpenDesigner()
    {
        showWindow(window);
        window.open(model);
    }
    /// The items of its biggest container, or of the page.
    design::Selection twenty()
    {
        designer::PageDesign& surface = window.page().design();
        int container = 0;
        for (int c = 0; c < surface.containerCount(); ++c)
            if (surface.itemCount(c) > surface.itemCount(container))
                container = c;
        design::Selection selection{container, {}};
        for (size_t item = 0; item < std::min<size_t>(20, surface.itemCount(container)); ++item)
            selection.items.insert(item);
        return selection;
    }
};

void StartToTheMainWindow(benchmark::State& state)
{
    const BenchClinic clinic;
    timeToWindowShown(state, installProgram("zezozudadaruz"), {"0"}, "frmToolForm");
}
BENCHMARK(StartToTheMainWindow)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

void OpenTheAnamnesis(benchmark::State& state)
{
    OpenDesigner designer;
    measure(state, [&] { designer.window.open(designer.model); });
    state.SetLabel(std::to_string(designer.window.page().items().size()) + " items");
}
CLINIC_BENCHMARK(OpenTheAnamnesis);

void SaveTheAnamnesis(benchmark::State& state)
{
    OpenDesigner designer;
    measure(state, [&] { designer.window.save(); });
}
CLINIC_BENCHMARK(SaveTheAnamnesis);

void DragTwentyItemsAStep(benchmark::State& state)
{
    OpenDesigner designer;
    designer::PageDesign& surface = designer.window.page().design();
    surface.select(designer.twenty());
    measure(state, [&] { surface.nudge({1, 1}, false, "drag"); });
    surface.endGesture();
    state.SetLabel(std::to_string(surface.selection().items.size()) + " items");
}
CLINIC_BENCHMARK(DragTwentyItemsAStep);

void UndoTheDragOfTwentyItems(benchmark::State& state)
{
    OpenDesigner designer;
    designer::PageDesign& surface = designer.window.page().design();
    measure(
        state, [&] { surface.undo(); },
        [&] {
            surface.select(designer.twenty());
            for (int step = 0; step < 10; ++step)
                surface.nudge({1, 1}, false, "drag");
            surface.endGesture();
        });
}
CLINIC_BENCHMARK(UndoTheDragOfTwentyItems);

void SelectAllAndAlign(benchmark::State& state)
{
    OpenDesigner designer;
    designer::PageDesign& surface = designer.window.page().design();
    measure(state, [&] {
        surface.select(designer.twenty());
        surface.selectAll();
        surface.align(design::Alignment::Left);
    });
}
CLINIC_BENCHMARK(SelectAllAndAlign);

void TheFieldPicker(benchmark::State& state)
{
    OpenDesigner designer;
    measure(state, [&] { TFExprCampos picker(DMArxius.FIBDades(), designer.model, false); });
}
CLINIC_BENCHMARK(TheFieldPicker);

}  // namespace
