#include "SepaFiles.h"
#include "economics/BudgetBooks.h"
#include "economics/LedgerTest.h"
#include "economics/budgets/directdebit/DirectDebits.h"
#include "economics/budgets/directdebit/UFacturacio_Pre.h"
#include "economics/budgets/instalments/Instalments.h"
#include "economics/budgets/lines/BudgetLines.h"
#include "economics/budgets/records/Budgets.h"
#include "economics/sepa/DirectDebitFileWriter.h"
#include "economics/sepa/SEPAUtils.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QTemporaryDir>

using namespace economics::budgets;
using namespace sepa_files;

namespace {

/// The clinic's company and account as a creditor, and two patients who pay by direct debit.
const char* const creditorAndDebtors =
    "update s_empreses set empnif = 'B12345674', empadreca = 'C/ MAYOR 1' where empregistre = 1;"
    "update bancs set iban = 'ES66 2100 0418 4012 3456 7891', sufijo = '001', descripcio = 'CUENTA PRINCIPAL' "
    "where banregistre > 0;"
    "insert into s_entitats (entregistre, entcodi, entnom, entbic) values (1, '2100', 'CAIXABANK', 'CAIXESBBXXX');"
    "update s_pacients set dom_titular = 'ANA GARCÍA', dom_iban = 'es91 2100 0418 4502 0005 1332', "
    "pacnif = '12345678Z' where pacregistre = 1;"
    "update s_pacients set dom_titular = 'LUIS MORA', dom_iban = 'ES1000492352082414205416' where pacregistre = 2;";

class DirectDebitFiles : public BudgetTest {
protected:
    DirectDebitFiles() { run(creditorAndDebtors); }

    const int bank = value("select min(banregistre) from bancs where banregistre > 0").toInt();
    QTemporaryDir folder;
    economics::sepa::DirectDebitFileWriter writer;

    void accepted(int patient)
    {
        const int key = budget(patient);
        saveLine(db, {.budget = key, .treatment = CheckUp, .units = 3, .unitPrice = 100}, false);
        instalments(key, 3);
        acceptBudget(db, key, today);
    }
};

}  // namespace

TEST_F(DirectDebitFiles, ARunsFileCarriesItsInstalmentsForTheCompanysCreditorIdentifier)
{
    accepted(Ana);
    accepted(Luis);
    const int file = invoiceInstalments(db, {bank, today, today.addMonths(1), today.addDays(2), today});
    const DirectDebitFile receipts = readDirectDebitFile(db, file);
    const QString path = folder.filePath(receipts.name + ".xml");
    ASSERT_THAT(writer.write(receipts, path), IsEmpty());
    EXPECT_EQ(schemaErrors(path), "");
    EXPECT_THAT(wrongTotals(contents(path)), IsEmpty());

    const QByteArray xml = contents(path);
    const QString creditor = "ES" + economics::sepa::DigitosControl("B12345674ES00") + "001B12345674";
    EXPECT_TRUE(economics::sepa::validCreditorIdentifier(creditor));
    EXPECT_THAT(elements(xml, "PmtInfId"), ElementsAre(creditor));
    EXPECT_THAT(elements(xml, "NbOfTxs"), ElementsAre("4", "4"));
    EXPECT_THAT(elements(xml, "CtrlSum"), ElementsAre("400.00", "400.00"));
    EXPECT_THAT(elements(xml, "ReqdColltnDt"), ElementsAre(economics::sepa::FormatoFecha(today.addDays(2))));
    EXPECT_EQ(xml.count("<IBAN>ES9121000418450200051332</IBAN>"), 2) << "the patient's IBAN, compacted";
    EXPECT_EQ(xml.count("<Id>I12345678Z</Id>"), 2) << "a valid tax id, under OrgId";
    QStringList mandates;
    for (const Receipt& receipt : receipts.receipts)
        mandates << receipt.reference;
    EXPECT_EQ(elements(xml, "MndtId"), mandates);
    EXPECT_EQ(elements(xml, "EndToEndId"), mandates);
    EXPECT_EQ(elements(xml, "Ustrd").front(), "Pago a cuenta presupuesto " + receipts.receipts.front().budgetNumber);

    // The file must say what its row says: a receipt that the row counts and the reading lost stops it.
    DirectDebitFile short_ = receipts;
    short_.receipts.pop_back();
    const QByteArray former = contents(path);
    EXPECT_TRUE(writer.write(short_, path).join('\n').contains("indica 4 recibos por 400.00 y tiene 3 por 300.00"));
    EXPECT_EQ(contents(path), former);

    run("update s_empreses set empnif = 'B12345675' where empregistre = 1;");
    const QStringList errors = writer.write(readDirectDebitFile(db, file), path);
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.front().startsWith("El identificador de acreedor")) << errors.front().toStdString();
    EXPECT_EQ(contents(path), former);
}

namespace {

/// "Facturación de cuotas" with the file writer there, as the program wires it.
class DirectDebitFileWindow : public WithBooks<Clinic> {
protected:
    DirectDebitFileWindow()
    {
        run(creditorAndDebtors);
        for (const int patient : {Ana, Luis}) {
            const int budget = saveBudget(db, Header::forPatient(db, patient, 1, today, 1, 1), false);
            saveLine(db, {.budget = budget, .treatment = CheckUp, .units = 3, .unitPrice = 100}, false);
            calculateInstalments(db, budget, {.IMPORT_DIVIDIR = 300, .count = 3, .first = today, .periodicity = 0},
                                 today);
            acceptBudget(db, budget, today);
        }
        directDebitWriter() = &writer;
        window.emplace();
        showWindow(*window);
    }
    ~DirectDebitFileWindow() override
    {
        window.reset();
        directDebitWriter() = nullptr;
    }

    economics::sepa::DirectDebitFileWriter writer;
    QTemporaryDir folder;
    std::optional<TFFacturacio_Pre> window;
};

}  // namespace

TEST_F(DirectDebitFileWindow, TheRunWritesItsFileAndRegeneratingWritesTheSameReceipts)
{
    EXPECT_EQ(textOf(*window, "BFact"), "Facturar + fichero SEPA");
    choose(*window, "cbBancs",
           "CUENTA PRINCIPAL - " + value("select empnom from s_empreses where empregistre = 1;").toString());
    const QString path = folder.filePath("remesa.xml");
    expectQuestion("Quiere efectuar la facturación", Answer::Yes);
    answerFileDialog(path);
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(*window, "BFact");
    verifyDialogsSeen();
    EXPECT_EQ(schemaErrors(path), "");
    EXPECT_THAT(wrongTotals(contents(path)), IsEmpty());
    const QByteArray first = contents(path);
    EXPECT_THAT(elements(first, "NbOfTxs"), ElementsAre("2", "2"));

    ASSERT_TRUE(isShown(*window, "sbRegenera"));
    const QString again = folder.filePath("otra.xml");
    expectQuestion("Quieres generar de nuevo el fichero SEPA", Answer::Yes);
    answerFileDialog(again);
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(*window, "sbRegenera");
    verifyDialogsSeen();
    EXPECT_EQ(schemaErrors(again), "");
    EXPECT_EQ(elements(contents(again), "EndToEndId"), elements(first, "EndToEndId"));
    EXPECT_EQ(elements(contents(again), "InstdAmt Ccy=\"EUR\""), elements(first, "InstdAmt Ccy=\"EUR\""));

    // A holder's name that the bank's character set turns to blanks stops the file, which says so.
    run("update pressupostos set dom_titular = '&&&' where pacregistre = 2;");
    expectQuestion("Quieres generar de nuevo el fichero SEPA", Answer::Yes);
    const QString third = folder.filePath("tercera.xml");
    answerFileDialog(third);
    expectMessage("falta el nombre del titular");
    click(*window, "sbRegenera");
    verifyDialogsSeen();
    EXPECT_FALSE(QFile::exists(third));
}
