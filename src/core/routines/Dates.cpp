/*
 * Converts dates and times to and from the text forms and minute counts that the program uses, and
 * works out ages and the limits of weeks, months and quarters. The results depend on the arguments
 * alone, except that Edat reads the clock and NomDiaSetmana the program's language. Texts that
 * must become a real date go through parsedDate, which throws instead of returning an invalid one.
 */
#include "core/routines/Dates.h"

#include "core/routines/Text.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"

#include <QCoreApplication>

namespace {

QDate parsedDate(const QString& text, const QString& format)
{
    const QDate date = QDate::fromString(text.trimmed(), format);
    if (!date.isValid())
        throw Error(QCoreApplication::translate("core", "'%1' no es una fecha válida").arg(text));
    return date;
}

}  // namespace

QString MinutsAHora(int minutes)
{
    // 495 minutes give "08:15"; hours do not wrap at midnight, so 1500 gives "25:00".
    return OmpleZeros(minutes / 60, 2) + ':' + OmpleZeros(minutes % 60, 2);
}

int HoraAMinuts(const QString& text)
{
    // The positions are fixed, so the hours need their leading zero; the character between the
    // parts is not checked.
    return text.left(2).toInt() * 60 + text.mid(3, 2).toInt();
}

QString HoraAText(bool withSeconds, QTime time)
{
    return time.toString(withSeconds ? "HH:mm:ss" : "HH:mm");
}

QString HoraATextSeparador(const QString& separator, bool withMilliseconds, QTime time)
{
    // The separator goes in after formatting, since a letter such as "h" inside the format would
    // be read as a field.
    return time.toString(withMilliseconds ? "HH:mm:ss:zzz" : "HH:mm:ss").replace(':', separator);
}

int Edat(QDate birth)
{
    return EdatADia(birth, Clock::today());
}

int EdatADia(QDate birth, QDate day)
{
    // Day 0 of stored dates stands for "no date".
    if (!birth.isValid() || birth <= QDate(1899, 12, 30))
        return 0;
    // Pairs compare the month first and then the day: born on 15 June 1990, a person is 29 on 14
    // June 2020 and 30 the next day.
    const bool beforeBirthday = std::pair(day.month(), day.day()) < std::pair(birth.month(), birth.day());
    return day.year() - birth.year() - (beforeBirthday ? 1 : 0);
}

QString NomDiaSetmana(QDate date)
{
    static const QStringList catalan{"Dilluns", "Dimarts", "Dimecres", "Dijous", "Divendres", "Dissabte", "Diumenge"};
    static const QStringList french{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimange"};
    static const QStringList spanish{"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sábado", "Domingo"};
    // dayOfWeek() counts from 1 for Monday; an invalid date gives 0, and value(-1) is then an
    // empty name.
    return (FValors.Idioma == 0 ? catalan : FValors.Idioma == 6 ? french : spanish).value(date.dayOfWeek() - 1);
}

QDate IniciSetmana(QDate date)
{
    return date.addDays(Qt::Monday - date.dayOfWeek());
}

QDate FiSetmana(QDate date)
{
    return date.addDays(Qt::Sunday - date.dayOfWeek());
}

QDate PrimerDiaMes(QDate date)
{
    return {date.year(), date.month(), 1};
}

QDate UltimDiaMes(QDate date)
{
    return {date.year(), date.month(), date.daysInMonth()};
}

QDate PrimerDiaTrimestre(QDate date)
{
    // Integer division drops to the quarter's start: August gives (8 - 1) / 3 * 3 + 1 = 7, July.
    return {date.year(), (date.month() - 1) / 3 * 3 + 1, 1};
}

QDate UltimDiaTrimestre(QDate date)
{
    return PrimerDiaTrimestre(date).addMonths(3).addDays(-1);
}

QDate PrimerOctubre(QDate date)
{
    // 15 March 2024 gives 1 October 2023, while 1 October 2024 gives itself.
    return {date.month() < 10 ? date.year() - 1 : date.year(), 10, 1};
}

QString DataAAAAMMDD(QDate date)
{
    return date.toString("yyyyMMdd");
}

QDate AAAAMMDDAData(const QString& text)
{
    // Anything after the eighth character, such as a time, is ignored.
    return parsedDate(text.left(8), "yyyyMMdd");
}

QString DataCompactaAText(const QString& text)
{
    return text.mid(6, 2) + '/' + text.mid(4, 2) + '/' + text.left(4);
}

QString DataASQL(QDate date)
{
    return date.toString("MM/dd/yyyy");
}

QString TextDataASQL(const QString& text)
{
    return parsedDate(text, "d/M/yyyy").toString("M/d/yyyy");
}
