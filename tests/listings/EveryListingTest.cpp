/*
 * Prints, describes and reads the listing definitions stored in the sample database and checks
 * them in bulk. The first test prints each listing of version 4 and has the database describe its
 * query in the orders after the first. The second walks the parsed templates, band within band,
 * for words that have no Catalan. The third prints one invoice in both languages. Failures are
 * collected with the listing's number, so one run can name several faulty listings.
 */
#include "core/messages/UConstOrvo.h"
#include "listings/run/Definition.h"
#include "support/Clinic.h"
#include "support/Listings.h"

#include <functional>

namespace {

using EveryListing = SampleClinic;

/// With AMBRELA_PICTURES naming a folder, it also leaves a picture of each there.
TEST_F(EveryListing, PrintsToPdfInEveryOrderAndExistsInEveryLanguage)
{
    const QString pictures = qEnvironmentVariable("AMBRELA_PICTURES");
    for (const db::Row& row : db.select("select numero, count(*) from s_reports where version = 4 group by 1")) {
        const int numero = row[0].toInt();
        EXPECT_EQ(row[1].toInt(), 7) << numero;
        // The try sits inside the loop so that an Error from one listing becomes a failure with
        // its number and the next listing still runs.
        try {
            const Printed printed = printListing(numero);
            EXPECT_TRUE(printed.pdf().startsWith("%PDF")) << numero;
            // These are the words JavaScript prints for a missing value. The word boundaries let a
            // longer word such as "nullity" pass.
            EXPECT_FALSE(printed.text().contains(QRegularExpression("\\b(null|undefined|NaN)\\b"))) << numero;
            if (!pictures.isEmpty())
                printed.savePng(QString("%1/%2").arg(pictures).arg(numero), 2);

            const listings::Definition definition = listings::readDefinition(db, numero, {1});
            // toInt gives 0 for a letter, so the limit touches only details that open with a digit
            // from 1 to 9: that digit and at most 600 characters more.
            for (const QString& detail : definition.details)
                EXPECT_TRUE(!detail.trimmed().left(1).toInt() || detail.trimmed().size() <= 601) << numero;
            listings::Selection selection = listings::initialSelection(db, definition);
            // With three orders this describes orders 1 and 2; a listing with one order or none
            // makes no pass.
            for (selection.order = 1; selection.order < std::ssize(listings::ordersOf(definition)); ++selection.order)
                db.describe(listings::applySelection(db, definition, selection).master);
        } catch (const Error& error) {
            ADD_FAILURE() << "listing " << numero << ": " << error.what();
        }
    }
    // The query above filters on version 4, so a row of another version would otherwise go
    // unnoticed.
    EXPECT_EQ(count("s_reports where version <> 4"), 0);
}

/// Every text of every listing and document (the house style's among them), and every text that their expressions
/// print, has its Catalan, so that a clinic that works in Catalan prints in Catalan.
TEST_F(EveryListing, EveryTextOfEveryListingHasItsCatalan)
{
    QStringList missing;
    const auto check = [&](const std::vector<report::Item>& items, int numero) {
        for (const report::Item& item : items) {
            if (item.kind != report::ItemKind::Text)
                continue;
            for (const QString& run : listings::literalRuns(item.text) + listings::printedLiterals(item.text)) {
                QString words = run;
                // Separators at both ends go because the Catalan is looked up by the words alone:
                // "- Total: " becomes "Total". The isEmpty test must come first, as front() needs
                // a character.
                while (!words.isEmpty() && QStringLiteral(" \n\t·:-|,/").contains(words.front()))
                    words.remove(0, 1);
                while (!words.isEmpty() && QStringLiteral(" \n\t·:-|,/").contains(words.back()))
                    words.chop(1);
                // A run without a letter, such as "12/03", needs no translation. Language 0 is
                // Catalan.
                if (words.contains(QRegularExpression("\\p{L}")) && !words.startsWith("!!") &&
                    dmMensajes.inLanguage(words, 0).isEmpty())
                    missing << QString("%1: %2").arg(numero).arg(words);
            }
        }
    };
    for (const db::Row& row : db.select("select numero from s_reports where idioma = 1 order by numero")) {
        const int numero = row[0].toInt();
        const report::Template layout = listings::templateOf(listings::readDefinition(db, numero, {1}));
        // A std::function, because a lambda held by auto cannot name itself in its own initializer
        // and bands nest.
        const std::function<void(const std::vector<report::Band>&)> bands = [&](const std::vector<report::Band>& list) {
            for (const report::Band& band : list) {
                check(band.items, numero);
                bands(band.bands);
            }
        };
        for (const report::Page& page : layout.pages) {
            check(page.items, numero);
            bands(page.bands);
        }
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without Catalan, such as:\n"
                                   << missing.mid(0, 20).join('\n').toStdString();
}

TEST_F(EveryListing, AClinicThatWorksInCatalanPrintsItsDocumentsInCatalan)
{
    setParameters("idioma = 0");
    // The order makes the choice repeatable: the numbered invoice with the lowest frmregistre.
    const int invoice =
        value("select first 1 frmregistre from tarifes_factures where frmnumero > 0 order by frmregistre").toInt();
    const QString printed =
        printListing(1290, QString("select * from tarifes_factures where frmregistre=%1").arg(invoice)).text();
    EXPECT_THAT(printed.toStdString(),
                testing::AllOf(testing::HasSubstr("Data d'expedició"), testing::HasSubstr("Import a pagar"),
                               testing::HasSubstr("Pàgina 1 de 1")));
    // Finding the Catalan would not by itself show that the Spanish caption is gone.
    EXPECT_THAT(printed.toStdString(), testing::Not(testing::HasSubstr("Fecha de expedición")));

    setParameters("idioma = 1");
    EXPECT_THAT(printListing(1290, QString("select * from tarifes_factures where frmregistre=%1").arg(invoice))
                    .text()
                    .toStdString(),
                testing::HasSubstr("Fecha de expedición"));
}

}  // namespace
