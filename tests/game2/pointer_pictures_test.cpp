// SPDX-License-Identifier: GPL-3.0-or-later
// The two drag pointers of the program's resources: the point that counts
// (the hot spot at the top-left corner) is the tip the player sees.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// The resource file's set-up function lives in the global namespace.
static void LoadProgramResources() { Q_INIT_RESOURCE(resources); }

namespace {

enum class Shade { Clear, Black, White, Other };

Shade ShadeAt(const QImage& image, int x, int y)
{
    if (!image.rect().contains(x, y))
        return Shade::Clear;
    const QRgb px = image.pixel(x, y);
    if (qAlpha(px) == 0)
        return Shade::Clear;
    if (qAlpha(px) != 255)
        return Shade::Other;
    if ((px & 0xffffff) == 0x000000)
        return Shade::Black;
    if ((px & 0xffffff) == 0xffffff)
        return Shade::White;
    return Shade::Other;
}

struct Pointer {
    const char* name;
    bool hollow; // outline only, or a white arrow with a black outline
};

const Pointer Pointers[] = {
    {"CRLARGEUP", false},
    {"CRLARGEDOWN", true},
};

QImage LoadPointer(const char* name)
{
    LoadProgramResources();
    return QImage(QString(":/cursors/%1.xpm").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

// The smallest rectangle around every pixel that is not clear.
QRect DrawnArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ShadeAt(image, x, y) != Shade::Clear)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(PointerPictures, TheTipIsTheBlackTopLeftPixelWithTheArrowsEdgesLeavingIt)
{
    for (const Pointer& pointer : Pointers) {
        SCOPED_TRACE(pointer.name);
        const QImage image = LoadPointer(pointer.name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(ShadeAt(image, 0, 0), Shade::Black) << "no tip at the hot spot";
        // The two edges of the arrow head run from the tip along the top
        // row and down the left column.
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(ShadeAt(image, i, 0), Shade::Black) << "top edge at " << i;
            EXPECT_EQ(ShadeAt(image, 0, i), Shade::Black) << "left edge at " << i;
        }
        // A body reaches well away from the tip, down and to the right.
        const QRect area = DrawnArea(image);
        EXPECT_EQ(area.topLeft(), QPoint(0, 0));
        EXPECT_GE(area.width(), 16);
        EXPECT_GE(area.height(), 16);
    }
}

TEST(PointerPictures, AClosedBlackOutlineInTheThreeColours)
{
    for (const Pointer& pointer : Pointers) {
        SCOPED_TRACE(pointer.name);
        const QImage image = LoadPointer(pointer.name);
        ASSERT_FALSE(image.isNull());
        int black = 0;
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Shade shade = ShadeAt(image, x, y);
                EXPECT_NE(shade, Shade::Other) << "colour at " << x << "," << y;
                black += shade == Shade::Black;
                if (shade != Shade::White)
                    continue;
                ++white;
                // White lies inside the outline: never beside the clear
                // background or at the picture's edge.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        EXPECT_NE(ShadeAt(image, x + dx, y + dy), Shade::Clear)
                            << "white at " << x << "," << y << " touches the background";
            }
        }
        EXPECT_GE(black, 50) << "an outline, not a dot";
        if (pointer.hollow)
            EXPECT_EQ(white, 0);
        else
            EXPECT_GE(white, 60) << "a white arrow";
    }
}

TEST(PointerPictures, TheHollowArrowIsTheLargerOne)
{
    const QRect solid = DrawnArea(LoadPointer("CRLARGEUP"));
    const QRect hollow = DrawnArea(LoadPointer("CRLARGEDOWN"));
    EXPECT_GT(hollow.width(), solid.width());
    EXPECT_GT(hollow.height(), solid.height());
}
