#pragma once

#include "sms/Run.h"

#include <optional>

namespace sms {

/// One cycle: connects, reads the settings, queues the reminders and posts the queue. Failures become lines of the
/// log. Gives the settings read, or none when there was no connection. `retrySeconds` is only told in the log.
std::optional<Settings> runCycle(RunLog& log, const Identity& identity, double retrySeconds);

/// The hour's registration id and user for a start that lacks them: those of the installation and "SUPERVISOR", but
/// only inside the clinic's sending hours. Empty outside them, or without a connection.
std::optional<Identity> fallbackIdentity();

/// Appends the run's lines to the day's log, under a line of asterisks. A failure only adds a line to the run's.
void writeLog(RunLog& log);

}  // namespace sms
