#pragma once

#include <QString>

/// The reversible coding of menu masks, and of the passwords stored before they were hashed. Keyed by the user's level.
QString CodificaClau(const QString& text, int level);
QString DescodificaClau(const QString& stored, int level);

/// Scrambles bytes with a running key. It hides them from a glance; secrets go through os::encryptSecret().
QByteArray Encripta(const QByteArray& text, int key);
QByteArray Desencripta(const QByteArray& scrambled, int key);

/// A random password of digits and letters.
QString GeneraClau(int length);

namespace core {

/// S_USUARIS.USRCORREU. In Old and Reset what is typed is put in capitals; Provisional and Reset force a change.
enum class PasswordState { Old = 0, Own = 1, Provisional = 2, Reset = 3 };

/// What S_USUARIS.USRCLAU stores: the Argon2id hash of the trimmed password.
QString hashPassword(const QString& password);

bool isPasswordHash(const QString& stored);

/// Whether the password is the stored one, be that a hash or in the old coding. Blanks alone never match.
bool passwordMatches(const QString& password, const QString& stored, int level);

/// Six random capitals and digits, for an administrator to hand to a user.
QString temporaryPassword();

}  // namespace core
