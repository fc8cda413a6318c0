#pragma once

#include <QDateTime>

#include <chrono>
#include <optional>

/// The only source of the date and time, so that tests can set it.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    /// Stops the clock at a moment; with nothing, it follows the machine again.
    static void set(std::optional<QDateTime> moment);
    static bool isStopped();

    /// Waits that long. A stopped clock is moved on instead, so that tests need not wait.
    static void pause(std::chrono::milliseconds duration);

    /// For tests that run a whole program: stops the clock at the moment that the environment variable
    /// AMBRELA_TEST_CLOCK gives ("2026-03-05T10:00:00"). Without the variable nothing changes.
    static void followEnvironment();
};
