/*
 * Converts a template between its XML and its stored forms, which a four-byte signature tells
 * apart. Packing compresses first and then, given a password, seals the result; unpacking goes the
 * other way. Bytes with neither signature are returned as they are, as plain XML. Both directions
 * derive the key through keyFor, so the salt has to travel with the sealed data.
 */
#include "platform/base/Error.h"
#include "platform/report/model/TemplateFile.h"

#include <sodium.h>

// Compressed: a signature and the deflated XML. Enciphered: another signature, salt, nonce, and that in a secret box.
namespace report {
namespace {

const QByteArray compressedSignature = "RPTZ";
const QByteArray encipheredSignature = "RPTE";
// Salt and nonce travel as one block: keyFor reads the salt from its start, and the box functions
// read the nonce after crypto_pwhash_SALTBYTES.
constexpr int seedSize = crypto_pwhash_SALTBYTES + crypto_secretbox_NONCEBYTES;
constexpr quint32 largest = 64 << 20;

uchar* bytes(QByteArray& array)
{
    return reinterpret_cast<uchar*>(array.data());
}

QByteArray keyFor(const QString& password, QByteArray& seed)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(crypto_secretbox_KEYBYTES, 0);
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0 || crypto_pwhash(bytes(key), key.size(), secret.data(), secret.size(), bytes(seed),
                                           crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                           crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(QObject::tr("No se ha podido preparar la clave de la plantilla."));
    return key;
}

QByteArray decipher(const QByteArray& sealed, const QString& password)
{
    QByteArray seed = sealed.left(seedSize), box = sealed.mid(seedSize);
    // The box must be longer than its authentication tag, which keeps the size of the plain text
    // above zero.
    if (!password.isEmpty() && box.size() > crypto_secretbox_MACBYTES) {
        QByteArray key = keyFor(password, seed), plain(box.size() - crypto_secretbox_MACBYTES, 0);
        if (crypto_secretbox_open_easy(bytes(plain), bytes(box), box.size(), bytes(seed) + crypto_pwhash_SALTBYTES,
                                       bytes(key)) == 0)
            return plain;
    }
    throw Error(QObject::tr("La plantilla está cifrada y la contraseña no es correcta."));
}

}  // namespace

QByteArray packTemplate(const QByteArray& xml, const QString& password)
{
    QByteArray deflated = qCompress(xml);
    if (password.isEmpty())
        return compressedSignature + deflated;
    QByteArray seed(seedSize, 0), box(deflated.size() + crypto_secretbox_MACBYTES, 0);
    // Salt and nonce are drawn anew for each packing, so the same XML and password give different
    // bytes each time.
    randombytes_buf(seed.data(), seedSize);
    QByteArray key = keyFor(password, seed);
    crypto_secretbox_easy(bytes(box), bytes(deflated), deflated.size(), bytes(seed) + crypto_pwhash_SALTBYTES,
                          bytes(key));
    return encipheredSignature + seed + box;
}

QByteArray unpackTemplate(const QByteArray& stored, const QString& password)
{
    if (!isEnciphered(stored) && !stored.startsWith(compressedSignature))
        return stored;
    const QByteArray deflated = isEnciphered(stored) ? decipher(stored.mid(4), password) : stored.mid(4);
    // qCompress puts the unpacked length in four big-endian bytes at the front. It is compared
    // with the limit of 67,108,864 bytes before qUncompress runs; a longer claim ends in the error
    // below.
    const QByteArray xml = deflated.size() > 4 && qFromBigEndian<quint32>(deflated.data()) <= largest
                               ? qUncompress(deflated)
                               : QByteArray();
    if (xml.isEmpty())
        throw Error(QObject::tr("La plantilla comprimida está dañada."));
    return xml;
}

bool isEnciphered(const QByteArray& stored)
{
    return stored.startsWith(encipheredSignature);
}

}  // namespace report
