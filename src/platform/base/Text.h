#pragma once

#include <QDateTime>
#include <QStringList>

/// "dd/mm/yyyy"; empty for an invalid date.
QString formatDate(QDate date);
/// "hh:mm", or "hh:mm:ss" when there are seconds.
QString formatTime(QTime time);
/// The date, followed by the time unless it is midnight.
QString formatDateTime(const QDateTime& moment);

/// Reads "1/2/2024", "01-02-24", "01022024" (all 1 February) and "2024-02-01"; a missing year is this year.
/// Invalid when the text is no date.
QDate parseDate(const QString& text);
/// Reads "9:30", "09:30:15" and "9".
QTime parseTime(const QString& text);
/// Reads a date with or without a time after it.
QDateTime parseDateTime(const QString& text);

/// Splits at commas and blanks; an item that holds either is in double quotes, and a quote in it is doubled.
QStringList splitCommaText(const QString& text);
QString joinCommaText(const QStringList& items);

QString fromWindows1252(const QByteArray& bytes);
/// Characters that the code page lacks become "?".
QByteArray toWindows1252(const QString& text);
/// A text file's contents: UTF-8 where they are valid as such, else Windows-1252.
QString decodeText(const QByteArray& bytes);

/// The text in capitals and without accents, as the database compares names.
QString foldText(const QString& text);
