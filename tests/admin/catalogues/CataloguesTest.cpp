/*
 * Tests the window of auxiliary tables by driving its pages as a user would and then reading the
 * database and the audit. A fixture opens the window once per test, and open() brings up a page
 * whose table, buttons and fields the tests work on. Expected messages and questions are
 * registered before the click that raises them, because the answer must be ready when the dialog
 * appears. The last test takes pictures of the pages on a sample clinic.
 */
#include "admin/catalogues/UAltasVarias.h"
#include "admin/catalogues/UTaules.h"
#include "admin/catalogues/frTaulesConcepFra.h"
#include "core/security/Passwords.h"
#include "core/security/Users.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"

using testing::ElementsAre;

namespace {

// The base class decides which data the window opens on: Clinic for the tests, SampleClinic for
// the screenshots. It is constructed first, so the database is ready when the window is created.
template <class Base>
class CataloguesOn : public Base {
protected:
    CataloguesOn() : window(*ObrirFormulari<TFTaules>()) {}

    // Clicks the control of that name and returns the page with the same name.
    admin::CataloguePage& open(const QString& name)
    {
        click(window, name);
        return window.page(name);
    }

    TFTaules& window;
};

using Catalogues = CataloguesOn<Clinic>;

// One catalogue to try: the page to open, the table whose rows are counted, and the fields to fill
// in, in order.
struct Entry {
    QString page;
    QString table;
    std::vector<std::pair<QString, QString>> typed;
};

TEST_F(Catalogues, EachCatalogueTakesANewRowWithItsKeyAndAuditsIt)
{
    // Texts are typed in lower case on purpose where the later queries look for capitals, as with
    // REUS and ORTODONCIA.
    const Entry entries[] = {
        {"tsEmpreses", "s_empreses", {{"eEmpCodi", "002"}, {"eEmpNom", "Dental Sur"}}},
        {"tsEntitats", "s_entitats", {{"eEntCodi", "2100"}, {"eEntNom", "caixa"}}},
        {"tsBancs", "bancs", {{"eBanDescripcio", "cuenta de pruebas"}, {"eBanIban", "ES9121000418450200051332"}}},
        {"tsFormesPagament", "formas_pago", {{"eFpNombre", "bizum"}}},
        {"tsConceptes", "conceptes", {{"eConDescripcio", "alquiler"}}},
        {"tsPoblacions", "s_poblacions", {{"ePobNom", "reus"}, {"fPobProvincia", "43"}}},
        {"tsProvincies", "s_provincies", {{"ePrvNom", "andorra"}}},
        {"tsPaisos", "s_paisos", {{"ePaiNom", "francia"}}},
        {"tsProcedencies", "s_procedencias", {{"eProcedenciesNom", "internet"}}},
        {"tsOrigens", "s_origenes", {{"eOrigensNom", "radio"}}},
        {"tsClassificacions", "classificacions_img", {{"eClaNom", "panorámicas"}}},
        {"tsAvisos", "tipus_avis", {{"eTavCodi", "lim"}, {"eTavNom", "limpieza"}}},
        {"tsReceptes", "tipus_recepta", {{"eRecCodi", "ss"}, {"eRecNom", "seguridad social"}}},
        {"tsBoxes", "s_boxes", {{"eBoxNom", "box 3"}}},
        {"tsModuls", "moduls", {{"eModNom", "ortodoncia"}}},
        {"tsConceptesFra", "conceptes_factures_m", {{"eCofDescripcio", "informe"}}},
        {"tsCategories", "moduls_categories", {{"eCatNom", "adultos"}}},
        {"tsComercials", "s_comercials", {{"eCmrNom", "pere"}}},
    };
    for (const Entry& entry : entries) {
        admin::CataloguePage& page = open(entry.page);
        // Counted just before the insertion, so rows the clinic already has do not matter.
        const int before = count(entry.table);
        click(page, "neInsertar");
        for (const auto& [control, text] : entry.typed)
            enter(page, control, text);
        click(page, "neGravar");
        EXPECT_EQ(count(entry.table), before + 1) << entry.page;
        EXPECT_EQ(page.table.state(), data::State::Browse) << entry.page;
        const QString key = page.catalogue().statements.key;
        // The page's current row must carry the key it was stored under; a key missing from the
        // page or differing from the table would not give exactly one row.
        EXPECT_EQ(count(QString("%1 where %2 = %3").arg(entry.table, key, page.table[key].toString())), 1);
        EXPECT_EQ(audited(page.catalogue().audit, "Insertar"), 1) << entry.page;
    }
    // Neither value was typed: in the IBAN ES91 2100 0418 45 0200051332 the four digits after the
    // check digits are the bank and the next four the branch.
    EXPECT_THAT(texts("select entitat, agencia from bancs where descripcio = 'CUENTA DE PRUEBAS'"),
                ElementsAre("2100|0418"));
    // Just the province code 43 was typed; the names of the province and the country are filled in
    // from it.
    EXPECT_THAT(texts("select pobprovincia, pobpais from s_poblacions where pobnom = 'REUS'"),
                ElementsAre("TARRAGONA|ESPAÑA"));
    // Saving a module also creates a treatment with code 0 that belongs to it.
    EXPECT_EQ(count("tractaments where tracodi = '0' and modregistre = (select modregistre from moduls "
                    "where modnom = 'ORTODONCIA')"),
              1);
}

TEST_F(Catalogues, OnlyTheCatalogueInViewIsOpenAndAnEditHoldsThePage)
{
    admin::CataloguePage& banks = open("tsBancs");
    EXPECT_FALSE(window.page("tsEmpreses").table.isOpen());
    // Typing puts the page in edit mode, which is what holds it in the steps that follow.
    type(banks, "eBanDescripcio", "X");
    choose(window, "lbTaules", "Países");
    EXPECT_TRUE(isShown(banks, "eBanDescripcio"));
    // The choice in the list is not followed while the edit is open, so the other table is not
    // even opened.
    EXPECT_FALSE(window.page("tsPaisos").table.isOpen());
    // Answering No to the cancellation keeps the window open with the edit; answering Yes drops
    // the edit and lets it close.
    expectQuestion("Cancelar cambios", Answer::No);
    window.close();
    EXPECT_TRUE(window.isVisible());
    expectQuestion("Cancelar cambios", Answer::Yes);
    window.close();
    // Lets the pending events of the closing run before the database is examined.
    settle();
    EXPECT_EQ(count("bancs where descripcio = 'X'"), 0);
    // One exit row for two attempts to close: the refused one leaves no trace.
    EXPECT_EQ(audited("Tablas auxiliares", "SALE"), 1);
}

TEST_F(Catalogues, TheNoticesAndPrescriptionsAskForANameAndThenACode)
{
    for (const char* page : {"tsAvisos", "tsReceptes"}) {
        admin::CataloguePage& catalogue = open(page);
        // The two pages differ just in the prefix of their field names, so one sequence serves
        // both.
        const QString prefix = QString(page) == "tsAvisos" ? "eTav" : "eRec";
        click(catalogue, "neInsertar");
        // With both fields empty the name is asked for first; the code is asked for once the name
        // is there.
        expectMessage("Introduzca un nombre");
        click(catalogue, "neGravar");
        enter(catalogue, prefix + "Nom", "nombre");
        expectMessage("Introduzca un código");
        click(catalogue, "neGravar");
        // The focus sits on the editor inside the labelled control, so the control is tested as
        // its ancestor.
        EXPECT_TRUE(find(catalogue, prefix + "Codi").isAncestorOf(QApplication::focusWidget()));
        enter(catalogue, prefix + "Codi", "c");
        click(catalogue, "neGravar");
        EXPECT_FALSE(catalogue.table.isEditing());
    }
}

TEST_F(Catalogues, TheInitialCompanyAndThoseThatInvoicedStay)
{
    admin::CataloguePage& companies = open("tsEmpreses");
    expectQuestion("borrar", Answer::Yes);
    // The question is answered Yes and the refusal comes after it.
    expectMessage("La empresa inicial no se puede eliminar");
    click(companies, "neEsborrar");
    EXPECT_FALSE(find<controls::Labelled>(companies, "eEmpNom").isEditable());

    run("insert into s_empreses (empregistre, empcodi, empnom, serie_fra, serie_fra_m) values (5, '005', 'NORTE', 2, 31);");
    run("insert into s_empreses (empregistre, empcodi, empnom, serie_fra, serie_fra_m) values (6, '006', 'ESTE', 3, 32);");
    run("insert into tarifes_factures (frmregistre, serie, trfregistre) values (1, 81, 0);");
    // The companies were inserted directly in the database, so the open table has to be read again
    // before locate can find them.
    companies.table.refresh();
    for (int company : {5, 6}) {
        companies.table.locate("EMPREGISTRE", company);
        EXPECT_TRUE(find<controls::Labelled>(companies, "eEmpNom").isEditable());
        if (company == 5) {
            // Its insurers' series 31 has 81 for rectifying invoices, which an insurer's invoice uses.
            expectQuestion("borrar", Answer::Yes);
            expectMessage("Existen facturas de esta empresa");
        } else {
            expectQuestion("borrar", Answer::Yes);
        }
        click(companies, "neEsborrar");
    }
    // Company 6 has no invoice in its series and is gone; 1 and 5 were refused.
    EXPECT_THAT(texts("select empregistre from s_empreses order by 1"), ElementsAre("1", "5"));

    click(companies, "neInsertar");
    EXPECT_EQ(textOf(companies, "eSerieFra"), "1");
    // One above 81, the highest series this test has put in use.
    EXPECT_EQ(textOf(companies, "eSerieFreM"), "82");
    // Leaves the page out of edit mode, so nothing holds the window when the test ends.
    click(companies, "neCancelar");
}

TEST_F(Catalogues, UsersAreForAdministratorsAndTheLastOneStays)
{
    const int ana = addUser("ANA");
    // A user added without further rights is turned away by a message, and the table behind the
    // page stays closed.
    logInAs(ana);
    expectMessage("administrador");
    choose(window, "lbTaules", "Usuarios");
    EXPECT_FALSE(window.page("tsUsuaris").table.isOpen());

    logInAs(0);
    admin::CataloguePage& users = open("tsUsuaris");
    users.table.locate("USRNOM", "SUPERVISOR");
    expectQuestion("borrar", Answer::Yes);
    expectMessage("último administrador");
    // Yes was answered to the question, yet the row must survive: the refusal for the last
    // administrator follows the confirmation.
    click(users, "neEsborrar");
    EXPECT_EQ(count("s_usuaris where usrregistre = 0"), 1);
}

TEST_F(Catalogues, ANewUserGetsAProvisionalPasswordShownOnce)
{
    admin::CataloguePage& users = open("tsUsuaris");
    click(users, "neInsertar");
    enter(users, "eUsrNom", "marta");
    expectMessage("contraseña provisional de MARTA");
    click(users, "neGravar");
    // Takes the six characters after the first "es " of the message. The password is not stored in
    // readable form, so the message is the one place to get it from.
    const QString password = messages.back().text.plain().section("es ", 1).left(6);
    const db::Row row = db.selectRow("select * from s_usuaris where usrnom = 'MARTA'");
    EXPECT_EQ(row["USRCORREU"].toInt(), 2);
    EXPECT_TRUE(row["USRNIVELL"].toInt() >= 1 && row["USRNIVELL"].toInt() <= 8);
    // The stored level takes part in the check of the password, so the two columns have to be
    // written together and agree.
    EXPECT_TRUE(core::passwordMatches(password, row["USRCLAU"].toString(), row["USRNIVELL"].toInt()));
    EXPECT_EQ(row["USRGRUP"].toInt(), 0);
}

TEST_F(Catalogues, RenamingAUserKeepsTheBlockAndWritesOnlyWhatWasEdited)
{
    const int ana = addUser("ANA");
    addUser("JUANA");
    admin::CataloguePage& users = open("tsUsuaris");
    users.table.locate("USRNOM", "ANA");
    // The page has already read this row; the block, the group and the password are now changed
    // behind its back, so its copy is out of date when the name is saved.
    core::setUserBlocked(db, ana, true);
    db.execute("update s_usuaris set usrgrup = 1, usrclau = 'nueva' where usrregistre = :id", {{"id", ana}});

    // Another user is called JUANA, so the comparison must not depend on the case typed. The
    // refused save keeps the edit open for a second name.
    enter(users, "eUsrNom", "juana");
    expectMessage("Ya existe un usuario");
    click(users, "neGravar");
    EXPECT_TRUE(users.table.isEditing());
    enter(users, "eUsrNom", "anna");
    click(users, "neGravar");

    // Only the name comes from the page. Had the save written all its columns, the old group and
    // password would have replaced 1 and nueva.
    EXPECT_THAT(
        texts("select usrnom, usrgrup, usrclau, usractiu from s_usuaris where usrregistre = " + QString::number(ana)),
        ElementsAre("ANNA|1|nueva|0"));
    EXPECT_TRUE(core::userState(db, ana).blocked);
}

TEST_F(Catalogues, TrustIsGivenAndTakenProfessionalByProfessional)
{
    run("insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'A', 'ANA', 'PUIG');");
    run("insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (2, 'B', 'BEA', 'SOLER');");
    admin::CataloguePage& users = open("tsUsuaris");
    auto* pages = users.findChild<QTabWidget*>("pcUsuaris");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Lista de usuarios");
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->tabText(1), "Relaciones de confianza");
    // Adds both professionals at once; with none left to add, the single-add button is disabled.
    click(users, "sbAfegirTots");
    EXPECT_EQ(count("s_usuaris_rc where usrregistre = 0"), 2);
    EXPECT_FALSE(isEnabled(users, "sbAfegir"));
    click(users, "sbTreure");
    EXPECT_EQ(count("s_usuaris_rc where usrregistre = 0"), 1);
    // The audit has one row per professional, so adding two with a single click gives 2.
    EXPECT_EQ(audited("Relaciones de confianza", "Añadir profesional"), 2);
    EXPECT_EQ(audited("Relaciones de confianza", "Quitar profesional"), 1);
}

// The frame is used inside a host widget: finishing the entry hides the host and leaves the result
// in its Tag property, the new key after saving or 0 after cancelling.
TEST_F(Catalogues, ADirectEntryOfAConceptHandsItsKeyOrNothing)
{
    for (const bool saving : {false, true}) {
        QWidget host;
        // Declared after the host, so it is destroyed first and the host does not try to delete a
        // child that lives on the stack.
        TfrTsConcepFra frame(&host);
        frame.table.open();
        host.show();
        frame.AltaDirecta(&host);
        enter(frame, "eCofDescripcio", "peritaje");
        click(frame, saving ? "neGravar" : "neCancelar");
        EXPECT_FALSE(host.isVisible());
        EXPECT_EQ(host.property("Tag").toInt(),
                  saving ? db.selectValue("select max(cofregistre) from conceptes_factures_m").toInt() : 0);
    }
}

TEST_F(Catalogues, TheQuickEntryDialogGivesTheNewConceptOrNothing)
{
    for (const bool saving : {false, true}) {
        // The handler is registered before Mostrar because that call does not return until the
        // dialog is closed.
        onDialog("FAltasVarias", [&](QDialog& dialog) {
            type(dialog, "eCofDescripcio", "informe pericial");
            click(dialog, saving ? "neGravar" : "neCancelar");
        });
        const int key = TFAltasVarias().Mostrar();
        EXPECT_EQ(count("conceptes_factures_m where cofdescripcio = 'INFORME PERICIAL'"), saving ? 1 : 0);
        EXPECT_EQ(key, saving ? db.selectValue("select max(cofregistre) from conceptes_factures_m").toInt() : 0);
    }
    // Cancelling comes first in the loop, so a single row at the end shows that just the saved
    // round wrote one.
    EXPECT_EQ(count("conceptes_factures_m where cofdescripcio = 'INFORME PERICIAL'"), 1);
}

TEST_F(Catalogues, InCatalanTheStoredWeekdaysAreNamedInCatalan)
{
    // The language is set before the page is opened, since the day names are expected in Catalan
    // as soon as it shows.
    setParameters("idioma = 0");
    admin::CataloguePage& boxes = open("tsBoxes");
    auto& timetable = find<TDadesGrid>(boxes, "DGHoraris");
    EXPECT_EQ(timetable.cellText(0, "ESTDIATEXT"), "Dilluns");
    // Day 7 is Saturday, as the dialog's title field confirms.
    timetable.dataSet()->locate("ESTDIA", 7);
    onDialog("FHorarisBox", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "DBEditLabel1"), "Dissabte");
        dialog.reject();
    });
    // The double click lands on the cell of the current row, so the dialog opens for the day just
    // located.
    doubleClickAt(*timetable.viewport(), timetable.cellRect(timetable.dataSet()->row(), "ESTDIATEXT").center());
}

TEST_F(Catalogues, TheBoxesShareATimetableEditedDayByDay)
{
    admin::CataloguePage& boxes = open("tsBoxes");
    auto& timetable = find<TDadesGrid>(boxes, "DGHoraris");
    timetable.dataSet()->locate("ESTDIA", 7);
    // Fills in Saturday from 09:00 to the given end in steps of 30 minutes. With a refusal
    // expected, the dialog stays open after SBOk and has to be closed with SBCancel; without one,
    // SBOk closes it.
    const auto saturday = [&](const QString& end, const QString& refusal) {
        onDialog("FHorarisBox", [&](QDialog& dialog) {
            EXPECT_EQ(textOf(dialog, "DBEditLabel1"), "Sábado");
            click(dialog, "DBC1");
            click(dialog, "DBC2");
            type(dialog, "E1", "0900");
            type(dialog, "E2", end);
            type(dialog, "EInterval", "30");
            if (!refusal.isEmpty()) {
                expectMessage(refusal);
                click(dialog, "SBOk");
                click(dialog, "SBCancel");
            } else {
                click(dialog, "SBOk");
            }
        });
        doubleClickAt(*timetable.viewport(), timetable.cellRect(timetable.dataSet()->row(), "ESTDIATEXT").center());
    };
    saturday("0830", "La hora inicial es posterior a la hora final");
    // The cancelled attempt left the day inactive, so the second call starts from the same state
    // and its clicks switch the same boxes on again.
    EXPECT_EQ(count("s_estructura where perregistre = 0 and estdia = 7 and estactivat1 = '1'"), 0);
    saturday("1300", {});
    // Hours are stored as minutes from midnight: 9 x 60 = 540 and 13 x 60 = 780. The 240 minutes
    // between them at 30 each give the 8 intervals.
    EXPECT_THAT(texts("select esthora1, esthora2, estnum1, estinterval, estactivat3 from s_estructura "
                      "where perregistre = 0 and estdia = 7"),
                ElementsAre("540|780|8|30|0"));
    // The grid shows the new hour without the page being reopened.
    EXPECT_EQ(timetable.cellText(timetable.dataSet()->row(), "ESTHORA2TEXT"), "13:00");
}

using CatalogueScreenshots = CataloguesOn<SampleClinic>;

// Takes a picture of a choice of pages, then of the second tab of the users and of the dialog for
// one day.
TEST_F(CatalogueScreenshots, EveryPage)
{
    for (const char* name : {"tsEmpreses", "tsBancs", "tsFormesPagament", "tsPoblacions", "tsUsuaris", "tsAvisos",
                             "tsBoxes", "tsModuls", "tsConceptesFra", "tsComercials"}) {
        open(name);
        screenshot(window, QString("catalogues-") + name);
    }
    open("tsUsuaris");
    find<QTabWidget>(window, "pcUsuaris").setCurrentIndex(1);
    screenshot(window, "catalogues-tsUsuaris-trust");
    open("tsBoxes");
    onDialog("FHorarisBox", [](QDialog& dialog) { screenshot(dialog, "catalogues-box-day"); });
    // Calls the grid's double-click handler directly, since any day will do for the picture.
    find<TDadesGrid>(window, "DGHoraris").OnDblClick();
}

}  // namespace
