/*
 * Works through the settings window tab by tab: open it, press modify, change something, then save
 * or cancel and look at the tables. A save must write only what this edit changed, and a cancel
 * must leave nothing behind, so several tests change the same tables from outside while the window
 * is open. Some buttons, such as the password reset and the deletion of the audit log, act at once
 * without an edit. Expected messages and dialogs are queued before the click that brings them up.
 */
#include "admin/settings/SmsNotices.h"
#include "admin/settings/UParametres.h"
#include "core/messages/UConstOrvo.h"
#include "core/security/Passwords.h"
#include "core/security/Users.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"

using testing::ElementsAre;

namespace {

// A template, so that the same helpers serve the bare clinic and the one with sample data used for
// screenshots.
template <class Base>
class SettingsOn : public Base {
protected:
    TFParametres& open()
    {
        TFParametres& window = *ObrirFormulari<TFParametres>();
        return window;
    }

    // Expects the Spanish notice to log in again. A save that changes the language answers in the
    // new one and cannot use this.
    void save(TFParametres& window)
    {
        // The base depends on the template parameter, so without this-> the name would not be
        // looked up there.
        this->expectMessage("vuelvas a entrar");
        click(window, "sbAceptar");
    }
};

using Settings = SettingsOn<Clinic>;

TEST_F(Settings, ASaveWritesOnlyWhatWasChangedAndTakesEffect)
{
    TFParametres& window = open();
    EXPECT_FALSE(isEnabled(window, "sbAceptar"));
    type(window, "eNomClinica", "X");
    // Typing alone does not start an edit; that takes the modify button.
    EXPECT_FALSE(window.isEditing());

    click(window, "sbModificar");
    enter(window, "eNomClinica", "clínica del parque");
    save(window);
    click(window, "tsVaris");
    click(window, "sbModificar");
    enter(window, "eRefresco", "7");
    // Changes other columns behind the open window. A save that wrote the whole record would put
    // the old values back.
    run("update parametres set texte_rebut_1 = 'Gracias', nif_clinica = 'B12345678', sms_actiu = 1;");
    save(window);

    EXPECT_THAT(texts("select nomclinica, t_refresco, texte_rebut_1, nif_clinica, sms_actiu from parametres"),
                ElementsAre("clínica del parque|7|Gracias|B12345678|1"));
    EXPECT_EQ(FValors.NomClinica, "clínica del parque");

    // The box hides the invoice check, which "1" shows.
    click(window, "tsFacturacio");
    // The box is the reverse of the column: unchecked stands for 1, so the click that checks it
    // must store 0.
    EXPECT_FALSE(find<TDBChkLabel>(window, "cFacturarCheck").isChecked());
    click(window, "sbModificar");
    click(window, "cFacturarCheck");
    save(window);
    EXPECT_EQ(db.selectValue("select facturar_check_visible from parametres").toString(), "0");
    // The minutes typed are held in milliseconds and are already in force without a restart.
    EXPECT_EQ(FValors.TempsRefresc, 7 * 60000);
    EXPECT_FALSE(window.isEditing());
}

TEST_F(Settings, TheTabsAreHeldWhileEditingAndBoundsAreKept)
{
    TFParametres& window = open();
    click(window, "sbModificar");
    EXPECT_FALSE(find<forms::Tabs>(window, "PageControl1").requestPage(&find(window, "tsVaris")));
    // Closing is refused as well during an edit, so the window stays until it is cancelled.
    window.close();
    EXPECT_TRUE(window.isVisible());
    click(window, "sbCancelar");

    click(window, "tsVaris");
    click(window, "sbModificar");
    enter(window, "eRefresco", "2");
    expectMessage("entre 3 y 60");
    click(window, "sbAceptar");
    // A refused save keeps the edit open for correction; the cancel then leaves the earlier 5 in
    // the table.
    EXPECT_TRUE(window.isEditing());
    click(window, "sbCancelar");
    EXPECT_EQ(db.selectValue("select t_refresco from parametres").toInt(), 5);
}

TEST_F(Settings, OnlyAdministratorsSeeDataProtectionAndOneAlwaysStays)
{
    const int ana = addUser("ANA");
    logInAs(ana);
    {
        TFParametres& window = open();
        expectMessage("administradores");
        find<forms::Tabs>(window, "PageControl1").requestPage(&find(window, "tsRGPD"));
        EXPECT_NE(find<QTabWidget>(window, "PageControl1").currentWidget()->objectName(), "tsRGPD");
        window.close();
        // Lets the close finish, so that the administrator below gets a window opened under the
        // new login.
        settle();
    }
    logInAs(0);
    TFParametres& window = open();
    click(window, "tsRGPD");
    click(window, "sbModificar");
    // User 0 is the only one in group 1, so removing them would leave nobody able to open this
    // tab.
    expectMessage("último administrador");
    click(window, "sbTreureAdmin");
    EXPECT_EQ(count("s_usuaris where usrgrup = 1"), 1);
    click(window, "sbCancelar");
}

TEST_F(Settings, ASaveBlocksAndUnblocksOnlyWhatThisEditChanged)
{
    const int ana = addUser("ANA"), bea = addUser("BEA"), carla = addUser("CARLA");
    core::setUserBlocked(db, carla, true);
    TFParametres& window = open();
    click(window, "tsRGPD");

    click(window, "sbModificar");
    // The search dialog is answered from the keyboard: the name, then Enter to take the match.
    onDialog("FConsultes", [](QDialog&) { typeKeys("ANA\n"); });
    click(window, "sbAfegirBloqueigUsuari");
    click(window, "sbCancelar");
    // Adding to the list blocks nobody by itself; the block is made on saving.
    EXPECT_FALSE(core::userState(db, ana).blocked);

    // Blocked elsewhere while the window is open, BEA stays blocked.
    core::setUserBlocked(db, bea, true);
    click(window, "sbModificar");
    onDialog("FConsultes", [](QDialog&) { typeKeys("ANA\n"); });
    click(window, "sbAfegirBloqueigUsuari");
    find<QListWidget>(window, "lbBloquejats").setCurrentRow(1);  // CARLA
    expectQuestion("eliminar este bloqueo", Answer::Yes);
    click(window, "sbTreureBloqueigUsuari");
    // Only the two differences are applied, ANA added and CARLA removed. Writing the whole list
    // would unblock BEA, who was never touched in this window.
    save(window);

    EXPECT_TRUE(core::userState(db, ana).blocked);
    EXPECT_TRUE(core::userState(db, bea).blocked);
    EXPECT_FALSE(core::userState(db, carla).blocked);
    EXPECT_THAT(texts("select usrnom, usractiu from s_usuaris where usrnom in ('ANA', 'BEA', 'CARLA') order by 1"),
                ElementsAre("ANA|0", "BEA|0", "CARLA|1"));
}

TEST_F(Settings, AResetPasswordIsShownOnceAndMustBeChanged)
{
    const int ana = addUser("ANA");
    TFParametres& window = open();
    click(window, "tsRGPD");
    onDialog("FConsultes", [](QDialog&) { typeKeys("ANA\n"); });
    expectQuestion("reiniciar el password del usuario ANA", Answer::Yes);
    expectMessage("clave provisional");
    click(window, "sbReiniciar");
    // The password is shown only in the message: the six characters after the last "es ".
    const QString password = messages.back().text.plain().section("es ", -1).left(6);
    const db::Row row = db.selectRow("select usrclau, usrcorreu from s_usuaris where usrregistre = :id", {{"id", ana}});
    // No edit was opened or saved, so the reset has reached the table on its own.
    EXPECT_TRUE(core::passwordMatches(password, row["USRCLAU"].toString(), 1));
    EXPECT_EQ(row["USRCORREU"].toInt(), 3);
}

TEST_F(Settings, SmsHoursIntervalTextAndBlocks)
{
    run("update parametres set sms_tempsenviament = 0;");
    TFParametres& window = open();
    click(window, "tsSMS");
    // A stored interval of 0 is shown as the default of 15 minutes.
    EXPECT_EQ(textOf(window, "seMinuts"), "15");
    EXPECT_FALSE(isEnabled(window, "eSms2"));
    click(window, "sbModificar");
    // The second text is enabled only when two notices are sent.
    choose(window, "rgSmsEnvios", "Dos avisos");
    EXPECT_TRUE(isEnabled(window, "eSms2"));
    choose(window, "cbHoraFi", "14");
    expectMessage("hora de inicio mayor o igual");
    choose(window, "cbHoraInici", "14");
    // The start must come before the end, so 14 is refused against an end of 14 and the record
    // keeps 8.
    EXPECT_EQ(window.TParametres["SMS_HORA_INICI"].toInt(), 8);

    run("insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (34, 'A', 'ANA', 'PUIG');");
    onDialog("FConsultes", [](QDialog&) { typeKeys("puig\n"); });
    click(window, "sbAfegirBloqueigSms");
    save(window);
    // The option of two notices is stored as 1, and the 15 minutes shown are saved as 15 × 60000 =
    // 900000.
    EXPECT_THAT(texts("select sms_hora_inici, sms_hora_fi, sms_nenvios, sms_tempsenviament from parametres"),
                ElementsAre("8|14|1|900000"));
    EXPECT_THAT(texts("select prfregistre, modregistre from s_mensajessms_bloqueig"), ElementsAre("34|0"));
}

TEST(SmsPlaceholders, ThePlaceholderGoesAtTheCaretAndTheTextBecomesOneLine)
{
    // The caret counts the line break: position 12 is just after "cita". The break is then removed
    // without a space in its place, which joins "Hola" and "su".
    EXPECT_EQ(admin::SmsNotices::withPlaceholder("Hola\nsu cita es", 12, "fecha"), "Holasu cita<fecha> es");
    EXPECT_EQ(admin::SmsNotices::withPlaceholder("", 0, "hora"), "<hora>");
    EXPECT_EQ(admin::SmsNotices::minutesOf(0), 15);
    // 120000 is 2 minutes, raised to the least allowed, 5; 30 minutes pass unchanged.
    EXPECT_EQ(admin::SmsNotices::minutesOf(120000), 5);
    EXPECT_EQ(admin::SmsNotices::minutesOf(1800000), 30);
}

TEST_F(Settings, TheLanguagesThatTheProgramLacksAreRefused)
{
    TFParametres& window = open();
    click(window, "tsVaris");
    click(window, "sbModificar");
    choose(window, "cbMoneda", "Libras");
    expectMessage("No disponible");
    choose(window, "cbIdioma", "English");
    // The refused language jumps back to the one in force instead of staying selected.
    EXPECT_EQ(textOf(window, "cbIdioma"), "Castellano");
    choose(window, "cbIdioma", "Catala");
    expectMessage("tornis a entrar");  // the program speaks Catalan from now on
    click(window, "sbAceptar");
    // Choosing the currency fills in both its sign and its name.
    EXPECT_THAT(texts("select idioma, moneda, moneda_txt from parametres"), ElementsAre("0|£|Libras"));
}

TEST_F(Settings, TheCountersAreEditedOnTheirTabAndCancelledWhole)
{
    TFParametres& window = open();
    click(window, "tsContadors");
    auto& ranges = find<TDadesGrid>(window, "DGRangos");
    EXPECT_TRUE(ranges.isReadOnly());
    click(window, "sbModificar");
    EXPECT_FALSE(ranges.isReadOnly());
    data::DataSet& rows = *ranges.dataSet();
    rows.locate("TIPO", "HISTORIA");
    rows.edit();
    rows.set("MINIMO", 1000);
    rows.post();
    // The row was already posted, so cancelling has to undo the whole edit and not just the open
    // row.
    click(window, "sbCancelar");
    EXPECT_EQ(db.selectValue("select minimo from s_rangos where tipo = 'HISTORIA'").toInt(), 1);
    click(window, "sbModificar");
    rows.locate("TIPO", "HISTORIA");
    rows.edit();
    rows.set("MINIMO", 1000);
    // This time the row is left unposted: the save has to post it itself.
    save(window);
    EXPECT_EQ(db.selectValue("select minimo from s_rangos where tipo = 'HISTORIA'").toInt(), 1000);
}

TEST_F(Settings, TheStoredInstructionsAndCountersFollowTheProgramsLanguage)
{
    setParameters("idioma = 0");
    // Goes through every stored instruction, so one added without its translation fails here, with
    // its text in the message.
    for (const QString& help : texts("select ayuda from parametres_app"))
        EXPECT_TRUE(dmMensajes.translates(help)) << help.toStdString();
    TFParametres& window = open();
    click(window, "tsOrdenador");
    EXPECT_THAT(find<QLabel>(window, "lAyuda").text().toStdString(), testing::StartsWith("Indiqueu l'executable"));
    click(window, "tsContadors");
    auto& counters = find<TDadesGrid>(window, "DGRangos");
    counters.dataSet()->locate("TIPO", "ANTICIPOS");
    // Only the text shown is translated; the row is still found by its stored key.
    EXPECT_EQ(counters.cellText(counters.dataSet()->row(), "TEXTO"), "Bestretes");
}

using SettingsScreenshots = SettingsOn<SampleClinic>;

TEST_F(SettingsScreenshots, EveryTab)
{
    TFParametres& window = open();
    for (const char* page : {"tsGeneral", "tsFacturacio", "tsVaris", "tsContadors", "tsRGPD", "tsSMS", "tsOrdenador"}) {
        click(window, page);
        screenshot(window, QString("settings-") + page);
    }
}

}  // namespace

namespace {

TEST_F(Settings, TheAuditLogIsDeletedFromTheDataProtectionTabAndThatIsAudited)
{
    TFParametres& window = open();
    click(window, "tsRGPD");
    onDialog("FLOPDRegistro", [&](QDialog& dialog) {
        expectQuestion("Quieres eliminar los datos seleccionados ?", Answer::No);
        click(dialog, "SBOk");
    });
    click(window, "sbEliminarRegistre");
    // Answering no must leave no trace of a deletion in the log.
    EXPECT_EQ(audited("Registro auditoria", "ELIMINAR"), 0);

    onDialog("FLOPDRegistro", [&](QDialog& dialog) {
        expectQuestion("Quieres eliminar los datos seleccionados ?", Answer::Yes);
        click(dialog, "SBOk");
    });
    click(window, "sbEliminarRegistre");
    // Both entries are read after the log was emptied, so the deletion must not take its own
    // record with it.
    EXPECT_EQ(audited("RGPD AUDITORIA", "ELIMINAR"), 1);
    EXPECT_EQ(audited("Registro auditoria", "ELIMINAR"), 1);
}

}  // namespace

namespace {

TEST_F(Settings, TheFormOfASeriesIsMadeFromTheGeneralOneAndOpensInTheDesigner)
{
    TFParametres& window = open();
    click(window, "tsFacturacio");
    find<QSpinBox>(window, "seSerie").setValue(3);
    expectQuestion("Editor de formularios de la serie 3 correspondiente a", Answer::Yes);
    // The designer is closed without saving; the new form is in the table all the same, since it
    // is made before the designer opens.
    onDialog("frxDesigner", [](QDialog& designer) { designer.reject(); });
    click(window, "sbFormularis");
    // The number is the general form's with the series at the end: 1013 and 3 give 10133. Equal
    // contents show that it is a copy.
    EXPECT_EQ(count("s_reports where numero = 10133 and master = "
                    "(select master from s_reports where numero = 1013 and idioma = 1)"),
              1);
}

}  // namespace
