/*
 * Checks that report templates survive storing, that faulty ones are explained, and that randomly
 * damaged ones end in a printed document or an `Error`. The shared `everything` template is the
 * starting point for the storing and damage tests. Both take it through reading, preparing with
 * `clinic()` and, for damaged ones, exporting, so a fault at a later stage shows as well.
 */
#include "Reports.h"
#include "platform/report/exports/Export.h"

#include <random>

namespace report {
namespace {

TEST(Templates, PrintTheSameAfterBeingStoredInAnyForm)
{
    Template layout = readTemplate(everything);
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The items are set in code, with a picture and a text whose leading blank, line break,
    // ampersand and angle brackets are easily lost or misread in XML.
    layout.pages[0].items = {{.kind = ItemKind::Picture, .w = 9, .h = 9, .picture = logo},
                             {.w = 90, .h = 40, .text = " dos\n  líneas & <más>"}};
    // This XML is the reference: whatever form it is stored in, reading and writing it again must
    // give the same bytes.
    const QByteArray xml = writeTemplate(layout);
    for (const auto& [stored, password] :
         {std::pair(xml, ""), {packTemplate(xml), ""}, {packTemplate(xml, "clave"), "clave"}}) {
        const Template again = readTemplate(stored, {.password = password});
        EXPECT_EQ(writeTemplate(again), xml);
        EXPECT_EQ(linesOf(prepare(again, clinic()).sheets[0]), linesOf(prepare(layout, clinic()).sheets[0]));
    }
    EXPECT_THROW(readTemplate(packTemplate(xml, "clave"), {.password = "otra"}), Error);
}

TEST(Templates, FaultsSayWhereTheyAre)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"<report>\n<text>a</report>", "dañada (línea 2)"},
        {"<report>\n\n<text colour='red'/></report>", "línea 3, <text>): atributo desconocido «colour»"},
        {"<report><text size='1e9'/></report>", "size: «1e9»"},
        {"<report><header/></report>", "no puede ir aquí"},
        {"<report margin='200'/>", "margin"},
        {"<report use='../../etc/passwd'/>", "estilo desconocido"},
        {"<report>" + QByteArray("<band>").repeated(100000), "demasiados niveles"},
        {"RPTZ\xff\xff\xff\xff....", "comprimida"},
    };
    for (const auto& [xml, expected] : cases)
        EXPECT_THAT(errorOf([&] { readTemplate(xml, {.houseStyles = ":/styles"}); }).toStdString(),
                    testing::HasSubstr(expected));
}

/// Mostly damage that leaves the XML well formed, since that reaches furthest.
QByteArray damaged(QByteArray xml, std::mt19937& random)
{
    static const QList<QByteArray> values{"",    "0",  "1",     "-1",   "0.001", "199",     "4999", "-4999",
                                          "nan", "2*", "lines", "SUM(", "[",     "COUNT()", "20"};
    static const QList<QByteArray> names{"x",    "y",    "w",    "h",       "size",    "pady",
                                         "padx", "if",   "set",  "columns", "newpage", "bottom",
                                         "keep", "grow", "tall", "paper",   "gap",     "field"};
    // The limit must be above zero because of the remainder; the loop below stops once the XML is
    // empty.
    const auto below = [&](qsizetype limit) { return qsizetype(random() % quint32(limit)); };
    for (qsizetype edits = 1 + below(3); edits > 0 && !xml.isEmpty(); --edits) {
        // A failed search returns -1, so the added 2 turns it into position 1 instead of a
        // negative index.
        const qsizetype at = below(xml.size()), quote = xml.indexOf("=\"", at) + 2, blank = xml.indexOf("\" ", at) + 2;
        // Of eight outcomes, one overwrites a byte, one cuts up to 59 bytes, two insert an
        // attribute and the other four replace a value.
        switch (below(8)) {
        case 0: xml[at] = char(random()); break;
        case 1: xml.remove(at, below(60)); break;
        case 2:
        case 3: xml.insert(blank, names[below(names.size())] + "=\"" + values[below(values.size())] + "\" "); break;
        default:
            // Without a closing quote the length would be negative; zero turns the replacement
            // into an insertion.
            xml.replace(quote, std::max<qsizetype>(0, xml.indexOf('"', quote) - quote), values[below(values.size())]);
        }
    }
    return xml;
}

TEST(Templates, DamagedOnesPrintOrGiveAnError)
{
    const QByteArray seeds[] = {everything, writeTemplate(readTemplate(everything)), packTemplate(everything)};
    // The variable can raise the number of rounds but not bring it below 600.
    const int rounds = std::max(600, qEnvironmentVariableIntValue("AMBRELA_FUZZ_ROUNDS"));
    // A fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    int printed = 0;
    for (int round = 0; round < rounds; ++round) {
        // Rounds 0, 20, 40 and so on damage the packed form; the others alternate between the two
        // XML seeds.
        const QByteArray xml = damaged(seeds[round % 20 == 0 ? 2 : round % 2], random);
        SCOPED_TRACE(xml.toStdString());
        // The returned message is ignored, since an `Error` is an accepted outcome here.
        errorOf([&] {
            const Document document = prepare(readTemplate(xml), clinic());
            // The count rises only once `prepare` has succeeded, and it picks the format: 1 is
            // text, 2 and 3 are CSV, 4 is PDF, then over again.
            exported(document, ++printed % 4 == 0 ? Format::Pdf : printed % 4 == 1 ? Format::Text : Format::Csv);
        });
    }
    // With 600 rounds, more than 60 must get as far as exporting; otherwise the damage would be
    // testing little beyond the reader.
    EXPECT_GT(printed, rounds / 10);
}

}  // namespace
}  // namespace report
