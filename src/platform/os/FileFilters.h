#pragma once

#include <QStringList>

namespace os {

/// A file dialog's filters as Qt takes them, from the form "Description|patterns|Description|patterns" that the
/// clinic's programs write: each description followed by its patterns in brackets, separated by spaces. ";" separates
/// the patterns of one description and "*.*" means every file, so "Fotos|*.jpg;*.bmp|Todos|*.*" gives
/// "Fotos (*.jpg *.bmp)" and "Todos (*)". A description without patterns is left out.
QStringList fileDialogFilters(const QString& filter);

}  // namespace os
