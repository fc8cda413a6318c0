#include "platform/forms/Application.h"
#include "support/Database.h"
#include "support/Ui.h"
#include "support/Workstations.h"

namespace {

class AfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { verifyDialogsSeen(); }
};

}  // namespace

int main(int argc, char** argv)
{
    startTestInstallation();
    const forms::Application application(argc, argv);
    // A test of workstations as processes of their own starts this program again as one of them.
    if (const std::optional<int> station = runStationIfAsked(QCoreApplication::arguments()))
        return *station;
    startDialogWatch();
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new AfterEachTest);
    return RUN_ALL_TESTS();
}
