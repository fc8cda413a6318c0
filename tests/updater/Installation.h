#pragma once

#include "support/Database.h"

#include <QMap>
#include <QTemporaryDir>

/// The files of an update package, as scripts/package takes them: release notes, scripts, the INI and programs.
using PackageFiles = QMap<QString, QByteArray>;

/// A program file that, when started, leaves started.txt in its folder.
QByteArray startingProgram(const QString& mark = "started");

/// The INI of a package whose program files go to the program folder, uncompressed.
QByteArray packageIni(const QStringList& programs);

/// Signs a package with the test's key through scripts/package and returns the archive's path.
QString makePackage(const QString& version, const PackageFiles& files, const QString& name = {});

/// A zip archive with these entries; an entry whose content begins with "->" is a link to the rest.
void writeArchive(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries);

/// The private key that makePackage() signs with.
QString packageKeyPath();

/// The public key, in the form of update.pub.
QByteArray publicKey();

/// Runs scripts/package with these arguments; returns its exit code, and its output in `output`.
int runPackageScript(const QStringList& arguments, QString* output = nullptr);

/// A workstation's installation folder: the updater, its INI files, the public key and a log.
struct Workstation {
    QString dir;
    QString computer;

    /// Runs the updater to its end, answering its dialogs in turn; returns them as "title|text|answer".
    QStringList vantrel(const QStringList& arguments = {}, const QStringList& answers = {}) const;
    /// Whether the program started and left its mark, waiting a little for it.
    bool started(const QString& mark = "started") const;
    QString log() const;
    QString path(const QString& name) const { return dir + '/' + name; }
};

/// Makes the folder a workstation of the database: the updater, the INI files and the public key.
Workstation installWorkstation(const QString& dir, const db::Login& login, const QString& computer);
