#pragma once

// Timing a program from its start to the painting of one of its windows, which the hook built as
// bench-window-shown reports on the program's output as "shown <KiB held>".

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

/// Starts `program` with `arguments` once a round and times it to the painting of the window named `window`; the
/// program ends there. Gives the hook's last report, or nothing when the window never showed, which fails the
/// benchmark with what the program said.
inline QByteArray timeToWindowShown(benchmark::State& state, const QString& program, const QStringList& arguments,
                                    const QString& window)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", WINDOW_SHOWN_HOOK);
    environment.insert("AMBRELA_BENCH_WINDOW", window);
    // Under the sanitizers their runtime would otherwise refuse to come after the hook.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    QByteArray said;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        while (!process.canReadLine() && process.waitForReadyRead(10'000)) {
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        said = process.readLine().trimmed();
        if (!said.startsWith("shown ")) {
            process.kill();
            process.waitForFinished();
            const std::string why =
                window.toStdString() + " never showed: " + process.readAllStandardError().toStdString();
            ADD_FAILURE() << why;
            state.SkipWithError(why.c_str());
            return {};
        }
        process.waitForFinished();
    }
    return said;
}
