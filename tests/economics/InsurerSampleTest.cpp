#include "Invariants.h"
#include "support/Database.h"

using testing::IsEmpty;

TEST_F(SampleDatabaseTest, TheSampleInsurersDocumentsAndCollectionsBalance)
{
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    EXPECT_THAT(
        texts("select tipus, sign(count(*)) from tarifes_factures where frmregistre <> 0 group by 1 order by 1"),
        testing::ElementsAre("0|1", "1|1", "2|1", "3|1", "4|1"));
    EXPECT_GT(count("tarifes_cobraments where es_deposito = 1"), 1);
    EXPECT_GT(count("tarifes_cobraments where by_items = 1"), 0);
    EXPECT_GT(count("tarifes_cobraments_bestretes"), 0);
    EXPECT_GT(count("tarifes_factures where regularitzacio <> 0"), 0);
    EXPECT_GT(count("visites_tractaments where visregistre = 0 and factura_mutua = 0 and concepte_manual_emp = 1"), 0);
    EXPECT_GT(count("tarifes_factures where tipus = 0 and pfranumero > 0"), 0);
    EXPECT_EQ(value("select count(*) from visites v where exists(select 1 from dame_visitas_at_ep(1, "
                    "dateadd(1 - extract(day from current_date) day to current_date), current_date + 31, 1) a "
                    "where a.visregistre = v.visregistre)"),
              2)
        << "this month's work accidents";
}
