#include "support/Database.h"

#include <QApplication>

int main(int argc, char** argv)
{
    startTestInstallation();
    const QApplication application(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
