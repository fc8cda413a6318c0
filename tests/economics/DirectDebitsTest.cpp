#include "economics/budgets/directdebit/DirectDebits.h"

#include "BudgetBooks.h"
#include <atomic>
#include <thread>

using namespace economics::budgets;

namespace {

class DirectDebits : public BudgetTest {
protected:
    DirectDebits()
    {
        run("update s_empreses set empnif = 'B12345674', empadreca = 'C/ MAYOR 1' where empregistre = 1;"
            "update bancs set iban = 'ES76 2100 0418 4012 3456 7891', sufijo = '001' where banregistre > 0;"
            "insert into s_entitats (entregistre, entcodi, entnom, entbic) values (1, '2100', 'CAIXABANK', "
            "'CAIXESBBXXX');"
            "update s_pacients set dom_titular = 'ANA GARCÍA', dom_iban = 'ES9121000418450200051332' "
            "where pacregistre = 1;"
            "update s_pacients set dom_titular = 'LUIS MORA', dom_iban = 'ES1000492352082414205416' "
            "where pacregistre = 2;");
    }

    /// The clinic's first account, which has the direct-debit method.
    const int bank = value("select min(banregistre) from bancs where banregistre > 0").toInt();

    /// An accepted budget of three monthly instalments of 100 from today.
    int accepted(int patient)
    {
        const int key = budget(patient);
        saveLine(db, {.budget = key, .treatment = CheckUp, .units = 3, .unitPrice = 100}, false);
        instalments(key, 3);
        acceptBudget(db, key, today);
        return key;
    }
    int invoiceMonth() { return invoiceInstalments(db, {bank, today, today.addMonths(1), today.addDays(2), today}); }
    QStringList forecast(QDate to)
    {
        return texts("select pacregistre, total, dom_error from direct_debit_forecast(:first_day, :last_day)",
                     {{"first_day", today}, {"last_day", to}});
    }
};

}  // namespace

TEST_F(DirectDebits, AMonthIsInvoicedAsAdvancesOfTheBudgetAndTheFileCountsThem)
{
    const int ana = accepted(Ana);
    accepted(Luis);
    EXPECT_EQ(checkPresenter(db, bank), std::nullopt);
    EXPECT_THAT(forecast(today.addMonths(1)), ElementsAre("1|100|0", "2|100|0", "1|100|0", "2|100|0"));

    const int file = invoiceMonth();
    EXPECT_THAT(texts("select nom_arxiu, ordre, numrebuts, total from arxius_domiciliacions where arxregistre = :file",
                      {{"file", file}}),
                ElementsAre("SEPA_20260310|1|4|400"));
    EXPECT_THAT(texts("select c.estat, c.total, c.deposito, c.fraregistre > 0, c.cardata, m.es_deposito, "
                      "m.forma_pago, m.quoregistre = q.quoregistre, m.preregistre, l.texte "
                      "from pressupostos_quotes q join carregs c on c.carregistre = q.carregistre "
                      "join cobraments m on m.carregistre = c.carregistre "
                      "join visites_tractaments l on l.carregistre = c.carregistre "
                      "where q.preregistre = :ana order by q.data",
                      {{"ana", ana}}),
                ElementsAre(QString("3|100|100|1|12/03/2026|1|23|1|%1|Pago a cuenta presupuesto %2")
                                .arg(ana)
                                .arg(of(ana, "prenumero_txt").toString()),
                            QString("3|100|100|1|12/03/2026|1|23|1|%1|Pago a cuenta presupuesto %2")
                                .arg(ana)
                                .arg(of(ana, "prenumero_txt").toString())));
    EXPECT_EQ(of(ana, "import_facturat || ' ' || import_pendent"), "200.00 100.00");
    EXPECT_THAT(forecast(today.addMonths(1)), IsEmpty());
    EXPECT_EQ(count("pressupostos_quotes where nomarxiu = :name", {{"name", readDirectDebitFile(db, file).name}}), 4);

    const DirectDebitFile written = readDirectDebitFile(db, file);
    EXPECT_EQ(written.count, 4);
    EXPECT_EQ(written.total, 400);
    EXPECT_EQ(written.receipts.size(), 4u);
    EXPECT_EQ(written.receipts.front().reference.size(), 9);
    EXPECT_EQ(written.receipts.front().bic, "CAIXESBBXXX");
    EXPECT_EQ(written.creditorNif, "B12345674");

    EXPECT_REFUSED(invoiceMonth(), NoReceipts);
    EXPECT_EQ(count("arxius_domiciliacions"), 2) << "an empty run leaves no file";
    EXPECT_EQ(invoiceInstalments(db, {bank, today, today.addMonths(2), today, today}), file + 2)
        << "the run numbered second is rolled back, so it takes no order";
    EXPECT_EQ(value("select max(ordre) from arxius_domiciliacions"), 2);
}

TEST_F(DirectDebits, ARowThatCannotBeDebitedIsMarkedAndLeftOut)
{
    accepted(Ana);
    accepted(Luis);
    run("update pressupostos set dom_iban = 'ES9121000418450200051333' where pacregistre = 1;"
        "update s_pacients set dom_titular = '' where pacregistre = 2;");
    EXPECT_THAT(forecast(today), ElementsAre("1|100|1", "2|100|1"));
    run("update pressupostos set dom_titular = 'LUIS MORA' where pacregistre = 2;");
    EXPECT_THAT(forecast(today), ElementsAre("1|100|1", "2|100|0"));
    invoiceInstalments(db, {bank, today, today, today, today});
    EXPECT_EQ(count("carregs where estat = 3 and pacregistre = 1"), 0);
    EXPECT_EQ(count("carregs where estat = 3 and pacregistre = 2"), 1);
}

TEST_F(DirectDebits, AReturnedDebitComesBackToTheForecastAndDeletingTheFileUndoesTheRest)
{
    const int ana = accepted(Ana);
    accepted(Luis);
    const int file = invoiceMonth();
    const int returned =
        value("select max(carregistre) from pressupostos_quotes where preregistre = :ana", {{"ana", ana}}).toInt();
    deleteCollection(db, books.movementOf(returned));
    EXPECT_THAT(texts("select numrebuts, total from arxius_domiciliacions where arxregistre = :file", {{"file", file}}),
                ElementsAre("3|300"));
    EXPECT_EQ(forecast(today.addMonths(1)).size(), 1);
    EXPECT_EQ(of(ana, "import_facturat"), 100);

    const int drawn =
        value("select min(carregistre) from pressupostos_quotes where preregistre = :ana", {{"ana", ana}}).toInt();
    const int charge = books.charge(Ana, 60);
    const int draw = collect(db, {Ana, {charge}, {FromDeposit, 60}, today, drawn});
    EXPECT_THROW(deleteRun(db, file), economics::Refusal);
    EXPECT_EQ(count("carregs where estat = 3"), 3);
    deleteCollection(db, draw);

    deleteRun(db, file);
    EXPECT_EQ(count("carregs where estat = 3"), 0);
    EXPECT_EQ(count("pressupostos_quotes where carregistre <> 0 or arxregistre <> 0 or nomarxiu is not null"), 0);
    EXPECT_EQ(forecast(today.addMonths(1)).size(), 4);
}

TEST_F(DirectDebits, AMemberFeeIsInvoicedWithItsNextFeeDueAndUndoingTheRunTakesItBack)
{
    Header header = Header::forPatient(db, Ana, 1, today, 1, 1);
    header.memberFee = true;
    header.feePeriodicity = 1;
    header.feeStart = today;
    const int key = saveBudget(db, header, false);
    saveLine(db, {.budget = key, .treatment = CheckUp, .unitPrice = 30}, false);
    acceptBudget(db, key, today);

    const int file = invoiceMonth();
    EXPECT_THAT(texts("select cast(data as date), total, sign(carregistre), added_by > 0 from pressupostos_quotes "
                      "order by data"),
                ElementsAre("10/03/2026|30|1|0", "10/05/2026|30|0|1"));
    EXPECT_EQ(of(key, "import_per_assignar || ' ' || import_pendent"), "0.00 0.00");
    deleteRun(db, file);
    EXPECT_THAT(texts("select cast(data as date), carregistre from pressupostos_quotes"), ElementsAre("10/03/2026|0"));
}

TEST_F(DirectDebits, TheRunSkipsWhatChangedAndRefusesABankWithoutItsMethod)
{
    const int ana = accepted(Ana);
    stopBudget(db, ana, Stopped, today, false);
    EXPECT_EQ(db.call("execute procedure genera_factura_pre(1, :day, 100, :ana, "
                      "(select min(quoregistre) from pressupostos_quotes), 0)",
                      {{"day", today}, {"ana", ana}})[0],
              0);
    acceptBudget(db, ana, today);
    run("insert into bancs (banregistre, descripcio, empregistre) values (7, 'OTRO', 1);");
    EXPECT_REFUSED(invoiceInstalments(db, {7, today, today, today, today}), NoDirectDebitMethod);
    run("update s_empreses set empnif = '' where empregistre = 1;");
    EXPECT_EQ(checkPresenter(db, bank), PresenterProblem::Presenter);
    // The initial company, whose NIF the catalogues do not take, presents with the clinic's; no other company does.
    run("update parametres set nif_clinica = 'B12345674' where terminal = 1;");
    EXPECT_EQ(checkPresenter(db, bank), std::nullopt);
    run("insert into s_empreses (empregistre, empcodi, empnom, empraosocial) values (9, '009', 'OTRA', 'OTRA, S.L.');"
        "update bancs set empregistre = 9 where banregistre = 7;");
    EXPECT_EQ(checkPresenter(db, 7), PresenterProblem::Presenter);
    run("update parametres set nif_clinica = null where terminal = 1;");
    run("update s_empreses set empnif = 'B12345674' where empregistre = 1; update bancs set sufijo = '';");
    EXPECT_EQ(checkPresenter(db, bank), PresenterProblem::Bank);
}

TEST_F(DirectDebits, FailingAnyStatementOfTheRunOrItsUndoingLeavesNothingBehind)
{
    accepted(Ana);
    accepted(Luis);
    int file = 0;
    expectAllOrNothing(db, [&] { file = invoiceMonth(); });
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    expectAllOrNothing(db, [&] { deleteRun(db, file); });
}

TEST_F(DirectDebits, TwoWorkstationsInvoicingOneMonthInvoiceEachInstalmentOnce)
{
    for (int i = 0; i < 6; ++i)
        accepted(i % 2 ? Ana : Luis);
    std::vector<std::jthread> workstations;
    std::atomic<int> files = 0;
    for (int w = 0; w < 3; ++w)
        workstations.emplace_back([&] {
            db::Connection own(login);
            try {
                invoiceInstalments(own, {bank, today, today.addMonths(1), today, today});
                ++files;
            } catch (const economics::Refusal&) {  // another workstation invoiced the month first
            }
        });
    workstations.clear();

    EXPECT_GE(files, 1);
    EXPECT_EQ(count("pressupostos_quotes where carregistre <> 0"), 12);
    EXPECT_THAT(texts("select count(*), count(distinct c.fraregistre), count(distinct q.carregistre) from "
                      "pressupostos_quotes q join carregs c on c.carregistre = q.carregistre where q.carregistre <> 0"),
                ElementsAre("12|12|12"));
    EXPECT_EQ(value("select count(distinct ordre) from arxius_domiciliacions where arxregistre > 0"),
              count("arxius_domiciliacions where arxregistre > 0"));
}
