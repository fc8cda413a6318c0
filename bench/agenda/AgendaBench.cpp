#include "agenda/window/ProfessionalBar.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "support/Bench.h"

#include <limits>
#include <ranges>

namespace {

/// The agenda as reception sees it, on a screen of 1280 x 720.
struct ShownAgenda : TFCitacions {
    ShownAgenda()
    {
        resize(1280, 660);
        showWindow(*this);
    }
};

/// Times clicks on the weekday pages, Monday to Friday in turn.
void measureWeekdays(benchmark::State& state, QWidget& agenda)
{
    int weekday = 0;
    measure(state, [&] {
        weekday = weekday % 5 + 1;
        click(agenda, QString("TS%1").arg(weekday));
    });
}

/// Times going forward and back in turn.
void measureBackAndForth(benchmark::State& state, QWidget& agenda, const QString& forward, const QString& back)
{
    int step = 0;
    measure(state, [&] { click(agenda, ++step % 2 ? forward : back); });
}

void OpenTheAgenda(benchmark::State& state)
{
    const BenchClinic clinic;
    measure(state, [] { const ShownAgenda agenda; });
}
CLINIC_BENCHMARK(OpenTheAgenda);

void ChangeTheDay(benchmark::State& state)
{
    const BenchClinic clinic;
    ShownAgenda agenda;
    measureWeekdays(state, agenda);
}
CLINIC_BENCHMARK(ChangeTheDay);

/// With the first `count` professionals of the bar on the page, or all of them.
void measureDayOfSeveral(benchmark::State& state, size_t count = std::numeric_limits<size_t>::max())
{
    const BenchClinic clinic;
    ShownAgenda agenda;
    choose(agenda, "CBModulos", "TODOS");
    auto* bar = agenda.findChild<agenda::ProfessionalBar*>();
    for (const auto& button : bar->buttons() | std::views::take(count))
        bar->click(button.key, true);
    measureWeekdays(state, agenda);
}

/// Every professional of the clinic, the twenty of either sample.
void ChangeTheDayOfEverybody(benchmark::State& state)
{
    measureDayOfSeveral(state);
}
CLINIC_BENCHMARK(ChangeTheDayOfEverybody);

/// Five of them, as a clinic looks at those in today.
void ChangeTheDayOfFiveProfessionals(benchmark::State& state)
{
    measureDayOfSeveral(state, 5);
}
CLINIC_BENCHMARK(ChangeTheDayOfFiveProfessionals);

/// A page of the agenda, going forward and back with its own buttons.
void measurePage(benchmark::State& state, const QString& page, const QString& forward, const QString& back)
{
    const BenchClinic clinic;
    ShownAgenda agenda;
    click(agenda, page);
    measureBackAndForth(state, agenda, forward, back);
}

void ChangeTheWeek(benchmark::State& state)
{
    measurePage(state, "TS0", "SBDcha", "SBIzq");
}
CLINIC_BENCHMARK(ChangeTheWeek);

/// The boxes' page, going from day to day.
void ChangeTheDayOfTheBoxes(benchmark::State& state)
{
    measurePage(state, "TSOcupacion", "SpeedButton2", "SpeedButton1");
}
CLINIC_BENCHMARK(ChangeTheDayOfTheBoxes);

/// From "Grabar" to the agenda showing the booking, in a free slot of the coming weeks.
void SaveABooking(benchmark::State& state)
{
    const BenchClinic clinic;
    ShownAgenda agenda;
    auto& morning = find<agenda::SlotGrid>(agenda, "DBG1_1");
    int week = 2;
    qint64 statements = 0;
    for (auto _ : state) {
        agenda.SituaData(QDate::currentDate().addDays(7 * ++week));
        agenda.Refresca();
        const auto& rows = morning.slotModel().rows();
        const auto free =
            std::ranges::find_if(rows, [](const agenda::SlotRow& row) { return row.cita == 0 && row.isSlot(); });
        morning.setFocus();
        morning.setCurrentIndex(morning.slotModel().index(int(free - rows.begin()), 2));
        qint64 elapsed = 0;
        onDialog("FNovaCita", [&](QDialog& dialog) {
            enter(dialog, "EPacient", "1");
            QElapsedTimer timer;
            timer.start();
            const qint64 before = DMArxius.FIBDades().statementCount();
            click(dialog, "sbOK");
            elapsed = timer.nsecsElapsed();
            statements += DMArxius.FIBDades().statementCount() - before;
        });
        click(agenda, "acNuevaCita");
        state.SetIterationTime(double(elapsed) / 1e9);
    }
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SaveABooking)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
