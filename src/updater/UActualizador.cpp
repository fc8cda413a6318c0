/*
 * Carries out one start of a workstation: it reads the update settings from the database, fetches
 * a package if this machine is the master, applies a pending one, writes the program files and
 * starts the program. The download methods end in acceptDownload, which verifies the package and
 * sets m_pending, m_package and m_packagePath; MarcaActualizando and Despliega work from those
 * fields. LeeParametros has to run before them, because it fills the connection, the route and the
 * installed version. Steps that catch their own errors log them and carry on, so a failed download
 * does not by itself keep the program from starting.
 */
#include "updater/UActualizador.h"

#include "core/messages/Missatges.h"
#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/db/Backup.h"
#include "platform/db/Engine.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/net/Ftp.h"
#include "platform/net/Http.h"
#include "platform/os/Installation.h"
#include "platform/os/Machine.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "platform/os/Settings.h"
#include "updater/ProgramFiles.h"
#include "updater/ScriptRunner.h"
#include "updater/UMensaje.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>

using namespace updater;

namespace {

QString adminPassword()
{
    return os::setting("database", "ClauBD");
}

// Goes by the executable's own file name, in any letter case, so ovtmp.exe counts. Such a copy
// keeps its own log, and ProcesoPrincipal then neither updates nor launches anything.
bool isRunningAsOvTmp()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper().startsWith("OVTMP");
}

}  // namespace

TFActualizador::TFActualizador(const QStringList& arguments)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_arguments(arguments)
{
    setObjectName("FActualizador");
    m_status = forms::heading({}, "LTexto");
    m_totalCaption = forms::label({});
    m_partialCaption = forms::label({});
    m_total = new QProgressBar;
    m_total->setObjectName("GGlobal");
    m_partial = new QProgressBar;
    m_partial->setObjectName("GParcial");
    QLabel* link = nullptr;
    if (const QString web = os::setting("support", "web"); !web.isEmpty()) {
        link = forms::label({}, "Label8");
        // The address goes into both an attribute and the visible text of the link, so it is
        // escaped; a quote or an ampersand in the setting would otherwise break the markup.
        link->setText(QString("<a href=\"%1\">%1</a>").arg(web.toHtmlEscaped()));
        connect(link, &QLabel::linkActivated, this,
                [](const QString& address) { forms::guarded([&] { os::openUrl(QUrl(address)); }); });
    }
    forms::Column{
        m_status, m_totalCaption, m_total, m_partialCaption, m_partial, link,
    }
        .attachTo(this, 18);
    showTexts();
    setFixedWidth(460);
    setStyleSheet("TFActualizador { border: 1px solid palette(mid); }");
}

TFActualizador::~TFActualizador() = default;

// Separate from the constructor so that followLanguage can fill the same labels again once the
// language in the database is known. The labels must already exist.
void TFActualizador::showTexts()
{
    setWindowTitle(tr("Actualizador"));
    m_status->setText(tr("Comprobando actualizaciones"));
    m_totalCaption->setText(tr("Progreso total"));
    m_partialCaption->setText(tr("Progreso parcial"));
}

void TFActualizador::followLanguage(db::Connection& db)
{
    // A failure here is logged and leaves the texts as they were; LeeParametros still succeeds,
    // since the language is not needed to update.
    try {
        FValors.Idioma = db.selectValue("select idioma from parametres where terminal = 1").toInt();
    } catch (const std::exception& error) {
        logError(":  Error leyendo el idioma de la GDB: ", error);
        return;
    }
    dmMensajes.UpdateStrings();
    showTexts();
}

// --- The run -----------------------------------------------------------------------------------------------------

void TFActualizador::ProcesoPrincipal()
{
    const QString logName = isRunningAsOvTmp() ? "OvTmp.log" : "Vantrel.log";
    // Asked before the log is opened and written to, so that the answer tells of earlier runs. The
    // dashed line then separates runs and does not appear at the top of a new log.
    const bool existed = QFile::exists(os::nativePath(logName));
    m_log.emplace(logName);
    if (existed)
        m_log->append({QString(), QString(61, u'-'), QString()});

    if (!isRunningAsOvTmp() && os::programExists("vantrel.exe")) {
        const bool parameters = LeeParametros();
        // Only the machine whose name equals NOMBRE_MAQUINA, letter case included, fetches
        // packages. Other workstations go straight to the local step below.
        if (parameters && os::machineName() == m_master) {
            log(":  Comprobando si soy master");
            if (m_route == "FTP") {
                log(":  Soy master y me actualizo por FTP");
                if (!HayPendientes()) {
                    m_ftpVersion = os::setting("update", "version");
                    if (ConfirmaDescarga())
                        DescargaFTP();
                }
            } else if (m_route == "MAIL" || m_route == "FILE") {
                if (HayPendientes()) {
                    Missatge(Msg::NotAllowed, tr("Actualizador"),
                             tr("No puede actualizar ya que tiene actualizaciones pendientes"));
                } else if (m_route == "MAIL") {
                    DescargaMail();
                } else {
                    DescargaFichero();
                }
            }
        }

        log(":  Comprobando si hay que actualizar en local");
        // The order of these conditions matters. HayPendientes looks for the package and fills
        // m_packagePath, and MarcaActualizando, which sets the flag in the database, comes last. A
        // workstation that sees the pending mark but has no package in its own TMP stops at the
        // empty path and leaves the flag alone.
        if (parameters && HayPendientes() && !m_packagePath.isEmpty() && MarcaActualizando())
            Despliega();

        // Read again: another workstation may be applying a package, or this run's attempt may have failed.
        if (parameters) {
            // If this read fails, m_updating keeps the value that LeeParametros or Despliega gave
            // it.
            try {
                m_updating =
                    openDatabase()->selectValue("select actualizando from ut_orvo where master = 1").toInt() == 1;
            } catch (const std::exception& error) {
                logError(":  Error leyendo el estado de la actualización: ", error);
            }
        }
        // When LeeParametros gave up before reading the master row, m_updating is still false, so
        // the program is launched even though the update state is unknown.
        if (m_updating) {
            Missatge(Msg::NotAllowed, "Ambrela",
                     tr("No se puede acceder al programa ya que se está procediendo a una actualización"));
        } else {
            const QString ini = os::nativePath(programName() + ".INI");
            log(":  Actualizando exe");
            // This version comes from the program's INI and not from ut_orvo: it records what was
            // last written to disk from here, which may lag behind the version in the database.
            LanzaPrograma(IniFile(ini).value("ACTUALIZACION", "Version"), ini);
        }
    }
    log(":  Actualizacion finalizada del todo");
}

// The first argument wins, then the INI, then the built-in default. The result names both the INI
// and the executable: an argument of "demo" leads to DEMO.INI and DEMO.EXE.
QString TFActualizador::programName() const
{
    if (!m_arguments.isEmpty() && !m_arguments[0].isEmpty())
        return m_arguments[0].toUpper();
    return IniFile(os::nativePath("VANTREL.INI")).value("DATOS", "PROGRAMA", "AMBRELA").trimmed().toUpper();
}

QString TFActualizador::tmp(const QString& name) const
{
    return os::nativePath("TMP") + (name.isEmpty() ? QString() : u'/' + name);
}

bool TFActualizador::LeeParametros()
{
    log(":  Obeniendo parametros de la GDB");
    // mkpath also succeeds when the folder is already there. Without TMP there is nowhere to
    // download or extract to, so the update part of the run is skipped.
    if (!QDir().mkpath(tmp()))
        return false;
    m_source = m_arguments.value(1);
    m_route = m_arguments.value(2).toUpper();
    // Has to be set before openDatabase, which builds its login from m_connection.
    m_connection = IniFile(os::nativePath(programName() + ".INI")).value("SERVER", "NOMSERVER");
    try {
        const auto db = openDatabase();
        // A database without the update table, or without a master row, is not treated as an
        // error: the result is false with no error logged, and the run goes on to launch the
        // program.
        if (!db->exists("select 1 from rdb$relations where rdb$relation_name = 'UT_ORVO'"))
            return false;
        const db::Row row = db->selectRow("select * from ut_orvo where master = 1");
        if (!row)
            return false;
        // A route given as the third argument takes precedence over TIPO_ACT.
        if (m_route.isEmpty())
            m_route = row["TIPO_ACT"].toString().trimmed().toUpper();
        m_updating = row["ACTUALIZANDO"].toInt() == 1;
        m_pending = row["ACT_PENDIENTE"].toInt() == 1;
        // Trimmed because a fixed-width column comes padded with spaces, and the comparison with
        // machineName() would then fail.
        m_master = row["NOMBRE_MAQUINA"].toString().trimmed();
        m_server = row["SERVERORVO"].toString().trimmed();
        m_installedVersion = row["VERSION"].toString().trimmed();
        followLanguage(*db);
        log(":  Parametros de actualizacion obtenidos de la GDB");
        return true;
    } catch (const std::exception& error) {
        logError(":  Error obteniendo los parametros de la GDB: ", error);
        return false;
    }
}

// Each call makes a new connection that belongs to the caller. A remote connection string is used
// as it stands, while a local path is first resolved with nativePath. Without a configured user
// the login falls back to SYSDBA, Firebird's administrator account.
std::unique_ptr<db::Connection> TFActualizador::openDatabase() const
{
    const QString database = db::isRemote(m_connection) ? m_connection : os::nativePath(m_connection);
    return std::make_unique<db::Connection>(
        db::Login{database, os::setting("database", "user").isEmpty() ? "SYSDBA" : os::setting("database", "user"),
                  adminPassword()});
}

bool TFActualizador::ConfirmaDescarga()
{
    if (m_route != "FTP" && m_route != "MAIL")
        return false;
    // Any result other than the first button, SI, counts as a refusal.
    return Missatge(Msg::Question, tr("Atención"),
                    tr("Existen actualizaciones para descargar, ¿Desea iniciar la descarga?"), "SI,NO") == FirstButton;
}

// Leaves out the connection that asks and the server's system attachments. A second connection
// held by this same run would be counted as another user, so callers should hold only the one they
// pass in.
bool TFActualizador::alone(db::Connection& db)
{
    return db.selectValue("select count(*) from mon$attachments "
                          "where mon$attachment_id <> current_connection and mon$system_flag = 0")
               .toInt() == 0;
}

bool TFActualizador::MarcaActualizando()
{
    try {
        // The temporary connection lasts only to the end of this condition, so this method holds
        // none while the notes dialog waits.
        if (!alone(*openDatabase())) {
            log(":  Hay otros usuarios conectados: la actualizacion queda pendiente");
            return false;
        }
        m_package = checkPackage();
        // A refusal leaves both the pending mark and the package in place and the flag unset, so
        // the question can come up again at the next start.
        if (!TFMensaje::Mostrar(LeeNovedades()))
            return false;
        // The dialog may have waited long: somebody may have come in meanwhile.
        const auto db = openDatabase();
        if (!alone(*db)) {
            log(":  Hay otros usuarios conectados: la actualizacion queda pendiente");
            return false;
        }
        // This update works as the lock. Its condition matches only while the flag is 0, so when
        // two workstations get here together one changes 1 row and goes on, while the other
        // changes 0 rows and gets false. Reading the flag first and writing it afterwards would
        // let both through.
        m_tookFlag = db->execute("update ut_orvo set actualizando = 1 where master = 1 and actualizando = 0") == 1;
        return m_tookFlag;
    } catch (const std::exception& error) {
        logError(":  Error marcando la actualizacion: ", error);
        return false;
    }
}

void TFActualizador::LanzaPrograma(const QString& installedVersion, const QString& programIni)
{
    hide();
    try {
        const auto db = openDatabase();
        const QByteArray key = installationPublicKey();
        const Deployment deployment =
            deployProgramFiles(*db, installedVersion, key, [this](const QString& line) { log(line); });
        // The new version is recorded only if rows were deployed and nothing failed. Otherwise the
        // INI keeps the old one, and the next start hands that same version to deployProgramFiles
        // again.
        if (deployment.rows > 0 && !deployment.failed)
            IniFile(programIni).setValue("ACTUALIZACION", "Version", deployment.version);
    } catch (const std::exception& error) {
        logError(":  Error escribiendo los programas: ", error);
    }
    // Kept in a try block of its own so that the program is started even when writing its files
    // failed.
    try {
        os::startProgram(programName() + ".EXE");
    } catch (const std::exception& error) {
        logError(":  Error iniciando el programa: ", error);
    }
}

// --- Packages ----------------------------------------------------------------------------------------------------

bool TFActualizador::HayPendientes()
{
    log(":  Comprobando si hay actualizaciones pendientes en el disco");
    // Nothing is searched when the database has no pending mark, or when this run already holds a
    // package, for example one that acceptDownload has just recorded.
    if (!m_pending || m_package)
        return m_pending;
    try {
        const QByteArray key = installationPublicKey();
        // The listing is complete before the loop starts, so deleting files inside it is harmless.
        // The loop does not stop at the first valid package: if update_a.zip and update_b.zip both
        // pass, m_package and m_packagePath end up with update_b.zip, and the other file stays on
        // disk.
        for (const QFileInfo& file : QDir(tmp()).entryInfoList(QDir::Files, QDir::Name)) {
            if (!file.fileName().contains("update_") || !file.fileName().contains(".zip"))
                continue;
            // The inner try keeps one refused package from ending the search. An error outside it,
            // such as a failure to get the public key, ends the search and returns false.
            try {
                const Manifest manifest = verifyPackage(file.filePath(), key);
                if (manifest.version <= m_installedVersion)
                    throw Error(tr("el paquete es de la versión %1, que no es posterior a la instalada (%2)")
                                    .arg(manifest.version, m_installedVersion));
                m_package = manifest;
                m_packagePath = file.filePath();
            } catch (const std::exception& error) {
                logError(":  Paquete rechazado y borrado: ", error);
                QFile::remove(file.filePath());
            }
        }
    } catch (const std::exception& error) {
        logError(":  Error comprobando si hay actualizaciones pendientes en el disco: ", error);
        return false;
    }
    // This is the mark from the database, so it can be true with no package found here. Callers
    // that need the file must check m_packagePath as well.
    return m_pending;
}

void TFActualizador::acceptDownload(const QString& path)
{
    Manifest manifest;
    // Whatever the reason for the failure, the file is removed before the error goes on to the
    // caller, so a refused download does not stay in TMP for HayPendientes to find.
    try {
        manifest = verifyPackage(path, installationPublicKey());
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    if (manifest.version <= m_installedVersion) {
        QFile::remove(path);
        throw Error(tr("El paquete es de la versión %1, que no es posterior a la instalada (%2)")
                        .arg(manifest.version, m_installedVersion));
    }
    setStatus(tr("Preparando el despliegue."));
    setPartial(0);
    setTotal(40);
    const auto db = openDatabase();
    setPartial(30);
    // The database is marked first and the fields are set afterwards. If this statement throws,
    // the run does not treat the package as pending, although the file stays in TMP.
    db->execute("update ut_orvo set act_pendiente = 1 where master = 1");
    setPartial(60);
    m_pending = true;
    m_package = manifest;
    m_packagePath = path;
}

void TFActualizador::DescargaFTP()
{
    log(": Obteniendo actualizacion por FTP");
    showBusy();
    setStatus(tr("Descargando actualización"));
    const QString path = tmp("update_" + m_ftpVersion + ".zip");
    try {
        // The version comes from the settings and becomes part of both the remote name and a path
        // under TMP, so the name is checked before anything is transferred.
        if (!isPlainName("update_" + m_ftpVersion + ".zip"))
            throw Error(tr("La versión configurada no es válida"));
        net::FtpAccount account{m_server.section(u':', 0, 0), 21, os::setting("update", "user"),
                                os::decryptSecret(os::setting("update", "password"))};
        // SERVERORVO may carry a port: "host:2121" gives host and port 2121, while plain "host"
        // keeps 21.
        if (m_server.contains(u':'))
            account.port = m_server.section(u':', 1).toInt();
        log(": FTP empezando la descarga");
        setPartial(0);
        net::downloadByFtp(account, "update_" + m_ftpVersion + ".zip", path, [this](qint64 done, qint64 total) {
            // The total is not positive when the size is unknown, and dividing by it must be
            // avoided. With 512 of 2048 bytes done the bar shows 25.
            if (total > 0)
                setPartial(int(done * 100 / total));
            return true;
        });
        setPartial(100);
        log(": FTP terminado bien");
        acceptDownload(path);
        log(": Actualizacion obtenida por FTP");
    } catch (const std::exception& error) {
        logError(": Error obteniendo actualizacion FTP: ", error);
        // Makes HayPendientes return false for the rest of this run, so the local step is skipped
        // after a failed download. The mark in the database is not touched.
        m_pending = false;
    }
}

void TFActualizador::DescargaMail()
{
    showBusy();
    setStatus(tr("Copiando actualización al temporal"));
    // For this route the second argument is the address to download from. Without it the method
    // returns with nothing fetched, and the run carries on.
    if (m_source.isEmpty())
        return;
    try {
        const QString path = tmp("update_mail.zip");
        QFile::remove(path);
        net::HttpClient().download(m_source, path, [this](qint64 done, qint64 total) {
            if (total > 0)
                setPartial(int(done * 100 / total));
            return true;
        });
        setPartial(100);
        acceptDownload(path);
        log(": Actualizacion obtenida por descarga");
    } catch (const std::exception& error) {
        logError(": Error obteniendo la actualizacion: ", error);
        m_pending = false;
    }
}

void TFActualizador::DescargaFichero()
{
    showBusy();
    setStatus(tr("Copiando actualización al temporal"));
    if (m_source.isEmpty() || !QFileInfo(os::nativePath(m_source)).isFile())
        return;
    try {
        const QString path = tmp("update_file.zip");
        // QFile::copy does not overwrite, so a file left over from an earlier run would make the
        // copy fail.
        QFile::remove(path);
        if (!QFile::copy(os::nativePath(m_source), path))
            throw Error(tr("No se puede copiar %1").arg(m_source));
        acceptDownload(path);
        log(": Actualizacion obtenida del fichero " + m_source);
    } catch (const std::exception& error) {
        logError(": Error obteniendo la actualizacion: ", error);
        m_pending = false;
    }
}

// Called before the notes dialog and again at the start of Despliega, because the file on disk may
// change or disappear while the dialog is open.
Manifest TFActualizador::checkPackage()
{
    if (m_packagePath.isEmpty())
        throw Error(tr("No hay ningún paquete en %1").arg(tmp()));
    return verifyPackage(m_packagePath, installationPublicKey());
}

// The notes are optional: a package without leeme.txt, or an error while reading it, gives an
// empty list, and MarcaActualizando still shows the dialog. The extracted copy is deleted once it
// has been read.
QStringList TFActualizador::LeeNovedades()
{
    try {
        const QString notes = tmp("leeme.txt");
        if (m_package && extractEntry(m_packagePath, *m_package, "leeme.txt", notes)) {
            const QString text = QString::fromUtf8(readFile(notes));
            QFile::remove(notes);
            return text.split(QRegularExpression("\r?\n"));
        }
    } catch (const std::exception& error) {
        logError(":  Error leyendo las novedades: ", error);
    }
    return {};
}

bool TFActualizador::Despliega()
{
    log(":  Pasando las actualizaciones en local");
    showBusy();
    setStatus(tr("Extrayendo partes"));
    setPartial(0);
    bool failed = false;
    QString failure;
    try {
        const Manifest manifest = checkPackage();
        // Removes leftovers before extracting, since an old .sql file would be picked up by the
        // listing below and run as part of this package. Names containing "update_" are spared
        // because the package itself lies in the same folder.
        for (const QFileInfo& file : QDir(tmp()).entryInfoList(QDir::Files))
            if (!file.fileName().contains("update_"))
                QFile::remove(file.filePath());
        extractPackage(m_packagePath, manifest, tmp());
        log(":  Actualización descomprimida");
        setPartial(100);
        setTotal(50);

        // Scripts run in the order of their names, compared as text: 10.sql comes before 2.sql, so
        // numbers in the names need leading zeros.
        const QFileInfoList scripts = QDir(tmp()).entryInfoList({"*.sql"}, QDir::Files, QDir::Name);
        // The backup is made only when there are scripts, because they are what changes the data.
        // If it fails, neither the scripts nor the storing of program files goes ahead.
        if (!scripts.isEmpty()) {
            setStatus(tr("Haciendo copia de seguridad de los datos"));
            setPartial(0);
            if (CopiaSeguridad()) {
                log(":  Backup realizado");
            } else {
                failed = true;
                failure = tr("No se puede realizar la actualización, por un problema en la base de datos (backup), "
                             "contacte urgentemente con el administrador del sistema");
            }
            setPartial(100);
        }
        setTotal(60);
        // The first failing script ends the loop. Each script commits its own work at the end of
        // its run, so those that passed earlier remain applied.
        for (const QFileInfo& script : scripts) {
            if (failed)
                break;
            setStatus(tr("Ejecutando Script ") + script.fileName());
            setPartial(0);
            if (EjecutaScriptFichero(script.filePath())) {
                QFile::remove(script.filePath());
            } else {
                failed = true;
                failure = tr("No se puede realizar la actualización, por un problema en la base de datos (script), "
                             "contacte urgentemente con el administrador del sistema");
            }
            setPartial(100);
        }
        if (!scripts.isEmpty() && !failed)
            log(":  Parches pasados");
        setTotal(70);

        // Program files go into the database only after every script has passed; otherwise
        // workstations could receive programs that expect a structure the database does not have
        // yet.
        if (!failed) {
            setStatus(tr("Copiando ficheros en el servidor"));
            setPartial(0);
            const std::vector<PackageFile> files = readPackageFiles(manifest, tmp());
            storePackage(*openDatabase(), manifest, files, [this](int percent) { setPartial(percent); });
            log(":  Ficheros metidos en la GDB (exe y otros)");
            log(":  Actualizacion finalizada");
        }
    } catch (const std::exception& error) {
        logError(":  Error aplicando la actualizacion: ", error);
        failed = true;
        failure = tr("No se puede realizar la actualización: %1").arg(QString::fromUtf8(error.what()));
    }
    setTotal(80);
    setStatus(tr("Eliminando temporales"));
    // Runs after success and failure alike and, unlike the clearing above, spares nothing. The
    // package goes too, so after a failure it has to be fetched again.
    for (const QFileInfo& file : QDir(tmp()).entryInfoList(QDir::Files))
        QFile::remove(file.filePath());
    log(":  Temporales eliminados");
    setTotal(100);
    hide();
    if (failed)
        Missatge(Msg::NotAllowed, tr("Actualizador"), failure);
    // ProcesoPrincipal replaces this value with the flag in the database; it decides about the
    // launch only if that read fails.
    m_updating = failed;
    return !failed;
}

bool TFActualizador::EjecutaScriptFichero(const QString& path)
{
    try {
        // The runner keeps a reference to this connection, so the connection must be declared
        // first in order to outlive it.
        const auto db = openDatabase();
        TEjecutaScript runner(*db);
        runner.stopOnError = true;
        runner.OnProgress = [this](double percent) { setPartial(int(std::lround(percent))); };
        QStringList report;
        const QStringList lines = QString::fromUtf8(readFile(path)).split(QRegularExpression("\r?\n"));
        // TMP is passed as the folder for blob files, since the package was extracted there.
        // m_package must be set by now, which MarcaActualizando sees to.
        runner.Ejecutar(lines, &report, "Update " + m_package->version, {}, {}, {}, tmp());
        if (runner.errors() == 0)
            return true;
        log(":  Error en el script " + QFileInfo(path).fileName() + ":");
        // Report lines describe failed statements and may quote a CONNECT with its password, so
        // each one is masked before it reaches the log.
        for (const QString& line : report)
            log(" " + maskPasswords(line, {adminPassword()}));
        return false;
    } catch (const std::exception& error) {
        logError(":  Error ejecutando el script " + QFileInfo(path).fileName() + ": ", error);
        return false;
    }
}

TFActualizador::BackupNames TFActualizador::NombresBackup(const QString& connection, const QString& version,
                                                          const QDateTime& moment)
{
    BackupNames names;
    // isRemote has to decide this, because a colon alone proves nothing: a local Windows path has
    // one after the drive letter. For "srv:C:\data\clinic.fdb" the server is "srv" and the
    // database "C:\data\clinic.fdb"; the backup is then "C:\data\clinic_" followed by the version,
    // the moment and ".gbk".
    if (db::isRemote(connection)) {
        names.server = connection.section(u':', 0, 0);
        names.database = connection.mid(names.server.size() + 1);
    } else {
        names.database = connection;
    }
    // Each attempt keeps its own backup, so that a second one never overwrites the copy made before the first.
    const qsizetype dot = names.database.lastIndexOf(u'.');
    const qsizetype folder = std::max(names.database.lastIndexOf(u'/'), names.database.lastIndexOf(u'\\'));
    // A dot counts as the start of an extension only after the last separator. In "C:\v2.1\data"
    // the dot is at 5 and the separator at 7, so the path is kept whole instead of being cut
    // inside the folder name. With neither, both are -1 and the name is also kept whole.
    const QString base = dot > folder ? names.database.left(dot) : names.database;
    names.file = QString("%1_%2_%3.gbk").arg(base, version, moment.toString("yyyyMMdd_HHmmss"));
    return names;
}

bool TFActualizador::CopiaSeguridad()
{
    const QString connection = db::isRemote(m_connection) ? m_connection : os::nativePath(m_connection);
    const BackupNames names = NombresBackup(connection, m_package->version, Clock::now());
    // Built once, on the first backup. Each pattern is a phrase from the verbose output of gbak,
    // Firebird's backup tool, paired with a fixed mark on the bar: "gbak: writing triggers" moves
    // it to 50, and lines that match nothing leave it where it is.
    static const std::vector<std::pair<QRegularExpression, int>> steps = [] {
        std::vector<std::pair<QRegularExpression, int>> list;
        for (const auto& [text, percent] : std::vector<std::pair<QString, int>>{{"writing domains", 5},
                                                                                {"writing tables", 10},
                                                                                {"writing id generators", 15},
                                                                                {"writing stored procedures", 20},
                                                                                {"writing triggers", 50},
                                                                                {"writing table constraints", 55},
                                                                                {"writing referential constraints", 75},
                                                                                {"closing file", 100}})
            list.emplace_back(QRegularExpression("gbak:\\s*" + text, QRegularExpression::CaseInsensitiveOption),
                              percent);
        return list;
    }();
    try {
        const QString user = os::setting("database", "user").isEmpty() ? "SYSDBA" : os::setting("database", "user");
        db::backUp({connection, user, adminPassword()}, names.file, [this](const QString& line) {
            for (const auto& [pattern, percent] : steps)
                if (pattern.match(line).hasMatch())
                    setPartial(percent);
        });
        log(":  Copia de seguridad en " + names.file);
        return true;
    } catch (const std::exception& error) {
        logError(":  Error haciendo la copia de seguridad: ", error);
        return false;
    }
}

// --- Display and log ---------------------------------------------------------------------------------------------

void TFActualizador::log(const QString& text)
{
    // Lines logged before ProcesoPrincipal has opened the log are dropped.
    if (!m_log)
        return;
    try {
        m_log->append(Clock::now().toString("dd/MM/yyyy HH:mm:ss") + text);
    } catch (const std::exception&) {
        // A log that cannot be written must not stop the workstation from starting.
    }
}

void TFActualizador::logError(const QString& before, const std::exception& error)
{
    // Database and FTP errors may repeat the credentials they were given. The download password is
    // masked both as stored in the settings and as deciphered, because either form could turn up
    // in a message.
    QStringList secrets{adminPassword(), os::setting("update", "password")};
    try {
        secrets << os::decryptSecret(secrets.back());
    } catch (const std::exception&) {
        // What cannot be deciphered cannot appear in the message either.
    }
    log(before + maskPasswords(QString::fromUtf8(error.what()), secrets));
}

void TFActualizador::setStatus(const QString& text)
{
    m_status->setText(text);
    // The run occupies the interface thread, so the window is repainted only when events are
    // processed here. User input is delivered too, which means a click on the link can be handled
    // in the middle of a step.
    QCoreApplication::processEvents();
}

void TFActualizador::setPartial(int percent)
{
    // QProgressBar ignores a value outside its range, so 103 is brought down to 100 instead of
    // leaving the bar at its previous position.
    m_partial->setValue(std::clamp(percent, 0, 100));
    QCoreApplication::processEvents();
}

void TFActualizador::setTotal(int percent)
{
    m_total->setValue(std::clamp(percent, 0, 100));
    QCoreApplication::processEvents();
}

void TFActualizador::showBusy()
{
    // Safe to call at every step, since a visible window is not placed again. The size is settled
    // before the move because centring depends on it: in a 1920 by 1040 area starting at 0,0, a
    // 460 by 200 window goes to 959 - 229 = 730 and 519 - 99 = 420.
    if (!isVisible()) {
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    QCoreApplication::processEvents();
}
