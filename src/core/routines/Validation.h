#pragma once

#include <QString>

/// A Spanish NIF, NIE or CIF with the right control character.
bool ValidaNIF(const QString& text);

/// ValidaNIF when the clinic has asked for it; otherwise true.
bool ValidaNIFSiCal(const QString& text);

/// The control letter of a person's identifier, given as nine upper-case characters.
bool ComprovaLletraNIF(const QString& text);

bool EsIBANValid(const QString& account);

/// The account's remainder modulo 97; 0 when it holds anything but letters and digits.
int ModulIBAN(const QString& account);

/// A to Z replaced by 10 to 35.
QString LletresANumeros(const QString& text);

bool EsCorreuValid(const QString& address);
bool CaractersCorreuValids(const QString& text);

/// Empty, or so many digits once punctuation is removed.
bool ValidaTelefon(const QString& text, int minimum, int maximum);

/// An existing "dd/mm/yyyy" of the years 1801 to 9998.
bool EsDataValida(const QString& text);

/// "HH:MM" up to 24:59.
bool EsHoraValida(const QString& text);

/// A tooth in two-digit notation: quadrant 1 to 8, tooth 1 to 8.
bool EsPecaValida(const QString& text);
