/*
 * Codes text by two reversible schemes, hashes passwords with Argon2id and makes random ones.
 * passwordMatches tells a hash from the old coding by its prefix, so both kinds can be stored side
 * by side. The reversible schemes take their constants from the settings, and text must be decoded
 * with the constants and the level or key it was coded with.
 */
#include "core/security/Passwords.h"

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/os/Settings.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <sodium.h>

namespace {

constexpr unsigned long long hashPasses = 2;
// In bytes, so 19 MiB. Each hash string records its own passes and memory, so changing these
// values leaves earlier hashes verifiable.
constexpr size_t hashMemory = 19 * 1024 * 1024;

int constant(const QString& name)
{
    // At least 1, because two of the constants are used as divisors and text that is no number
    // reads as 0.
    return std::max(os::requiredSetting("passwords", name).toInt(), 1);
}

/// Adds to, or takes from, each byte the level's offset and its position.
QByteArray shifted(QByteArray bytes, int level, int direction)
{
    const int offset = level % constant("LevelModulus");
    const int positionModulus = constant("PositionModulus");
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] + direction * (offset + (i + 1) % positionModulus));
    return bytes;
}

QByteArray reversed(QByteArray bytes)
{
    std::ranges::reverse(bytes);
    return bytes;
}

/// The key steps with the scrambled byte, whichever side that is on.
QByteArray scrambled(QByteArray bytes, int seed, bool inputIsScrambled)
{
    const unsigned multiplier = constant("Multiplier");
    const unsigned addend = constant("Addend");
    auto key = quint16(seed);
    for (char& byte : bytes) {
        // Kept before the byte is overwritten, because the key must step with the scrambled byte:
        // the output when scrambling, the input when restoring. Both directions then run through
        // the same sequence of keys.
        const auto input = quint8(byte);
        // Only the high half of the 16-bit key is used: key 0x1234 turns 0x41 into 0x41 ^ 0x12 =
        // 0x53.
        byte = char(input ^ (key >> 8));
        key = quint16((key + (inputIsScrambled ? input : quint8(byte))) * multiplier + addend);
    }
    return bytes;
}

QChar randomCharacter(char first, char last)
{
    // The upper bound is exclusive, hence the 1 added to it.
    return QChar(QRandomGenerator::system()->bounded(first, last + 1));
}

}  // namespace

QString CodificaClau(const QString& text, int level)
{
    return fromWindows1252(reversed(shifted(toWindows1252(text), level, 1)));
}

QString DescodificaClau(const QString& stored, int level)
{
    QByteArray bytes = toWindows1252(stored);
    // Blanks at the end must go before the reversal; they would otherwise become the first bytes
    // and move each real byte to another position, and so to another shift.
    while (bytes.endsWith(' '))
        bytes.chop(1);
    // Undoes CodificaClau in the opposite order, since the shifts were counted from the start of
    // the unreversed text.
    return fromWindows1252(shifted(reversed(bytes), level, -1));
}

QByteArray Encripta(const QByteArray& text, int key)
{
    return scrambled(text, key, false);
}

QByteArray Desencripta(const QByteArray& text, int key)
{
    return scrambled(text, key, true);
}

QString GeneraClau(int length)
{
    QString password;
    while (password.size() < length) {
        const int seventh = QRandomGenerator::system()->bounded(7);
        // Of the seven draws, 0 gives a digit, 1 and 2 a capital, and 3 to 6 a small letter.
        password += seventh == 0   ? randomCharacter('0', '9')
                    : seventh <= 2 ? randomCharacter('A', 'Z')
                                   : randomCharacter('a', 'z');
    }
    return password;
}

namespace core {

QString hashPassword(const QString& password)
{
    const QByteArray bytes = password.trimmed().toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0 || crypto_pwhash_str_alg(hash, bytes.data(), bytes.size(), hashPasses, hashMemory,
                                                   crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw Error(QCoreApplication::translate("core", "No se ha podido cifrar la clave"));
    }
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(crypto_pwhash_argon2id_STRPREFIX);
}

bool passwordMatches(const QString& password, const QString& stored, int level)
{
    const QString trimmed = password.trimmed();
    // Refused before the stored text is looked at, so an empty stored password does not let an
    // empty entry in.
    if (trimmed.isEmpty())
        return false;
    if (!isPasswordHash(stored))
        return DescodificaClau(stored, level).trimmed() == trimmed;
    const QByteArray bytes = trimmed.toUtf8();
    return sodium_init() >= 0 && crypto_pwhash_str_verify(stored.toLatin1().data(), bytes.data(), bytes.size()) == 0;
}

QString temporaryPassword()
{
    return GeneraClau(6).toUpper();
}

}  // namespace core
