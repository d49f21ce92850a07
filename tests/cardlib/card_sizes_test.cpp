// SPDX-License-Identifier: GPL-3.0-or-later
// The library's second entry point: every picture drawn afresh from its
// shapes at another size, with the layout of the 72 x 96 picture.
#include "platform/card_module.h"
#include "tests/cardlib/picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace picture_checks;

namespace {

// Folder of a library build that has only the fixed-size entry point, used by the fallback test.
const QString FixedSizeFolder = QStringLiteral(FIXED_SIZE_LIBRARY_DIR);

class CardSizes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Default construction searches where the program does; the one loaded module is shared by
        // every CardSizes test.
        module_ = new CardModule;
        ASSERT_TRUE(module_->Load()) << "error " << module_->ErrorCode();
    }
    static void TearDownTestSuite()
    {
        delete module_;
        module_ = nullptr;
    }
    static QImage Natural(int number)
    {
        QImage image;
        EXPECT_TRUE(module_->Fetch(number, image)) << number;
        // Converted to RGB32, the format FetchSized is asserted to give, so pixel reads and
        // equality compare like with like.
        return image.convertToFormat(QImage::Format_RGB32);
    }
    static QImage Sized(int number, QSize size)
    {
        QImage image;
        EXPECT_TRUE(module_->FetchSized(number, size, image)) << number;
        return image;
    }
    // `image` shrunk by 2 in both directions, each pixel the mean of four.
    static QImage Halved(const QImage& image)
    {
        // Each output pixel averages the 2 x 2 block at (2x, 2y); a 144 x 192 picture gives 72 x
        // 96.
        QImage out(image.size() / 2, QImage::Format_RGB32);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                int r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const QRgb p = image.pixel(2 * x + dx, 2 * y + dy);
                        r += qRed(p);
                        g += qGreen(p);
                        b += qBlue(p);
                    }
                // Adding 2 before dividing by 4 rounds to the nearest value: a channel sum of 1019
                // gives 255, and 1017 gives 254.
                out.setPixel(x, y, qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
            }
        return out;
    }
    static int Distance(QRgb a, QRgb b)
    {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    }
    static bool IsRedSuit(int number) { return number <= 26; }

    static CardModule* module_;
};

CardModule* CardSizes::module_ = nullptr;

TEST_F(CardSizes, EveryPictureAt144x192HasTheLayoutOfIts72x96Picture)
{
    // Stops the test when the loaded library lacks the second entry point, since every sized fetch
    // below would fail.
    ASSERT_TRUE(module_->DrawsAnySize());
    for (int number = 1; number <= 56; ++number) {
        SCOPED_TRACE(number);
        const QImage natural = Natural(number);
        const QImage large = Sized(number, QSize(144, 192));
        ASSERT_EQ(large.size(), QSize(144, 192));
        ASSERT_EQ(large.format(), QImage::Format_RGB32);
        // Shrunk back, it is the small picture but for antialiased edges:
        // everything sits in the same place.
        const QImage halved = Halved(large);
        int far = 0;
        long sum = 0;
        // Compares the halved picture pixel by pixel with the natural one: sum feeds the mean
        // difference, and far counts pixels more than 96 apart in some channel.
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 72; ++x) {
                const int d = Distance(halved.pixel(x, y), natural.pixel(x, y));
                sum += d;
                far += d > 96;
            }
        // The integer mean over 6912 pixels must stay under 4, and fewer than 40 pixels may be far
        // off; this tolerates antialiasing but not a moved shape.
        EXPECT_LT(sum / (72 * 96), 4) << "mean difference";
        EXPECT_LT(far, 40) << "pixels far off";
        const bool face = number <= 52;
        // The four outer corners and (6, 6), which is (3, 3) doubled inside the edge band, must be
        // white on a face and table green on an empty pile.
        for (const QPoint corner : {QPoint(0, 0), QPoint(143, 0), QPoint(0, 191), QPoint(143, 191), QPoint(6, 6)})
            EXPECT_TRUE(face ? IsWhite(large.pixel(corner)) : IsTableGreen(large.pixel(corner)))
                << corner.x() << "," << corner.y();
        if (!face)
            continue;
        // The indices in place: ink at top left, the same turned at bottom
        // right, in the suit's colour.
        const QRect index(6, 6, 26, 48);
        const QRect turned(144 - 6 - 26, 192 - 6 - 48, 26, 48);
        EXPECT_GT(CountPixels(large, index, IsInk), 80);
        EXPECT_GT(CountPixels(large, turned, IsInk), 80);
        // Both names decay to the same function pointer type, so the conditional picks one
        // predicate.
        const auto suitColour = IsRedSuit(number) ? IsRed : IsBlack;
        EXPECT_GT(CountPixels(large, index, suitColour), 60);
        // Red pixels appear if and only if the card belongs to a red suit.
        EXPECT_EQ(CountPixels(large, large.rect(), IsRed) > 0, IsRedSuit(number));
    }
}

TEST_F(CardSizes, LargerPicturesAreDrawnAgainNotBlownUp)
{
    // A blown-up picture is made of 2 x 2 blocks of one colour; drawn
    // again, the edges of the index fall within the blocks.
    for (int number : {1, 10, 25, 40, 51}) {
        SCOPED_TRACE(number);
        const QImage large = Sized(number, QSize(144, 192));
        int mixedBlocks = 0;
        // Walks the 13 x 24 = 312 blocks aligned on even coordinates inside the doubled index
        // area; a block is mixed when any of its pixels differs from its top-left one.
        for (int y = 6; y < 54; y += 2)
            for (int x = 6; x < 32; x += 2)
                mixedBlocks += large.pixel(x, y) != large.pixel(x + 1, y) ||
                    large.pixel(x, y) != large.pixel(x, y + 1) || large.pixel(x, y) != large.pixel(x + 1, y + 1);
        // A picture doubled pixel by pixel gives no mixed blocks, so more than 40 of them shows it
        // was drawn again.
        EXPECT_GT(mixedBlocks, 40);
    }
}

TEST_F(CardSizes, AtTheNaturalSizeBothEntryPointsGiveTheSamePixels)
{
    for (int number = 1; number <= 56; ++number) {
        SCOPED_TRACE(number);
        // At 72 x 96 the sized entry point must match Fetch exactly for all 56 pictures.
        EXPECT_EQ(Sized(number, QSize(72, 96)), Natural(number));
    }
}

TEST_F(CardSizes, ScreenSizesOfSmallAndLargeCardsAreDrawn)
{
    // Small and large cards at the usual screen scales, and sizes that are
    // not in proportion.
    const QSize sizes[] = {{90, 120}, {108, 144}, {142, 192}, {178, 240}, {213, 288}, {284, 384}, {40, 200}, {1, 1}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage picture = Sized(13, size); // the King of Hearts
        // Every size, even 1 x 1 and the out-of-proportion 40 x 200, must come back at exactly
        // that size.
        ASSERT_EQ(picture.size(), size);
        // Content is only checked from width 90 up: a white top-left corner and red over more than
        // 1% of the area, so more than 108 pixels at 90 x 120.
        if (size.width() >= 90) {
            EXPECT_TRUE(IsWhite(picture.pixel(0, 0)));
            EXPECT_GT(CountPixels(picture, picture.rect(), IsRed), size.width() * size.height() / 100);
        }
    }
}

TEST_F(CardSizes, NumbersAndSizesOutsideTheRangeDrawNothing)
{
    const struct {
        int number;
        QSize size;
    } cases[] = {{0, {144, 192}}, {57, {144, 192}}, {1, {0, 96}}, {1, {72, -1}}, {1, {4097, 96}}, {1, {72, 4097}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.size.width() << " x " << c.size.height());
        // The image is pre-sized so that a failed call which still wrote to it shows up as a size
        // change.
        QImage image(3, 3, QImage::Format_RGB32);
        EXPECT_FALSE(module_->FetchSized(c.number, c.size, image));
        EXPECT_EQ(image.size(), QSize(3, 3)) << "a failed fetch must leave the image alone";
    }
}

// Without the sized entry point the library still loads: DrawsAnySize is false, FetchSized fails
// and leaves the image null, and Fetch keeps giving 72 x 96 pictures.
TEST(CardSizesFallback, ALibraryWithoutTheSecondEntryPointStillLoads)
{
    CardModule module(QStringList{FixedSizeFolder});
    ASSERT_TRUE(module.Load()) << module.ErrorCode();
    EXPECT_FALSE(module.DrawsAnySize());
    QImage image;
    EXPECT_FALSE(module.FetchSized(1, QSize(144, 192), image));
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(module.Fetch(1, image));
    EXPECT_EQ(image.size(), QSize(72, 96));
}

} // namespace
