#pragma once

#include <QByteArray>
#include <QString>

/// The whole file; throws Error when it cannot be read.
QByteArray readFile(const QString& path);
/// Replaces the file in one step, so that it is never left half written; throws Error.
void writeFile(const QString& path, const QByteArray& contents);
