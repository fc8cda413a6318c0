#pragma once

#include <QDate>
#include <QString>
#include <QTime>

/// "HH:MM" from the minutes since midnight.
QString MinutsAHora(int minutes);

/// The minutes since midnight of "HH:MM"; a part that is not a number counts 0.
int HoraAMinuts(const QString& text);

QString HoraAText(bool withSeconds, QTime time);
QString HoraATextSeparador(const QString& separator, bool withMilliseconds, QTime time);

inline int AnyDe(QDate date)
{
    return date.year();
}
inline int MesDe(QDate date)
{
    return date.month();
}
inline int DiaDe(QDate date)
{
    return date.day();
}

/// Whole years today; 0 without a birth date.
int Edat(QDate birth);
int EdatADia(QDate birth, QDate day);

/// The weekday's name in the program's language.
QString NomDiaSetmana(QDate date);

/// Keeps the day of the month, or takes the last one that exists.
inline QDate SumaMesos(int months, QDate date)
{
    return date.addMonths(months);
}

/// The Monday and the Sunday of the date's week.
QDate IniciSetmana(QDate date);
QDate FiSetmana(QDate date);

QDate PrimerDiaMes(QDate date);
QDate UltimDiaMes(QDate date);
QDate PrimerDiaTrimestre(QDate date);
QDate UltimDiaTrimestre(QDate date);

/// The 1 October that starts the date's season.
QDate PrimerOctubre(QDate date);

QString DataAAAAMMDD(QDate date);

/// Throws on an impossible date.
QDate AAAAMMDDAData(const QString& text);

/// "yyyymmdd" rearranged as "dd/mm/yyyy".
QString DataCompactaAText(const QString& text);

/// "mm/dd/yyyy", as the server reads a date literal.
QString DataASQL(QDate date);

/// "dd/mm/yyyy" as "m/d/yyyy". Throws on an impossible date.
QString TextDataASQL(const QString& text);
