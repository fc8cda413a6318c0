#pragma once

#include <QStringList>

namespace core {

/// Deletes these files and those left from the last exit, and notes in "temporales.txt" the ones that resist.
/// Only the name of each counts: nothing outside os::temporaryDir() is ever deleted.
void deleteTemporaryFiles(QStringList files);

}  // namespace core
