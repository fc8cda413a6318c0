/*
 * GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads are
 * global, like the Qt types.
 */
#pragma once

// Readable values in the messages of failed expectations.

#include <QDateTime>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Shows at most 400 bytes, percent-encoded except for spaces, so a line break appears as %0A.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.left(400).toPercentEncoding(" ").toStdString() << '"';
}

inline void PrintTo(QDate date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(QTime time, std::ostream* out)
{
    *out << time.toString().toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* out)
{
    *out << moment.toString(Qt::ISODate).toStdString();
}

// The constraint keeps out types that merely convert to QString, such as literals.
inline std::ostream& operator<<(std::ostream& out, const std::same_as<QString> auto& text)
{
    return out << text.toStdString();
}
