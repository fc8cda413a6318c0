#include "warehouse/documents/DirectDocument.h"
#include "StockInvariants.h"
#include "controls/lookup/Navigator.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "support/Clinic.h"
#include "warehouse/control/OrderControl.h"

using testing::ElementsAre;

namespace {

class DirectDocuments : public Clinic {
protected:
    DirectDocuments()
    {
        Clock::set(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        run(R"(insert into m_magatzems (magcodi, magdescripcio) values ('CEN', 'CENTRAL');
            insert into m_departaments (depcodi, depdescripcio) values ('GAB', 'GABINETES');
            insert into m_proveidors (pronom) values ('DENTAL SUR');
            insert into m_articles (artcodi, artdescripcio) values ('GAS01', 'GASAS');)");
    }

    void TearDown() override
    {
        EXPECT_THAT(brokenStockInvariants(db), testing::IsEmpty());
        Clinic::TearDown();
    }

    static void addLine(QDialog& dialog, const QString& units, const QString& price = {})
    {
        click(dialog, "nvInsertar");
        enter(dialog, "fArticle", "GAS01");
        enter(dialog, "eUnitats", units);
        if (!price.isEmpty())
            enter(dialog, "ePreu", price);
        click(dialog, "nvGravar");
    }
};

TEST_F(DirectDocuments, TwoPurchasesAverageTheCostAndThePurchasesListShowsThem)
{
    auto& window = *ObrirFormulari<TFMGEntradesMag>();
    onDialog("FMGCompresDirectes", [this](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar"));
        addLine(dialog, "10", "2");
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar")) << "no supplier nor warehouse yet";
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        EXPECT_TRUE(isEnabled(dialog, "sbGenerar"));
        expectQuestion("generar la entrada", Answer::Yes);
        click(dialog, "sbGenerar");
        EXPECT_FALSE(isEnabled(dialog, "sbGenerar")) << "emptied for the next";
        enter(dialog, "fProveidor", "1");
        enter(dialog, "fMagatzem", "1");
        addLine(dialog, "10", "4");
        expectQuestion("generar la entrada", Answer::Yes);
        click(dialog, "sbGenerar");
        click(dialog, "sbSortir");
    });
    click(window, "bsDirecta");
    EXPECT_EQ(value("select artcostmig from m_articles where artcodi = 'GAS01'").toDecimal(), Decimal(3));
    EXPECT_EQ(window.TComandes.recordCount(), 2);
    EXPECT_THAT(texts("select cprtipus, cprsituacio from m_comandespro"), ElementsAre("1|6", "1|6"));
}

TEST_F(DirectDocuments, LeavingADeliveryNotGeneratedAsksAndWritesNothing)
{
    TFMGEntreguesDirectes delivery;
    onDialog("FMGEntreguesDirectes", [](QDialog& dialog) {
        enter(dialog, "fDepartament", "1");
        enter(dialog, "fMagatzem", "1");
        addLine(dialog, "3");
        EXPECT_TRUE(isEnabled(dialog, "sbGenerar")) << "offered once a line is saved";
        click(dialog, "sbSortir");
    });
    expectQuestion("perderás los datos", Answer::No);
    delivery.exec();
    EXPECT_EQ(count("m_comandesint") + count("m_sortides"), 0);
}

}  // namespace
