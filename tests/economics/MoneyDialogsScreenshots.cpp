#include "Invariants.h"
#include "core/windows/ModuleWindows.h"
#include "economics/collections/UCobrosPagos.h"
#include "economics/collections/UTraspasSaldo.h"
#include "economics/credits/UAbonaments.h"
#include "economics/invoicing/UFactAgrup.h"
#include "economics/invoicing/UFactGlobal.h"
#include "economics/ledger/Ledger.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QGroupBox>

namespace {

class MoneyDialogsScreenshots : public SampleClinic {
protected:
    void TearDown() override
    {
        EXPECT_THAT(brokenInvariants(db), testing::IsEmpty());
        SampleClinic::TearDown();
    }

    /// The first row of a select of keys.
    int first(const QString& sql)
    {
        const int key = value(sql).toInt();
        EXPECT_GT(key, 0) << sql.toStdString();
        return key;
    }

    /// The patient with most charges pending, or most of those that `condition` keeps.
    int patientWithMost(const QString& condition)
    {
        return first("select first 1 pacregistre from carregs where pacregistre > 0 and mutua = 0 and " + condition +
                     " group by pacregistre order by count(*) desc, pacregistre");
    }
};

}  // namespace

TEST_F(MoneyDialogsScreenshots, Collections)
{
    const int patient = patientWithMost("pendent_cobrar > 0");
    const int charge = first(QString("select first 1 carregistre from carregs where pacregistre = %1 "
                                     "and pendent_cobrar > 0 order by cardata desc")
                                 .arg(patient));
    TFCobrosPagos dialog;
    dialog.Carrec = charge;
    dialog.TotalCarrec = value(QString("select total from carregs where carregistre = %1").arg(charge)).toDecimal();
    onDialog("FCobrosPagos", [&](QDialog& shown) {
        clickCell(shown, "gCarrecs", 0, "SELEC");
        type(shown, "eImporte", "50");
        screenshot(shown, "economics-collections");
    });
    EXPECT_FALSE(dialog.Mostrar(patient, TFCobrosPagos::Cobro));
}

TEST_F(MoneyDialogsScreenshots, CollectionOutOfTheDeposit)
{
    db.execute("execute procedure record_advance((select carregistre from procesa_entrega_acuenta("
               "(select min(pacregistre) from carregs where pendent_cobrar > 0 and mutua = 0), current_date - 20, 0, "
               "0, 0, 0, 0)), 150, 20)");
    const int patient = first("select min(pacregistre) from carregs where pendent_cobrar > 0 and mutua = 0");
    const int charge = first(
        QString("select max(carregistre) from carregs where pacregistre = %1 and pendent_cobrar > 0").arg(patient));
    TFCobrosPagos dialog;
    dialog.Carrec = charge;
    dialog.TotalCarrec = value(QString("select total from carregs where carregistre = %1").arg(charge)).toDecimal();
    onDialog("FCobrosPagos", [&](QDialog& shown) {
        choose(shown, "cbFormaPago", "CARGO AL DEPÓSITO");
        click(shown, "cbManual");
        screenshot(shown, "economics-collections-deposit");
    });
    EXPECT_FALSE(dialog.Mostrar(patient, TFCobrosPagos::Cobro));
}

TEST_F(MoneyDialogsScreenshots, AdvanceAndRefund)
{
    const int patient = first("select min(pacregistre) from s_pacients where pachistorian > 0");
    onDialog("FCobrosPagos", [&](QDialog& shown) {
        type(shown, "eImporte", "250");
        click(shown, "cbFacturar");
        screenshot(shown, "economics-advance");
    });
    EXPECT_FALSE(TFCobrosPagos().Mostrar(patient, TFCobrosPagos::Anticipo));

    const int creditor = first("select first 1 pacregistre from s_pacients where pacregistre > 0 "
                               "and patient_balance(pacregistre) > 0 order by pacregistre");
    onDialog("FCobrosPagos", [&](QDialog& shown) { screenshot(shown, "economics-refund"); });
    EXPECT_FALSE(TFCobrosPagos().Mostrar(creditor, TFCobrosPagos::Reintegro));
}

TEST_F(MoneyDialogsScreenshots, Transfer)
{
    const int creditor = first("select first 1 pacregistre from s_pacients where pacregistre > 0 "
                               "and patient_deposit(pacregistre) > 0 order by pacregistre");
    const int relative = first(QString("select min(pachistorian) from s_pacients where pachistorian > 0 "
                                       "and pacregistre <> %1")
                                   .arg(creditor));
    int charge = 0;
    onDialog("FTraspasSaldo", [&](QDialog& shown) {
        enter(shown, "ePacientDesti", QString::number(relative));
        type(shown, "eImport", "50");
        type(shown, "mMotiu", "Tratamiento de ortodoncia de su hija");
        screenshot(shown, "economics-transfer");
    });
    EXPECT_FALSE(TFTraspasSaldo().Mostrar(creditor, charge, economics::balance(DMArxius.FIBDades(), creditor)));
}

TEST_F(MoneyDialogsScreenshots, Credits)
{
    const int invoice = first("select first 1 c.carregistre from carregs c where c.estat = 1 and c.mutua = 0 "
                              "and (select count(*) from creditable_lines(c.carregistre)) > 1 order by c.carregistre");
    onDialog("FAbonaments", [&](QDialog& shown) {
        clickCell(shown, "gLineas", 1, "SELECCIONAR");
        type(shown, "eAbonado", "10");
        choose(shown, "cbFormaPago", "EFECTIVO");
        screenshot(shown, "economics-credit");
    });
    EXPECT_FALSE(TFAbonaments().Mostrar(
        value(QString("select pacregistre from carregs where carregistre = %1").arg(invoice)).toInt(), invoice));

    const int advance = db.call("execute procedure procesa_entrega_acuenta(1, current_date, 150, 0, 0, "
                                "take_invoice_number(0, extract(year from current_date), 0), 0)")[0]
                            .toInt();
    db.execute("execute procedure record_advance(:advance, 150, 20)", {{"advance", advance}});
    onDialog("FAbonaments", [&](QDialog& shown) { screenshot(shown, "economics-credit-advance"); });
    EXPECT_FALSE(TFAbonaments().Mostrar(
        value(QString("select pacregistre from carregs where carregistre = %1").arg(advance)).toInt(), advance));
}

TEST_F(MoneyDialogsScreenshots, GroupedInvoicing)
{
    const int patient = patientWithMost("fraregistre = 0 and estat = 0");
    TFFactAgrup dialog;
    dialog.Pacient = patient;
    dialog.Carrec =
        first(QString("select max(carregistre) from carregs where pacregistre = %1 and fraregistre = 0 and estat = 0")
                  .arg(patient));
    onDialog("FFactAgrup", [&](QDialog& shown) {
        click(shown, "sbMarcar");
        screenshot(shown, "economics-grouped-invoicing");
    });
    EXPECT_FALSE(dialog.Mostrar());
}

TEST_F(MoneyDialogsScreenshots, GlobalInvoicing)
{
    auto& window = *ObrirFormulari<TFFactGlobal>();
    showWindow(window);
    click(window, "cbSeries");
    click(window, "sbCalcular");
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        qWarning("DEBUG %s %s %d", child->metaObject()->className(), qPrintable(child->objectName()),
                 child->minimumSizeHint().width());
    for (QWidget* child : window.findChildren<QGroupBox*>())
        for (QWidget* c : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            qWarning("DEBUG2 %s %s %d", c->metaObject()->className(), qPrintable(c->objectName()),
                     c->minimumSizeHint().width());
    screenshot(window, "economics-global-invoicing");
    window.close();
    settle();
}
