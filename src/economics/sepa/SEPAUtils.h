#pragma once

#include "platform/base/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

/// The text, date and amount forms of the banks' direct-debit messages, and the checks of what goes into them.
namespace economics::sepa {

/// A new message identifier: 32 hexadecimal digits.
QString GeneraIdMensaje();

/// "2026-03-10T09:05:00.000Z", of a moment in universal time.
QString FormatoFechaHora(const QDateTime& moment);

/// "2026-03-10".
QString FormatoFecha(QDate date);

/// The amount with two decimals, cut and not rounded: 12.345 gives "12.34", 7 gives "7.00".
QString FormatoImporte(Decimal amount);

/// The text with every character mapped into the banks' character set; it keeps its length.
QString CaracteresSEPA(const QString& text);

/// CaracteresSEPA of the text, cut to the maximum when it is 0 or more.
QString TextoSEPA(const QString& text, int maximum);

/// The two check digits of ISO 7064 MOD 97-10 over the text's digits and letters (A = 10 ... Z = 35), others
/// dropped: "02" to "98". The remainder is taken digit by digit, so that a text of any length gives its digits.
QString DigitosControl(const QString& text);

/// The sequence types, in the order of their indexes.
const QStringList& sequenceTypes();
QString NombreSecuencia(int index);
int indexOfSequence(const QString& code);

/// The purpose codes, in the order of their indexes.
const QStringList& purposeCodes();
QString NombreProposito(int index);
int indexOfPurpose(const QString& code);

/// An account or bank code as the message writes it: without blanks, in capitals.
QString compact(const QString& code);

/// Two letters, two digits and up to 30 letters or digits (24 characters in all for Spain), whose MOD 97 is 1.
bool validIban(const QString& iban);

/// Eight or eleven characters of the ISO 9362 form.
bool validBic(const QString& bic);

/// The creditor identifier that a company's tax id and suffix give: country, check digits, suffix, tax id.
QString creditorIdentifier(const QString& country, const QString& suffix, const QString& taxId);

/// A country, the check digits of what follows its seventh character, a three-character suffix and, for Spain, a
/// valid Spanish tax id.
bool validCreditorIdentifier(const QString& identifier);

}  // namespace economics::sepa
