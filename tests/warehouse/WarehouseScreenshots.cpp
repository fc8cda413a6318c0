/*
 * Drives the warehouse windows through their pages and takes a named screenshot of the states
 * worth showing. Most tests open a window with ObrirFormulari, move to a suitable record or page,
 * and assert that its data is there before the picture is taken. A failed ASSERT ends that test at
 * once, so no later picture is made from an empty list. The direct purchase differs: it runs as a
 * modal dialog and is filled in from a handler.
 */
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "warehouse/adjustments/UMGRegularitzacions.h"
#include "warehouse/articles/UMGArticles.h"
#include "warehouse/articles/UMGProveidors.h"
#include "warehouse/catalogues/UMGTaulesMag.h"
#include "warehouse/control/OrderControl.h"
#include "warehouse/documents/DirectDocument.h"
#include "warehouse/orders/OrderWindow.h"
#include "warehouse/query/FilterList.h"
#include "warehouse/query/UMGConsultaMov.h"

namespace {

class WarehouseScreenshots : public SampleClinic {};

}  // namespace

TEST_F(WarehouseScreenshots, TheCataloguesArticlesSuppliersAndTheStockQuery)
{
    TFMGTaulesMag& catalogues = *ObrirFormulari<TFMGTaulesMag>();
    // The page name is also the end of the picture's name: tsUbicacions gives
    // "warehouse-catalogues-tsUbicacions", so renaming a page renames its picture.
    for (const char* page : {"tsMagatzems", "tsUbicacions", "tsSubfamilies"}) {
        click(catalogues, page);
        screenshot(catalogues, QString("warehouse-catalogues-") + page);
    }
    catalogues.close();

    TFMGArticles& articles = *ObrirFormulari<TFMGArticles>();
    articles.TArticles.locate("ARTCODI", "ART0087");
    ASSERT_FALSE(articles.THistoric.isEmpty());
    screenshot(articles, "warehouse-articles");
    articles.close();

    TFMGProveidors& suppliers = *ObrirFormulari<TFMGProveidors>();
    ASSERT_FALSE(suppliers.TArticlesProveidor.isEmpty());
    screenshot(suppliers, "warehouse-suppliers");
    suppliers.close();

    TFMGConsultaMov& query = *ObrirFormulari<TFMGConsultaMov>();
    // The bound is strict: 50 rows fail and 51 pass.
    ASSERT_GT(query.TEstocs.recordCount(), 50);
    screenshot(query, "warehouse-stock");
    click(query, "tsMoviments");
    click(query, "dfMovimentsrbAny");
    query.movementArticles->add(87);
    ASSERT_FALSE(query.TMoviments.isEmpty());
    screenshot(query, "warehouse-movements");
}

TEST_F(WarehouseScreenshots, TheRegularisationsAndTransfers)
{
    TFMGRegularitzacions& window = *ObrirFormulari<TFMGRegularitzacions>();
    ASSERT_FALSE(window.TRegularitzacions.isEmpty());
    screenshot(window, "warehouse-regularisations");
    click(window, "tsTraspassos");
    screenshot(window, "warehouse-transfers");
}

TEST_F(WarehouseScreenshots, TheOrdersAndTheirControl)
{
    TFMGComandes& orders = *ObrirFormulari<TFMGComandes>();
    orders.TComandes.last();
    ASSERT_FALSE(orders.TLinies.isEmpty());
    screenshot(orders, "warehouse-orders");
    orders.close();

    TFMGEntradesMag& received = *ObrirFormulari<TFMGEntradesMag>();
    ASSERT_FALSE(received.TComandes.isEmpty());
    screenshot(received, "warehouse-goods-received");
    received.chooseFilter(0);
    // Grouping by order and article finds an article with several receipts in one order. Receipts
    // of 4 and 6 units of one article make a group of two, which counts; two articles received
    // once each make two groups of one, which don't. The highest order number wins.
    const db::Value grouped = value("select first 1 cprregistre from m_entrades where cprregistre > 0 "
                                    "group by cprregistre, artregistre having count(*) > 1 order by cprregistre desc");
    ASSERT_TRUE(received.TComandes.locate("CPRREGISTRE", grouped)) << "an order received in parts";
    click(received, "tsMoviments");
    screenshot(received, "warehouse-receipts");
    click(received, "tsDades");
    screenshot(received, "warehouse-goods-received-header");
    received.close();

    TFMGSortidesMag& exits = *ObrirFormulari<TFMGSortidesMag>();
    exits.chooseFilter(0);
    const db::Value served = value("select first 1 cinregistre from m_comandesint where cinsituacio = 5 "
                                   "order by cinregistre desc");
    ASSERT_TRUE(exits.TComandes.locate("CINREGISTRE", served)) << "an order served in part";
    screenshot(exits, "warehouse-exits-lines");
    click(exits, "tsMoviments");
    screenshot(exits, "warehouse-exits");
    // A second order is needed for the header page; the search runs in the list still set by
    // chooseFilter(0) above.
    const db::Value authorised = value("select first 1 cinregistre from m_comandesint where cinautoritzacio = 1 "
                                       "order by cinregistre desc");
    ASSERT_TRUE(exits.TComandes.locate("CINREGISTRE", authorised));
    click(exits, "tsDades");
    screenshot(exits, "warehouse-exits-header");
}

TEST_F(WarehouseScreenshots, ADirectPurchase)
{
    TFMGCompresDirectes purchase;
    // Registered before exec, which blocks until the dialog closes; the handler must therefore end
    // by leaving the dialog.
    onDialog("FMGCompresDirectes", [&](QDialog& dialog) {
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        type(dialog, "eObservacions", "ALBARÁN 2291");
        // Values are typed as text with a decimal comma, so "2,5" is two and a half units. Only
        // the first row names std::tuple, and the others take their type from it.
        for (const auto& [article, units, price, discount] :
             {std::tuple{"ART0012", "10", "4,35", "0"}, {"ART0031", "2,5", "18", "5"}, {"ART0087", "6", "2,9", "10"}}) {
            click(dialog, "nvInsertar");
            enter(dialog, "fArticle", article);
            enter(dialog, "eUnitats", units);
            enter(dialog, "ePreu", price);
            type(dialog, "eDte", discount);
            click(dialog, "nvGravar");
        }
        screenshot(dialog, "warehouse-direct-purchase");
        // The answer is set up before the click that raises the question. Yes accepts losing the
        // data entered.
        expectQuestion("perderás los datos", Answer::Yes);
        click(dialog, "sbSortir");
    });
    purchase.exec();
}
