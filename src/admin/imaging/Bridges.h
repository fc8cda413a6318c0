#pragma once

#include <QDate>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

/// How each outside imaging program is told which patient to open.
namespace admin {

struct ImagingPatient {
    QString history;
    QString fullName;
    QString name;
    QString surnames;
    QDate birth;
    QString town;
    QString address;
    QString postcode;
    QString telephone;
    bool male = false;

    /// All empty when there is no such patient.
    static ImagingPatient load(db::Connection& db, int patient);
};

struct BridgeCommand {
    QString program;
    QStringList arguments;
    /// The line to leave in patdata.txt beside the program; empty for those that read no such file.
    QString dataLine = {};
};

/// What starts the program `app`, whose setting is `path`, on the patient. Nothing for a program that is not started.
std::optional<BridgeCommand> bridgeCommand(const QString& app, const QString& path, const ImagingPatient& patient);

/// Writes the data file, if there is one, and starts the program. Throws when either fails.
void runBridge(const BridgeCommand& command);

/// DIGORA watches the clipboard: it is asked whether it knows the patient, and then told to open or create the record.
QString digoraQuestion(const ImagingPatient& patient);
QString digoraCommand(const ImagingPatient& patient, const QString& answer);

}  // namespace admin
