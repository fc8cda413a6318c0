#include "platform/forms/Application.h"
#include "support/Bench.h"

int main(int argc, char** argv)
{
    startTestInstallation();
    const forms::Application application(argc, argv);
    startDialogWatch();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
}
