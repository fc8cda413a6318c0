#pragma once

// Going through every page of a window as a person would, by choosing each tab in turn.

#include "platform/db/Connection.h"

#include <QWidget>

#include <functional>

using PageShown = std::function<void(QWidget& page, const QString& path)>;
using TabChosen = std::function<void(const QString& path)>;

/// Shows, one by one, every page that the user can reach, pages inside pages too, and calls `shown` on each with its
/// path: "window/page/inner page". A page that the window refuses to change to (as it may while something is being
/// edited) is skipped, and so is what lies inside it. With `chosen`, the tab bars of the window that stand on their
/// own, choosing what the window shows, are then clicked tab by tab too, and `chosen` gets "window/bar/tab text".
void visitPages(QWidget& window, const PageShown& shown, const TabChosen& chosen = {});

/// The path of the page that visitPages is changing to while the window settles on it, for what the window asks on
/// the way; empty at any other time.
QString pageBeingShown();

/// Readies the clinic of `db` for opening every window of the menu: the windows that show web pages find their
/// engine, the clinic's outside services (the SMS gateway below "sms/") are at `site`, a server on loopback, and the
/// archive of old pictures lies beside the clinic, as a new installation has it.
void readyForEveryWindow(db::Connection& db, const QString& site);
