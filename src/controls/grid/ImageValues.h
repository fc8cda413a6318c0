#pragma once

#include <QStringList>

namespace controls {

/// The index of the entry that selects `text`, or -1. An entry is a value, or a comma list of values and ranges
/// ("1-5", "-9", "A-"), with double quotes around a value that holds a separator. Ranges compare as texts.
int ImageIndexOf(const QStringList& entries, const QString& text);

}  // namespace controls
