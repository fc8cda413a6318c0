#pragma once

#include "support/Clinic.h"

#include <benchmark/benchmark.h>

/// A running clinic on a copy of the sample that AMBRELA_SAMPLE names: "large", or else the small one.
class BenchClinic : public Clinic {
public:
    BenchClinic() : Clinic(qgetenv("AMBRELA_SAMPLE") == "large" ? Contents::LargeSample : Contents::SmallSample) {}

    using Clinic::count, Clinic::db, Clinic::expectMessage, Clinic::expectQuestion, Clinic::run, Clinic::value;

private:
    void TestBody() override {}
};

/// Times `action`, with the painting it causes, and counts the statements that it runs. `prepare` comes before each
/// round and is not measured.
inline void measure(benchmark::State& state, const std::function<void()>& action,
                    const std::function<void()>& prepare = {})
{
    qint64 statements = 0;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            settle();
            state.ResumeTiming();
        }
        const qint64 before = DMArxius.FIBDades().statementCount();
        action();
        settle();
        statements += DMArxius.FIBDades().statementCount() - before;
    }
    state.counters["statements"] = benchmark::Counter(double(statements), benchmark::Counter::kAvgIterations);
}

/// Registers a benchmark with a fixed number of rounds, so that its clinic is copied only once.
#define CLINIC_BENCHMARK(function) BENCHMARK(function)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime()
