#pragma once

#include <QByteArray>
#include <QString>

/// The whole file; throws Error when it cannot be read.
QByteArray readFile(const QString& path);
/// Replaces the file in one step, so that it is never left half written; throws Error.
void writeFile(const QString& path, const QByteArray& contents);

/// A title made fit to be a file's name, on Windows too: each character that no file name may hold ("/", "\\", ":",
/// "*", "?", '"', "<", ">", "|" and the control characters) becomes "-", and the spaces and dots at its ends go.
QString fileNameOf(const QString& title);
