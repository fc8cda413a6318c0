#pragma once

#include <QString>

namespace os {

/// The computer's name without its domain, in capitals and at most 15 characters, as Windows gives it.
/// The environment's COMPUTERNAME overrides it.
QString machineName();

/// The name of the user who runs the program; the environment's USERNAME overrides it.
QString userName();

}  // namespace os
