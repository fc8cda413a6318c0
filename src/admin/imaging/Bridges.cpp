/*
 * Hands a patient over to external imaging programs, each of which takes the data in its own form.
 * load reads the patient, bridgeCommand turns it into a program with arguments or a data line, and
 * runBridge writes that line to a file, if there is one, before it starts the program. The two
 * digora functions only build message texts, and the answer passed to digoraCommand decides which
 * one it gives.
 */
#include "admin/imaging/Bridges.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace admin {
namespace {

QString dataLine(const ImagingPatient& patient)
{
    static const QRegularExpression separators("[;|\r\n]");
    const QString birth = patient.birth.isValid() ? patient.birth.toString("dd.MM.yyyy") : "1.1.1980";
    // The values are told apart by position alone, so the empty eighth one has to stay to keep the
    // sex and the postcode in their places.
    QStringList values{patient.surnames, patient.name,      birth, patient.history,          patient.town,
                       patient.address,  patient.telephone, "",    patient.male ? "M" : "F", patient.postcode};
    // A separator inside a value would shift the fields after it, and a line break would split the
    // line: "Calle Mar; 3" goes out as "Calle Mar 3".
    return values.replaceInStrings(separators, "").join(u';');
}

}  // namespace

ImagingPatient ImagingPatient::load(db::Connection& db, int patient)
{
    // The left join keeps a patient who has no town; the town is then empty.
    const db::Row row = db.selectRow(R"(
        select a.pachistorian, a.pacnomcomplert, a.pacnom, a.paccognoms, a.pacnaixement, a.pacadreca, a.paccp,
               a.pactelefon1, a.pacsexe, b.pobnom
        from s_pacients a
        left join s_poblacions b on b.pobregistre = a.pobregistre
        where a.pacregistre = :pacregistre)",
                                     {{"pacregistre", patient}});
    const auto text = [&](const char* column) { return row[column].toString().trimmed(); };
    // Only the exact text HOMBRE counts as male; with another or an empty value, dataLine writes
    // F.
    return {.history = text("pachistorian"),
            .fullName = text("pacnomcomplert"),
            .name = text("pacnom"),
            .surnames = text("paccognoms"),
            .birth = row["pacnaixement"].toDate(),
            .town = text("pobnom"),
            .address = text("pacadreca"),
            .postcode = text("paccp"),
            .telephone = text("pactelefon1"),
            .male = text("pacsexe") == "HOMBRE"};
}

std::optional<BridgeCommand> bridgeCommand(const QString& app, const QString& path, const ImagingPatient& patient)
{
    if (app == "MIRIAL")
        return BridgeCommand{path, {}};
    if (app == "PODOBIT")
        return BridgeCommand{path, {"pac", patient.history}};
    if (app == "DIMAXIS")
        return BridgeCommand{path, {patient.history, patient.fullName, "-", "-", "-"}};
    if (app == "SOPRO")
        return BridgeCommand{path, {patient.history, patient.name, patient.surnames}};
    if (app == "DBSWIN")
        return BridgeCommand{path, {}, dataLine(patient)};
    if (app == "TROPHY" || app == "SCANORA") {
        // For these two the path also carries a prefix after a semicolon: "C:\x.exe; A" with
        // history 120 starts C:\x.exe with -PA120. Without a semicolon the prefix is empty.
        const QString prefix = path.section(u';', 1, 1).trimmed();
        return BridgeCommand{path.section(u';', 0, 0).trimmed(),
                             {"-P" + prefix + patient.history, "-N" + patient.fullName}};
    }
    return std::nullopt;
}

void runBridge(const BridgeCommand& command)
{
    if (command.program.trimmed().isEmpty())
        throw Error(QCoreApplication::translate("TFEnlaces", "No se ha indicado la localización del programa"));
    // The line goes into the program's own folder and is written before the start, because
    // bridgeCommand gives no arguments along with it.
    if (!command.dataLine.isEmpty())
        writeFile(QFileInfo(os::nativePath(command.program)).dir().filePath("patdata.txt"),
                  toWindows1252(command.dataLine + "\r\n"));
    os::startProgram(command.program, command.arguments);
}

QString digoraQuestion(const ImagingPatient& patient)
{
    return "$$DFWIN$$ INFO -C" + patient.history;
}

QString digoraCommand(const ImagingPatient& patient, const QString& answer)
{
    // This exact answer leads to CREATE; a different one, even an empty one, leads to OPEN by
    // history number.
    if (answer != "$$DFWOUT$$989")
        return "$$DFWIN$$ OPEN -C" + patient.history + " -A";
    // Quotes are taken out of the name because the command itself encloses it in quotes.
    return "$$DFWIN$$ CREATE -N\"" + QString(patient.fullName).remove(u'"') + "\" -C" + patient.history + " -R -A";
}

}  // namespace admin
