#include "agenda/window/ProfessionalBar.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "support/Bench.h"

namespace {

void OpenTheAgenda(benchmark::State& state)
{
    const BenchClinic clinic;
    measure(state, [] {
        TFCitacions agenda;
        agenda.resize(1280, 660);
        showWindow(agenda);
    });
}
CLINIC_BENCHMARK(OpenTheAgenda);

void ChangeTheDay(benchmark::State& state)
{
    const BenchClinic clinic;
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    int weekday = 0;
    measure(state, [&] {
        weekday = weekday % 5 + 1;
        click(agenda, QString("TS%1").arg(weekday));
    });
}
CLINIC_BENCHMARK(ChangeTheDay);

/// With every professional of the clinic on the page.
void ChangeTheDayOfEverybody(benchmark::State& state)
{
    const BenchClinic clinic;
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    choose(agenda, "CBModulos", "TODOS");
    auto* bar = agenda.findChild<agenda::ProfessionalBar*>();
    for (const auto& button : bar->buttons())
        bar->click(button.key, true);
    int weekday = 0;
    measure(state, [&] {
        weekday = weekday % 5 + 1;
        click(agenda, QString("TS%1").arg(weekday));
    });
}
CLINIC_BENCHMARK(ChangeTheDayOfEverybody);

void ChangeTheWeek(benchmark::State& state)
{
    const BenchClinic clinic;
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    click(agenda, "TS0");
    int step = 0;
    measure(state, [&] { click(agenda, ++step % 2 ? "SBDcha" : "SBIzq"); });
}
CLINIC_BENCHMARK(ChangeTheWeek);

/// The boxes' page, going from day to day.
void ChangeTheDayOfTheBoxes(benchmark::State& state)
{
    const BenchClinic clinic;
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    click(agenda, "TSOcupacion");
    int step = 0;
    measure(state, [&] { click(agenda, ++step % 2 ? "SpeedButton2" : "SpeedButton1"); });
}
CLINIC_BENCHMARK(ChangeTheDayOfTheBoxes);

/// From "Grabar" to the agenda showing the booking, in a free slot of the coming weeks.
void SaveABooking(benchmark::State& state)
{
    const BenchClinic clinic;
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    auto& morning = find<agenda::SlotGrid>(agenda, "DBG1_1");
    int week = 2;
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
            click(dialog, "sbOK");
            elapsed = timer.nsecsElapsed();
        });
        click(agenda, "acNuevaCita");
        state.SetIterationTime(double(elapsed) / 1e9);
    }
}
BENCHMARK(SaveABooking)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
