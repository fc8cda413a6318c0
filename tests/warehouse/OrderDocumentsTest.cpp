#include "support/Clinic.h"
#include "support/Listings.h"

namespace {

using OrderDocuments = SampleClinic;

/// The stored statement of an order's document, for that order.
QString statementFor(db::Connection& db, const QString& kind, int order)
{
    return db.selectValue("select sentencia from s_sql where modulo = 'LLISTATS' and tipo = :kind", {{"kind", kind}})
        .toString()
        .replace("PARAMETRE01", QString::number(order));
}

}  // namespace

TEST_F(OrderDocuments, APurchaseOrderAndAnInternalOrderPrintWithTheirLines)
{
    const db::Row purchase = db.selectRow("select first 1 c.cprregistre, c.cprcomanda, p.pronom, l.cprlconcepte "
                                          "from m_comandespro c join m_proveidors p on p.proregistre = c.proregistre "
                                          "join m_comandespro_l l on l.cprregistre = c.cprregistre "
                                          "where c.cprtipus = 0 order by c.cprregistre desc, l.ordre");
    const QString order = printListing(1510, statementFor(db, "COMANDA_PROVEIDOR", purchase[0].toInt())).text();
    for (int column = 1; column < 4; ++column)
        EXPECT_THAT(order.toStdString(), testing::HasSubstr(purchase[column].toString().toStdString()));

    const db::Row internal =
        db.selectRow("select first 1 c.cinregistre, c.cincomanda, d.depdescripcio, a.artdescripcio "
                     "from m_comandesint c join m_departaments d on d.depregistre = c.depregistre "
                     "join m_comandesint_l l on l.cinregistre = c.cinregistre "
                     "join m_articles a on a.artregistre = l.artregistre "
                     "order by c.cinregistre desc");
    const Printed delivery = printListing(1540, statementFor(db, "COMANDA_INTERNA", internal[0].toInt()));
    for (int column = 1; column < 4; ++column)
        EXPECT_THAT(delivery.text().toStdString(), testing::HasSubstr(internal[column].toString().toStdString()));
    if (const QString folder = qEnvironmentVariable("AMBRELA_SCREENSHOTS"); !folder.isEmpty()) {
        printListing(1510, statementFor(db, "COMANDA_PROVEIDOR", purchase[0].toInt()))
            .savePng(folder + "/order-1510", 1);
        delivery.savePng(folder + "/order-1540", 1);
    }
}
