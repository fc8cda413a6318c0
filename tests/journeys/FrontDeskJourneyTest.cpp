/*
 * Runs a whole day of money through one front desk window, for two patients of the sample clinic.
 * The first one's visit is invoiced, undone, processed again, collected and partly credited; she
 * then leaves an advance, part of which goes to the second patient, whose visit is paid from it
 * and invoiced globally. The fixture picks suitable appointments and treatments from the sample
 * data, and reads charges and deposits back so that the window can be compared with the database.
 * The steps build on each other and cannot be reordered. Answers to dialogs are registered before
 * the click that opens them.
 */
#include "../economics/Invariants.h"
#include "../economics/QuietAppointments.h"
#include "app/window/UPrincipal.h"
#include "controls/grid/DadesGrid.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "economics/invoicing/UFactGlobal.h"
#include "platform/base/Decimal.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/FrontDesk.h"
#include "support/Grids.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/MainWindow.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

/// A day at the front desk of the sample clinic, reached through the main menu so that its dialogs are the real ones.
class FrontDeskDay : public Clinic {
protected:
    FrontDeskDay() : Clinic(Contents::SmallSample, Start::BeforeLogin) {}

    // Empty until open() creates the window. As a member of the derived class it is destroyed
    // before the Clinic base.
    std::optional<TFPrincipal> main;

    // The login is expected before the main window starts, since starting it asks for one. A
    // missing desk is reported by an exception because ASSERT cannot be used in a function that
    // returns a value.
    TFGestio_Economica& open()
    {
        expectLogin("SUPERVISOR", "muestra");
        EXPECT_TRUE(startMainWindow(main.emplace()));
        click(*main, "ActionFacturacio1");
        auto* desk = FormulariObert<TFGestio_Economica>();
        if (desk == nullptr)
            throw std::runtime_error("the menu opened no front desk");
        return *desk;
    }

    /// Today's pending appointments in dentistry, of different patients who owe nothing, have a history number and no
    /// treatment open, so that opening them asks nothing.
    std::vector<int> pendingAppointments()
    {
        // Each row reads appointment|patient: "12|7" gives patient 7 and appointment 12. A patient
        // already in the set is passed over, so the first appointment of each one is kept, in the
        // order of the query.
        std::vector<int> found;
        std::set<QString> patients;
        for (const QString& row : texts(quietAppointments("a.citregistre || '|' || a.pacregistre")))
            if (patients.insert(row.section('|', 1)).second)
                found.push_back(row.section('|', 0, 0).toInt());
        return found;
    }

    int patientOf(int cita)
    {
        return value("select pacregistre from s_citacions where citregistre = :c", {{"c", cita}}).toInt();
    }

    // Picks a treatment that can be entered by its code alone: the conditions leave out those with
    // trapeces, traobturacio, trapont or traprotesis set, and a null there counts as '0'. Ordering
    // by code makes the choice repeatable.
    QString plainTreatment()
    {
        return value("select first 1 tracodi from tractaments where modregistre = 1 and tracodi <> '0' "
                     "and trapvp > 20 and coalesce(trapeces, '0') = '0' and coalesce(traobturacio, '0') = '0' "
                     "and coalesce(trapont, '0') = '0' and coalesce(traprotesis, '0') = '0' and inactivo = 0 "
                     "order by tracodi")
            .toString();
    }

    // Gives the name, because that is what choose() looks for in the combo boxes. The condition is
    // pasted into the SQL as it stands, so callers pass fixed text.
    QString method(const QString& where)
    {
        return value("select first 1 nombre from formas_pago where " + where + " order by forma_pago").toString();
    }

    // Used for a first opening and also to reopen a visit that has been processed. A failed ASSERT
    // returns from here without stopping the test.
    void openAppointment(const QWidget& desk, int cita)
    {
        takeFromTheDay(desk, cita);
        ASSERT_TRUE(isShown(desk, "sbProcesar"));
    }

    /// Processes the validated visit, with an invoice when asked, paying `cash` and `byCard`; keeps what was printed.
    void process(const QWidget& desk, bool invoice, const QString& cash, const QString& byCard = {})
    {
        // Set in both cases, so the result does not depend on what the window had ticked before.
        find<QCheckBox>(desk, "CBFactura").setChecked(invoice);
        // An empty amount leaves the field as the window filled it, which is not the same as
        // typing zero.
        if (!cash.isEmpty())
            type(desk, "eCobrado", cash);
        if (!byCard.isEmpty()) {
            choose(desk, "CB2", method("forma_pago = 1"));
            type(desk, "eCobrado2", byCard);
        }
        // Registered before sbProcesar, whose click opens the preview. The text has to be taken
        // while the preview exists, and replaces that of the previous call.
        onDialog("frxPreview", [this](QDialog& preview) {
            printed = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.text();
        });
        click(desk, "sbProcesar");
        verifyDialogsSeen();
    }

    // Finds the charge through the visit, so it can be called again after a visit is reprocessed
    // without relying on an earlier charge id.
    db::Row chargeOfVisit(int cita)
    {
        return db.selectRow("select c.carregistre, c.fraregistre, c.serie, c.exercici, c.codi, c.total, "
                            "c.total_cobrat, c.pendent_cobrar from visites v "
                            "join carregs c on c.carregistre = v.carregistre where v.citregistre = :cita",
                            {{"cita", cita}});
    }

    /// What the charges tab shows in a column for that charge.
    QString shown(const QWidget& desk, int charge, const QString& column)
    {
        // Also moves the grid to that charge, which stays the current row afterwards. A charge
        // that is not listed gives a text no amount or code would match, so the comparison fails
        // with a readable reason.
        auto& grid = find<TDadesGrid>(desk, "DadesGrid4");
        if (!grid.dataSet()->locate("CARREGISTRE", charge))
            return "(not shown)";
        return grid.cellText(grid.dataSet()->row(), column);
    }

    // Adds up all the patient's charges, and is 0 for a patient with none. The sample may already
    // hold deposits, so the test compares differences and not absolute amounts.
    Decimal deposit(int patient)
    {
        return value("select coalesce(sum(deposito), 0) from carregs where pacregistre = :p", {{"p", patient}})
            .toDecimal();
    }

    /// The patient's balance as the charges tab should show it.
    std::string balanceShown(int patient)
    {
        // The sign is turned round so that debt is negative: a total of 60 with 40 collected and
        // no deposit shows as -20,00 €, while a deposit of 80 adds 80.
        return (value("select -sum(total - total_cobrat - deposito) from carregs where pacregistre = :p",
                      {{"p", patient}})
                    .toDecimal()
                    .format() +
                " €")
            .toStdString();
    }

    QString printed;
};

// The expected deposits of the first patient, over what she had before, are +80 after the advance,
// +50 after the transfer of 30 and 0 after the refund. Those of the second are +30, then +10 once
// he has paid 20.
TEST_F(FrontDeskDay, AVisitIsBilledCollectedCreditedInvoicedAndTheDepositMoves)
{
    const std::vector<int> pending = pendingAppointments();
    // Two patients are needed because the deposit moves from one to the other.
    ASSERT_GE(pending.size(), 2u);
    const int cita = pending[0], later = pending[1];
    const int ana = patientOf(cita), luis = patientOf(later);
    const QString cash = method("forma_pago = 0");
    TFGestio_Economica& desk = open();
    screenshot(*main, "journey-frontdesk-day");

    // The appointment becomes a visit, billed with a discount and processed with an invoice paid two ways.
    openAppointment(desk, cita);
    click(desk, "sbNew");
    enter(desk, "ETractament", plainTreatment());
    enter(desk, "eDto", "10");
    click(desk, "sbOk");
    // The line has to be stored with sbOk and the visit validated before process() can charge it.
    click(desk, "SBValidar");
    screenshot(*main, "journey-frontdesk-billed");
    process(desk, true, "10", "5,50");
    const db::Row first = chargeOfVisit(cita);
    const int charge = first["carregistre"].toInt();
    ASSERT_GT(first["fraregistre"].toInt(), 0);
    EXPECT_THAT(printed.toStdString(), testing::HasSubstr(first["codi"].toString().toStdString()));
    EXPECT_EQ(first["total_cobrat"].toDecimal(), 15.5_dec);
    // One row for each way of paying: 10 in cash and 5,50 by card, 15,50 together.
    EXPECT_EQ(count("cobraments_carregs where carregistre = :c", {{"c", charge}}), 2);

    // Undone, it must lose its collections first; processed again it keeps its invoice number.
    expectMessage("Existen recibos del cargo");
    click(desk, "SBModificar");
    // Each click removes one collection and asks again, so the answer is registered on every pass.
    while (count("cobraments_carregs where carregistre = :c", {{"c", charge}}) > 0) {
        expectQuestion("eliminar el cobro", Answer::Yes);
        click(desk, "sbAnulaCobro");
    }
    // With the collections gone, the same button now lets the visit be changed, and it must be
    // validated again before processing.
    openAppointment(desk, cita);
    click(desk, "SBModificar");
    click(desk, "SBValidar");
    process(desk, true, "10", "5,50");
    // The charge is read anew, and its id, not the first one, is used from here on. The invoice's
    // id, series and year must be the same as before.
    const db::Row again = chargeOfVisit(cita);
    const int invoice = again["carregistre"].toInt();
    EXPECT_EQ(again["fraregistre"], first["fraregistre"]);
    EXPECT_EQ(again["serie"], first["serie"]);
    EXPECT_EQ(again["exercici"], first["exercici"]);
    const Decimal total = again["total"].toDecimal();

    // The rest is collected later, from the charges tab, which shows it paid.
    click(desk, "tsCobros");
    ASSERT_TRUE(find<TDadesGrid>(desk, "DadesGrid4").dataSet()->locate("CARREGISTRE", invoice));
    // The locals are captured by reference, which holds because the handler runs during the click
    // on sbCobro below. The amount is worked out from the charge, since the price depends on the
    // sample: a total of 27 would leave 11,50.
    onDialog("FCobrosPagos", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eImporteCobrar"), (total - 15.5_dec).format());
        choose(dialog, "cbFormaPago", cash);
        type(dialog, "eImporte", (total - 15.5_dec).format());
        click(dialog, "abOK");
    });
    click(desk, "sbCobro");
    verifyDialogsSeen();
    // Checked in the database and then in the grid, which must have been refreshed by the
    // collection.
    EXPECT_EQ(chargeOfVisit(cita)["pendent_cobrar"].toDecimal(), 0);
    EXPECT_EQ(shown(desk, invoice, "PENDENT_COBRAR"), "0,00");
    screenshot(*main, "journey-frontdesk-collected");

    // A line is credited in part, and what is credited is paid back in cash.
    ASSERT_TRUE(find<TDadesGrid>(desk, "DadesGrid4").dataSet()->locate("CARREGISTRE", invoice));
    onDialog("FAbonaments", [&](QDialog& dialog) {
        clickCell(dialog, "gLineas", 0, "SELECCIONAR");
        // Return ends the editing of the cell, and the dialog's total follows from it. The credit
        // is typed as a negative amount, but the money handed back as a positive one.
        clickCell(dialog, "gLineas", 0, "ABON_IMPORT");
        typeKeys("-5");
        press(Qt::Key_Return);
        EXPECT_EQ(textOf(dialog, "eImporte"), "-5,00");
        type(dialog, "eAbonado", "5");
        choose(dialog, "cbFormaPago", cash);
        expectQuestion("Quieres generar la factura rectificativa o abono ?", Answer::Yes);
        click(dialog, "sbGenera");
    });
    click(desk, "sbAbono");
    verifyDialogsSeen();
    // The highest id is taken because the patient may have older charges with the same total.
    const int credit = value("select first 1 carregistre from carregs where pacregistre = :p and total = -5 "
                             "order by carregistre desc",
                             {{"p", ana}})
                           .toInt();
    ASSERT_NE(credit, 0);
    EXPECT_EQ(shown(desk, credit, "TOTAL"), "-5,00");
    EXPECT_EQ(value("select pendent_cobrar from carregs where carregistre = :c", {{"c", credit}}).toDecimal(), 0);

    // An advance is taken, part of it transferred to another patient, and the rest refunded.
    const Decimal anasBefore = deposit(ana), luisBefore = deposit(luis);
    // The same dialog serves for collections, advances and refunds; the button that opens it
    // decides which. The refund below is therefore typed as a positive 50 and still lowers the
    // deposit.
    onDialog("FCobrosPagos", [&](QDialog& dialog) {
        type(dialog, "eImporte", "80");
        click(dialog, "abOK");
    });
    click(desk, "sbAcuenta");
    verifyDialogsSeen();
    const int advance =
        value("select first 1 carregistre from carregs where pacregistre = :p and estat = 3 order by carregistre desc",
              {{"p", ana}})
            .toInt();
    EXPECT_EQ(deposit(ana), anasBefore + 80);
    EXPECT_EQ(shown(desk, advance, "DEPOSITO"), "80,00");
    EXPECT_THAT(textOf(desk, "lSaldoCarrecs").toStdString(), testing::HasSubstr(balanceShown(ana)));
    screenshot(*main, "journey-frontdesk-advance");

    const QString history =
        value("select pachistorian from s_pacients where pacregistre = :p", {{"p", luis}}).toString();
    // The receiving patient is entered by history number, not by the id used in the queries.
    onDialog("FTraspasSaldo", [&](QDialog& dialog) {
        enter(dialog, "ePacientDesti", history);
        type(dialog, "eImport", "30");
        type(dialog, "mMotiu", "Para la visita de su hijo, que paga ella");
        expectQuestion("Quieres realizar el traspaso ?", Answer::Yes);
        click(dialog, "abOK");
    });
    click(desk, "sbTSaldo");
    verifyDialogsSeen();
    EXPECT_EQ(deposit(ana), anasBefore + 50);
    EXPECT_EQ(deposit(luis), luisBefore + 30);
    EXPECT_THAT(textOf(desk, "lSaldoCarrecs").toStdString(), testing::HasSubstr(balanceShown(ana)));

    onDialog("FCobrosPagos", [&](QDialog& dialog) {
        type(dialog, "eImporte", "50");
        click(dialog, "abOK");
    });
    click(desk, "sbDevol");
    verifyDialogsSeen();
    EXPECT_EQ(deposit(ana), anasBefore);
    EXPECT_THAT(textOf(desk, "lSaldoCarrecs").toStdString(), testing::HasSubstr(balanceShown(ana)));
    screenshot(*main, "journey-frontdesk-refunded");

    // The other patient's visit is paid out of what was transferred to him, without an invoice.
    openAppointment(desk, later);
    click(desk, "sbNew");
    enter(desk, "ETractament", plainTreatment());
    click(desk, "sbOk");
    click(desk, "SBValidar");
    // Paying with the deposit method takes the 20 from the 30 just transferred. The steps are
    // written out here because process() fills the second way of paying and not this first one.
    choose(desk, "CB", method("deposito = '1' and sistema = 1"));
    type(desk, "eCobrado", "20");
    onDialog("frxPreview", [](QDialog&) {});
    click(desk, "sbProcesar");
    verifyDialogsSeen();
    const int uninvoiced = chargeOfVisit(later)["carregistre"].toInt();
    ASSERT_NE(uninvoiced, 0);
    EXPECT_EQ(deposit(luis), luisBefore + 10);
    EXPECT_EQ(chargeOfVisit(later)["fraregistre"].toInt(), 0);

    // The period is invoiced globally, and the front desk shows the new invoice.
    click(desk, "tsCobros");
    click(desk, "sbFGlobal");
    auto* global = FormulariObert<TFFactGlobal>();
    ASSERT_NE(global, nullptr);
    showWindow(*global);
    auto& candidates = *find<TDadesGrid>(*global, "gCarrecs").dataSet();
    // Moves to the charge so that row() gives the line whose SELECCION cell is clicked.
    ASSERT_TRUE(candidates.locate("CARREGISTRE", uninvoiced));
    clickCell(*global, "gCarrecs", candidates.row(), "SELECCION");
    click(*global, "rbPorCargo");
    // Both the question and the closing message belong to the one click on sbFacturar, so both are
    // registered before it.
    expectQuestion("Proceso IRREVERSIBLE", Answer::Yes);
    expectMessage("El proceso de facturación ha finalizado correctamente");
    click(*global, "sbFacturar");
    verifyDialogsSeen();
    // Read after the invoicing, so that the desk must show the code the charge has now, once the
    // other window is closed.
    const QString code = value("select codi from carregs where carregistre = :c", {{"c", uninvoiced}}).toString();
    EXPECT_GT(value("select fraregistre from carregs where carregistre = :c", {{"c", uninvoiced}}).toInt(), 0);
    global->close();
    settle();
    EXPECT_EQ(shown(desk, uninvoiced, "CODI"), code);
    screenshot(*main, "journey-frontdesk-invoiced");

    // Runs last, over the data left by all the steps above.
    EXPECT_THAT(brokenInvariants(db), testing::IsEmpty());
}

}  // namespace
