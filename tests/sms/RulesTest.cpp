#include "sms/Rules.h"
#include "sms/Posting.h"

#include <gmock/gmock.h>

namespace {

TEST(SmsRules, PlaceholdersAreReplacedEverywhereInOneScan)
{
    const sms::ReminderFields fields{.clinic = "Clínica <hora>",
                                     .patient = "ANA <paciente>",
                                     .hour = "09:30",
                                     .date = QDate(2030, 1, 10),
                                     .doctor = "DR. GIL"};
    const std::vector<std::pair<QString, QString>> cases{
        {"<paciente>, cita en <clinica> el <fecha> a las <hora> con <doctor>.",
         "ANA <paciente>, cita en Clínica <hora> el 10/01/2030 a las 09:30 con DR. GIL."},
        {"<hora><hora> y <HORA>", "09:3009:30 y <HORA>"},
        {"<hora", "<hora"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(sms::composeMessage(text, fields), expected) << text.toStdString();
}

TEST(SmsRules, NamesTakeTheChosenForm)
{
    const std::vector<std::pair<int, QString>> cases{
        {0, "ANA"}, {1, "ANA GARCÍA PONS"}, {2, "GARCÍA PONS, ANA"}, {3, "GARCÍA PONS"}, {7, "ANA"}, {-1, "ANA"}};
    for (const auto& [form, expected] : cases)
        EXPECT_EQ(sms::personName(form, "ANA", "GARCÍA PONS"), expected) << form;
}

TEST(SmsRules, OnlyNineDigitsAreSentAfterDotsBlanksAndDashesGo)
{
    const std::vector<std::tuple<QString, QString, bool>> cases{
        {"600 11.22-33", "600112233", true},     {"600112233", "600112233", true},
        {"+34600112233", "+34600112233", false}, {"60011223", "60011223", false},
        {"6001122334", "6001122334", false},     {"600,11223", "600,11223", false},
        {"(600)112233", "(600)112233", false},   {" . - ", "", false},
    };
    for (const auto& [stored, phone, sendable] : cases) {
        EXPECT_EQ(sms::cleanPhone(stored), phone) << stored.toStdString();
        EXPECT_EQ(sms::isSendable(sms::cleanPhone(stored)), sendable) << stored.toStdString();
    }
}

TEST(SmsRules, ARepliesCodeIsAWholeNumberOrElseZero)
{
    const std::vector<std::pair<QByteArray, int>> cases{{"1", 1},  {" 12\r\n", 12}, {"-2", -2},       {"", 0},
                                                        {"OK", 0}, {"1.5", 0},      {"3 mensajes", 0}};
    for (const auto& [body, code] : cases)
        EXPECT_EQ(sms::replyCode(body), code) << body.constData();
}

TEST(SmsRules, MinutesAreWholeAndNumbersSpanish)
{
    const QDateTime start(QDate(2030, 1, 9), QTime(10, 0));
    EXPECT_EQ(sms::wholeMinutes(start, start.addSecs(30 * 60 + 59)), 30);
    EXPECT_EQ(sms::wholeMinutes(start, start.addSecs(31 * 60)), 31);
    EXPECT_EQ(sms::decimalText(15), "15");
    EXPECT_EQ(sms::decimalText(7.5), "7,5");
    EXPECT_EQ(sms::runLine(QTime(9, 5, 3), " Semáforo: verde"), "09:05:03 Semáforo: verde");
}

}  // namespace
