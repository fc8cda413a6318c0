/*
 * Compares the odontogram drawings with the stored database script and checks each picture as SVG
 * against its box.
 */
#include "chart/odontogram/ToothArt.h"
#include "chart/teeth/Teeth.h"
#include "support/Paths.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace chart;

// The database is made from the stored script; AMBRELA_UPDATE_PICTURES=1 writes it again after the drawings change.
TEST(ToothArt, TheDatabaseHoldsTheDrawingsAsTheyAreNow)
{
    QFile file(sourcePath("db/chart/pictures.sql"));
    const QString script = picturesScript();
    if (qEnvironmentVariableIsSet("AMBRELA_UPDATE_PICTURES")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script.toUtf8());
        // The write and the comparison share one file object, so it is closed here and opened
        // again for reading.
        file.close();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // EXPECT_TRUE on the comparison keeps both long scripts out of the failure output.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()) == script) << "run the test with AMBRELA_UPDATE_PICTURES=1";
}

TEST(ToothArt, EveryPictureIsValidSvgInsideTheDrawing)
{
    const QRect drawing({0, 0}, OdontogramSize);
    for (const ToothPicture& picture : odontogramPictures()) {
        QSvgRenderer renderer(picture.svg);
        ASSERT_TRUE(renderer.isValid()) << picture.picture << " on " << picture.tooth;
        EXPECT_EQ(renderer.defaultSize(), picture.box.size()) << picture.picture << " on " << picture.tooth;
        EXPECT_TRUE(drawing.contains(picture.box)) << picture.picture << " on " << picture.tooth;
        // Lying inside the drawing allows a left edge of 0; this asks for one more.
        EXPECT_GE(picture.box.left(), 1);
    }
}
