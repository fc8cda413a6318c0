#include "LedgerTest.h"
#include "listings/ULlistats.h"
#include "support/Clinic.h"
#include "support/Listings.h"

using Printing = WithBooks<Clinic>;

namespace {

QString print(int listing, const QString& marker, int key)
{
    return printListing(listing, listings::masterOf(listing, 1).replace(marker, QString::number(key))).text();
}

}  // namespace

// An invoice names its issuer and customer with their tax ids, its number and date, its lines, each rate's base and
// tax or the exemption, and the total; the other documents and the books of the clinic agree with it.
TEST_F(Printing, EachDocumentAndBookSaysWhatItIsFor)
{
    db.execute(
        "update s_empreses set empnif = 'B17000001', empraosocial = 'CLÍNICA SOLER SL', empadreca = 'C/ MAJOR 1' "
        "where empregistre = 1");
    db.execute("update s_pacients set pacnif = '12345678Z' where pacregistre = 1");
    const int visit = books.visit(Ana, {});
    books.addLine(visit, 25);
    books.addLine(visit, 290, Whitening);
    const int charge = processVisit(db, {visit, true, 0, today, {{{Cash, 100}}}, 0}).charge;
    books.advance(Luis, 50);
    const int refund =
        transferBalance(db, {.origin = Luis, .destination = Marta, .amount = 30, .date = today, .reason = "HERMANA"});

    struct Case {
        int listing;
        QString printed;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {1013,
         print(1013, "?CARREGISTRE", charge),
         {"Nº F2026-00-00001", "Fecha de expedición: 10/03/2026", "CLÍNICA SOLER SL", "NIF B17000001",
          "Cliente|Nº de historia", "GARCÍA, ANA|101", "NIF 12345678Z|Profesional",
          "10/03/2026|REVISIÓN|1|25,00|Exento|25,00", "10/03/2026|BLANQUEAMIENTO|1|290,00|21 %|290,00",
          "Base exenta de IVA|25,00 €", "Base imponible al 21 %|239,67 €", "Cuota de IVA al 21 %|50,33 €",
          "Total|315,00 €", "Pendiente de pago|215,00 €", "exenta de IVA según el artículo 20"}},
        {1380,
         print(1380, "?CARREGISTRE", charge),
         {"Factura F2026-00-00001|10/03/2026", "1|BLANQUEAMIENTO|290,00", "Total|315,00 €",
          "Base 239,67 · IVA 21 % 50,33"}},
        {1021,
         print(1021, "?COBREGISTRE", books.movementOf(charge)),
         {"GARCÍA, ANA|EFECTIVO|100,00 €", "F2026-00-00001|10/03/2026|REVISIÓN, BLANQUEAMIENTO|100,00|215,00"}},
        {1080,
         print(1080, ":relacio", books.of(refund, "traspas_relacio").toInt()),
         {"MORA, LUIS|RIUS, MARTA", "HERMANA", "Importe traspasado|30,00 €"}},
        {2500,
         printListing(2500).text(),
         {"F2026-00-00001|10/03/2026|GARCÍA, ANA|12345678Z|25,00|239,67|50,33|315,00"}},
        {2510, printListing(2510).text(), {"Total EFECTIVO|100,00", "Total cobrado|150,00"}},
        {2520, printListing(2520).text(), {"GARCÍA, ANA|10/03/2026|F2026-00-00001|315,00|215,00"}},
        {2530, printListing(2530).text(), {"102|MORA, LUIS|10/03/2026|20,00|20,00", "Total|50,00|50,00"}},
        {2540, printListing(2540).text(), {"Total SOLER, ELENA|2|315,00|315,00"}},
        {2550, printListing(2550).text(), {"No hay visitas pendientes de procesar"}},
    };
    for (const Case& c : cases)
        for (const char* line : c.lines)
            EXPECT_THAT(c.printed.toStdString(), testing::HasSubstr(line)) << c.listing;
    EXPECT_EQ(texts("select numero from listings where grup = 'FACTURACIO' order by numero"),
              (QStringList{"2500", "2510", "2520", "2530", "2540", "2550"}));
}
