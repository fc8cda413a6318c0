#include "updater/Package.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/os/Installation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cstdio>
#include <set>
#include <sodium.h>
#include <sys/stat.h>
#include <zip.h>

namespace updater {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("updater", text);
}

/// A list of a few thousand files stays well under this.
constexpr zip_uint64_t maximumManifestSize = 1 << 20;

/// An open archive, closed when it goes.
class Archive {
public:
    explicit Archive(const QString& path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!m_zip) {
            zip_error_t reason;
            zip_error_init_with_code(&reason, error);
            const QString text = QString::fromUtf8(zip_error_strerror(&reason));
            zip_error_fini(&reason);
            throw Error(tr("El paquete %1 no se puede abrir: %2").arg(QFileInfo(path).fileName(), text));
        }
    }
    Archive(const Archive&) = delete;
    ~Archive() { zip_discard(m_zip); }

    zip_int64_t count() const { return zip_get_num_entries(m_zip, 0); }
    QString name(zip_uint64_t index) const { return QString::fromUtf8(zip_get_name(m_zip, index, ZIP_FL_ENC_GUESS)); }

    bool isLink(zip_uint64_t index) const
    {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(m_zip, index, 0, &system, &attributes) != 0)
            return true;
        return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
    }

    /// The permission bits that a Unix maker stored; 0644 otherwise.
    int mode(zip_uint64_t index) const
    {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(m_zip, index, 0, &system, &attributes);
        const int bits = system == ZIP_OPSYS_UNIX ? int((attributes >> 16) & 0777) : 0;
        return bits ? bits : 0644;
    }

    /// The size that the entry's headers declare; nothing is read yet.
    zip_uint64_t size(zip_uint64_t index) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw broken(index);
        return stat.size;
    }

    /// The entry's contents, which must be `expected` bytes long: as its headers declare, and as its data turns out.
    /// Nothing larger is ever taken into memory, whatever the headers say.
    QByteArray read(zip_uint64_t index, zip_uint64_t expected) const
    {
        if (size(index) != expected)
            throw broken(index);
        zip_file_t* file = zip_fopen_index(m_zip, index, 0);
        if (!file)
            throw broken(index);
        const auto close = qScopeGuard([&] { zip_fclose(file); });
        QByteArray data(qsizetype(expected), '\0');
        if (zip_fread(file, data.data(), expected) != zip_int64_t(expected))
            throw broken(index);
        // Reading past the end checks the entry's CRC.
        char extra;
        if (zip_fread(file, &extra, 1) != 0)
            throw broken(index);
        return data;
    }

    /// The entry's contents, whatever size its headers declare: only for archives whose digest was verified.
    QByteArray read(zip_uint64_t index) const { return read(index, size(index)); }

    std::optional<zip_uint64_t> find(const QString& name) const
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
        return index < 0 ? std::nullopt : std::optional<zip_uint64_t>(index);
    }

private:
    Error broken(zip_uint64_t index) const { return Error(tr("La parte %1 del paquete está dañada").arg(name(index))); }

    zip_t* m_zip = nullptr;
};

ManifestEntry readEntry(const QJsonObject& object)
{
    ManifestEntry entry;
    entry.name = object["name"].toString();
    entry.size = qint64(object["size"].toDouble(-1));
    entry.sha256 = object["sha256"].toString().toLatin1().toLower();
    bool read = false;
    entry.mode = object["mode"].toString("644").toInt(&read, 8);
    entry.ruta = object["ruta"].toString();
    entry.comprimido = object["comprimido"].toInt() == 1;
    static const QRegularExpression digest("^[0-9a-f]{64}$");
    if (!isPlainName(entry.name) || entry.size < 0 || !digest.match(QString::fromLatin1(entry.sha256)).hasMatch() ||
        !read || entry.mode < 0 || entry.mode > 0777) {
        throw Error(tr("La lista del paquete describe mal la parte «%1»").arg(entry.name));
    }
    return entry;
}

}  // namespace

const ManifestEntry* Manifest::find(const QString& name) const
{
    for (const ManifestEntry& entry : entries)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

QString publicKeyPath()
{
    return os::installationDir() + "/update.pub";
}

QByteArray installationPublicKey()
{
    const QString path = publicKeyPath();
    if (!QFile::exists(path))
        throw Error(tr("No hay clave pública de actualización (%1): no se actualiza nada").arg(path));
    const QByteArray key = QByteArray::fromHex(readFile(path).trimmed());
    if (key.size() != crypto_sign_PUBLICKEYBYTES)
        throw Error(tr("La clave pública de actualización de %1 no es válida").arg(path));
    return key;
}

Manifest verifyManifest(const QByteArray& text, const QByteArray& signature, const QByteArray& publicKey)
{
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(text.constData()), text.size(),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0) {
        throw Error(tr("La firma del paquete no es válida"));
    }
    QJsonParseError parsing;
    const QJsonObject root = QJsonDocument::fromJson(text, &parsing).object();
    if (parsing.error != QJsonParseError::NoError)
        throw Error(tr("La lista del paquete no se puede leer"));

    Manifest manifest{root["version"].toString(), {}, text, signature};
    static const QRegularExpression sixDigits("^[0-9]{6}$");
    if (!sixDigits.match(manifest.version).hasMatch())
        throw Error(tr("La versión «%1» del paquete no es válida").arg(manifest.version));
    std::set<QString> names;
    for (const QJsonValue& value : root["entries"].toArray()) {
        manifest.entries.push_back(readEntry(value.toObject()));
        if (!names.insert(manifest.entries.back().name.toLower()).second)
            throw Error(tr("La lista del paquete repite la parte «%1»").arg(manifest.entries.back().name));
    }
    return manifest;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u':') && !name.contains(QChar(0));
}

bool isInsidePath(const QString& name)
{
    const QString path = QString(name).replace(u'\\', u'/');
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u':') || path.contains(QChar(0)))
        return false;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains("..");
}

Manifest verifyPackage(const QString& path, const QByteArray& publicKey)
{
    const Archive archive(path);
    const auto manifestIndex = archive.find(manifestName);
    const auto signatureIndex = archive.find(signatureName);
    if (!manifestIndex || !signatureIndex)
        throw Error(tr("El paquete %1 no está firmado").arg(QFileInfo(path).fileName()));
    // Both are read before anything is known to be genuine, so their sizes are bounded first.
    const zip_uint64_t manifestSize = archive.size(*manifestIndex);
    if (manifestSize > maximumManifestSize)
        throw Error(
            tr("La lista del paquete %1 es demasiado grande para ser auténtica").arg(QFileInfo(path).fileName()));
    if (archive.size(*signatureIndex) != crypto_sign_BYTES)
        throw Error(tr("La firma del paquete no es válida"));
    Manifest manifest = verifyManifest(archive.read(*manifestIndex, manifestSize),
                                       archive.read(*signatureIndex, crypto_sign_BYTES), publicKey);

    std::set<QString> seen;
    for (zip_int64_t index = 0; index < archive.count(); ++index) {
        if (index == zip_int64_t(*manifestIndex) || index == zip_int64_t(*signatureIndex))
            continue;
        const QString name = archive.name(index);
        const ManifestEntry* entry = manifest.find(name);
        if (!entry || entry->name != name || archive.isLink(index))
            throw Error(tr("El paquete lleva la parte «%1», que no figura en su lista firmada").arg(name));
        if (archive.size(index) != zip_uint64_t(entry->size) ||
            sha256(archive.read(index, entry->size)) != entry->sha256)
            throw Error(tr("La parte «%1» del paquete no coincide con su lista firmada").arg(name));
        seen.insert(name);
    }
    for (const ManifestEntry& entry : manifest.entries)
        if (!seen.contains(entry.name))
            throw Error(tr("Al paquete le falta la parte «%1»").arg(entry.name));
    return manifest;
}

namespace {

/// The listed entry's contents, read no further than the size that the signed list gives.
QByteArray readListed(const Archive& archive, const ManifestEntry& entry)
{
    const auto index = archive.find(entry.name);
    if (!index || archive.size(*index) != zip_uint64_t(entry.size))
        throw Error(tr("La parte «%1» del paquete ha cambiado").arg(entry.name));
    const QByteArray data = archive.read(*index, entry.size);
    if (sha256(data) != entry.sha256)
        throw Error(tr("La parte «%1» del paquete ha cambiado").arg(entry.name));
    return data;
}

}  // namespace

void extractPackage(const QString& path, const Manifest& manifest, const QString& folder)
{
    const Archive archive(path);
    for (const ManifestEntry& entry : manifest.entries)
        replaceFile(QDir(folder).filePath(entry.name), readListed(archive, entry), 0600);
}

bool extractEntry(const QString& path, const Manifest& manifest, const QString& name, const QString& target)
{
    const ManifestEntry* entry = manifest.find(name);
    if (!entry)
        return false;
    replaceFile(target, readListed(Archive(path), *entry), 0600);
    return true;
}

void extractArchive(const QString& path, const QString& folder)
{
    const Archive archive(path);
    const QDir target(folder);
    for (zip_int64_t index = 0; index < archive.count(); ++index) {
        const QString name = archive.name(index);
        if (!isInsidePath(name) || archive.isLink(index))
            throw Error(tr("El archivo %1 lleva la parte «%2», que saldría de su carpeta")
                            .arg(QFileInfo(path).fileName(), name));
        if (name.endsWith(u'/')) {
            target.mkpath(name);
            continue;
        }
        const QString file = target.filePath(QString(name).replace(u'\\', u'/'));
        target.mkpath(QFileInfo(file).path());
        replaceFile(file, archive.read(index), archive.mode(index));
    }
}

void replaceFile(const QString& path, const QByteArray& contents, int mode)
{
    const QString aside = path + ".nuevo";
    QFile file(aside);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size() ||
        !file.flush()) {
        file.remove();
        throw Error(tr("No se puede escribir %1: %2").arg(path, file.errorString()));
    }
    file.close();
    if (chmod(QFile::encodeName(aside).constData(), mode_t(mode)) != 0 ||
        std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(aside);
        throw Error(tr("No se puede sustituir %1").arg(path));
    }
}

QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

}  // namespace updater
