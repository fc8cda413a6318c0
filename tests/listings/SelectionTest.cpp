/*
 * Checks how selection panels are parsed, filled with starting values and turned into conditions,
 * and how the result reaches a listing's queries and its printed text. The Panels tests work on
 * panel definitions and fixed dates without a fixture. The Listing tests run on the clinic's
 * database, where they add the listings they need.
 */
#include "listings/ULlistats.h"
#include "support/Clinic.h"
#include "support/Listings.h"

namespace listings {
namespace {

TEST(Panels, StartWithThePeriodOfTheirMode)
{
    // The number after the mask picks the period around 18 February 2024, with 2023 as the working
    // year. Mode 1 gives all of 2023, mode 2 the month up to the 29th of a leap year, mode 3
    // Monday to Sunday, and mode 4 the quarter.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0,F,99/99/9999,1", "01/01/2023", "31/12/2023"},
        {"0,F,99/99/9999,2", "01/02/2024", "29/02/2024"},
        {"0,F,99/99/9999,3", "12/02/2024", "18/02/2024"},
        {"0,F,99/99/9999,4", "01/01/2024", "31/03/2024"},
        {"0,F,99/99/9999,5", "18/02/2024", "18/02/2024"},
        {"0,F,99/99/9999,6", "01/01/1990", "18/02/2024"},
        {"0,F,99/99/9999,10", "01/10/2023", "18/02/2024"},
        {"0,F,,7", "", ""},
        {"1,F,,1,fijo", "fijo", ""},
        {"1,F,,2", "2023", ""},
        {"1,F,,3", "2", ""},
        {"1,F,,4", "18/02/2024", ""},
        {"1,F,,5", "", ""},
    };
    for (const auto& [panel, from, to] : cases)
        EXPECT_EQ(startingValue(Panel::parse(panel), {2024, 2, 18}, 2023), (PanelValue{from, to})) << panel;
    EXPECT_THROW(Panel::parse("x,F"), Error);
}

TEST(Panels, CompareRangesAsDatesNumbersOrTexts)
{
    const Panel plain = Panel::parse("0,N,,9"), dates = Panel::parse("0,F,99/99/9999;1;_,9");
    // As texts "9" would come after "10"; both being numbers, they are compared as such.
    EXPECT_FALSE(isBackwards(plain, {"9", "10"}));
    EXPECT_TRUE(isBackwards(plain, {"B", "A"}));
    EXPECT_TRUE(isBackwards(dates, {"01/02/2024", "31/01/2024"}));
    // The result puts the month first, the order in which Firebird reads a date with slashes.
    EXPECT_EQ(resultOf(dates, {"01/02/2024", "31/03/2024"}).from, "02/01/2024");
}

TEST(Panels, OptionsKeepTheirNumbersPastADash)
{
    // Four places for captions come first, then a pair of values for each option. The dash fills
    // place 1, so C remains option 2 and gets c2. In the last check option 1 takes the second
    // pair, 3 and 4.
    const Panel checks = Panel::parse("3,Estado,0,A,-,C,,c0,,c1,,c2");
    EXPECT_EQ(resultOf(checks, {.chosen = {0, 2}}).condition, " and ((c0) or (c2)) ");
    EXPECT_EQ(resultOf(checks, {.chosen = {0, 2}}).summary, "Estado  A C    ");
    EXPECT_EQ(resultOf(checks, {}).condition, "");
    EXPECT_EQ(resultOf(Panel::parse("2,Tipo,0,A,,B,,1,2,3,4"), {.chosen = {1}}).to, "4");
}

using Listing = Clinic;

TEST_F(Listing, ATypedValueStaysInsideItsQuotesWhateverItHolds)
{
    const Definition definition{.master = "select PD1 a, PF1 b, USUARILLISTAT c from rdb$database",
                                .seleccions = {"0,Nombre,,9"}};
    const Request request = applySelection(db, definition, {.values = {{"O'Neil PF1 PCH1", " || 'x"}}});
    // The typed values contain PF1 and PCH1 themselves, so text already put in must not be
    // searched for markers again. The second value loses its leading space; the other bars
    // separate columns.
    EXPECT_EQ(texts(request.master), QStringList{"O'Neil PF1 PCH1||| 'x|0"});
}

TEST_F(Listing, DetailsFollowTheMasterOrTheDetailTheyName)
{
    setParameters("nomclinica = 'Sonrisa', cp_clinica = '08001'");
    db.execute(
        R"(insert into listings (numero, titol, report, detail1, detail2, detail3) values (9, 'Prueba', :report,
        'select cast(?N as integer) * 10 m from rdb$database union all select cast(?N as integer) * 100 from rdb$database',
        ' 1select cast(?M as integer) + 1 k from rdb$database', 'not counted'))",
        {{"report",
          QByteArray(R"x(<report><text>[QREmpresa] [QRTitol] [frxParametres.CP_CLINICA] [QRExercici][QRSerialNo]</text>
                <data><data set="frxD1"><text>[N] [M] [frxD2.K]</text></data></data>
                <text>[Edad_a_fecha(BORN, new Date(2021, 1, 28))] [Edad_a_fecha(BORN, new Date(2021, 2, 1))] [Edad_a_fecha(null, Date)]</text></report>)x")}});
    // Three tables are the master and two details, so detail3, which is not SQL, must not be run.
    db.execute("update s_reports set taules = 3 where numero = 9");
    FValors.Exercici = 2024;
    // For n = 1, detail1 gives m = 10 and 100, and detail2, whose leading 1 hangs it from detail1,
    // gives k = 11 and 101. JavaScript counts months from 0, so the ages are taken on 28 February
    // and 1 March 2021: 20 and 21 for a birth on 29 February 2000, and 0 for null.
    EXPECT_EQ(printListing(
                  9, "select 1 n, date '2000-02-29' born from rdb$database union all select 2, null from rdb$database")
                  .text(),
              "Sonrisa Prueba 08001 2024\n1 10 11\n1 100 101\n2 20 21\n2 200 201\n20 21 0\n");
}

TEST_F(Listing, ASeriesPrintsWithItsOwnListingOrElseTheBaseOne)
{
    db.execute("insert into listings (numero, titol, report, master) values (10137, 'Factura serie 7', "
               "'<report/>', 'select 1 n from rdb$database')");
    // The series is appended to the number: 1013 and 7 give 10137, which exists. Nothing is stored
    // here for series 2, so the base number comes back.
    EXPECT_EQ(numberForSeries(1013, 7, 1), 10137);
    EXPECT_EQ(numberForSeries(1013, 2, 1), 1013);
}

}  // namespace
}  // namespace listings
