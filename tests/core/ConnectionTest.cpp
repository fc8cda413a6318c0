#include "core/messages/DatabaseErrors.h"
#include "core/routines/ClinicRules.h"
#include "core/session/Auditoria.h"
#include "core/session/TemporaryFiles.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"
#include "platform/os/Paths.h"
#include "platform/os/SingleInstance.h"
#include "support/Clinic.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"

class Connecting : public Clinic {
protected:
    Connecting() : Clinic(Contents::EmptyClinic, Start::BeforeLogin) {}

    static void writeIni(const QString& text, const QString& name = "ambrela.ini") { writeFile(name, text.toUtf8()); }
};

TEST_F(Connecting, TheArgumentWinsOverTheIni)
{
    writeIni("[SERVER]\nNOMSERVER=other.fdb\n[APLICACION]\nHISTORIC=SI\nCOLOR_DE_FONDO=$0000FF\n");
    EXPECT_TRUE(DMArxius.Conectar({".\\CLINIC.FDB"}));
    EXPECT_TRUE(FValors.Historic);
    EXPECT_EQ(FValors.ColorFons, Qt::red);
}

TEST_F(Connecting, ATerminalServerGivesEachUserAnIni)
{
    QDir().mkpath("usuaris/maria$");
    writeIni("[SERVER]\nTSERVER=TRUE\nPATH_LOCAL=.\\Usuaris\nINI_LOCAL=ignored.ini\nSHOW=TRUE\n");
    writeIni("[SERVER]\nNOMSERVER=clinic.fdb\n", "usuaris/maria$/ambrela.ini");
    for (const char* shown : {"usuaris/maria$/ambrela.ini", "no hay lista", "clinic.fdb"})
        expectMessage(shown);
    EXPECT_TRUE(DMArxius.Conectar({}));
}

TEST_F(Connecting, EachObstacleIsExplainedOnce)
{
    const std::pair<QString, QString> cases[] = {
        {"", "No se ha indicado ninguna base de datos"},
        {"NOMSERVER=absent.fdb", "BBDD:absent.fdb"},
        {"NOMSERVER=127.0.0.1/1:clinic", "Unable to complete network request"},
        {"NOMSERVER=clinic.fdb\nSEMAFORO=1", "Este programa se está ejecutando"},
    };
    os::SingleInstance running("AMBRELA");
    ASSERT_TRUE(running.claim());
    for (const auto& [keys, explanation] : cases) {
        writeIni("[SERVER]\n" + keys);
        expectMessage(explanation);
        EXPECT_FALSE(DMArxius.Conectar({}));
    }
    FValors.RutaHID = "absent.fdb";
    EXPECT_FALSE(DMArxius.ConnectarHID());
    FValors.RutaHID = "clinic.fdb";
    EXPECT_TRUE(DMArxius.ConnectarHID());
}

TEST_F(Connecting, TheThirdPasswordOpensAServerWhoseDeathIsThenExplained)
{
    FirebirdServer server;
    const db::Login served = server.serve(buildPath("clinics/empty.fdb"));
    IniFile(os::settingsPath()).setValue("database", "ClauBD", "wrong");
    writeIni("[SERVER]\nNOMSERVER=" + served.database);
    expectMessage("password");
    EXPECT_FALSE(DMArxius.Conectar({}));

    writeIni("[SERVER]\nNOMSERVER=" + served.database + "\nSRVFB25=" + served.password);
    ASSERT_TRUE(DMArxius.Conectar({}));
    server.kill();
    expectMessage("Se ha perdido la conexión");
    try {
        TarifesLliures();
    } catch (const std::exception& error) {
        TractaErrorBD(error);
    }
}

using Session = Clinic;

TEST_F(Session, SettingsFollowTheirRules)
{
    setParameters("t_refresco = 5, moneda = null, decimales = null, visitas_urgencias = 2, visitas_urgencias_prof = 7");
    EXPECT_EQ(FValors.TempsRefresc, 300000);
    EXPECT_EQ(FValors.Moneda, "€");
    EXPECT_EQ(FValors.Decimals, 2);
    EXPECT_EQ(FValors.ProfessionalUrgencies, 0);
    run("update parametres_generals set valor_boolea = 0, valor_enter = 5;");
    setParameters("visitas_urgencias = 3");
    EXPECT_EQ(FValors.ProfessionalUrgencies, 7);
    EXPECT_FALSE(FValors.EditarAcceptats);
    EXPECT_TRUE(FValors.CitaOnLine);

    logInAs(addUser("ANA"));
    const db::Row context =
        DMArxius.FIBDades().selectRow("select rdb$get_context('USER_SESSION', 'USRREGISTRE'), "
                                      "rdb$get_context('USER_SESSION', 'IDIOMA') from rdb$database");
    EXPECT_EQ(context[0], FValors.Usuari);
    EXPECT_EQ(context[1], 1);
}

TEST_F(Session, AnAuditRowIsCutToSizeAndOutlivesTheCallersTransaction)
{
    {
        const db::Transaction abandoned(DMArxius.FIBDades());
        core::audit(QString(45, u'ñ'), "ENTRA", QString(60, 'r'), 7);
    }
    FValors.Auditar = false;
    core::audit("Nada", "ENTRA");
    EXPECT_EQ(texts("select maquina, char_length(seccio), char_length(resultat), nivell from s_auditoria"),
              QStringList{"RECEPCION(maria)|30|40|7"});
}

TEST_F(Session, VisitsCloseAfterTheProtectionPeriod)
{
    EXPECT_TRUE(DadesModificables(true, QDate(2001, 1, 1)));
    setParameters("lopd_caducidad_datos = 30");
    EXPECT_TRUE(DadesModificables(true, Clock::today().addDays(-29)));
    expectMessage("El sistema no permite modificar los datos de las visitas pasados 30 días");
    EXPECT_FALSE(DadesModificables(true, Clock::today().addDays(-30)));
}

TEST_F(Session, SurnamesSplitAtTheFirstBlank)
{
    setParameters("validar_nif = '1'");
    run("insert into s_pacients (pacregistre, pacnom, paccognoms, pacnif) values (5, 'ANA', 'DE LA TORRE PEREZ', 'PASS1');");
    SeparaCognoms(5);
    EXPECT_EQ(texts("select paccognom1, paccognom2, pdcregistre from s_pacients where pacregistre = 5"),
              QStringList{"DE|LA TORRE PEREZ|2"});
}

TEST_F(Session, OnlyOurOwnTemporaryFilesAreDeleted)
{
    writeFile(os::temporaryFile("now.pdf"), "");
    writeFile(os::temporaryFile("before.pdf"), "");
    QDir().mkpath(os::temporaryFile("stubborn"));
    writeFile("temporales.txt", "before.pdf\r\ngone.pdf\n../" + QDir::current().dirName().toUtf8() + "/ambrela.ini\n" +
                                    os::settingsPath().toUtf8());
    core::deleteTemporaryFiles({"now.pdf", "stubborn"});
    EXPECT_EQ(QDir(os::temporaryDir()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(os::settingsPath()) && QFile::exists("ambrela.ini"));
    EXPECT_EQ(readFile("temporales.txt").trimmed(), os::temporaryFile("stubborn").toUtf8());
}
