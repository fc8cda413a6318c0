#pragma once

#include <QColor>
#include <QString>

/// The number with zeros in front up to the width; never cut.
QString OmpleZeros(qint64 number, int width);

/// The text repeated; beyond 260 times it warns and gives nothing.
QString RepeteixText(const QString& text, int count);

QString Esquerra(const QString& text, int count);

/// Replaces until no occurrence is left; in one pass when the new text contains the old one.
QString Substitueix(QString text, const QString& oldText, const QString& newText);

QString CanviaCaracter(QString text, QChar character, const QString& replacement);

/// Removes each of the characters; an empty list means the usual punctuation.
QString TreuCaracters(const QString& characters, QString text);

int ComptaCaracter(const QString& text, QChar character);

/// Counts ignoring case, skipping one character after each match.
int ComptaText(const QString& text, const QString& part);

/// What follows the last slash or backslash.
QString NomFitxer(const QString& path);

/// The folder, with its final separator.
QString RutaFitxer(const QString& path);

/// The first call in a formula, "name(arguments)", or only its arguments.
QString ExtreuParentesi(const QString& formula, bool argumentsOnly);

/// Digits, with at most a leading minus and one decimal point or comma.
bool EsNumeric(const QString& text);

/// Only unaccented letters, Ñ and Ç.
bool EsAlfabetic(const QString& text);

/// An account code of ten digits from its short form: "43.15" is 4300000015.
QString ExpandeixCompte(const QString& code);

/// A colour from six hexadecimal digits, red first. Throws on any other text.
QColor HexAColor(const QString& digits);

/// Rounds to that many decimals, halves to even. Not for money, which is Decimal.
double Arrodonir(double value, int decimals);

template <class T>
T IIf(bool condition, const T& whenTrue, const T& whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

template <class T>
bool EntreValors(const T& value, const T& low, const T& high)
{
    return low <= value && value <= high;
}
