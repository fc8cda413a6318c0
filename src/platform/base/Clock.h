#pragma once

#include <QDateTime>

#include <optional>

/// The only source of the date and time, so that tests can set it.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    /// Stops the clock at a moment; with nothing, it follows the machine again.
    static void set(std::optional<QDateTime> moment);
};
