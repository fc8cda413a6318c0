#include "platform/os/Settings.h"

#include "platform/base/Error.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"

#include <QCoreApplication>

#include <sodium.h>

namespace os {

namespace {

constexpr QLatin1StringView secretMark("$secret1$");
constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype overhead = nonceSize + crypto_secretbox_MACBYTES;

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

QByteArray installationKey()
{
    const QByteArray key = QByteArray::fromHex(requiredSetting("installation", "key").toLatin1());
    if (sodium_init() < 0 || key.size() != crypto_secretbox_KEYBYTES)
        throw Error(QCoreApplication::translate("os", "La clave de la instalación no es válida"));
    return key;
}

}  // namespace

QString setting(const QString& section, const QString& key)
{
    return IniFile(settingsPath()).value(section, key);
}

QString requiredSetting(const QString& section, const QString& key)
{
    const QString value = setting(section, key);
    if (value.isEmpty()) {
        throw Error(QCoreApplication::translate("os", "Falta el valor %1 de la sección [%2] en %3")
                        .arg(key, section, settingsPath()));
    }
    return value;
}

QString encryptSecret(const QString& secret)
{
    if (secret.isEmpty())
        return {};
    QByteArray key = installationKey();
    QByteArray plain = secret.toUtf8();
    QByteArray box(overhead + plain.size(), '\0');
    randombytes_buf(box.data(), nonceSize);
    crypto_secretbox_easy(bytes(box) + nonceSize, bytes(plain), plain.size(), bytes(box), bytes(key));
    return secretMark + QString::fromLatin1(box.toBase64());
}

bool isEncryptedSecret(const QString& stored)
{
    return stored.startsWith(secretMark);
}

QString decryptSecret(const QString& stored)
{
    if (!isEncryptedSecret(stored))
        return stored;
    QByteArray key = installationKey();
    QByteArray box = QByteArray::fromBase64(stored.mid(secretMark.size()).toLatin1());
    QByteArray plain(std::max<qsizetype>(box.size() - overhead, 0), '\0');
    if (plain.isEmpty() || crypto_secretbox_open_easy(bytes(plain), bytes(box) + nonceSize, box.size() - nonceSize,
                                                      bytes(box), bytes(key)) != 0) {
        throw Error(QCoreApplication::translate("os", "No se puede descifrar una contraseña guardada"));
    }
    return QString::fromUtf8(plain);
}

}  // namespace os
