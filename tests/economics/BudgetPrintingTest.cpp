#include "economics/budgets/printing/BudgetPrinting.h"
#include "economics/budgets/printing/UPrint_Pressupostos.h"
#include "listings/mail/Mails.h"
#include "support/Clinic.h"
#include "support/Listings.h"
#include "support/SmtpServer.h"

#include <QElapsedTimer>
#include <QRadioButton>

using namespace economics::budgets;

namespace {

/// The sample clinic's accepted budget with most lines on teeth and instalments.
class BudgetPrinting : public SampleClinic {
protected:
    int budget = value("select first 1 p.preregistre from pressupostos p where p.preestat = 1 and p.modregistre = 1 "
                       "and exists(select 1 from pressupostos_quotes q where q.preregistre = p.preregistre) "
                       "order by (select count(*) from pressupostos_tractaments l where l.preregistre = p.preregistre "
                       "and l.peca1 > 0) desc, p.preregistre")
                     .toInt();
};

}  // namespace

TEST_F(BudgetPrinting, EachLayoutShowsTheNumberTheLinesOrInstalmentsAndTheTotal)
{
    ASSERT_GT(budget, 0);
    const db::Row row =
        db.selectRow("select prenumero_txt, import_total from pressupostos where preregistre = :b", {{"b", budget}});
    const QString total = row["import_total"].toDecimal().format();
    const QString treatments = printListing(1016, budgetMaster(db, Layout::Treatments, budget)).text();
    EXPECT_TRUE(treatments.contains(row["prenumero_txt"].toString())) << treatments.toStdString();
    EXPECT_TRUE(treatments.contains(total)) << treatments.toStdString();
    for (const QString& line :
         texts("select texte from pressupostos_tractaments where preregistre = :b", {{"b", budget}}))
        EXPECT_TRUE(treatments.contains(line)) << line.toStdString();

    const QString instalments = printListing(1017, budgetMaster(db, Layout::Instalments, budget)).text();
    for (const QString& amount : texts("select total from pressupostos_quotes where preregistre = :b", {{"b", budget}}))
        EXPECT_TRUE(instalments.contains(Decimal::parse(amount)->format())) << amount.toStdString();
    EXPECT_TRUE(instalments.contains("Domiciliación"));
}

TEST_F(BudgetPrinting, TheOdontogramShowsThePlanAndLeavesNothingBehind)
{
    ASSERT_GT(budget, 0);
    const int patient = value("select pacregistre from pressupostos where preregistre = :b", {{"b", budget}}).toInt();
    QElapsedTimer clock;
    clock.start();
    const QByteArray png = budgetOdontogram(db, budget);
    QString printed;
    {
        PrintedPicture picture(db, budget, png);
        printed = printListing(1049, budgetMaster(db, Layout::TreatmentsWithOdontogram, budget, picture.key())).text();
    }
    const qint64 elapsed = clock.elapsed();
    EXPECT_LT(elapsed, 1000) << "drawn and printed in " << elapsed << " ms";
    EXPECT_TRUE(QImage::fromData(png).width() > 500);
    EXPECT_TRUE(printed.contains(
        value("select prenumero_txt from pressupostos where preregistre = :b", {{"b", budget}}).toString()));
    EXPECT_EQ(count("pecapacient where pacregistre = :p", {{"p", -patient}}), 0);
    EXPECT_EQ(count("imatge_temporal"), 0);

    // The planned treatments change the drawing: without them it is the base alone.
    db.execute("update pressupostos_tractaments set peca1 = null where preregistre = :b and data_inici is null",
               {{"b", budget}});
    db.execute("update pressupostos set odontograma = 2 where preregistre = :b", {{"b", budget}});
    const QImage bare = QImage::fromData(budgetOdontogram(db, budget));
    EXPECT_NE(bare, QImage::fromData(png));
}

TEST_F(BudgetPrinting, TheDialogMailsALayoutAsAPdf)
{
    ASSERT_GT(budget, 0);
    const support::SmtpServer smtp({support::Tls::Trusted, "clinica", "clave"});
    listings::storeMailAccount(db, 0,
                               {smtp.host(), QString::number(smtp.port()), "clinica@example.org", "clinica", "clave"});
    db.execute("update s_pacients set pacemail = 'ana@example.org' where pacregistre = (select pacregistre from "
               "pressupostos where preregistre = :b)",
               {{"b", budget}});
    TFPrint_Pressupostos dialog(budget);
    showWindow(dialog);
    EXPECT_TRUE(isShown(dialog, "sbOdontograma"));
    find<QRadioButton>(dialog, "rbEmail").setChecked(true);
    onDialog("FEnviaPDFMail", [&](QDialog& mail) {
        EXPECT_THAT(textOf(mail, "eAsunto").toStdString(), testing::HasSubstr("relación de cuotas"));
        expectMessage("enviado");
        click(mail, "sbEnviar");
    });
    click(dialog, "sbQuotes");
    verifyDialogsSeen();
    ASSERT_EQ(smtp.mails().size(), 1);
    bool pdf = false;
    for (const support::MimePart& part : smtp.mails().front().parts())
        pdf = pdf || part.type() == "application/pdf";
    EXPECT_TRUE(pdf);
    EXPECT_EQ(audited("Impresion presupuestos", "ENVIA PRESUPUESTO MAIL"), 1);
}
