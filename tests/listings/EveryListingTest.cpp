#include "support/Clinic.h"
#include "support/Listings.h"

namespace {

using EveryListing = SampleClinic;

/// With AMBRELA_PICTURES naming a folder, it also leaves a picture of each there.
TEST_F(EveryListing, PrintsToPdfInEveryOrderAndExistsInEveryLanguage)
{
    const QString pictures = qEnvironmentVariable("AMBRELA_PICTURES");
    for (const db::Row& row : db.select("select numero, count(*) from s_reports where version = 4 group by 1")) {
        const int numero = row[0].toInt();
        EXPECT_EQ(row[1].toInt(), 7) << numero;
        try {
            const Printed printed = printListing(numero);
            EXPECT_TRUE(printed.pdf().startsWith("%PDF")) << numero;
            EXPECT_FALSE(printed.text().contains(QRegularExpression("\\b(null|undefined|NaN)\\b"))) << numero;
            if (!pictures.isEmpty())
                printed.savePng(QString("%1/%2").arg(pictures).arg(numero), 2);

            const listings::Definition definition = listings::readDefinition(db, numero, {1});
            for (const QString& detail : definition.details)
                EXPECT_TRUE(!detail.trimmed().left(1).toInt() || detail.trimmed().size() <= 601) << numero;
            listings::Selection selection = listings::initialSelection(db, definition);
            for (selection.order = 1; selection.order < std::ssize(listings::ordersOf(definition)); ++selection.order)
                db.describe(listings::applySelection(db, definition, selection).master);
        } catch (const Error& error) {
            ADD_FAILURE() << "listing " << numero << ": " << error.what();
        }
    }
    EXPECT_EQ(count("s_reports where version <> 4"), 0);
}

}  // namespace
