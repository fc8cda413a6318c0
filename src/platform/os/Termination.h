#pragma once

namespace os {

/// Makes SIGTERM, SIGINT and SIGHUP end the program's event loops, the main one and those of its open dialogs, so
/// that it closes its database and ends as after its last window.
void endOnTerminationSignals();

/// Puts those handlers back where something else replaced them, as the database engine does when it first
/// attaches; the database layer calls it after each attachment. Nothing happens unless they were asked for.
void keepTerminationSignals();

}  // namespace os
