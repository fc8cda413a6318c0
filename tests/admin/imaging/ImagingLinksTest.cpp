/*
 * Starts external imaging programs from the links dialog and checks exactly what each one
 * receives. A small shell script stands in for the programs and writes its arguments to a file
 * beside itself, which the fixture waits for and reads. The patient's name and address hold
 * quotes, a semicolon, a bar and a line break, characters that could split or corrupt an argument
 * or a record. Programs that take their data by file or clipboard are checked there instead.
 */
#include "admin/imaging/Bridges.h"
#include "admin/imaging/UEnlaces.h"
#include "controls/grid/DadesGrid.h"
#include "core/routines/System.h"
#include "support/Clinic.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

class ImagingLinks : public Clinic {
protected:
    ImagingLinks()
    {
        // The links are configured per machine, so a row for this one must exist; matching keeps
        // an existing row from being duplicated.
        run("update or insert into parametres_maquina (maquina) values ('" + NomMaquina() + "') matching (maquina);");
        patient = db.call("insert into s_pacients (pacregistre, pachistorian, pacnom, paccognoms, pacnomcomplert, "
                          "pacnaixement, pacadreca, pacsexe) values (next value for c_pacients, 1234, 'ANA', "
                          "'GARCÍA \"LA\" LÓPEZ', 'GARCÍA \"LA\" LÓPEZ, ANA', '1980-02-03', 'C/ MAR; 4|2ª\n', 'MUJER') "
                          "returning pacregistre")[0]
                      .toInt();
        QFile script(folder.filePath("recorder"));
        script.open(QIODevice::WriteOnly);
        // The arguments go to a temporary name and are then renamed, so a reader that sees
        // args.txt finds it complete.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                     "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        // The script must be written out and closed before it can be run.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        os::setLauncher({});
    }

    /// Opens the program on the patient, and returns the arguments that it was given, one a line.
    QStringList open(const QString& app, const QString& path)
    {
        db.execute("update parametres_maquina_app set mostrar = '1', path = :path where app = :app",
                   {{"path", path}, {"app", app}});
        // A file left by the previous program would end the wait below at once and be taken for
        // this one's answer.
        QFile::remove(folder.filePath("args.txt"));
        onDialog("FEnlaces", [&](QDialog& dialog) {
            auto& links = dynamic_cast<TFEnlaces&>(dialog);
            links.TApps.locate("APP", app);
            links.openCurrent();
        });
        TFEnlaces().Mostrar(patient);
        // The program runs as a separate process, so its file appears some time after the dialog
        // has returned.
        if (!waitFor([&] { return QFile::exists(folder.filePath("args.txt")); }, 5000))
            return {"nothing started"};
        QFile args(folder.filePath("args.txt"));
        args.open(QIODevice::ReadOnly);
        // Without arguments the script still prints one empty line, which is skipped here to give
        // an empty list. An empty argument would vanish in the same way.
        return QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    int patient = 0;
};

TEST_F(ImagingLinks, EachProgramIsGivenThePatientAsItsOwnArguments)
{
    const QString program = folder.filePath("recorder");
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"MIRIAL", program, {}},
        {"PODOBIT", program, {"pac", "1234"}},
        {"DIMAXIS", program, {"1234", "GARCÍA \"LA\" LÓPEZ, ANA", "-", "-", "-"}},
        {"SOPRO", program, {"1234", "ANA", "GARCÍA \"LA\" LÓPEZ"}},
        {"TROPHY", program + " ; TW", {"-PTW1234", "-NGARCÍA \"LA\" LÓPEZ, ANA"}},
        {"SCANORA", program, {"-P1234", "-NGARCÍA \"LA\" LÓPEZ, ANA"}},
        {"DBSWIN", program, {}},
    };
    for (const auto& [app, path, arguments] : cases) {
        const QStringList given = open(app, path);
        EXPECT_EQ(given, arguments.isEmpty() ? QStringList{} : arguments) << app;
    }
    QFile data(folder.filePath("patdata.txt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // The record is Latin-1 with semicolons between fields, so the address loses its own
    // semicolon, bar and line break: "MAR; 4|2ª" becomes "MAR 42ª". The date is turned round and
    // MUJER becomes F.
    EXPECT_EQ(QString::fromLatin1(data.readAll()),
              QString::fromUtf8("GARCÍA \"LA\" LÓPEZ;ANA;03.02.1980;1234;;C/ MAR 42ª;;;F;\r\n"));
}

TEST_F(ImagingLinks, DigoraIsToldOnTheClipboardAndAFailedStartIsReported)
{
    db.execute("update parametres_maquina_app set mostrar = '1' where app = 'DIGORA'");
    onDialog("FEnlaces", [](QDialog& dialog) {
        auto& links = dynamic_cast<TFEnlaces&>(dialog);
        links.TApps.locate("APP", "DIGORA");
        links.openCurrent();
        EXPECT_TRUE(dialog.isVisible());
        // The dialog is still open after this program, so the handler closes it to let Mostrar
        // return.
        dialog.reject();
    });
    TFEnlaces().Mostrar(patient);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "$$DFWIN$$ OPEN -C1234 -A");
    const admin::ImagingPatient unknown = admin::ImagingPatient::load(db, patient);
    // The patient is the same; the answer passed in turns OPEN into CREATE. The name is quoted in
    // the command, so its inner quotes are dropped.
    EXPECT_EQ(admin::digoraCommand(unknown, "$$DFWOUT$$989"),
              QString::fromUtf8("$$DFWIN$$ CREATE -N\"GARCÍA LA LÓPEZ, ANA\" -C1234 -R -A"));

    db.execute("update parametres_maquina_app set mostrar = '1', path = '/nonexistent/program' where app = 'MIRIAL'");
    onDialog("FEnlaces", [this](QDialog& dialog) {
        auto& links = dynamic_cast<TFEnlaces&>(dialog);
        links.TApps.locate("APP", "MIRIAL");
        expectMessage("No se ha podido abrir");
        auto& grid = find<TDadesGrid>(dialog, "DBAdvGrid1");
        // This time the program is started by a real double click on the row, which first needs
        // the row located above.
        doubleClickAt(*grid.viewport(), grid.cellRect(links.TApps.row(), "APP").center());
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    TFEnlaces().Mostrar(patient);
}

}  // namespace
