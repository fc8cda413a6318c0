/*
 * Runs tables of input and expected result through the functions for tooth ranges, tooth checks
 * and surface labels.
 */
#include "chart/teeth/Teeth.h"
#include "chart/teeth/ToothChecks.h"

#include <gtest/gtest.h>

using namespace chart;

TEST(Teeth, ARangeRunsLeftToRightWhateverTheDentition)
{
    // Order follows the place in the mouth, not the number: 23 to 13 is swapped, while 16 to 55
    // stays, as 55 stands where 15 does.
    const std::pair<ToothRange, ToothRange> cases[] = {
        {{23, 13}, {13, 23}}, {{11, 21}, {11, 21}}, {{31, 44}, {44, 31}}, {{55, 16}, {16, 55}},
        {{16, 55}, {16, 55}}, {{63, 53}, {53, 63}}, {{14, {}}, {14, {}}},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(ordered(typed), stored) << *typed.from;
}

TEST(Teeth, ChecksCompareThePermanentPlaces)
{
    using enum ToothProblem;
    // A milk tooth is judged by its permanent place, so 14 with 54 is a repeat.
    const std::pair<ToothRange, std::optional<ToothProblem>> cases[] = {
        {{}, {}},
        {{16, 55}, {}},
        {{85, 36}, {}},
        {{0, {}}, InvalidTooth},
        {{19, 19}, InvalidTooth},
        {{11, 9}, InvalidTooth},
        {{14, 14}, RepeatedTooth},
        {{14, 54}, RepeatedTooth},
        {{13, 43}, AcrossArches},
        {{53, 83}, AcrossArches},
    };
    for (const auto& [range, problem] : cases)
        EXPECT_EQ(checkTeeth(range), problem) << range.from.value_or(-1) << " to " << range.to.value_or(-1);
    // The false turns off the repeat check that flagged 14 with 14 above.
    EXPECT_EQ(checkTeeth({14, 14}, false), std::nullopt);
}

TEST(Teeth, SurfacesAreNamedByQuadrantAlsoOnDeciduousTeeth)
{
    const std::pair<int, const char*> cases[] = {
        {16, "Vestibular Distal"}, {23, "Vestibular Mesial"}, {34, "Palatina Mesial"}, {45, "Palatina Distal"}};
    for (const auto& [tooth, topAndLeft] : cases) {
        for (const int number : {tooth, tooth + DeciduousOffset}) {
            const SurfaceLabels labels = surfaceLabels(number);
            EXPECT_EQ((labels.top + " " + labels.left).toStdString(), topAndLeft) << number;
        }
    }
}
