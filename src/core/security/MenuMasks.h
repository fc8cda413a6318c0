#pragma once

#include <QStringList>

class QAction;
class QMenuBar;
class QWidget;

/// The scheme that governs the menu when the rights layer is not in use: masks and palettes with one place for each
/// menu entry, numbered by its "tag" property. Entries without a positive tag are outside it.

/// Hides the entries of a menu or menu bar by the installation's mask, and disables them by the user's.
void AplicaPermisosMenu(QWidget& menu);

/// Rebuilds the quick-button bar from the user's palette.
void CarregaBotonsUsuari();

/// Lists the menu's captions, and the position code and tag of each. False when it is empty.
bool LlistaMenu(QStringList& captions, QStringList& codes, const QMenuBar& menu);

namespace core {

int menuTag(const QAction& entry);

}  // namespace core
