#include "core/routines/Dates.h"
#include "core/routines/System.h"
#include "core/routines/Text.h"
#include "core/routines/Validation.h"
#include "core/session/UFValors.h"
#include "platform/base/Error.h"
#include "support/Clinic.h"
#include "support/Paths.h"

#include <QFile>

namespace {

void expectVerdicts(const std::function<bool(QString)>& check, const QStringList& good, const QStringList& bad)
{
    for (const QString& text : good)
        EXPECT_TRUE(check(text)) << text.toStdString();
    for (const QString& text : bad)
        EXPECT_FALSE(check(text)) << text.toStdString();
}

}  // namespace

TEST(TextRoutines, GiveTheTextsThatCallersRelyOn)
{
    const std::pair<QString, QString> cases[] = {
        {OmpleZeros(7, 3), "007"},
        {OmpleZeros(12345, 3), "12345"},
        {OmpleZeros(-5, 3), "0-5"},
        {Substitueix("aaaab", "ab", "b"), "b"},
        {Substitueix("l'Oliva d'Or", "'", "''"), "l''Oliva d''Or"},
        {Substitueix("abc", "", "x"), "abc"},
        {TreuCaracters("", "¿1.2-3%"), "123"},
        {NomFitxer("C:\\docs\\a/b.pdf"), "b.pdf"},
        {RutaFitxer("C:\\acta\\acta"), "C:\\acta\\"},
        {ExtreuParentesi("2*SUMA(a,(b+c))+1", false), "SUMA(a,(b+c))"},
        {ExtreuParentesi("2*SUMA(a,(b+c))+1", true), "a,(b+c)"},
        {ExtreuParentesi("F(abc", true), "ab"},
        {ExpandeixCompte("43.15"), "4300000015"},
        {ExpandeixCompte("43"), "4300000000"},
        {ExpandeixCompte("1234567.89012"), "123456789012"},
        {HexAColor("FF8000").name(), "#ff8000"},
        {VersioCompacta("5.3.1.7"), "503107"},
        {VersioCompacta("10.0.12.3"), "10001203"},
        {HoraATextSeparador("-", true, QTime(9, 5, 1, 20)), "09-05-01-020"},
        {MinutsAHora(HoraAMinuts("09:xx") + 65), "10:05"},
        {TextDataASQL("01/02/2024"), "2/1/2024"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(ComptaText("aaaa", "a"), 2);
    EXPECT_EQ(ComptaText("A-a-A", "a"), 3);
    EXPECT_EQ(Arrodonir(0.125, 2), 0.12);
    EXPECT_THROW(HexAColor("GG0000"), Error);
    EXPECT_THROW(AAAAMMDDAData("20230229"), Error);
    expectVerdicts(EsNumeric, {"1.234", "-12", "3,5", "-"}, {"", "1.2.3", "1,2,3", "12a", "1.2,3"});
    expectVerdicts(EsAlfabetic, {"abcÑ"}, {"", "ñ", "a b", "é"});
}

TEST(DateRoutines, KeepToTheCalendarAtItsEdges)
{
    const std::pair<QDate, QDate> cases[] = {
        {SumaMesos(1, {2024, 1, 31}), {2024, 2, 29}},        {SumaMesos(-13, {2024, 3, 31}), {2023, 2, 28}},
        {IniciSetmana({2024, 3, 10}), {2024, 3, 4}},         {FiSetmana({2024, 3, 4}), {2024, 3, 10}},
        {PrimerDiaTrimestre({2024, 12, 31}), {2024, 10, 1}}, {UltimDiaTrimestre({2024, 4, 1}), {2024, 6, 30}},
        {PrimerOctubre({2024, 9, 30}), {2023, 10, 1}},       {UltimDiaMes({2100, 2, 3}), {2100, 2, 28}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(EdatADia({2000, 2, 29}, {2023, 2, 28}), 22);
    EXPECT_EQ(EdatADia({2000, 2, 29}, {2023, 3, 1}), 23);
    EXPECT_EQ(EdatADia({}, {2023, 3, 1}), 0);
    EXPECT_EQ(NomDiaSetmana({2024, 3, 10}), "Domingo");
}

TEST(Validators, TaxIdentifiersAreJudgedAsTheRulesInForceJudgeThem)
{
    QFile table(sourcePath("tests/core/data/tax-ids.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int judged = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.startsWith('#'))
            continue;
        const QStringList fields = line.split(' ');
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        EXPECT_EQ(ValidaNIF(fields[0]), fields[1] == "1") << fields[0].toStdString();
        ++judged;
    }
    EXPECT_GT(judged, 3000);
}

TEST(Validators, AcceptAndRefuse)
{
    expectVerdicts(ValidaNIF, {"12345678Z", "12.345.678-z", "X1234567L", "Y1234567X", "B12345674", "Q2826000H"},
                   {"", "12345678A", "X1234567X", "B12345675", "B1234567", "I12345674", "1234,678Z"});
    expectVerdicts(EsIBANValid, {"ES91 2100 0418 4502 0005 1332", "IBAN es9121000418450200051332"},
                   {"", "ES91 2100 0418 4502 0005 1333", "ES91-2100-0418-4502-0005-1332"});
    expectVerdicts(EsCorreuValid, {"ana_m.1@clinica.es", "@a.es"},
                   {"ana", "a..b@c.es", "a@b.c", "a@bc.es.", "a@b@c.es", "ñ@c.es", "a@c.es\n"});
    expectVerdicts([](QString text) { return ValidaTelefon(text, 9, 9); }, {"", "(93) 123.45.67"},
                   {"+34931234", "93123456"});
    expectVerdicts(EsDataValida, {"29/02/2020", "01/01/1801"}, {"1/02/2020", "29/02/2021", "01/01/1800", ""});
    expectVerdicts(EsHoraValida, {"00:00", "24:59"}, {"", "25:00", "10:60", "__:__"});
    expectVerdicts(EsPecaValida, {"11", "18", "55", "88"}, {"", "19", "30", "39", "40", "89", "x"});
}
