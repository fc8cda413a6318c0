#pragma once

#include <QString>

/// The installation's owner-only settings file, which holds the passwords and keys that no program may carry.
namespace os {

/// A value of the file; empty when it is not there.
QString setting(const QString& section, const QString& key);

/// The same, but throws when it is missing or empty.
QString requiredSetting(const QString& section, const QString& key);

/// Enciphers a secret for storing, under the installation's key. The result is plain ASCII; empty stays empty.
QString encryptSecret(const QString& secret);

/// Whether the text came from encryptSecret().
bool isEncryptedSecret(const QString& stored);

/// The secret behind a stored text, or the text itself when it was stored in the clear. Throws when it was altered,
/// or enciphered by another installation.
QString decryptSecret(const QString& stored);

}  // namespace os
