/*
 * Runs a new clinic's warehouse from empty catalogues to laboratory jobs, through the menu's
 * windows, checking the database along the way. The data builds up in one direction: catalogues
 * give the keys that articles and orders name, orders give the lines that receipts and exits move,
 * and those movements give the stock that the adjustments and the stock query work on. The later
 * figures are running totals of the earlier steps, so a changed quantity shifts the checks after
 * it. The stock invariants are tested once, at the end, over what the whole journey left behind.
 */
#include "../warehouse/StockInvariants.h"
#include "app/window/UPrincipal.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/Find.h"
#include "controls/lookup/Navigator.h"
#include "core/windows/ModuleWindows.h"
#include "economics/frontdesk/UGestio_Economica.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/FrontDesk.h"
#include "support/Grids.h"
#include "support/Listings.h"
#include "support/MainWindow.h"
#include "support/Warehouse.h"
#include "warehouse/adjustments/UMGRegularitzacions.h"
#include "warehouse/articles/UMGArticles.h"
#include "warehouse/articles/UMGProveidors.h"
#include "warehouse/catalogues/UMGTaulesMag.h"
#include "warehouse/control/OrderControl.h"
#include "warehouse/documents/DirectDocument.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/orders/OrderWindow.h"
#include "warehouse/query/FilterList.h"
#include "warehouse/query/UMGConsultaMov.h"
#include "warehouse/stock/Documents.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QProcess>
#include <QTemporaryDir>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// A new clinic's first order to a supplier and first internal order, written, printed, received and served through
/// the menu's windows.
class WarehouseJourney : public AtTheWarehouse<Clinic> {
protected:
    WarehouseJourney() : AtTheWarehouse(Contents::EmptyClinic, Start::BeforeLogin) {}

    /// What the order window's print button puts on paper, as pdftotext reads it from the PDF.
    std::string printedOrder(warehouse::OrderWindow& window)
    {
        // The handler fills this while the preview is open, because the document is reached
        // through the preview's view. verifyDialogsSeen comes before the text is read, so a
        // preview that did not appear is reported and not just read as an empty PDF.
        QByteArray pdf;
        onDialog("frxPreview", [&](QDialog& preview) {
            pdf = Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.pdf();
        });
        click(window, "neFiltrar");
        verifyDialogsSeen();
        return pdfText(pdf);
    }

    // The state code of the one order in the table: the query has no condition, so it fits a table
    // with a single order, as this test keeps. Column and table are joined into the SQL because a
    // bind parameter cannot stand for a name. The codes as the test meets them: 0 when written, 3
    // authorised, 5 partly moved, 6 received in full, 7 with the rest cancelled.
    int situation(const QString& column, const QString& table)
    {
        return value("select " + column + " from " + table).toInt();
    }

    // Counted as of the clock's day. The defaults are the gauze, article 1, in the first warehouse
    // entered.
    Decimal stock(int article = 1, int store = 1) { return warehouse::stockAt(db, article, store, Clock::today()); }
};

}  // namespace

TEST_F(WarehouseJourney, OrdersDirectDocumentsAdjustmentsASaleAndLaboratoryJobsFromTheMenu)
{
    // Fixed before the login, because the year goes into the order numbers checked below, such as
    // 2026/000001, and stock is asked for as of this day.
    Clock::set(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
    expectFirstLogin();
    TFPrincipal main;
    ASSERT_TRUE(startMainWindow(main));

    // The six catalogues.
    menuEntry(main, "AMGTaules").trigger();
    auto& catalogues = *FormulariObert<TFMGTaulesMag>();
    // The entries refer to one another by key, so a warehouse precedes its location and a family
    // its subfamily. The first row of a catalogue is taken to have key 1, which later fields type
    // in.
    catalogueRow(catalogues, "tsMagatzems", "neInsertar", {{"eMagCodi", "CEN"}, {"eMagDescripcio", "CENTRAL"}});
    catalogueRow(catalogues, "tsMagatzems", "neInsertar", {{"eMagCodi", "REC"}, {"eMagDescripcio", "RECEPCIÓN"}});
    catalogueRow(catalogues, "tsUbicacions", "neInsertar",
                 {{"fUbiMagatzem", "1"}, {"eUbiCodi", "E1"}, {"eUbiDescripcio", "ESTANTE 1"}});
    catalogueRow(catalogues, "tsDepartaments", "neInsertar", {{"eDepCodi", "GAB"}, {"eDepDescripcio", "GABINETES"}});
    catalogueRow(catalogues, "tsFamilies", "neInsertar", {{"eFamCodi", "FUN"}, {"eFamDescripcio", "FUNGIBLE"}});
    catalogueRow(catalogues, "tsSubfamilies", "neInsertar",
                 {{"fSfmFamilia", "1"}, {"eSfmCodi", "GAS"}, {"eSfmDescripcio", "GASAS"}});
    catalogueRow(catalogues, "tsFormats", "neInsertar", {{"eForSimbol", "CAJ"}, {"eForDescripcio", "CAJA"}});
    catalogues.close();
    EXPECT_THAT(texts("select magcodi from m_magatzems where magregistre > 0 order by magregistre"),
                ElementsAre("CEN", "REC"));

    // The supplier and the two articles, in their windows.
    menuEntry(main, "AMGProveidors").trigger();
    auto& suppliers = *FormulariObert<TFMGProveidors>();
    addSupplier(suppliers, "dental sur", "B41000001");
    suppliers.close();
    settle();
    menuEntry(main, "AMGArticles").trigger();
    auto& stocked = *FormulariObert<TFMGArticles>();
    for (const auto& [code, name] : {std::pair{"gas01", "gasas estériles"}, std::pair{"gua01", "guantes de nitrilo"}}) {
        click(stocked, "neInsertar");
        enter(stocked, "eArtCodi", code);
        enter(stocked, "eArtDescripcio", name);
        click(stocked, "rgIva_1");
        click(stocked, "neGravar");
    }
    stocked.close();
    settle();
    EXPECT_THAT(texts("select proregistre, pronom, pronif, actiu from m_proveidors where proregistre > 0"),
                ElementsAre("1|DENTAL SUR|B41000001|1"));
    EXPECT_THAT(texts("select artregistre, artcodi, artdescripcio, ivaregistre, arttipodestino from m_articles "
                      "where artregistre > 0 order by artregistre"),
                ElementsAre("1|GAS01|GASAS ESTÉRILES|1|0", "2|GUA01|GUANTES DE NITRILO|1|0"));

    // Ten boxes ordered from the supplier, and the order on paper.
    menuEntry(main, "AMGComandes").trigger();
    auto& orders = *FormulariObert<TFMGComandes>();
    newOrder(orders, "1", "1");
    addLine(orders, "GAS01", "10", "2,5");
    // 10 × 2.5 = 25. The paper shows quantity and total with two decimals and the unit price with
    // four.
    EXPECT_THAT(printedOrder(orders),
                AllOf(HasSubstr("Pedido a proveedor 2026/000001"), HasSubstr("DENTAL SUR"), HasSubstr("B41000001"),
                      HasSubstr("GASAS ESTÉRILES"), HasSubstr("10,00"), HasSubstr("2,5000"), HasSubstr("25,00")));
    orders.close();

    // Authorised, received in two parts, the second reversed and the rest cancelled.
    menuEntry(main, "AMGEntradesMag").trigger();
    auto& received = *FormulariObert<TFMGEntradesMag>();
    EXPECT_EQ(situation("cprsituacio", "m_comandespro"), 0);
    authorise(received);
    EXPECT_EQ(situation("cprsituacio", "m_comandespro"), 3);
    // 4 of 10 leaves the order partly received; the next 6 complete it, and the stock reaches 10.
    move(received, "4");
    EXPECT_EQ(situation("cprsituacio", "m_comandespro"), 5);
    move(received, "6");
    EXPECT_EQ(situation("cprsituacio", "m_comandespro"), 6);
    EXPECT_EQ(stock(), Decimal(10));
    const auto prices = [&] {
        // The left join keeps the article in the result when it has no price history, and the
        // count over the history's key then gives 0. The expected text is the number of history
        // prices followed by the article's three costs.
        return texts("select count(h.hprregistre), a.artcostinicial, a.artcostmig, a.artcostfinal from m_articles a "
                     "left join m_historic_preus h on h.artregistre = a.artregistre where a.artcodi = 'GAS01' "
                     "group by 2, 3, 4");
    };
    EXPECT_THAT(prices(), ElementsAre("2|2,5|2,5|2,5")) << "a price for each receipt, and the costs";
    click(received, "tsMoviments");
    // The reversal acts on the current movement. The last one is the receipt of 6, so 4 stay in
    // stock and 6 are pending again.
    received.TMoviments.last();
    expectQuestion("anular esta entra", Answer::Yes);
    click(received, "bsborraEnt");
    EXPECT_EQ(situation("cprsituacio", "m_comandespro"), 5);
    EXPECT_EQ(stock(), Decimal(4));
    EXPECT_EQ(value("select cprlunitatspendents from m_comandespro_l").toDecimal(), Decimal(6));
    EXPECT_THAT(prices(), ElementsAre("1|2,5|2,5|2,5")) << "the reversed receipt's price goes with it";
    click(received, "tsLinies");
    expectQuestion("pendiente de servir", Answer::Yes);
    // Cancelling gives up the 6 still pending and leaves the 4 received in stock, which the exits
    // below draw on.
    click(received, "bsCancela");
    EXPECT_EQ(situation("cprsituacio", "m_comandespro"), 7);

    // Two direct purchases of ten boxes of gloves, at 2 and at 4, typed from the keyboard: their average cost is 3.
    const auto typeLine = [](const QStringList& fields) {
        // The keys go to whatever has the focus, so the strings must follow the order of the
        // line's columns; an empty string tabs past a column and leaves it as it is.
        for (const QString& field : fields) {
            typeKeys(field);
            press(Qt::Key_Tab);
        }
    };
    onDialog("FMGCompresDirectes", [&](QDialog& dialog) {
        // Both purchases have the same quantity, so the average is (10 × 2 + 10 × 4) / 20 = 3. The
        // header is filled in again for the second one.
        for (const char* price : {"2", "4"}) {
            enter(dialog, "fProveidor", "1");
            enter(dialog, "fMagatzem", "1");
            enter(dialog, "eObservacions", "");
            typeLine({"GUA01", "", "10", price, "0"});  // the line goes to the header's warehouse
            expectQuestion("generar la entrada", Answer::Yes);
            click(dialog, "sbGenerar");
        }
        click(dialog, "sbSortir");
    });
    click(received, "bsDirecta");
    verifyDialogsSeen();
    EXPECT_EQ(value("select artcostmig from m_articles where artcodi = 'GUA01'").toDecimal(), Decimal(3));
    received.close();

    // Five boxes asked for by a surgery, typed from the keyboard, and the order on paper.
    menuEntry(main, "AMGComandesInt").trigger();
    auto& internal = *FormulariObert<TFMGConsumsInt>();
    click(internal, "neInsertar");
    enter(internal, "fDepartament", "1");
    enter(internal, "fMagatzem", "1");
    click(internal, "neGravar");
    click(internal, "nvInsertar");
    for (const char* field : {"GAS01", "5", "PARA EL GABINETE 2"}) {
        typeKeys(field);
        press(Qt::Key_Tab);
    }
    click(internal, "nvCancelar");  // the next line that the remarks began
    EXPECT_THAT(printedOrder(internal), AllOf(HasSubstr("2026/000001"), HasSubstr("GABINETES"),
                                              HasSubstr("GASAS ESTÉRILES"), HasSubstr("5,00")));
    internal.close();

    // Served 2, that exit reversed, 2 served again and the rest cancelled.
    menuEntry(main, "AMGConsumoInt").trigger();
    auto& exits = *FormulariObert<TFMGSortidesMag>();
    authorise(exits);
    move(exits, "2");
    EXPECT_EQ(situation("cinsituacio", "m_comandesint"), 5);
    click(exits, "tsMoviments");
    expectQuestion("eliminar el registro", Answer::Yes);
    click(exits, "bsborraEnt");
    EXPECT_EQ(situation("cinsituacio", "m_comandesint"), 3) << "back to authorised";
    click(exits, "tsLinies");
    // Reversing the exit put the 2 boxes back, so serving them again takes the stock from 4 to 2
    // and not to 0. Cancelling then drops the 3 still asked for.
    move(exits, "2");
    expectQuestion("pendiente de servir", Answer::Yes);
    click(exits, "bsCancela");
    EXPECT_EQ(situation("cinsituacio", "m_comandesint"), 7);
    EXPECT_EQ(stock(), Decimal(2));

    // A direct delivery of three boxes of gloves.
    onDialog("FMGEntreguesDirectes", [&](QDialog& dialog) {
        enter(dialog, "fDepartament", "1");
        enter(dialog, "fMagatzem", "1");
        enter(dialog, "eObservacions", "");
        // Two purchases of 10 less these 3 leave 17 boxes, the figure that the adjustments start
        // from.
        typeLine({"GUA01", "3"});
        expectQuestion("generar la salida", Answer::Yes);
        click(dialog, "sbGenerar");
        click(dialog, "sbSortir");
    });
    click(exits, "bsDirecta");
    verifyDialogsSeen();
    exits.close();

    // A regularisation and a transfer of gloves, each changed and then deleted.
    constexpr int gloves = 2;
    menuEntry(main, "AMGRegularitzacions").trigger();
    auto& adjustments = *FormulariObert<TFMGRegularitzacions>();
    // The window holds two navigators whose buttons share names, so the clicks are aimed at one
    // navigator, while the fields are found from the window.
    auto& regularisations = find<TBBNavigator>(adjustments, "BBRegularitzacions");
    click(regularisations, "neInsertar");
    enter(adjustments, "fRegMagatzem", "1");
    enter(adjustments, "fRegArticle", "GUA01");
    enter(adjustments, "eRegUnitats", "-2");
    enter(adjustments, "eRegConcepte", "rotura");
    click(regularisations, "neGravar");
    EXPECT_EQ(stock(gloves), Decimal(15));
    // A change replaces the movement's effect instead of adding to it: 17 − 2 = 15 becomes 17 − 1
    // = 16, and deleting brings back 17.
    click(regularisations, "neEditar");
    enter(adjustments, "fRegArticle", "GUA01");
    enter(adjustments, "eRegUnitats", "-1");
    click(regularisations, "neGravar");
    EXPECT_EQ(stock(gloves), Decimal(16));
    expectQuestion("borrar", Answer::Yes);
    click(regularisations, "neEsborrar");
    EXPECT_EQ(stock(gloves), Decimal(17));
    click(adjustments, "tsTraspassos");
    auto& transfers = find<TBBNavigator>(adjustments, "BBTraspassos");
    click(transfers, "neInsertar");
    enter(adjustments, "fTpmArticle", "GUA01");
    enter(adjustments, "eTpmUnitats", "4");
    enter(adjustments, "fMagOrigen", "1");
    enter(adjustments, "fMagDesti", "2");
    // A transfer moves both warehouses at once: 17 − 4 = 13 in the first and 4 in the second.
    // Changing it to 5 gives 12 and 5, and deleting it empties the second again.
    click(transfers, "neGravar");
    EXPECT_EQ(stock(gloves, 1), Decimal(13));
    EXPECT_EQ(stock(gloves, 2), Decimal(4));
    click(transfers, "neEditar");
    enter(adjustments, "fTpmArticle", "GUA01");
    enter(adjustments, "eTpmUnitats", "5");
    click(transfers, "neGravar");
    EXPECT_EQ(stock(gloves, 1), Decimal(12));
    EXPECT_EQ(stock(gloves, 2), Decimal(5));
    expectQuestion("borrar", Answer::Yes);
    click(transfers, "neEsborrar");
    EXPECT_EQ(stock(gloves, 2), Decimal(0));
    adjustments.close();

    // The stock query agrees: 2 boxes of gauze and 17 of gloves.
    menuEntry(main, "AMGConsultaMov").trigger();
    auto& query = *FormulariObert<TFMGConsultaMov>();
    // Articles with no stock left are skipped, and the comparison ignores the query's order.
    QStringList stocks;
    for (const data::Record& row : query.TEstocs)
        if (row["ESTOC_FINAL"].toDecimal() != Decimal())
            stocks << row["ARTCODI"].toString() + ' ' + row["ESTOC_FINAL"].toDecimal().toString();
    EXPECT_THAT(stocks, testing::UnorderedElementsAre("GAS01 2", "GUA01 17"));
    // The gloves' movements, in the central warehouse: the user's lists are there again after closing.
    click(query, "tsMoviments");
    // The two lists narrow the movements to gloves in warehouse 1. The window opened afterwards
    // gets no filter from the test, so the same count there means that the lists were restored.
    query.movementArticles->add(gloves);
    find<warehouse::FilterList>(query, "flMovMagatzems").add(1);
    const int movements = query.TMoviments.recordCount();
    EXPECT_EQ(movements, 3) << "two purchases and a delivery: the deleted regularisation and transfer left none";
    query.close();
    // Destroys now whatever deleteLater has queued, so that a closed window does not live on until
    // the menu opens the query again. The filters of the next window then have to come from what
    // was saved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menuEntry(main, "AMGConsultaMov").trigger();
    auto& again = *FormulariObert<TFMGConsultaMov>();
    click(again, "tsMoviments");
    EXPECT_EQ(again.TMoviments.recordCount(), movements);
    again.close();

    run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre, activo)
        values (1, 'SOL', 'ELENA', 'SOLER', 1, 1);
        insert into s_pacients (pacregistre, pachistorian, pac_historia_visible, pac_te_historia, pacnom, paccognom1)
        values (1, 101, 101, '1', 'ANA', 'GARCÍA');)");

    // A toothbrush for sale in dentistry, from the articles window: the front desk sells it out of its warehouse.
    menuEntry(main, "AMGArticles").trigger();
    auto& articles = *FormulariObert<TFMGArticles>();
    addArticleForSale(articles, "cep01", "cepillo suave", "6", "1", "ODONTO");
    articles.close();
    const int brush = value("select artregistre from m_articles where artcodi = 'CEP01'").toInt();
    // The returning clause gives the new key back in the call's row. The tariff comes from the
    // patient's own record, through the inner select.
    const int cita = db.call("insert into s_citacions (pacregistre, prfregistre, modregistre, citdata, cithora, "
                             "citinterval, trfregistre) values (1, 1, 1, :day, '12:00', 15, "
                             "(select trfregistre from s_pacients where pacregistre = 1)) returning citregistre",
                             {{"day", Clock::today()}})[0]
                         .toInt();
    menuEntry(main, "ActionFacturacio").trigger();
    auto& desk = *FormulariObert<TFGestio_Economica>();
    takeFromTheDay(desk, cita);
    click(desk, "sbNew");
    enter(desk, "ETractament", "CEP01");
    ASSERT_TRUE(isShown(desk, "DBFind1")) << "a product offers its warehouse";
    EXPECT_EQ(find<TDBFind>(desk, "DBFind1").code(), "1");
    click(desk, "sbOk");
    // The sale is accepted at zero stock and takes it to −1; deleting the line puts the unit back.
    EXPECT_EQ(stock(brush), Decimal(-1)) << "sold before any was bought";
    expectQuestion("eliminar el tratamiento", Answer::Yes);
    click(desk, "sbDel");
    EXPECT_EQ(stock(brush), Decimal(0));
    expectQuestion("pendiente de ser grabada", Answer::Yes);
    desk.close();
    settle();

    // Two crowns of a visit go to the laboratory: one comes back with its cost, the other's send is removed.
    run(R"(insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1001, 1, 1, '2026-03-12');
        insert into tractaments (traregistre, tracodi, tranom, modregistre, ctrl_laboratori)
        values (101, 'COR', 'CORONA', 1, '1');
        insert into visites_tractaments (trvregistre, visregistre, pacregistre, prfregistre, traregistre, texte)
        values (1011, 1001, 1, 1, 101, 'CORONA 16');
        insert into visites_tractaments (trvregistre, visregistre, pacregistre, prfregistre, traregistre, texte)
        values (1012, 1001, 1, 1, 101, 'CORONA 26');
        insert into laboratorios (labnom) values ('PRÓTESIS NORTE');)");
    menuEntry(main, "AControl_laboratoris").trigger();
    auto& laboratory = *FormulariObert<TFLaboratorio>();
    // Both lines are sent under the same reference, which empties the pending list. After that
    // they part: one is received and the other's send is removed.
    for (const int line : {1011, 1012})
        sendToTheLaboratory(laboratory, line, "1", "J-77");
    EXPECT_TRUE(laboratory.TPendents.isEmpty());
    receiveFromTheLaboratory(laboratory, 1011, "18/03/2026", "95,50");
    EXPECT_THAT(texts("select recibido, importe from envios_laboratorio where trvregistre = 1011"),
                ElementsAre("1|95,5"));
    // Deleting acts on the current row, so a failed search must stop the test before another
    // line's send is removed.
    ASSERT_TRUE(laboratory.TRecepcions.locate("TRVREGISTRE", 1012));
    expectQuestion("eliminar el envio", Answer::Yes);
    click(laboratory, "sbEliminar");
    laboratory.reload();
    EXPECT_TRUE(laboratory.TPendents.locate("TRVREGISTRE", 1012)) << "its line waits to be sent again";
    laboratory.close();

    EXPECT_THAT(brokenStockInvariants(db), IsEmpty());
    expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
    main.close();
    // Releases the fixed time, which belongs to the program's clock and would outlive this test's
    // objects.
    Clock::set(std::nullopt);
}
