#pragma once

#include "questionnaires/items/StoredForm.h"

#include <QString>

#include <vector>

/// Questionnaire archives (".qzc"): a zip of a manifest, the description and one stored item per control, which
/// carry a questionnaire from one clinic to another.
namespace designer::archive {

/// The version of the format this program writes. A reader reads every version ever written and refuses a newer.
constexpr int formatVersion = 1;

/// The bounds of what a reader takes into memory.
namespace bounds {
constexpr int controls = 10'000;
constexpr qint64 control = questionnaires::storedForm::maxBytes;
constexpr qint64 manifest = 8 << 20;
constexpr qint64 description = 1 << 20;
constexpr qint64 total = qint64(256) << 20;
constexpr int lastField = 999'999'999;
}  // namespace bounds

/// The questionnaire's header as an archive carries it; its number, type, font and speciality stay behind.
struct ArchiveHeader {
    QString description;
    bool landscape = false;
    /// As stored: red in the low byte.
    quint32 colour = 0xFFFFFF;
    /// MODREGISTRE where it was written; written for the record, never read.
    int module = 0;
    int pages = 1;
    bool linked = true;

    bool operator==(const ArchiveHeader&) const = default;
};

struct ArchiveContents {
    /// The number the questionnaire had where it was written, which its own formulas name.
    int questionnaire = 0;
    /// The writing program's compact version.
    QString program;
    ArchiveHeader header;
    /// Each with its field number; containers are named by `container`.
    std::vector<questionnaires::StoredRow> rows;
};

/// Writes the archive beside `path` and renames it over it, so that a failed export leaves the old file whole. The
/// entries take the file's base name. Throws Error.
void writeArchive(const QString& path, const ArchiveContents& contents);

/// Reads an archive whole and checks all of it: bounds, names, the manifest's
/// list and digests, the description, and every control through the stored form's reader. Throws Error naming the
/// file and what is wrong; it never returns part of an archive.
ArchiveContents readArchive(const QString& path);

/// The description's text (UTF-8, CR LF), as written into the archive.
QByteArray describe(const ArchiveContents& contents);

}  // namespace designer::archive
