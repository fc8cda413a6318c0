#include "platform/base/Clock.h"
#include "platform/base/Decimal.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Text.h"
#include "support/Printers.h"

TEST(Decimal, ArithmeticIsExactOrRefused)
{
    EXPECT_EQ(0.1_dec + 0.2_dec, 0.3_dec);
    EXPECT_EQ(19.99_dec * 3 - 0.97_dec, 59);
    EXPECT_EQ((100_dec).divided(3, 2), 33.33_dec);
    EXPECT_EQ((33.35_dec).percent(10), 3.34_dec);
    EXPECT_LT(-0.001_dec, 0);
    EXPECT_EQ(Decimal::fromDouble(2.675, 2), 2.68_dec);
    EXPECT_THROW(9000000000000000000_dec * 2, Error);
    EXPECT_THROW((1_dec).divided(0, 2), Error);
}

TEST(Decimal, RoundsByName)
{
    using enum Rounding;
    const std::tuple<Decimal, Rounding, Decimal> cases[] = {
        {2.345_dec, HalfAwayFromZero, 2.35_dec}, {-2.345_dec, HalfAwayFromZero, -2.35_dec},
        {2.345_dec, HalfEven, 2.34_dec},         {2.355_dec, HalfEven, 2.36_dec},
        {-2.349_dec, TowardZero, -2.34_dec},     {-2.341_dec, AwayFromZero, -2.35_dec},
    };
    for (const auto& [number, rounding, expected] : cases)
        EXPECT_EQ(number.rounded(2, rounding), expected) << number;
}

TEST(Decimal, ReadsAndWritesSpanish)
{
    const std::pair<const char*, std::optional<Decimal>> typed[] = {
        {"1.234,56", 1234.56_dec},
        {" -12,5 ", -12.5_dec},
        {"12.5", 12.5_dec},
        {"1.250", 1250},
        {"0.125", 0.125_dec},
        {"", {}},
        {"1,2,3", {}},
        {"12x", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& [text, expected] : typed)
        EXPECT_EQ(Decimal::parse(text), expected) << text;

    const std::tuple<Decimal, const char*, QString> shown[] = {
        {1234567.5_dec, ",0.00", "1.234.567,50"},
        {-0.004_dec, ",0.00", "0,00"},
        {-5.005_dec, "0.00 €", "-5,01 €"},
        {12.5_dec, "#,##0.##", "12,5"},
        {7, "000", "007"},
        {0, "#", ""},
        {0, "0.00;-0.00;", ""},
        {12.5_dec, "#,##0.", "13"},
    };
    for (const auto& [number, pattern, expected] : shown)
        EXPECT_EQ(number.format(pattern), expected) << pattern;
}

TEST(Text, DatesAreReadDayFirst)
{
    Clock::set(QDateTime({2026, 6, 1}, {9, 0}));
    for (const char* text : {"01/02/2024", "1-2-24", "01022024", "2024-02-01"})
        EXPECT_EQ(parseDate(text), QDate(2024, 2, 1)) << text;
    EXPECT_EQ(parseDate("5/3/58"), QDate(1958, 3, 5));
    EXPECT_EQ(parseDate("5/3"), QDate(2026, 3, 5));
    EXPECT_FALSE(parseDate("30/02/2024").isValid());
    EXPECT_EQ(parseDateTime("01/02/2024 9:30"), QDateTime({2024, 2, 1}, {9, 30}));
    Clock::set(std::nullopt);
}

TEST(Clock, AStoppedClockMovesOnInsteadOfPausing)
{
    qputenv("AMBRELA_TEST_CLOCK", "2026-03-05T10:00:00");
    Clock::followEnvironment();
    QElapsedTimer waited;
    waited.start();
    Clock::pause(std::chrono::seconds(15));
    EXPECT_EQ(Clock::now(), QDateTime({2026, 3, 5}, {10, 0, 15}));
    EXPECT_LT(waited.elapsed(), 1000);

    qputenv("AMBRELA_TEST_CLOCK", "5 March");
    EXPECT_THROW(Clock::followEnvironment(), Error);
    qunsetenv("AMBRELA_TEST_CLOCK");
    Clock::set(std::nullopt);
    Clock::pause(std::chrono::milliseconds(30));
    EXPECT_GE(waited.elapsed(), 30);
}

TEST(Text, CommaTextsAndCodePageSurviveARoundTrip)
{
    EXPECT_EQ(splitCommaText(R"(SI NO , "No, gracias",,x)"), (QStringList{"SI", "NO", "No, gracias", "", "x"}));
    for (const QStringList& items : {QStringList{"a b", R"(c"d)", ""}, QStringList{""}, QStringList{}})
        EXPECT_EQ(splitCommaText(joinCommaText(items)), items);
    EXPECT_EQ(toWindows1252("5€ ñ я"), QByteArray("5\x80 \xF1 ?"));
    EXPECT_EQ(decodeText("5\x80 \xF1"), "5€ ñ");
    EXPECT_EQ(decodeText("cami\xF3"), "camió");
}

TEST(Files, ATitleBecomesANameThatAnyFolderTakes)
{
    const std::pair<QString, QString> cases[] = {
        {"Altas 03/2025", "Altas 03-2025"},
        {"Cobros: enero\\febrero", "Cobros- enero-febrero"},
        {"¿Pacientes \"activos\"? <todos>|*", "¿Pacientes -activos-- -todos---"},
        {"Línea\tuno\nDos\x01", "Línea-uno-Dos-"},
        {" Resumen del año... ", "Resumen del año"},
        {"Facturación 2025", "Facturación 2025"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(fileNameOf(title), name) << title.toStdString();
}

TEST(IniFile, KeepsOrderCommentsAndBackslashes)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeFile(path, "; note\r\n[List]\r\nz=D:\\Datos\\new.fdb\r\na = x=y\r\n\r\n[Other]\r\ncolour=$FF\r\n");
    IniFile(path).setValue("LIST", "m", "1");
    IniFile(path).setValue("list", "A", "2");
    EXPECT_EQ(readFile(path), "; note\n[List]\nz=D:\\Datos\\new.fdb\nA=2\nm=1\n\n[Other]\ncolour=$FF\n");
    EXPECT_EQ(IniFile(path).value("list", "Z"), "D:\\Datos\\new.fdb");
    EXPECT_EQ(IniFile(path).intValue("other", "colour"), 255);
}
