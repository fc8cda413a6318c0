#include "Fixtures.h"
#include "SampleModels.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "questionnaires/formulas/Formulas.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/Properties.h"
#include "questionnaires/items/StoredForm.h"
#include "questionnaires/items/TextItems.h"
#include "support/Database.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gmock/gmock.h>

using namespace questionnaires;
using namespace questionnaires::testing;

namespace {

/// How long the fuzzers run: briefly by default, longer when AMBRELA_FUZZ_SECONDS says so.
double fuzzSeconds()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("AMBRELA_FUZZ_SECONDS").toDouble(&ok);
    return ok && seconds > 0 ? seconds : 2;
}

quint32 fuzzSeed()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("AMBRELA_FUZZ_SEED").toUInt(&ok);
    return ok ? seed : 20261229;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

/// A PNG that declares a size it does not have: only its header is read before it is refused.
QByteArray hugePngHeader(quint32 side)
{
    QByteArray chunk("IHDR");
    for (const quint32 value : {side, side})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk += char(value >> shift & 0xFF);
    chunk += QByteArray("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray("\x00\x00\x00\x0d", 4) + chunk;
    const quint32 crc = crc32(chunk);
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char(crc >> shift & 0xFF);
    return png;
}

class Mutator {
public:
    explicit Mutator(quint32 seed) : m_random(seed) {}

    int below(int n) { return n <= 0 ? 0 : int(m_random.bounded(quint32(n))); }

    QByteArray mutate(QByteArray text)
    {
        switch (below(13)) {
        case 0:  // truncated
            return text.left(below(int(text.size())));
        case 1:  // bytes changed
            for (int n = below(8) + 1; n > 0 && !text.isEmpty(); --n)
                text[below(int(text.size()))] = char(below(256));
            return text;
        case 2: {  // JSON's own characters put in
            static const QByteArray tokens = "{}[]\",:0123456789-.etrufalsn \\";
            for (int n = below(6) + 1; n > 0; --n)
                text.insert(below(int(text.size()) + 1), tokens[below(int(tokens.size()))]);
            return text;
        }
        case 3:  // nested deeply
            return valueReplaced(text, QByteArray(below(40) + 1, '[') + "1" + QByteArray(below(40) + 1, ']'));
        case 4: {  // a value of another type
            static const std::vector<QByteArray> values{
                "\"x\"", "true", "null", "[]", "{}", "1.5", "-1", "1e308", "[\"a\",1]", "{\"Name\":1}", "2147483648"};
            return valueReplaced(text, values[below(int(values.size()))]);
        }
        case 5:  // an unknown or foreign class
            return text.replace(
                QRegularExpression(R"("class":"[A-Za-z]*")").match(QString::fromUtf8(text)).captured().toUtf8(),
                below(2) ? "\"class\":\"TButton\"" : "\"class\":\"Grafico\"");
        case 6:  // a newer version
            return text.replace("\"item\":1", "\"item\":" + QByteArray::number(below(1000) + 2));
        case 7:  // an oversized text
            return valueReplaced(text, '"' + QByteArray(bounds::textLength + below(3), 'a') + '"');
        case 8: {  // a long list
            QByteArray list = "[";
            for (int n = bounds::listEntries + below(3); n >= 0; --n)
                list += "\"a\",";
            list.chop(1);
            return valueReplaced(text, list + "]");
        }
        case 9:  // a picture that is not what it says
            return valueReplaced(
                text,
                '"' + (below(2) ? hugePngHeader(50000 + below(100000)) : QByteArray("BM\x01\x02garbage")).toBase64() +
                    '"');
        case 10:  // a wrong name
            return text.replace("\"name\":\"", below(2) ? "\"name\":\"9" : "\"name\":\"a b");
        case 11:  // as it was written
            return text;
        default:  // two mutations
            return mutate(mutate(text));
        }
    }

private:
    /// The text with one of its values, after a colon, replaced.
    QByteArray valueReplaced(QByteArray text, const QByteArray& value)
    {
        QList<qsizetype> colons;
        for (qsizetype at = text.indexOf(':'); at >= 0; at = text.indexOf(':', at + 1))
            colons << at;
        if (colons.isEmpty())
            return text + value;
        const qsizetype at = colons[below(int(colons.size()))] + 1;
        qsizetype end = at;
        int depth = 0;
        bool inString = false;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (inString) {
                if (c == '\\')
                    ++end;
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"')
                inString = true;
            else if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && depth-- == 0)
                break;
            else if (c == ',' && depth == 0)
                break;
        }
        return text.left(at) + value + text.mid(end);
    }

    QRandomGenerator m_random;
};

}  // namespace

TEST(Fuzzing, MutatedStoredTextsAreReadOrRefusedNamingTheirRow)
{
    std::vector<QByteArray> corpus;
    for (const SampleModel& model : sampleModels())
        for (const auto& item : model.items)
            corpus.push_back(writeItem(*item));
    const QStringList classes = storedClassNames();
    Mutator mutator(fuzzSeed());
    QElapsedTimer clock;
    clock.start();
    int read = 0;
    int refused = 0;
    qint64 slowest = 0;
    // Once each, the largest texts that can be: bigger than the limit, and deeper.
    std::vector<QByteArray> extremes{QByteArray(storedForm::maxBytes + 1, '['), QByteArray(100000, '[')};
    for (int round = 0; clock.elapsed() < fuzzSeconds() * 1000 || !extremes.empty(); ++round) {
        QByteArray text;
        if (!extremes.empty()) {
            text = extremes.back();
            extremes.pop_back();
        } else {
            text = mutator.mutate(corpus[mutator.below(int(corpus.size()))]);
        }
        // Mostly the class that the text was written from, so that its properties are reached.
        QString className = classes[mutator.below(int(classes.size()))];
        if (mutator.below(10) > 0) {
            const QString written = QString::fromUtf8(text.left(200));
            for (const QString& name : classes)
                if (written.contains("\"class\":\"" + name + '"'))
                    className = name;
        }
        std::unique_ptr<Item> item = newItem(className, {});
        const StoredRow row{
            .questionnaire = 12, .field = round, .className = className, .name = "Campo1", .text = text};
        QElapsedTimer one;
        one.start();
        try {
            readItem(*item, row);
            ++read;
            // What is read writes a text that reads again the same.
            const QByteArray written = writeItem(*item);
            std::unique_ptr<Item> again = newItem(className, {});
            readItem(*again, written);
            ASSERT_EQ(writeItem(*again), written) << text.left(300).toStdString();
        } catch (const Error& error) {
            ++refused;
            ASSERT_THAT(
                error.message().toStdString(),
                ::testing::HasSubstr(QString("Cuestionario 12, campo %1, control «Campo1»").arg(round).toStdString()));
        }
        slowest = std::max(slowest, one.elapsed());
    }
    std::cout << read << " read, " << refused << " refused, slowest " << slowest << " ms, seed " << fuzzSeed() << "\n";
    EXPECT_GT(refused, 0);
    EXPECT_LT(slowest, 5000);
}

class FormulaFuzzing : public DatabaseTest {};

TEST_F(FormulaFuzzing, EveryEvaluationEnds)
{
    TablePage page(12, 0);
    FormulaEngine engine(page, db);
    for (const char* name : {"A", "B", "C"}) {
        auto& item = page.add(new CuadroTexto({}));
        item.setObjectName(name);
        item.ObligaNumero = false;
        item.setText(name == QString("A") ? "5" : "vitamina");
    }
    dynamic_cast<CuadroTexto&>(*page.itemNamed("C")).setFormula("[[12.A]+[12.C]*[12.B]]");
    static const QStringList pieces{
        "[12.A]", "[12.B]", "[12.C]", "[",    "]",     "(",      ")",          "+",   "-",    "*",     "/", "^",
        " div ",  " mod ",  " and ",  " or ", "not ",  "=",      "<>",         "<=",  ">",    ";",     "1", "2,5",
        "0",      "MAX(",   "MIN(",   "IIF(", "EDAD(", "VALOR(", "12/03/2020", "'x'", "True", "\uE001"};
    Mutator random(fuzzSeed());
    QElapsedTimer clock;
    clock.start();
    int evaluated = 0;
    while (clock.elapsed() < fuzzSeconds() * 500) {
        QString formula = "[[";
        for (int n = random.below(30); n > 0; --n)
            formula += pieces[random.below(int(pieces.size()))];
        formula += "]";
        if (random.below(20) == 0)
            formula = "[" + QString(random.below(60), '(') + "1" + QString(random.below(60), ')') + "]";
        engine.CalculaFormula(formula, "C", random.below(2) == 0);
        ++evaluated;
    }
    EXPECT_GT(evaluated, 100);
}
