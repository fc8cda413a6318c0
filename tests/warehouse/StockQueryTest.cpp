/*
 * Checks that the stock window's two pages show what was bought, narrowed by the lists the user
 * fills in, and that those lists outlive the window. The constructor pins the clock and buys three
 * lines through directPurchase; the test then drives the window by its widgets and reads its
 * datasets, with stock() turning rows into short texts.
 */
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "warehouse/query/FilterList.h"
#include "warehouse/query/UMGConsultaMov.h"
#include "warehouse/stock/Documents.h"

using testing::ElementsAre;

namespace {

/// Gauze bought in both warehouses this month, and a glove in the central one.
class StockQuery : public Clinic {
protected:
    StockQuery()
    {
        Clock::set(QDateTime(today, QTime(10, 0)));
        run(R"(insert into m_magatzems (magregistre, magcodi, magdescripcio) values (1, 'CEN', 'CENTRAL');
            insert into m_magatzems (magregistre, magcodi, magdescripcio) values (2, 'REC', 'RECEPCIÓN');
            insert into m_proveidors (proregistre, pronom) values (1, 'DENTAL SUR');
            insert into m_articles (artregistre, artcodi, artdescripcio) values (1, 'GAS01', 'GASAS');
            insert into m_articles (artregistre, artcodi, artdescripcio) values (2, 'GUA01', 'GUANTES');)");
        // The second line names its own warehouse, which wins over the document's: 5 gauzes go to
        // CENTRAL, 2 to RECEPCIÓN and 3 gloves to CENTRAL, so the stock page starts with three
        // rows.
        warehouse::directPurchase(db,
                                  {.date = today,
                                   .party = 1,
                                   .warehouse = 1,
                                   .lines = {{.article = 1, .units = Decimal(5), .price = Decimal(2)},
                                             {.article = 1, .units = Decimal(2), .price = Decimal(2), .warehouse = 2},
                                             {.article = 2, .units = Decimal(3), .price = Decimal(1)}}});
    }

    QStringList stock(TFMGConsultaMov& window)
    {
        QStringList rows;
        for (const data::Record& row : window.TEstocs)
            rows << row["ARTCODI"].toString() + ' ' + row["MAGDESCRIPCIO"].toString() + ' ' +
                        row["ESTOC_FINAL"].toDecimal().toString();
        return rows;
    }

    const QDate today{2026, 3, 12};
};

TEST_F(StockQuery, TheUsersListsNarrowBothPagesAndStayAfterClosing)
{
    auto* window = ObrirFormulari<TFMGConsultaMov>();
    EXPECT_EQ(stock(*window).size(), 3);
    find<warehouse::FilterList>(*window, "flArticles").add(1);
    EXPECT_THAT(stock(*window), ElementsAre("GAS01 CENTRAL 5", "GAS01 RECEPCIÓN 2"));

    click(*window, "tsMoviments");
    EXPECT_FALSE(window->TMoviments.isOpen()) << "no article chosen yet";
    window->movementArticles->add(1);
    EXPECT_EQ(window->TMoviments.recordCount(), 2);
    find<warehouse::FilterList>(*window, "flMovMagatzems").add(2);
    EXPECT_EQ(window->TMoviments.recordCount(), 1);
    window->close();
    // Deferred deletions wait for an event loop, which does not turn here, so they are delivered
    // by hand before the window is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    window = ObrirFormulari<TFMGConsultaMov>();
    EXPECT_THAT(stock(*window), ElementsAre("GAS01 CENTRAL 5", "GAS01 RECEPCIÓN 2"));
    // The movements page's article is stored under its own window name, 'MOVIM', so it is kept
    // apart from the stock page's list.
    EXPECT_EQ(count("m_filtres where usrregistre = 0 and finestra = 'MOVIM' and taula = 'M_ARTICLES'"), 1);
    click(*window, "tsMoviments");
    EXPECT_EQ(window->TMoviments.recordCount(), 1);
}

}  // namespace
