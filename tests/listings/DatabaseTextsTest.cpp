#include "core/messages/UConstOrvo.h"
#include "core/session/Session.h"
#include "core/session/Storage.h"
#include "listings/run/Definition.h"
#include "listings/run/Request.h"
#include "support/Clinic.h"
#include "support/Listings.h"

namespace {

using DatabaseTexts = SampleClinic;

constexpr int catalan = 0, spanish = 1;

/// Prints a listing in that language whatever the program's, as a document for a patient of that language is printed.
Printed printIn(db::Connection& db, int idioma, int numero, const QString& master = {})
{
    return printListingIn(db, idioma, numero, master);
}

/// A listing's own statement over every date and every option.
QString overEverything(db::Connection& db, int numero)
{
    return listings::readDefinition(db, numero, {spanish})
        .master.replace(QRegularExpression("\\bPD\\d\\b"), "'1900-01-01'")
        .replace(QRegularExpression("\\bPF\\d\\b"), "'2999-12-31'")
        .replace(QRegularExpression("\\bPCH\\d\\b"), "");
}

/// What the database writes, by language, has its Catalan: Spanish does not stand in where the program's catalogue
/// knows the Catalan of the same text.
TEST_F(DatabaseTexts, HaveTheirCatalanWhereTheCatalogueKnowsIt)
{
    QStringList wrong;
    const auto check = [&](const QString& sql) {
        for (const db::Row& row : db.select(sql)) {
            const QString spanishText = row[1].toString().trimmed(), catalanText = row[2].toString().trimmed();
            const QString known = dmMensajes.inLanguage(spanishText, catalan);
            if (catalanText == spanishText && !known.isEmpty() && known != spanishText)
                wrong << QString("%1 \"%2\": \"%3\"").arg(row[0].toString(), spanishText, known);
        }
    };
    check("select s.proces, s.text, c.text from s_traduccions s "
          "join s_traduccions c on c.proces = s.proces and c.idioma = 0 where s.idioma = 1");
    check("select s.tabla || ' ' || s.estat, s.nomestat, c.nomestat from s_estados s "
          "join s_estados c on c.tabla = s.tabla and c.estat = s.estat and c.idioma = 0 where s.idioma = 1");
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

TEST_F(DatabaseTexts, FollowTheLanguageAskedForElseTheSessionsWithSpanishStandingIn)
{
    const auto text = [&](const QString& sql) { return value(sql).toString().trimmed(); };
    EXPECT_EQ(text("select traduccion('PRESSUPOST_QUOTA_C', 0) from rdb$database"), "Lliurament a compte");
    EXPECT_EQ(text("select nombre_estado('PRESSUPOSTOS', 1, 0) from rdb$database"), "Acceptat");
    // English has no text of its own here, and a key that is not there has none in any language.
    EXPECT_EQ(text("select traduccion('PRESSUPOST_QUOTA_C', 5) from rdb$database"), "Entrega a cuenta");
    EXPECT_TRUE(value("select traduccion('NO_SUCH_TEXT', 0) from rdb$database").isNull());

    // Without a language, the session's: the clinic's as the session began.
    EXPECT_EQ(text("select nombre_caja(-1) from rdb$database"), "Caja general");
    setParameters("idioma = 0");
    core::beginSession(DMArxius.FIBDades());
    const QStringList boxes = texts("select nom from caixes_diaries");
    EXPECT_EQ(boxes.value(0), "Caixa general");
    for (const QString& box : boxes.mid(1))
        EXPECT_TRUE(box.startsWith("Caixa ")) << box.toStdString();
    const std::tuple<int, QString, QString> names[] = {
        {0, "Caixa general", "Caixa"},           {1, "Caja general", "Caja"},
        {3, "Encerramento Geral", "Dinheiro"},   {5, "Closing General", "Cash"},
        {6, "Fermeture générale", "Trésorerie"}, {7, "Chiusura generale", "Contanti"}};
    for (const auto& [language, general, box] : names) {
        const db::Params in{{"language", language}};
        EXPECT_EQ(value("select nombre_caja(-1, :language) from rdb$database", in).toString(), general) << language;
        EXPECT_EQ(value("select traduccion('CAJA', :language) from rdb$database", in).toString(), box) << language;
    }
    EXPECT_EQ(text("select first 1 estado from wcitacions where citestat = '3'"), "No presentat");
    EXPECT_EQ(text("select first 1 nomestat from whistoric_carregs where estat = 4"), "Abonament");
}

/// Each document in whose text the SQL writes, printed in Catalan for a patient who reads Catalan and in Spanish,
/// while the program works in Spanish. With AMBRELA_PICTURES naming a folder, it also leaves a picture of each there.
TEST_F(DatabaseTexts, DocumentsPrintWhatTheSqlWritesInTheirOwnLanguage)
{
    const QString pictures = qEnvironmentVariable("AMBRELA_PICTURES");
    const auto key = [&](const QString& sql) { return value(sql).toString(); };
    const QString regularisation = key("select first 1 frmregistre from tarifes_factures where tipus = 3");
    const QString proforma = key("select first 1 frmregistre from tarifes_factures where pfranumero > 0");
    const QString rectifying = key("select first 1 carregistre from carregs where rectifica_fra > 0");
    const QString refund = key("select first 1 cobregistre from cobraments where es_reintegro = 1");
    const QString budget = key("select first 1 preregistre from pressupostos p where exists(select 1 from "
                               "pressupostos_quotes q where q.preregistre = p.preregistre and q.tipus = 'C')");
    struct Case {
        int listing;
        QString master;
        std::vector<std::string> catalanTexts, spanishTexts;
    };
    const std::vector<Case> cases{
        {1290,
         "select * from tarifes_factures where frmregistre = " + regularisation,
         {"Factura de regularització"},
         {"Factura de regularización"}},
        {1350,
         "select * from tarifes_factures where frmregistre = " + proforma,
         {"Factura proforma"},
         {"Factura pro-forma"}},
        {1013,
         listings::readDefinition(db, 1013, {spanish}).master.replace("?CARREGISTRE", rectifying),
         {"Factura rectificativa"},
         {"Factura rectificativa"}},
        {1017,
         QString(core::storedStatement(db, "LLISTATS", "PRESSUPOST_QUOTES")).replace("PARAMETRE01", budget),
         {"Lliurament a compte", "Domiciliació"},
         {"Entrega a cuenta", "Domiciliación"}},
        {1021,
         listings::readDefinition(db, 1021, {spanish}).master.replace("?COBREGISTRE", refund),
         {"Rebut de reintegrament"},
         {"Recibo de reintegro"}},
        {1027, overEverything(db, 1027), {"Caixa general", "Total cobraments"}, {"Caja general", "Total cobros"}},
        {2800, overEverything(db, 2800), {"Acceptat", "Cancel·lat"}, {"Aceptado", "Cancelado"}},
        {2600, overEverything(db, 2600), {"Regularització"}, {"Regularización"}},
        {2585, overEverything(db, 2585), {"Caixa general"}, {"Caja general"}},
        {2575, overEverything(db, 2575), {"Pendent"}, {"Pendiente"}},
        {2110, {}, {"Exempt"}, {"Exento"}},
    };
    setParameters("idioma = 1");
    for (const Case& c : cases) {
        const Printed catalanPrint = printIn(db, catalan, c.listing, c.master);
        const Printed spanishPrint = printIn(db, spanish, c.listing, c.master);
        if (!pictures.isEmpty())
            for (const auto& [print, language] : {std::pair{&catalanPrint, "ca"}, std::pair{&spanishPrint, "es"}}) {
                QFile pdf(QString("%1/%2-%3.pdf").arg(pictures).arg(c.listing).arg(language));
                if (pdf.open(QIODevice::WriteOnly))
                    pdf.write(print->pdf());
            }
        const std::string inCatalan = catalanPrint.text().toStdString();
        const std::string inSpanish = spanishPrint.text().toStdString();
        for (size_t i = 0; i < c.catalanTexts.size(); ++i) {
            EXPECT_THAT(inCatalan, testing::HasSubstr(c.catalanTexts[i])) << c.listing;
            EXPECT_THAT(inSpanish, testing::HasSubstr(c.spanishTexts[i])) << c.listing;
            if (c.catalanTexts[i] != c.spanishTexts[i]) {
                EXPECT_THAT(inCatalan, testing::Not(testing::HasSubstr(c.spanishTexts[i]))) << c.listing;
            }
        }
    }
    // The receipt's long date names its month in the receipt's language.
    const QRegularExpression spanishMonth("\\d de (enero|febrero|marzo|abril|mayo|junio|julio|agosto|septiembre|"
                                          "octubre|noviembre|diciembre) de \\d");
    const QString master = listings::readDefinition(db, 1021, {spanish}).master.replace("?COBREGISTRE", refund);
    EXPECT_TRUE(printIn(db, spanish, 1021, master).text().contains(spanishMonth));
    EXPECT_FALSE(printIn(db, catalan, 1021, master).text().contains(spanishMonth));
}

/// The texts that the expressions print are put in Catalan inside the script, quotes and all: every listing still
/// prints, and says nothing of a value that is not there.
TEST_F(DatabaseTexts, EveryListingPrintsInCatalan)
{
    for (const db::Row& row : db.select("select numero from s_reports where idioma = 0 and version = 4 order by 1")) {
        const int numero = row[0].toInt();
        try {
            const QString printed = printIn(db, catalan, numero).text();
            EXPECT_FALSE(printed.contains(QRegularExpression("\\b(null|undefined|NaN)\\b"))) << numero;
        } catch (const Error& error) {
            ADD_FAILURE() << "listing " << numero << ": " << error.what();
        }
    }
}

}  // namespace

namespace {

/// The texts that a template's expressions print are put in the language as its plain texts are; those that they
/// compare stay, or the expression would test another value.
TEST(TemplateTexts, ThoseThatExpressionsPrintAreInTheLanguageAndThoseTheyCompareStay)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"[ESTADO > 0 ? 'Cerrado' : 'Abierto']", "[ESTADO > 0 ? 'Tancat' : 'Obert']"},
        {"Cobros: [TIPO == 0 ? \"Cobros\" : '']", "Cobraments: [TIPO == 0 ? \"Cobraments\" : '']"},
        {"[HISTORIA || 'Sin historia']", "[HISTORIA || 'Sense història']"},
        {"[ ['Cerrado', 'Abierto'][ESTAT] || '']", "[ ['Tancat', 'Obert'][ESTAT] || '']"},
        // Catalan's apostrophe is escaped inside the quotes it lands in.
        {"[A ? 'Fecha de expedición: ' : B]", "[A ? 'Data d\\'expedició: ' : B]"},
        {"[FASE == 'Cerrado' ? 1 : 2] ['Abierto' != FASE]", "[FASE == 'Cerrado' ? 1 : 2] ['Abierto' != FASE]"},
        {"[X ? 'Un texto que no está' : 'Cerrado']", "[X ? 'Un texto que no está' : 'Tancat']"},
    };
    for (const auto& [spanishText, catalanText] : cases)
        EXPECT_EQ(listings::textInLanguage(spanishText, catalan), catalanText) << spanishText.toStdString();
    EXPECT_EQ(listings::printedLiterals("[FASE == 'Cerrado' ? 'Abierto' : \"Cobros\"] y 'Sin historia'"),
              QStringList({"Abierto", "Cobros"}));
}

}  // namespace
