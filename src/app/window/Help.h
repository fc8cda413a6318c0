#pragma once

namespace app {

/// Asks the help service for the page of a help context, and opens it. A failure is shown, not thrown.
void AppHelp(int context);

/// The help context of the window that has the focus; the main window's when that has none.
int activeHelpContext();

}  // namespace app
