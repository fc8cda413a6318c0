/*
 * Runs a table of patient particulars through firstFault and compares the fault returned with the
 * expected one.
 */
#include "patients/record/PatientRules.h"

#include <gmock/gmock.h>

using namespace patients;

TEST(PatientRules, FindTheFirstFault)
{
    const struct {
        Particulars particulars;
        bool strict;
        // Empty when nothing may be reported. With Validated, 12345678A carries the wrong check
        // letter (12345678 mod 23 is 14, which gives Z), so it fails only when strict.
        std::optional<Fault> fault;
    } cases[] = {
        {{" ", ""}, false, Fault::Name},
        {{"ANA", ""}, false, Fault::Surname},
        {{"ANA", "GIL", " ", DocumentRule::Required}, false, Fault::Document},
        {{"ANA", "GIL", "12345678A", DocumentRule::Validated}, true, Fault::Document},
        {{"ANA", "GIL", "12345678A", DocumentRule::Validated}, false, {}},
        {{"ANA", "GIL", "12345678Z", DocumentRule::Validated}, true, {}},
        {{.name = "ANA", .surname = "GIL", .telephones = {"", "600 111 222"}}, true, {}},
        {{.name = "ANA", .surname = "GIL", .telephones = {"346001112223"}}, true, Fault::Telephone},
        {{.name = "ANA", .surname = "GIL", .telephones = {"346001112223"}}, false, {}},
        {{.name = "ANA", .surname = "GIL", .telephones = {"", "60011122A"}}, false, Fault::Telephone},
        {{.name = "ANA", .surname = "GIL", .email = " ", .takesMailings = true}, false, Fault::Email},
        {{.name = "ANA", .surname = "GIL", .email = "ana@"}, false, Fault::Email},
    };
    // strict fills both flags, so the table tries them only together; the number printed on
    // failure counts from zero.
    for (const auto& each : cases)
        EXPECT_EQ(firstFault(each.particulars, each.strict, each.strict), each.fault) << "case " << &each - cases;
}
