#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/// Update packages: a zip archive whose entries are listed, with their sizes and SHA-256 digests, in "manifest.json",
/// which the maker signs with Ed25519 into "manifest.sig". The installation's file update.pub holds the public key.
namespace updater {

struct ManifestEntry {
    QString name;
    qint64 size = 0;
    QByteArray sha256;  ///< in hexadecimal
    int mode = 0644;
    QString ruta;
    bool comprimido = false;
};

struct Manifest {
    QString version;
    std::vector<ManifestEntry> entries;
    /// The signed text and its signature, as they are stored with the program files.
    QByteArray text;
    QByteArray signature;

    const ManifestEntry* find(const QString& name) const;
};

inline constexpr char manifestName[] = "manifest.json";
inline constexpr char signatureName[] = "manifest.sig";

/// The path of the installation's public key.
QString publicKeyPath();
/// The key of update.pub. Throws Error when there is none: without it nothing is updated.
QByteArray installationPublicKey();

/// Checks the signature and reads the list. Throws Error for a signature that does not match or a list that is not
/// well formed, whose versions are not six digits, or whose names are not plain file names.
Manifest verifyManifest(const QByteArray& text, const QByteArray& signature, const QByteArray& publicKey);

/// Whether a name is a file name alone: no folder, no "..", nothing absolute.
bool isPlainName(const QString& name);
/// Whether a name is a relative path that stays inside its folder.
bool isInsidePath(const QString& name);

/// Checks the whole archive: its manifest's signature, and that it holds exactly the listed entries, whole and
/// unchanged, and no link. Throws Error saying what is wrong. No entry is read beyond the size that the signed list
/// gives it (the list and its signature beyond a size that no genuine one reaches), whatever the archive declares.
Manifest verifyPackage(const QString& path, const QByteArray& publicKey);

/// Extracts the package's listed entries into the folder, checking each again as it is written.
void extractPackage(const QString& path, const Manifest& manifest, const QString& folder);

/// Extracts only the listed entry with this name, ignoring case, checking it as it is written. False when the list
/// names none.
bool extractEntry(const QString& path, const Manifest& manifest, const QString& name, const QString& target);

/// Extracts a zip archive of program files into a folder. Its entries may lie in sub-folders, but never outside,
/// and none may be a link. Each file is written aside and renamed over the old one.
void extractArchive(const QString& path, const QString& folder);

/// Replaces a file in one step, with the given permission bits, so that it is never missing or half written.
void replaceFile(const QString& path, const QByteArray& contents, int mode);

/// The SHA-256 digest in hexadecimal.
QByteArray sha256(const QByteArray& data);

}  // namespace updater
