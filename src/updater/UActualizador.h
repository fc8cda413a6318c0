#pragma once

#include "platform/db/Connection.h"
#include "platform/os/LogFile.h"
#include "updater/Package.h"

#include <QWidget>

class QLabel;
class QProgressBar;

/// The updater and launcher: one run per start. It fetches a package on the master workstation, applies a pending
/// one when this workstation holds it and is alone on the database, writes the newer program files and starts the
/// program. The window appears only while a package is fetched or applied.
class TFActualizador : public QWidget {
    Q_OBJECT

public:
    explicit TFActualizador(const QStringList& arguments);
    ~TFActualizador() override;

    /// The whole run.
    void ProcesoPrincipal();

    /// The server ("" for the embedded engine), the database path, and the backup file for this attempt.
    struct BackupNames {
        QString server;
        QString database;
        QString file;
    };
    static BackupNames NombresBackup(const QString& connection, const QString& version, const QDateTime& moment);

private:
    bool LeeParametros();
    /// Speaks the clinic's language from then on, as IDIOMA of its settings row says.
    void followLanguage(db::Connection& db);
    void showTexts();
    bool ConfirmaDescarga();
    bool MarcaActualizando();
    void LanzaPrograma(const QString& installedVersion, const QString& programIni);

    bool HayPendientes();
    void DescargaFTP();
    void DescargaMail();
    void DescargaFichero();
    QStringList LeeNovedades();
    bool Despliega();
    bool EjecutaScriptFichero(const QString& path);
    bool CopiaSeguridad();

    /// Checks a fetched package and records it as pending; a refused one is deleted.
    void acceptDownload(const QString& path);
    /// The package in TMP, checked again; throws when it is gone or no longer valid.
    updater::Manifest checkPackage();
    /// Whether nobody but this program, and the server's own work, is attached.
    bool alone(db::Connection& db);
    std::unique_ptr<db::Connection> openDatabase() const;
    QString programName() const;
    QString tmp(const QString& name = {}) const;

    void log(const QString& text);
    void logError(const QString& before, const std::exception& error);
    void setStatus(const QString& text);
    void setPartial(int percent);
    void setTotal(int percent);
    void showBusy();

    QStringList m_arguments;
    std::optional<os::LogFile> m_log;
    QString m_source;
    QString m_route;
    QString m_master;
    QString m_server;
    QString m_connection;
    QString m_installedVersion;
    QString m_ftpVersion;
    bool m_updating = false;
    bool m_pending = false;
    /// Set when this run took ACTUALIZANDO, which only it may clear.
    bool m_tookFlag = false;
    QString m_packagePath;
    std::optional<updater::Manifest> m_package;

    QLabel* m_status;
    QLabel* m_totalCaption;
    QLabel* m_partialCaption;
    QProgressBar* m_total;
    QProgressBar* m_partial;
};
