#include "Trees.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/Find.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "patients/antecedents/UAntecedentsPac.h"
#include "patients/episodes/UEpisodis.h"
#include "patients/record/UPacPendents.h"
#include "patients/record/UPacients2.h"
#include "patients/record/UfrPacients.h"
#include "support/Clinic.h"
#include "support/Listings.h"

class PatientFile : public Clinic {
protected:
    PatientFile() : Clinic(Contents::SmallSample) {}

    TFPacients2& open() { return *ObrirFormulari<TFPacients2>(); }

    /// Starts a new patient with these names and a mobile number.
    void startPatient(TFPacients2& file, const QString& name, const QString& surname, const QString& mobile)
    {
        click(file, "sbNuevoPac");
        type(file, "ePACNOM", name);
        type(file, "ePACCOGNOM1", surname);
        type(file, "ePACTELEFON2", mobile);
    }

    /// Searches the patient lookup by full name, as the receptionist types it.
    void searchByName(TFPacients2& file, const QString& name)
    {
        onDialog("FConsultes", [&](QDialog& dialog) {
            auto& grid = find<TDadesGrid>(dialog, "DBG");
            grid.TitleClick(grid.columnOf("PACNOMCOMPLERT"));
            type(dialog, "MaskEdit1", name);
            press(Qt::Key_Return);
        });
        click(file, "sbBuscar");
    }

    int patientOf(int history)
    {
        return value("select pacregistre from s_pacients where pachistorian = :n", {{"n", history}}).toInt();
    }
};

TEST_F(PatientFile, ANewPatientIsStoredWithTheNextNumberAndFoundAgain)
{
    TFPacients2& file = open();
    const int highest = db.selectValue("select max(pachistorian) from s_pacients").toInt();
    click(file, "sbNuevoPac");
    type(file, "ePACNOM", "lucía");
    type(file, "ePACCOGNOM1", "Ferrer");
    type(file, "ePACCOGNOM2", "Soler");
    type(file, "ePACTELEFON2", "611223344");
    type(file, "ePACNAIXEMENT", "14/05/1990");
    click(file, "sbOkPac");
    EXPECT_EQ(texts("select pacnomcomplert from s_pacients where pachistorian = :n", {{"n", highest + 1}}),
              QStringList{"FERRER SOLER, LUCÍA"});
    EXPECT_EQ(textOf(file, "lbPacient"), QString::number(highest + 1) + "  FERRER SOLER, LUCÍA");
    EXPECT_EQ(textOf(file, "eEdat"), QString::number(QDate(1990, 5, 14).daysTo(QDate::currentDate()) / 366));
}

TEST_F(PatientFile, APatientWithAnAddressAndADocumentIsFoundGivenAntecedentsAndPrinted)
{
    setParameters("validar_nif = 1");
    TFPacients2& file = open();
    startPatient(file, "Marta", "Vilaseca", "622334455");
    type(file, "ePACNIF", "12345678A");
    onDialog("FPacientsTVias", [](QDialog& dialog) {
        type(dialog, "eVIA", "Major");
        type(dialog, "eNUMERO", "12");
        type(dialog, "ePIS", "3");
        type(dialog, "ePORTA", "b");
        click(dialog, "sbAssignar");
    });
    click(file, "JvXPButton1");
    const QString address = textOf(file, "ePACADRECA");
    EXPECT_TRUE(address.contains("MAJOR") && address.contains("12") && address.contains("3"));
    expectMessage("Documento correcto");
    click(file, "sbOkPac");
    ASSERT_TRUE(find<TfrPacients>(file, "frPacients1").isEditing());
    type(file, "ePACNIF", "12345678z");
    click(file, "sbOkPac");
    const int patient =
        value("select pacregistre from s_pacients where pacnif = '12345678Z' and pachistorian > 0").toInt();
    ASSERT_NE(patient, 0);
    EXPECT_EQ(texts("select via || '|' || numero from s_pacients_vies where pacregistre = :p", {{"p", patient}}),
              QStringList{"MAJOR|12"});

    click(file, "sbAnterior");
    ASSERT_NE(find<TfrPacients>(file, "frPacients1").patient(), patient);
    searchByName(file, "VILASECA, MARTA");
    EXPECT_EQ(find<TfrPacients>(file, "frPacients1").patient(), patient);
    EXPECT_TRUE(textOf(file, "lbPacient").endsWith("VILASECA, MARTA"));

    onDialog("FAntecedentsPac", [](QDialog& dialog) {
        auto& own = find<QTreeWidget>(dialog, "ArbrePac");
        auto& catalogue = find<QTreeWidget>(dialog, "Arbre");
        clickNode(own, "Antecedentes Destacables");
        doubleClickNode(catalogue, "Alergia a la penicilina");
        clickNode(own, "Fármacos");
        doubleClickNode(catalogue, "Metformina");
        screenshot(dialog, "patient-antecedents");
    });
    TFAntecedentsPac(&file).Mostrar(patient);
    EXPECT_THAT(
        texts("select descripcion from antecedentes_pac where pacregistre = :p and padre > 0", {{"p", patient}}),
        testing::UnorderedElementsAre("Alergia a la penicilina", "Metformina"));

    // The patient's own antecedents, and nobody else's.
    run("execute procedure antecedentes_pac_nou(8, 2, 3);");
    const Printed antecedents = printListing(3, listings::masterOf(3, 1).replace(":pacient", QString::number(patient)));
    EXPECT_TRUE(antecedents.text().contains("Alergia a la penicilina"));
    EXPECT_TRUE(antecedents.text().contains("Metformina"));
    EXPECT_FALSE(
        antecedents.text().contains(value("select descripcion from antecedentes where antregistre = 8").toString()));

    const QString catalogue = printListing(4270).text();
    EXPECT_TRUE(catalogue.contains("ANTICOAGULANTES Y ANTIAGREGANTES") && catalogue.contains("Metformina"));

    // The print button offers the group's listings; each of them prints over the sample.
    onDialog("FLlistar", [](QDialog& selector) {
        EXPECT_EQ(find<QTreeWidget>(selector, "lvLlistats").findItems("Relación de pacientes", Qt::MatchExactly).size(),
                  1);
    });
    click(file, "sbPrint");
    for (const QString& listing : texts("select numero from listings where grup = 'PACIENTS' order by 1")) {
        SCOPED_TRACE(listing.toStdString());
        EXPECT_FALSE(printListing(listing.toInt()).text().isEmpty());
    }
}

TEST_F(PatientFile, ADuplicateIsWarnedOfAndMergedWithNothingLostButItsAntecedents)
{
    TFPacients2& file = open();
    const db::Row known =
        db.selectRow("select first 1 pacregistre, pachistorian, pactelefon2, pacnomcomplert "
                     "from s_pacients where pachistorian > 0 and pactelefon2 > '' "
                     "and exists (select 1 from s_citacions c where c.pacregistre = s_pacients.pacregistre) "
                     "order by pacregistre");
    startPatient(file, "Otra", "Persona", known["pactelefon2"].toString());
    onDialog("FGrids", [&](QDialog& dialog) {
        EXPECT_EQ(find<TDadesGrid>(dialog, "Grid").dataSet()->current()["registre"].toInt(),
                  known["pacregistre"].toInt());
        screenshot(dialog, "patient-duplicates");
        click(dialog, "dxBtn2");
    });
    click(file, "sbOkPac");
    const int twin = find<TfrPacients>(file, "frPacients1").patient();
    const int twinHistory = value("select pachistorian from s_pacients where pacregistre = :p", {{"p", twin}}).toInt();
    ASSERT_GT(twinHistory, 0);

    const int kept = known["pacregistre"].toInt();
    run(QString("update s_citacions set pacregistre = %1, pachistorian = %2 where citregistre = "
                "(select min(citregistre) from s_citacions where pacregistre = %3);\n"
                "execute procedure antecedentes_pac_nou(8, %1, 3);")
            .arg(twin)
            .arg(twinHistory)
            .arg(kept));
    const int appointments = count("s_citacions where pacregistre in (:a, :b)", {{"a", twin}, {"b", kept}});
    const int keptAntecedents = count("antecedentes_pac where pacregistre = :p", {{"p", kept}});

    searchByName(file, known["pacnomcomplert"].toString());
    ASSERT_EQ(find<TfrPacients>(file, "frPacients1").patient(), kept);
    onDialog("FPacientsFusio", [&](QDialog& dialog) {
        enter(dialog, "ePacient", QString::number(twinHistory));
        EXPECT_THAT(find<QListWidget>(dialog, "lbDadesFusionar").findItems("Citas - 1", Qt::MatchExactly),
                    testing::SizeIs(1));
        EXPECT_THAT(find<QListWidget>(dialog, "lbDadesFusionar").findItems("Antecedentes - 1", Qt::MatchExactly),
                    testing::SizeIs(1));
        screenshot(dialog, "patient-merge");
        expectQuestion("IRREVERSIBLE", Answer::Yes);
        click(dialog, "sbFusionar");
    });
    click(file, "sbFusionar");
    EXPECT_EQ(count("s_pacients where pacregistre = :p", {{"p", twin}}), 0);
    EXPECT_EQ(count("s_citacions where pacregistre = :p", {{"p", kept}}), appointments);
    EXPECT_EQ(count("s_citacions where pachistorian = :h", {{"h", twinHistory}}), 0);
    EXPECT_EQ(count("antecedentes_pac where pacregistre = :p", {{"p", kept}}), keptAntecedents);
}

TEST_F(PatientFile, AnEpisodeGetsTextsAndADiagnosisAndPrintsItsDischarge)
{
    const int episode =
        value("select min(epiregistre) from episodis where epiregistre > 0 and epidata_fi is null").toInt();
    run(QString("delete from episodis_text where epiregistre = %1; delete from episodis_diag where epiregistre = %1;")
            .arg(episode));
    const QString name = value("select pacnomcomplert from episodis join s_pacients using (pacregistre) "
                               "where epiregistre = :e",
                               {{"e", episode}})
                             .toString();
    onDialog("FEpisodis", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "ePACNOMCOMPLERT"), name);
        EXPECT_EQ(textOf(dialog, "eEPIMALALTIA"), "DOLOR EN MOLAR INFERIOR IZQUIERDO");
        type(dialog, "reText1", "Dolor al masticar");
        type(dialog, "reText6", "Control en un mes");
        onDialog("FConsultes", [](QDialog& lookup) {
            auto& grid = find<TDadesGrid>(lookup, "DBG");
            grid.TitleClick(grid.columnOf("CODIGO"));
            type(lookup, "MaskEdit1", "K04.0");
            press(Qt::Key_Return);
        });
        click(dialog, "sbAfegirCIM");
        screenshot(dialog, "episode");
        click(dialog, "sbAceptar");
    });
    TFEpisodis().Mostrar(episode, true);
    EXPECT_EQ(count("episodis_text where epiregistre = :e", {{"e", episode}}), 2);
    const QString printed =
        printListing(1255, "select * from episodis where epiregistre=" + QString::number(episode)).text();
    EXPECT_TRUE(printed.contains("Dolor al masticar"));
    EXPECT_TRUE(printed.contains("Control en un mes"));
    EXPECT_TRUE(printed.contains("K04.0"));
}

TEST_F(PatientFile, SavingKeepsWhatAnotherWorkstationChangedMeanwhile)
{
    TFPacients2& file = open();
    const int patient = patientOf(1);
    auto& frame = find<TfrPacients>(file, "frPacients1");
    frame.showPatient(patient);
    click(file, "sbEditarPac");
    run(QString("update s_pacients set pacsaldo = 123.45, pacemail = 'otra@example.com' where pacregistre = %1;")
            .arg(patient));
    type(file, "ePACPROFESSIO", "Carpintero");
    click(file, "sbOkPac");
    EXPECT_EQ(texts("select pacprofessio || '|' || pacsaldo || '|' || pacemail from s_pacients where pacregistre = :p",
                    {{"p", patient}}),
              QStringList{"Carpintero|123.45|otra@example.com"});
}

TEST_F(PatientFile, APendingPatientIsCompletedAndGivenTheNextNumber)
{
    const int provisional = value("select min(pacregistre) from s_pacients where pachistorian < 0 "
                                  "and pacregistre > 0")
                                .toInt();
    const int highest = value("select max(pachistorian) from s_pacients").toInt();
    auto& pending = *ObrirFormulari<TFPAcPendents>();
    ASSERT_TRUE(find<TEditFind>(pending, "ePacient").ConsultaCodi(QString::number(provisional)));
    expectQuestion("asignar nº de historia", Answer::Yes);
    onDialog("FPacients3", [](QDialog& dialog) {
        type(dialog, "ePACNOM", "Iker");
        type(dialog, "ePACCOGNOM1", "Zubizarreta");
        type(dialog, "ePACTELEFON2", "699000111");
        click(dialog, "sbOkPac");
    });
    click(pending, "sbAssignar");
    EXPECT_EQ(texts("select pachistorian || '|' || pac_historia_visible || '|' || pacnomcomplert || '|' || "
                    "iif(pacdatainici = current_date, 'hoy', pacdatainici) from s_pacients where pacregistre = :p",
                    {{"p", provisional}}),
              QStringList{QString("%1|%1|ZUBIZARRETA, IKER|hoy").arg(highest + 1)});
    EXPECT_EQ(
        count("s_citacions where pacregistre = :p and pachistorian <> :h", {{"p", provisional}, {"h", highest + 1}}),
        0);
    EXPECT_GT(count("s_citacions where pacregistre = :p", {{"p", provisional}}), 0);
}

TEST_F(PatientFile, AFreeNumberIsPickedAndATypedOneInUseIsRefused)
{
    run("update s_rangos set editable = 1, usa_huecos = 1, automaticos = 0 "
        "where tabla = 'S_PACIENTS' and tipo = 'HISTORIA';"
        "update s_pacients set pachistorian = pachistorian + 50000 where pachistorian in (3, 4);");
    TFPacients2& file = open();
    EXPECT_TRUE(isShown(file, "BHist"));
    EXPECT_FALSE(isEnabled(file, "BHist"));
    startPatient(file, "Nora", "Quintana", "633445566");

    type(file, "ePAC_HISTORIA_VISIBLE", "5");
    expectMessage("ya pertenece a otro paciente");
    click(file, "sbOkPac");
    EXPECT_TRUE(find<TfrPacients>(file, "frPacients1").isEditing());

    onDialog("FHuecos", [](QDialog& dialog) {
        auto& grid = find<TDadesGrid>(dialog, "gNumeros");
        EXPECT_EQ(grid.cellText(0, "REGISTRE"), "3");
        doubleClickAt(*grid.viewport(), grid.cellRect(1, "REGISTRE").center());
    });
    click(file, "BHist");
    EXPECT_EQ(textOf(file, "ePAC_HISTORIA_VISIBLE"), "4");
    click(file, "sbOkPac");
    EXPECT_EQ(texts("select pacnomcomplert from s_pacients where pachistorian = 4"), QStringList{"QUINTANA, NORA"});
}

TEST_F(PatientFile, TheDetailedAddressGoesWithANewPatientWhoIsCancelledOrDeleted)
{
    const auto giveAddress = [](TFPacients2& file) {
        onDialog("FPacientsTVias", [](QDialog& dialog) {
            type(dialog, "eVIA", "Riera");
            click(dialog, "sbAssignar");
        });
        click(file, "JvXPButton1");
    };
    TFPacients2& file = open();
    startPatient(file, "Pau", "Oliva", "644556677");
    giveAddress(file);
    EXPECT_EQ(count("s_pacients_vies"), 1);
    click(file, "sbCancelPac");
    EXPECT_EQ(count("s_pacients_vies"), 0);

    startPatient(file, "Pau", "Oliva", "644556677");
    giveAddress(file);
    click(file, "sbOkPac");
    EXPECT_EQ(count("s_pacients_vies"), 1);
    expectQuestion("borrar el registro", Answer::Yes);
    click(file, "sbBorrar");
    EXPECT_EQ(count("s_pacients where pacnomcomplert = 'OLIVA, PAU'"), 0);
    EXPECT_EQ(count("s_pacients_vies"), 0);
}

TEST_F(PatientFile, TheHeadingsOfAntecedentsAreNamedInTheProgramsLanguage)
{
    const int patient = value("select min(pacregistre) from s_pacients where pachistorian > 0").toInt();
    const auto roots = [](QTreeWidget& tree) {
        QStringList names;
        for (int index = 0; index < tree.topLevelItemCount(); ++index)
            names << tree.topLevelItem(index)->text(0);
        return names.join('|');
    };
    for (const auto& [language, own, catalogue, item] :
         {std::tuple{1, "Antecedentes Destacables|Fármacos Destacables|Antecedentes|Fármacos|Antecedentes Familiares",
                     "Antecedentes|Fármacos", "Alergia a la penicilina"},
          std::tuple{0, "Antecedents Destacables|Fàrmacs Destacables|Antecedents|Fàrmacs|Antecedents Familiars",
                     "Antecedents|Fàrmacs", "Alergia a la penicilina"}}) {
        SCOPED_TRACE(language);
        setParameters(QString("idioma = %1").arg(language));
        onDialog("FAntecedentsPac", [&](QDialog& dialog) {
            auto& tree = find<QTreeWidget>(dialog, "ArbrePac");
            EXPECT_EQ(roots(tree), own);
            EXPECT_EQ(roots(find<QTreeWidget>(dialog, "Arbre")), catalogue);
            // What the clinic has in its catalogue stays as typed.
            EXPECT_NO_THROW(nodeNamed(find<QTreeWidget>(dialog, "Arbre"), item));
            dialog.reject();
        });
        TFAntecedentsPac().Mostrar(patient);
    }
    EXPECT_EQ(texts("select descripcion from antecedentes where padre = 0 order by antregistre"),
              QStringList({"Antecedentes", "Fármacos"}));
}
