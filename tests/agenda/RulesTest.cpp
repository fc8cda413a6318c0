/*
 * Checks the agenda's plain rules with no window or database: slot counts, timetable limits, typed
 * times and mobile numbers. The timetable checks answer with a message number, or 0 when the hours
 * are accepted. Only the first fault found is reported, so the order of the checks is part of what
 * is tested.
 */
#include "agenda/notices/SmsNotices.h"
#include "agenda/schedules/WorkingHours.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

using namespace agenda;

TEST(Slots, AppointmentsRoundUpAndTimetablesRoundToEven)
{
    EXPECT_EQ(slotsFor(25, 10), 3);
    EXPECT_EQ(slotsFor(20, 10), 2);
    EXPECT_EQ(slotsFor(0, 10), 0);
    // Halves go to the even number: 50 minutes in slots of 20 is 2.5 and gives 2, while 70 is 3.5
    // and gives 4.
    EXPECT_EQ(slotsBetween(540, 590, 20), 2);
    EXPECT_EQ(slotsBetween(540, 610, 20), 4);
    EXPECT_EQ(fittingDuration(durationChoices(15), 45), 45);
    EXPECT_EQ(fittingDuration(durationChoices(20), 45), 60);
    EXPECT_EQ(fittingDuration(durationChoices(10), 90), 10);
}

TEST(WorkingHours, AWeekdayIsRefusedForItsFirstFault)
{
    const struct {
        const char* times;  // a dash is a half that is not worked
        int interval;
        int forProfessional;
        int forBoxes;
    } cases[] = {
        {"09:00 15:00 15:00 20:00", 30, 0, 0},
        {"- - - -", 0, 0, 0},
        {"09:00 14:00 - -", 0, 33, 33},
        {"09:00 14:00 - -", -5, 33, 33},
        {"25:00 14:00 16:00 20:00", 10, 132, 134},
        {"09:00 14:00 16:00 20:61", 10, 133, 137},
        {"09:00 14:70 - -", 10, 133, 133},
        {"10:00 09:00 16:00 20:00", 10, 138, 138},
        {"09:00 16:30 16:00 20:00", 10, 139, 139},
        {"09:00 14:00 17:00 16:00", 10, 140, 140},
        {"- - 16:00 15:30", 10, 141, 141},
        {"09:00 15:30 - -", 10, 135, 0},
        {"- - 14:30 18:00", 10, 136, 0},
    };
    for (const auto& one : cases) {
        const QStringList t = QString(one.times).split(' ');
        // A dash clears the half's flag but is still passed as its text, so a half not worked must
        // not have its times checked.
        const WeekdayHours hours{true, one.interval, {t[0] != "-", t[0], t[1]}, {t[2] != "-", t[2], t[3]}};
        EXPECT_EQ(checkWeekday(hours, TimetableOwner::Professional), one.forProfessional) << one.times;
        EXPECT_EQ(checkWeekday(hours, TimetableOwner::Boxes), one.forBoxes) << one.times;
    }
}

TEST(WorkingHours, ADaysOwnHoursAreReadLooselyAndKeptToTheirHalf)
{
    for (const auto& [typed, read] :
         {std::pair("930", "09:30"), {"14.15", "14:15"}, {"45", "00:45"}, {"123456", "00:00"}, {"nueve", ""}})
        EXPECT_EQ(readTypedTime(typed), read);
    // The morning limit is inclusive: ending at 15:00 passes and 15:01 gives 135.
    EXPECT_EQ(checkDayHours({"08:00", "15:00"}, Half::Morning), 0);
    EXPECT_EQ(checkDayHours({"08:00", "15:01"}, Half::Morning), 135);
    EXPECT_EQ(checkDayHours({"14:30", "18:00"}, Half::Afternoon), 136);
    EXPECT_EQ(checkDayHours({"18:00", "17:00"}, Half::Afternoon), 141);
}

TEST(SmsNotices, OnlyMobilesAreUsable)
{
    EXPECT_EQ(usableMobile("600 11.22-3/3", true), "600112233");
    // With false, ten digits pass unchanged; with true, the same number is refused.
    EXPECT_EQ(usableMobile("6001122334", false), "6001122334");
    for (const char* number : {"6001122334", "935550101", "+34600112233", ""})
        EXPECT_EQ(usableMobile(number, true), "") << number;
}
