#include "platform/forms/Application.h"
#include "support/Database.h"
#include "support/Ui.h"

namespace {

class AfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { verifyDialogsSeen(); }
};

}  // namespace

int main(int argc, char** argv)
{
    startTestInstallation();
    const forms::Application application(argc, argv);
    startDialogWatch();
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new AfterEachTest);
    return RUN_ALL_TESTS();
}
