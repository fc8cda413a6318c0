#include "platform/imaging/Scanner.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"

#include <QTemporaryDir>

namespace imaging {
namespace {

/// SANE with its test backend alone: the scanner is the only thing replaced.
class Scanner : public testing::Test {
protected:
    Scanner()
    {
        writeFile(config.filePath("dll.conf"), "test\n");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()));
    }
    ~Scanner() override { qunsetenv("SANE_CONFIG_DIR"); }

    QTemporaryDir config;
};

TEST_F(Scanner, ListsTheTestDevicesAndScansInEachModeWithProgress)
{
    const std::vector<ScannerDevice> devices = scanners();
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.front().name, "test:0");

    const ScannerOptions options = scannerOptions("test:0");
    EXPECT_TRUE(options.modes.contains("Color"));
    EXPECT_TRUE(options.modes.contains("Gray"));
    EXPECT_FALSE(options.resolutions.empty());
    EXPECT_FALSE(options.area.isEmpty());

    for (const QString& mode : options.modes) {
        std::vector<int> steps;
        const QImage page = scan("test:0", {mode, 50, QRectF(0, 0, 50.8, 25.4)}, [&](int percent) {
            steps.push_back(percent);
            return true;
        });
        // Two inches by one at 50 dots an inch, give or take the scanner's rounding.
        EXPECT_EQ(page.width(), 100) << mode.toStdString();
        EXPECT_NEAR(page.height(), 50, 1) << mode.toStdString();
        EXPECT_EQ(steps.back(), 100);
        EXPECT_TRUE(std::ranges::is_sorted(steps));
    }
    EXPECT_TRUE(scan("test:0", {"Gray", 50, {}}, [](int) { return false; }).isNull()) << "stopped by the user";
    EXPECT_THROW(scan("nosuch:0", {}), Error);
}

}  // namespace
}  // namespace imaging
