#pragma once

// Going through every page of a window as a person would, by choosing each tab in turn.

#include <QWidget>

#include <functional>

/// Shows, one by one, every page that the user can reach, pages inside pages too, and calls `shown` on each with its
/// path: "window/page/inner page". A page that the window refuses to change to (as it may while something is being
/// edited) is skipped, and so is what lies inside it.
void visitPages(QWidget& window, const std::function<void(QWidget& page, const QString& path)>& shown);
