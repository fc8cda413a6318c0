/*
 * Runs the warehouse's operations against a test database and compares the rows, totals and
 * refusals they leave. An order is written with plain SQL, its line is marked and given units, and
 * moveMarked turns the marks into receipts or exits; reversals, cancellations, direct documents,
 * regularisations and transfers change the same stock, which stock() reads back. The later tests
 * open second connections, some from other threads, to see who waits for whom while rows are
 * locked. After a test of the Stock fixture, TearDown looks for broken stock rules, so a test can
 * fail there though its own checks pass.
 */
#include "StockInvariants.h"
#include "chart/selection/Selection.h"
#include "platform/base/Clock.h"
#include "platform/db/Retrying.h"
#include "support/Clinic.h"
#include "support/Workstations.h"
#include "warehouse/Refusal.h"
#include "warehouse/stock/Documents.h"
#include "warehouse/stock/Orders.h"

#include <QElapsedTimer>

#include <future>

using testing::ElementsAre;
using testing::IsEmpty;
using namespace warehouse;

namespace {

/// Two warehouses, a supplier, a department, and two articles: gauze, bought in boxes of 10 and given out by the
/// unit, and a toothpaste sold at the front desk.
class Stock : public Clinic {
protected:
    Stock()
    {
        Clock::set(QDateTime(today, QTime(10, 0)));
        // Gauze enters in format 2 and leaves in format 1 with the operation '*' and the
        // coefficient 10, so one box received adds ten units to the stock and a box at 25 costs
        // 2.50 a unit. The toothpaste has no formats, so its units and prices pass through
        // unchanged.
        run(R"(insert into m_magatzems (magregistre, magcodi, magdescripcio) values (1, 'CEN', 'CENTRAL');
            insert into m_magatzems (magregistre, magcodi, magdescripcio) values (2, 'GAB', 'GABINETE 2');
            insert into m_families (famregistre, famcodi, famdescripcio) values (1, 'FUN', 'FUNGIBLE');
            insert into m_subfamilies (sfmregistre, sfmcodi, sfmdescripcio, famregistre) values (1, 'GAS', 'GASAS', 1);
            insert into m_departaments (depregistre, depcodi, depdescripcio) values (1, 'QUI', 'QUIRÓFANO');
            insert into m_proveidors (proregistre, pronom) values (1, 'Dental Suministros');
            insert into m_formats (forregistre, idioma, fordescripcio, forsimbol) values (2, 1, 'CAJA 10', 'C10');
            insert into m_articles (artregistre, artcodi, artdescripcio, sfmregistre, magregistre, ivaregistre,
                                    forregistre_e, forregistre_s, artformat_operacio, artformat_coeficient)
            values (1, 'GAS01', 'gasas estériles', 1, 1, 1, 2, 1, '*', 10);
            insert into m_articles (artregistre, artcodi, artdescripcio, sfmregistre, magregistre, ivaregistre, artpvp)
            values (2, 'PAS01', 'PASTA DENTAL', 1, 1, 1, 6.50);)");
    }

    void TearDown() override
    {
        // Must run before the base class takes the fixture down, as it still queries db. It covers
        // whatever state the test ended in, including the rows written by other connections.
        EXPECT_THAT(brokenStockInvariants(db), IsEmpty());
        Clinic::TearDown();
    }

    /// The toothpaste for direct sale in speciality 1, a professional, a patient and a visit (1) to sell it in; gives
    /// the treatment that sells it.
    int productForVisits()
    {
        // Nothing here inserts a treatment: the database makes it once the article is for sale and
        // belongs to a speciality, which is why its key has to be looked up afterwards.
        run(R"(update m_articles set arttipodestino = 2 where artregistre = 2;
            insert into m_articles_moduls (artregistre, modregistre) values (2, 1);
            insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
            insert into s_pacients (pacregistre, pachistorian, pacnom) values (1, 1, 'ANA');
            insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, '2026-03-12');)");
        return value("select traregistre from tractaments where travenda = 2").toInt();
    }

    /// A purchase order of units of an article, and its line.
    std::pair<int, int> purchaseOrder(int article, Decimal units, Decimal price, bool needsAuthorisation = false)
    {
        // The order is written as a bare row, leaving its number, situation and totals to the
        // database. With needsAuthorisation its lines cannot be marked until authorise has run.
        const int order = db.call("insert into m_comandespro (cprdata, proregistre, magregistre, cprautoritzable) "
                                  "values (:today, 1, 1, :authorisable) returning cprregistre",
                                  {{"today", today}, {"authorisable", needsAuthorisation ? 1 : 0}})[0]
                              .toInt();
        const int line = db.call("insert into m_comandespro_l (cprregistre, artregistre, cprlunitats, cprlpreu) "
                                 "values (:order, :article, :units, :price) returning cprlregistre",
                                 {{"order", order}, {"article", article}, {"units", units}, {"price", price}})[0]
                             .toInt();
        return {order, line};
    }

    std::pair<int, int> internalOrder(int article, Decimal units, int warehouse = 1)
    {
        const int order = db.call("insert into m_comandesint (cindata, depregistre, magregistre) "
                                  "values (:today, 1, :warehouse) returning cinregistre",
                                  {{"today", today}, {"warehouse", warehouse}})[0]
                              .toInt();
        const int line = db.call("insert into m_comandesint_l (cinregistre, artregistre, cinlunitats) "
                                 "values (:order, :article, :units) returning cinlregistre",
                                 {{"order", order}, {"article", article}, {"units", units}})[0]
                             .toInt();
        return {order, line};
    }

    /// Marks the line with that many units and receives or serves it.
    std::vector<int> move(const OrderRules& rules, int order, int line, Decimal units)
    {
        // Marking comes first because it fills in the whole pending quantity, which setMarkedUnits
        // then replaces with the units wanted. The result holds the keys of the movements written;
        // with one line marked, callers take front().
        markLine(db, rules, line, true);
        setMarkedUnits(db, rules, line, units);
        return moveMarked(db, rules, order, {.date = today, .document = "ALB-1"});
    }

    int situation(const OrderRules& rules, int order)
    {
        // The same query serves purchases and internal orders because the rules carry the table
        // and column names. The first arg call fills %1 to %3 at once and leaves %4 for the key.
        return value(QString("select %1situacio from %2 where %3 = %4")
                         .arg(rules.prefix, rules.header, rules.key)
                         .arg(order))
            .toInt();
    }

    Decimal stock(int article, int warehouse = 1) { return stockAt(db, article, warehouse, today); }

    Refusal::Reason refusalOf(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const Refusal& refusal) {
            return refusal.reason();
        }
        // No refusal gives -1, which is none of the reasons the tests expect, so an operation that
        // wrongly succeeds fails the comparison. An exception of another type is not caught and
        // fails the test by itself.
        return Refusal::Reason(-1);
    }

    // Initialised before the constructor's body runs, so the body can already set the clock from
    // it.
    const QDate today{2026, 3, 12};
};

TEST_F(Stock, AnOrderIsAuthorisedReceivedInPartsReversedAndCancelled)
{
    const auto [order, line] = purchaseOrder(1, Decimal(10), Decimal(25), true);
    EXPECT_EQ(value("select cprcomanda from m_comandespro").toString(), "2026/000001");
    // The database completes the line: 10 boxes at 25 make 250, and the tax is contained in that
    // total, not added to it: 250 × 21 / 121 = 43.39. The last column is the article's coefficient
    // copied to the line, so that a later change of it can be made on the line alone.
    EXPECT_THAT(texts("select cprllinia, cprlunitatsdemanades, cprlpreunet, cprltotal, ivapercent, ivaimport, "
                      "cprlformatcoeficient from m_comandespro_l"),
                ElementsAre("1|10|25|250|21|43,39|10"));
    // An order that needs authorisation refuses marks until it has it; authorising takes it to
    // situation 3.
    EXPECT_EQ(refusalOf([&] { markLine(db, purchases, line, true); }), Refusal::WrongSituation);
    authorise(db, purchases, order, 0, today);
    EXPECT_EQ(situation(purchases, order), 3);

    // Four of ten boxes leave the order at 5, received in part; the other six take it to 6,
    // received in full.
    move(purchases, order, line, Decimal(4));
    EXPECT_EQ(situation(purchases, order), 5);
    const int six = move(purchases, order, line, Decimal(6)).front();
    EXPECT_EQ(situation(purchases, order), 6);
    EXPECT_EQ(stock(1), Decimal(100));  // ten boxes of ten
    EXPECT_EQ(value("select artcostmig from m_articles where artregistre = 1").toDecimal(), Decimal::fromUnits(250, 2));

    // Reversing the six boxes takes 60 units out of the 100 and makes the boxes pending again, so
    // the line reads 4 served and 6 pending, and the order goes back from 6 to 5, not to 3,
    // because the first receipt still stands.
    const int reversal = reverseMovement(db, purchases, six, today, 0);
    EXPECT_EQ(situation(purchases, order), 5);
    EXPECT_EQ(stock(1), Decimal(40));
    EXPECT_THAT(texts("select cprlunitatsservides, cprlunitatspendents from m_comandespro_l"), ElementsAre("4|6"));
    EXPECT_EQ(count("m_historic_preus"), 1);
    // A movement can be reversed once, and the reversal itself cannot be reversed: both attempts
    // get the same refusal, or the stock could be moved back and forth without a new receipt.
    EXPECT_EQ(refusalOf([&] { reverseMovement(db, purchases, six, today, 0); }), Refusal::AlreadyReversed);
    EXPECT_EQ(refusalOf([&] { reverseMovement(db, purchases, reversal, today, 0); }), Refusal::AlreadyReversed);

    // Cancelling touches the six pending boxes and leaves the four received. The order ends in 7,
    // where its lines can no longer be marked.
    cancelPending(db, purchases, order);
    EXPECT_EQ(situation(purchases, order), 7);
    EXPECT_THAT(texts("select cprlunitatscancelades, cprlunitatspendents from m_comandespro_l"), ElementsAre("6|0"));
    EXPECT_EQ(refusalOf([&] { markLine(db, purchases, line, true); }), Refusal::WrongSituation);
}

TEST_F(Stock, AnOrderWhoseReceiptsAreAllReversedReturnsToWhereItStood)
{
    const auto [order, line] = purchaseOrder(1, Decimal(2), Decimal(10));
    const int receipt = move(purchases, order, line, Decimal(2)).front();
    EXPECT_EQ(situation(purchases, order), 6);
    // With its one receipt reversed, the order returns to 0, since it never needed authorisation.
    // No receipt is left to set a cost, so the average falls to zero and the price history is
    // empty.
    reverseMovement(db, purchases, receipt, today, 0);
    EXPECT_EQ(situation(purchases, order), 0);
    EXPECT_EQ(value("select artcostmig from m_articles where artregistre = 1").toDecimal(), Decimal());
    EXPECT_EQ(count("m_historic_preus"), 0);
}

TEST_F(Stock, MovingMoreThanIsPendingIsRefusedNamingTheLineAndWritesNothing)
{
    const auto [order, line] = purchaseOrder(1, Decimal(3), Decimal(10));
    markLine(db, purchases, line, true);
    // Marking proposes all that is pending, here 3.
    EXPECT_EQ(value("select seleccio_unitats from m_comandespro_l").toDecimal(), Decimal(3));
    // Five units are accepted as a mark although three are pending; the limit is checked when the
    // marks are moved.
    setMarkedUnits(db, purchases, line, Decimal(5));
    try {
        moveMarked(db, purchases, order, {.date = today});
        // Reached when nothing was thrown, so a missing refusal counts as a failure instead of
        // passing unseen.
        ADD_FAILURE() << "five of three units were received";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.reason(), Refusal::AbovePending);
        EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr("línea 1"));
    }
    // The refusal leaves no receipt and keeps the mark, so the user can correct the units and try
    // again.
    EXPECT_EQ(count("m_entrades"), 0);
    EXPECT_EQ(value("select seleccio from m_comandespro_l").toInt(), 1);
    // A second press on a screen that another workstation has outdated finds nothing marked.
    setMarkedUnits(db, purchases, line, Decimal(2));
    // Moving clears the mark. One unit is still pending afterwards, yet the second call is refused
    // as having nothing marked, not taken as a wish to receive the rest.
    moveMarked(db, purchases, order, {.date = today});
    EXPECT_EQ(refusalOf([&] { moveMarked(db, purchases, order, {.date = today}); }), Refusal::NothingMarked);
    EXPECT_EQ(count("m_entrades"), 1);
}

TEST_F(Stock, DirectPurchasesAverageTheCostAndExitsTakeIt)
{
    // Ten units at 2 and ten at 4 average 60 / 20 = 3, while the first and last costs keep 2 and
    // 4. Each direct purchase also leaves an order of its own, of type 1 and already in situation
    // 6.
    for (const int price : {2, 4})
        directPurchase(db, {.date = today,
                            .party = 1,
                            .warehouse = 1,
                            .lines = {{.article = 2, .units = Decimal(10), .price = Decimal(price)}}});
    EXPECT_EQ(value("select artcostmig from m_articles where artregistre = 2").toDecimal(), Decimal(3));
    EXPECT_THAT(texts("select artcostinicial, artcostfinal from m_articles where artregistre = 2"), ElementsAre("2|4"));
    EXPECT_THAT(texts("select cprsituacio, cprtipus from m_comandespro"), ElementsAre("6|1", "6|1"));

    const auto [order, line] = internalOrder(2, Decimal(5));
    // The exit records the average cost of the article, 3, since an internal order's line carries
    // no price.
    const int exit = move(internalOrders, order, line, Decimal(2)).front();
    EXPECT_EQ(situation(internalOrders, order), 5);
    EXPECT_EQ(value("select sorpreu from m_sortides").toDecimal(), Decimal(3));
    reverseMovement(db, internalOrders, exit, today, 0);
    EXPECT_EQ(situation(internalOrders, order), 0);
    EXPECT_EQ(refusalOf([&] { reverseMovement(db, internalOrders, exit, today, 0); }), Refusal::AlreadyReversed);
    // After the reversal the order is back at 0 and can be served again. Two units leave, the
    // other three are cancelled, and the stock goes from 20 to 18; the first exit and its reversal
    // add up to nothing.
    move(internalOrders, order, line, Decimal(2));
    cancelPending(db, internalOrders, order);
    EXPECT_EQ(situation(internalOrders, order), 7);
    EXPECT_EQ(stock(2), Decimal(18));

    // A direct delivery is to internal orders what a direct purchase is to purchase orders: the
    // party is the department, and an order of type 1 is written already served.
    directDelivery(db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 2, .units = Decimal(3)}}});
    EXPECT_EQ(stock(2), Decimal(15));
    EXPECT_THAT(texts("select cinsituacio, cintipus from m_comandesint where cintipus = 1"), ElementsAre("6|1"));
}

TEST_F(Stock, TheAverageCostIsRoundedOnceFromTheExactAverage)
{
    // 101.50 for 101 units is 1.004950..., a cent less than the same kept to four places and rounded again.
    for (const auto& [units, price] : {std::pair{100, Decimal(1)}, std::pair{1, Decimal::fromUnits(150, 2)}})
        directPurchase(db, {.date = today,
                            .party = 1,
                            .warehouse = 1,
                            .lines = {{.article = 2, .units = Decimal(units), .price = price}}});
    // Rounded straight to cents, 1.00495 gives 1.00. Rounded first to four places it becomes
    // 1.0050, and then 1.01.
    EXPECT_EQ(value("select artcostmig from m_articles where artregistre = 2").toDecimal(), Decimal(1));
}

TEST_F(Stock, AnArticlesCostsFollowEveryChangeOfItsReceipts)
{
    // Gauze comes in boxes of ten and leaves by the unit: two boxes at 20 are twenty units at 2.
    const auto [order, line] = purchaseOrder(1, Decimal(2), Decimal(20));
    const int receipt = move(purchases, order, line, Decimal(2)).front();
    // Reads the first, average and last cost as one text, so that a change to any of the three
    // shows in a single comparison.
    const auto costs = [this] {
        return texts("select artcostinicial, artcostmig, artcostfinal from m_articles "
                     "where artregistre = 1")[0];
    };
    EXPECT_EQ(costs(), "2|2|2");
    // One box at 50 is ten units at 5, so the average is (40 + 50) / 30 = 3 and the last cost 5.
    const auto [later, laterLine] = purchaseOrder(1, Decimal(1), Decimal(50));
    const int second = move(purchases, later, laterLine, Decimal(1)).front();
    EXPECT_EQ(costs(), "2|3|5") << "90 for thirty units";
    // The changes build on each other and are plain SQL, so the costs have to be recomputed by the
    // database itself. A box at 80 gives 8 a unit and (40 + 80) / 30 = 4. With a coefficient of 5
    // the first two boxes become ten units at 4, and (40 + 80) / 20 = 6. With that receipt
    // deleted, 8 is left for all three.
    for (const auto& [change, expected] : {
             std::pair{"update m_entrades set entrpreu = 80 where entrregistre = " + QString::number(second), "2|4|8"},
             {"update m_comandespro_l set cprlformatcoeficient = 5 where cprlregistre = " + QString::number(line),
              "4|6|8"},
             {"delete from m_entrades where entrregistre = " + QString::number(receipt), "8|8|8"},
         }) {
        run(change + ";");
        EXPECT_EQ(costs(), expected) << change.toStdString();
    }
    reverseMovement(db, purchases, second, today, 0);
    EXPECT_EQ(costs(), "0|0|0");
}

TEST_F(Stock, ADocumentWithoutArticleOrWarehouseWritesNothing)
{
    // Fields left out of the documents keep their defaults, which the operations take as not
    // given. Only the missing one differs from a usable document, so the reason returned can be
    // put down to it.
    const Document noArticle{.date = today, .party = 1, .warehouse = 1, .lines = {{.units = Decimal(1)}}};
    const Document noWarehouse{.date = today, .party = 1, .lines = {{.article = 2, .units = Decimal(1)}}};
    EXPECT_EQ(refusalOf([&] { directPurchase(db, noArticle); }), Refusal::NoArticle);
    EXPECT_EQ(refusalOf([&] { directDelivery(db, noWarehouse); }), Refusal::NoWarehouse);
    EXPECT_EQ(refusalOf([&] { saveRegularisation(db, {.date = QDateTime(today, {}), .warehouse = 1}); }),
              Refusal::NoArticle);
    // A transfer needs both ends: with an origin but no destination it is refused like a document
    // without a warehouse.
    EXPECT_EQ(refusalOf([&] { saveTransfer(db, {.date = today, .article = 2, .from = 1}); }), Refusal::NoWarehouse);
    // Neither order headers nor movements may remain, so the refusal must come before the first
    // insert or undo it.
    EXPECT_EQ(count("m_comandespro") + count("m_comandesint") + count("m_moviments"), 0);
}

TEST_F(Stock, RegularisationsAndTransfersLeaveTheirOwnMovementsOutWhenChanged)
{
    directPurchase(db, {.date = today,
                        .party = 1,
                        .warehouse = 1,
                        .lines = {{.article = 2, .units = Decimal(10), .price = Decimal::fromUnits(250, 2)}}});
    // Units are signed, so -3 is a loss: 10 goes to 7, and the amount is -3 × 2.50 = -7.50 at the
    // average cost. The reason is stored in capitals.
    const int reg = saveRegularisation(
        db, {.date = QDateTime(today, {}), .warehouse = 1, .article = 2, .units = Decimal(-3), .reason = "rotura"});
    EXPECT_THAT(texts("select regestocinicial, regestocfinal, regpreumig, regimport, regconcepte "
                      "from m_regularitzacions"),
                ElementsAre("10|7|2,5|-7,5|ROTURA"));
    // Passing the key changes the saved regularisation. Its initial stock must be worked out
    // without its own earlier -3: 10 - 4 = 6. Counting itself, it would start from 7 and end in 3.
    saveRegularisation(db,
                       {.key = reg, .date = QDateTime(today, {}), .warehouse = 1, .article = 2, .units = Decimal(-4)});
    EXPECT_THAT(texts("select regestocinicial, regestocfinal from m_regularitzacions"), ElementsAre("10|6"));
    EXPECT_EQ(stock(2), Decimal(6));

    const int transfer = saveTransfer(db, {.date = today, .article = 2, .from = 1, .to = 2, .units = Decimal(2)});
    // The same rule holds at both ends of a transfer. The change from 2 to 5 starts again from 6
    // in the origin and 0 in the destination, giving 1 and 5, not from the 4 and 2 that the first
    // version left.
    saveTransfer(db, {.key = transfer, .date = today, .article = 2, .from = 1, .to = 2, .units = Decimal(5)});
    EXPECT_THAT(texts("select tpmestoc_o_ini, tpmestoc_o_fin, tpmestoc_d_ini, tpmestoc_d_fin from m_traspassos"),
                ElementsAre("6|1|0|5"));
    EXPECT_EQ(stock(2, 1), Decimal(1));
    EXPECT_EQ(stock(2, 2), Decimal(5));

    // Deleting both brings back the ten units bought, and the one movement left is the purchase's.
    // No correcting movements are written for a deletion.
    deleteTransfer(db, transfer);
    deleteRegularisation(db, reg);
    EXPECT_EQ(stock(2, 1), Decimal(10));
    EXPECT_EQ(stock(2, 2), Decimal());
    EXPECT_EQ(count("m_moviments"), 1);
}

TEST_F(Stock, AnArticleForSaleIsATreatmentWhoseVisitLinesMoveTheStock)
{
    // The second tariff is there to show that the treatment gets a price in every tariff, and that
    // a new price of the article reaches both.
    run("insert into tarifes (trfregistre, trfdescripcio) values (next value for c_tarifes, 'ASEGURADORA');"
        "update m_articles set arttipodestino = 2 where artregistre = 2;"
        "insert into m_articles_moduls (artregistre, modregistre) values (2, 1);");
    EXPECT_THAT(texts("select t.tracodi, t.tranom, t.trapvp, t.iva, t.tranivell, g.grtnom, t.inactivo "
                      "from tractaments t join grups_tractaments g on g.grtregistre = t.grtregistre "
                      "where t.travenda = 2"),
                ElementsAre("PAS01|PASTA DENTAL|6,5|1|0|Productos|0"));
    // The article and its treatment are separate rows with separate keys; visit lines name the
    // treatment, and the stock that moves is the article's.
    const int treatment = value("select traregistre from tractaments where travenda = 2").toInt();
    EXPECT_EQ(count("tarifes_tractament where traregistre = :t and preu = 6.5", {{"t", treatment}}), 2);
    run("update m_articles set artpvp = 7 where artregistre = 2;");
    EXPECT_EQ(count("tarifes_tractament where traregistre = :t and preu = 7", {{"t", treatment}}), 2);

    directPurchase(db, {.date = today,
                        .party = 1,
                        .warehouse = 1,
                        .lines = {{.article = 2, .units = Decimal(10), .price = Decimal(2)}}});
    run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
        insert into s_pacients (pacregistre, pachistorian, pacnom) values (1, 1, 'ANA');
        insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, '2026-03-12');)");
    // The line is inserted with plain SQL, so it is the database that takes the two units out of
    // the stock.
    const int line = db.call("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, "
                             "unitats, trvimport_unitari) values (1, 1, 1, :t, 2, 7) returning trvregistre",
                             {{"t", treatment}})[0]
                         .toInt();
    EXPECT_EQ(stock(2), Decimal(8));
    // The line's material cost is 2 units × the average cost of 2 = 4, not the sale price of 7.
    // The article also takes the date of its last sale.
    EXPECT_THAT(texts("select l.cost_material, cast(a.artultimavenda as date) from visites_tractaments l, m_articles a "
                      "where a.artregistre = 2"),
                ElementsAre("4|12/03/2026"));
    // A change replaces the line's earlier exit: 10 - 3 = 7. Adding a second exit would give 8 - 3
    // = 5. Deleting the line gives everything back.
    run("update visites_tractaments set unitats = 3 where trvregistre = " + QString::number(line) + ";");
    EXPECT_EQ(stock(2), Decimal(7));
    run("delete from visites_tractaments where trvregistre = " + QString::number(line) + ";");
    EXPECT_EQ(stock(2), Decimal(10));

    // Without a speciality the product is no longer offered, but its treatment is made inactive
    // rather than deleted, and can still be read by its key.
    run("delete from m_articles_moduls;");
    EXPECT_EQ(value("select inactivo from tractaments where traregistre = :t", {{"t", treatment}}).toInt(), 1);
}

TEST_F(Stock, TheStockQueryFollowsTheUsersListsAndForecastsOpenOrders)
{
    // Dated a month back, before the period queried, so these units count as initial stock and not
    // as entries: 10 toothpastes, and one box of gauze that makes 10 units.
    directPurchase(db, {.date = today.addMonths(-1),
                        .party = 1,
                        .warehouse = 1,
                        .lines = {{.article = 2, .units = Decimal(10), .price = Decimal(2)},
                                  {.article = 1, .units = Decimal(1), .price = Decimal(20)}}});
    directDelivery(db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 2, .units = Decimal(3)}}});
    purchaseOrder(1, Decimal(2), Decimal(20));
    internalOrder(2, Decimal(4));
    const QString query = "select artcodi, estoc_ini, entrades, sortides, regularitzacions, estoc_final, "
                          "entrades_pendents, sortides_pendents, estoc_virtual "
                          "from donem_estocs_art_x_data('2026-03-01', '2026-03-12')";
    // The virtual stock is the final stock plus what is to come in, less what is to go out. Gauze:
    // 10 + 2 boxes × 10 = 30. Toothpaste: 10 - 3 delivered = 7, and 7 - 4 ordered = 3.
    EXPECT_THAT(texts(query), ElementsAre("GAS01|10|0|0|0|10|20|0|30", "PAS01|10|0|3|0|7|0|4|3"));

    // Two lists are stored for the same user, and the one under 'MOVIM' must not affect the stock
    // query: if it did, gauze would be kept as well.
    run("insert into m_filtres (usrregistre, finestra, taula, registre) values (0, 'ESTOCS', 'M_ARTICLES', 2);"
        "insert into m_filtres (usrregistre, finestra, taula, registre) values (0, 'MOVIM', 'M_ARTICLES', 1);");
    // The procedure learns whose lists to follow from this session variable. Until it is set, and
    // with no lists stored, the query above shows both articles.
    db.selectValue("select rdb$set_context('USER_SESSION', 'USRREGISTRE', 0) from rdb$database");
    EXPECT_THAT(texts(query), ElementsAre("PAS01|10|0|3|0|7|0|4|3"));
    // The session variable lasts as long as the connection, so a list left behind would go on
    // narrowing later calls of the procedure on it.
    run("delete from m_filtres;");
}

TEST_F(Stock, TheForecastSumsWhatIsStillPendingOfTheOpenOrdersOnly)
{
    // Gauze: one box left of two received in part, one box of an open order; an order received in full and an
    // annulled one add nothing.
    const auto [partial, partialLine] = purchaseOrder(1, Decimal(2), Decimal(20));
    move(purchases, partial, partialLine, Decimal(1));
    purchaseOrder(1, Decimal(1), Decimal(20));
    const auto [received, receivedLine] = purchaseOrder(1, Decimal(1), Decimal(20));
    move(purchases, received, receivedLine, Decimal(1));
    // Annulled while nothing of it has been received, so its three boxes would add 30 to the
    // forecast if they were still counted.
    annul(db, purchases, purchaseOrder(1, Decimal(3), Decimal(20)).first, 0, today, "NO");
    // Toothpaste: the warehouse is the internal order's; an order served in full adds nothing.
    internalOrder(2, Decimal(4));
    internalOrder(2, Decimal(1));
    const auto [served, servedLine] = internalOrder(2, Decimal(3));
    // Nothing was bought in this test, so three units are served from an empty warehouse: an exit
    // is not refused for lack of stock.
    move(internalOrders, served, servedLine, Decimal(3));
    internalOrder(2, Decimal(5), 2);
    // Gauze has 10 + 10 units to come in. Toothpaste has 4 + 1 to go out of warehouse 1 and 5 out
    // of warehouse 2, which comes from the order, as the article's own warehouse is 1. Rows appear
    // for goods that are merely expected.
    EXPECT_THAT(texts("select artcodi, magregistre, entrades_pendents, sortides_pendents "
                      "from donem_estocs_art_x_data('2026-03-01', '2026-03-12')"),
                ElementsAre("GAS01|1|20|0", "PAS01|1|0|5", "PAS01|2|0|5"));
}

TEST_F(Stock, ReceiptsOfAnOrderWaitForAnotherWorkstationsDocumentsAndMarks)
{
    // Receiving an order's line while another workstation writes a direct purchase of its article.
    const auto [order, line] = purchaseOrder(1, 10, 2);
    markLine(db, purchases, line, true);
    setMarkedUnits(db, purchases, line, 4);
    // The direct purchase is written on db and the receipt on the other connection, and both have
    // to succeed: an empty answer means that neither failed.
    EXPECT_EQ(
        whileAnotherWrites(
            db, login,
            [&] {
                directPurchase(
                    db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 1, .units = 5, .price = 3}}});
            },
            [&](db::Connection& other) { moveMarked(other, purchases, order, {.date = today}); }),
        "");
    // Receiving it while another workstation changes the units marked.
    markLine(db, purchases, line, true);
    // After four boxes, marking proposes the six still pending. The receipt has to wait for the
    // other workstation and then read the two it wrote, not the six it would have found before.
    EXPECT_EQ(whileAnotherWrites(
                  db, login, [&] { setMarkedUnits(db, purchases, line, 2); },
                  [&](db::Connection& other) { moveMarked(other, purchases, order, {.date = today}); }),
              "");
    // In boxes, 5 bought directly + 4 + 2 = 11, which leaves 10 - 6 = 4 pending. Had the outdated
    // mark been used, the sums would be 15 and 0.
    EXPECT_EQ(value("select sum(entrunitats) from m_entrades"), 11);
    EXPECT_EQ(value("select cprlunitatspendents from m_comandespro_l where cprlregistre = :l", {{"l", line}}), 4);
}

TEST_F(Stock, AVisitsProductLinesWaitForAWorkstationMovingTheArticle)
{
    const int treatment = productForVisits();
    directPurchase(
        db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 2, .units = Decimal(10), .price = 3}}});
    // Two kinds of document that move the same article, kept as functions so that both loops below
    // can run them again.
    const std::pair<const char*, std::function<void()>> moving[] = {
        {"an exit",
         [&] {
             directDelivery(
                 db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 2, .units = Decimal(1)}}});
         }},
        {"a transfer",
         [&] { saveTransfer(db, {.date = today, .article = 2, .from = 1, .to = 2, .units = Decimal(2)}); }},
    };
    for (const auto& [what, move] : moving) {
        EXPECT_EQ(whileAnotherWrites(db, login, move,
                                     [&](db::Connection& other) {
                                         // Writing the visit's lines replaces those it had, so the
                                         // second round does not add a second unit.
                                         chart::writeChosenLines(other, chart::SelectionOwner::Visit, 1,
                                                                 {{.treatment = treatment}});
                                     }),
                  "")
            << what;
    }
    // 10 bought - 1 delivered - 2 transferred - 1 in the visit = 6.
    EXPECT_EQ(stock(2), Decimal(6)) << "the visit's one unit, and the exit's and the transfer's";

    // Charging the visit names its charge on the line, which moves nothing of the stock: it waits for nobody.
    for (const auto& [what, move] : moving) {
        EXPECT_EQ(whileAnotherWrites(db, login, move,
                                     [&](db::Connection& other) {
                                         // The time is taken inside the second connection's work,
                                         // so it measures this one statement and not the opening
                                         // of the connection or the document running beside it.
                                         QElapsedTimer waited;
                                         waited.start();
                                         other.execute("update visites_tractaments set carregistre = 7");
                                         EXPECT_LT(waited.elapsed(), 300) << what;
                                     }),
                  "")
            << what;
    }
    // The second loop repeats the exit and the transfer, 6 - 1 - 2 = 3, while the two updates of
    // the visit's line move nothing: its single exit is still the one there is.
    EXPECT_EQ(stock(2), Decimal(3));
    EXPECT_EQ(count("m_moviments where trvregistre > 0 and mveusortides = 1"), 1);
}

TEST_F(Stock, AVisitsProductLinesWaitForTheFrontDeskHoldingThePatient)
{
    using namespace std::chrono_literals;
    const int treatment = productForVisits();
    // An earlier visit of the same patient with the same product, so that crediting its line and
    // writing today's lines compete for both the patient and the article.
    run("insert into visites (visregistre, pacregistre, prfregistre, visdata) values (2, 1, 1, '2026-03-11');");
    const int earlier = db.call("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, "
                                "unitats, trvimport_unitari) values (2, 1, 1, :t, 1, 7) returning trvregistre",
                                {{"t", treatment}})[0]
                            .toInt();

    // The front desk holds the patient and credits the product of his earlier visit, which moves the article, while
    // his visit of today gets its lines: they wait for the patient first, and so do not hold the article meanwhile.
    db::Transaction frontDesk(db);
    db.execute("execute procedure lock_patient(1)");
    // A real thread is needed: a deferred task would not start until get(), and wait_for would
    // answer deferred instead of timeout. The thread opens its own connection, because locks held
    // by db's transaction do not stop db itself.
    auto writing = std::async(std::launch::async, [&] {
        db::Connection other(login);
        chart::writeChosenLines(other, chart::SelectionOwner::Visit, 1, {{.treatment = treatment}});
    });
    ASSERT_EQ(writing.wait_for(400ms), std::future_status::timeout) << "the lines wait for the patient";
    QElapsedTimer crediting;
    crediting.start();
    // The change of price makes the database touch the article. If the waiting lines already held
    // it, this statement would wait for them while they wait for the patient, and neither could go
    // on.
    db.execute("update visites_tractaments set trvimport_unitari = 5 where trvregistre = :line", {{"line", earlier}});
    EXPECT_LT(crediting.elapsed(), 1000) << "the credit waits for nobody";
    // The commit frees the patient, so it must come before get(), which would otherwise wait for
    // ever. get() also rethrows whatever failed in the thread.
    frontDesk.commit();
    writing.get();
    // Nothing was bought here: one unit in the earlier visit and one in today's leave -2. The
    // credit changes the price and not the units.
    EXPECT_EQ(stock(2), Decimal(-2));
}

TEST_F(Stock, AProductLineWrittenOrDeletedWithoutTheArticleTakesItBeforeTheStock)
{
    using namespace std::chrono_literals;
    const int treatment = productForVisits();
    directPurchase(
        db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 2, .units = Decimal(10), .price = 3}}});

    // A credit writes a line of the product, which takes nobody's lock beforehand, while the article's stock is
    // being written; cancelling the credit deletes the line. Each holds the article as it waits for the stock, as a
    // document of the warehouse does: were it to hold the stock and then wait for the article, it would wait in a
    // circle with a document holding the article.
    const struct {
        QString what, sql;
        Decimal stockAfter;
    } cases[]{{"the line",
               "insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, unitats, "
               "trvimport_unitari) values (1, 1, 1, " +
                   QString::number(treatment) + ", 1, -7)",
               Decimal(9)},
              {"the deletion", "delete from visites_tractaments where trvimport_unitari = -7", Decimal(10)}};
    for (const auto& [what, sql, stockAfter] : cases) {
        SCOPED_TRACE(what.toStdString());
        db::Transaction stockBeingWritten(db);
        // Setting the stock to itself changes no figure but locks the row until the commit, which
        // stands for a document halfway through its writing.
        db.execute("update m_estocs set estoc = estoc where artregistre = 2 and magregistre = 1");
        auto writing = std::async(std::launch::async, [&] {
            db::Connection other(login);
            // Once the holder commits, the database can end the wait with an update conflict
            // instead of letting the statement through, so the write is repeated when that
            // happens.
            db::retryingConflicts(other, [&] { other.execute(sql); });
        });
        ASSERT_EQ(writing.wait_for(400ms), std::future_status::timeout) << "it waits for the stock";
        // A third connection asks for the article alone. It can be kept waiting only by the line's
        // writer, since the stock's transaction has not touched the article; if the writer took
        // the stock first, this lock would be granted at once.
        auto document = std::async(std::launch::async, [&] {
            db::Connection other(login);
            db::Transaction locking(other);
            other.select("select artregistre from m_articles where artregistre = 2 with lock");
        });
        EXPECT_EQ(document.wait_for(400ms), std::future_status::timeout) << "it holds the article meanwhile";
        // Releases the chain in order: the writer gets the stock and finishes, and then the
        // article is free for the document.
        stockBeingWritten.commit();
        writing.get();
        document.get();
        EXPECT_EQ(stock(2), stockAfter);
    }
}

TEST_F(Stock, EveryOperationIsAllOrNothing)
{
    const auto [order, line] = purchaseOrder(1, Decimal(10), Decimal(25), true);
    // The steps that follow rely on the operation having been carried out in the end: the line
    // below could not be marked if the order were still without authorisation.
    expectAllOrNothing(db, [&] { authorise(db, purchases, order, 0, today); });
    markLine(db, purchases, line, true);
    expectAllOrNothing(db, [&] { moveMarked(db, purchases, order, {.date = today}); });
    // Read now, while the order's receipt is the one row in m_entrades; the direct purchase
    // further down adds more.
    const int receipt = value("select entrregistre from m_entrades").toInt();
    expectAllOrNothing(db, [&] { reverseMovement(db, purchases, receipt, today, 0); });
    // The reversal has made the ten boxes pending again, which gives the cancellation something to
    // cancel.
    expectAllOrNothing(db, [&] { cancelPending(db, purchases, order); });
    expectAllOrNothing(db, [&] {
        // Two lines of different articles, so there is a point between them where half the
        // document is written and must not be left behind.
        directPurchase(db, {.date = today,
                            .party = 1,
                            .warehouse = 1,
                            .lines = {{.article = 2, .units = Decimal(10), .price = Decimal(2)},
                                      {.article = 1, .units = Decimal(2), .price = Decimal(30)}}});
    });
    expectAllOrNothing(db, [&] {
        directDelivery(db, {.date = today, .party = 1, .warehouse = 1, .lines = {{.article = 2, .units = Decimal(3)}}});
    });
    const auto [internal, internalLine] = internalOrder(2, Decimal(5));
    // The mark proposes the five units pending, so no units need setting before the move.
    markLine(db, internalOrders, internalLine, true);
    expectAllOrNothing(db, [&] { moveMarked(db, internalOrders, internal, {.date = today}); });
    expectAllOrNothing(db, [&] {
        saveRegularisation(db, {.date = QDateTime(today, {}), .warehouse = 1, .article = 2, .units = Decimal(1)});
    });
    expectAllOrNothing(
        db, [&] { saveTransfer(db, {.date = today, .article = 2, .from = 1, .to = 2, .units = Decimal(1)}); });
}

}  // namespace

TEST_F(SampleDatabaseTest, TheSampleWarehouseKeepsTheStockRules)
{
    EXPECT_THAT(brokenStockInvariants(db), IsEmpty());
    EXPECT_EQ(count("m_articles where artregistre > 0"), 100);
    // An empty list of broken rules says little about tables with no rows, so the sample must hold
    // at least one of each awkward kind: reversed movements, cancelled and untouched orders,
    // direct documents, regularisations, transfers and treatments for sale.
    for (const char* kind :
         {"m_entrades where anulacio <> 0", "m_sortides where anulacio <> 0", "m_comandespro where cprsituacio = 7",
          "m_comandespro where cprtipus = 1", "m_comandesint where cintipus = 1", "m_regularitzacions", "m_traspassos",
          "tractaments where travenda <> 0", "m_comandespro where cprsituacio = 0"})
        EXPECT_GT(count(kind), 0) << kind;
}
