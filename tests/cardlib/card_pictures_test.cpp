// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the built library, loaded the way the program loads them.
#include "platform/card_module.h"
#include "tests/cardlib/picture_checks.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace picture_checks;

namespace {

// Natural size of every picture the library hands out; the edge-band, index and middle rectangles
// below are laid out in these pixels.
constexpr int Width = 72;
constexpr int Height = 96;

class CardPictures : public testing::Test {
protected:
    // One module serves the whole suite: it is loaded once with the default constructor, the same
    // folder search the program uses, and a failed load reports its error code and text.
    static void SetUpTestSuite()
    {
        module_ = new CardModule;
        ASSERT_TRUE(module_->Load()) << "error " << module_->ErrorCode() << ": " << module_->ErrorText().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete module_;
        module_ = nullptr;
    }
    static QImage Picture(int number)
    {
        QImage image;
        // EXPECT rather than ASSERT, so a failed fetch is recorded and the caller still gets an
        // image (null in that case) to run its own checks on.
        EXPECT_TRUE(module_->Fetch(number, image)) << "picture " << number;
        return image;
    }
    static int ChannelDistance(QRgb a, QRgb b)
    {
        // Largest of the three per-channel differences, with alpha ignored; for (255,0,0) against
        // (200,30,0) that is max(55, 30, 0) = 55.
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    }
    // Numbers 1 to 26 are the two red suits; this is only called for face numbers 1 to 52.
    static bool IsRedSuit(int number) { return number <= 26; }

    static CardModule* module_;
};

CardModule* CardPictures::module_ = nullptr;

TEST_F(CardPictures, TheLibraryBesideTheProgramIsTheOneLoaded)
{
    EXPECT_EQ(module_->LoadedFrom(), QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("qivres1.dll"));
}

TEST_F(CardPictures, EveryNumberFrom1To56IsA72x96Picture)
{
    for (int number = 1; number <= 56; ++number) {
        SCOPED_TRACE(number);
        const QImage image = Picture(number);
        EXPECT_EQ(image.width(), Width);
        EXPECT_EQ(image.height(), Height);
    }
}

TEST_F(CardPictures, NumbersOutside1To56GiveNoPicture)
{
    // -2147483647 - 1 writes the smallest int without a literal too large for int; each of these
    // numbers must fail.
    for (int number : {0, 57, -1, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(number);
        // A 3 x 3 image that Fetch must leave alone, so a failed call that still replaced it shows
        // up as a size change.
        QImage image(3, 3, QImage::Format_RGB32);
        EXPECT_FALSE(module_->Fetch(number, image));
        EXPECT_EQ(image.size(), QSize(3, 3)) << "a failed fetch must leave the image alone";
    }
}

TEST_F(CardPictures, FacesKeepTheirEdgeBandWhite)
{
    // The program clips the corners and draws its border over the outer
    // pixels, so nothing may be drawn within 3 pixels of the edge.
    const QRect inner(3, 3, Width - 6, Height - 6);
    // Only the 52 faces: numbers 53 to 56 sit on the table green and are checked in the last test.
    for (int number = 1; number <= 52; ++number) {
        SCOPED_TRACE(number);
        const QImage image = Picture(number);
        // The band is every pixel outside inner, 3 pixels deep on each side; a single non-white
        // pixel there fails the card.
        int notWhite = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (!inner.contains(x, y) && !IsWhite(image.pixel(x, y)))
                    ++notWhite;
        EXPECT_EQ(notWhite, 0);
        // Pixels (4, 4) and (67, 91), just inside inner, must be white as well, so the face itself
        // starts white and not only the band.
        EXPECT_TRUE(IsWhite(image.pixel(4, 4)));
        EXPECT_TRUE(IsWhite(image.pixel(Width - 5, Height - 5)));
    }
}

TEST_F(CardPictures, HeartsAndDiamondsAreRedSpadesAndClubsBlack)
{
    // The middle of the card, right of the top index and left of the bottom one.
    const QRect middle(16, 6, 40, 84);
    for (int number = 1; number <= 52; ++number) {
        SCOPED_TRACE(number);
        const QImage image = Picture(number);
        const int red = CountPixels(image, image.rect(), IsRed);
        const int black = CountPixels(image, image.rect(), IsBlack);
        // A red card needs more than 60 red pixels and no black in the middle; a black card needs
        // more than 60 black pixels and no red anywhere.
        if (IsRedSuit(number)) {
            EXPECT_GT(red, 60);
            EXPECT_EQ(CountPixels(image, middle, IsBlack), 0);
        } else {
            EXPECT_GT(black, 60);
            EXPECT_EQ(red, 0);
        }
    }
}

TEST_F(CardPictures, EachIndexCornerShowsInkAndTheTwoCornersMatchTurned)
{
    for (int number = 1; number <= 52; ++number) {
        SCOPED_TRACE(number);
        const QImage image = Picture(number);
        // Covers x 3 to 15 and y 3 to 26; its turned partner at (71 - x, 95 - y) covers x 56 to 68
        // and y 69 to 92.
        const QRect topLeft(3, 3, 13, 24);
        EXPECT_GT(CountPixels(image, topLeft, IsInk), 20);
        // The bottom-right index is the top-left one turned by 180 degrees.
        int differ = 0;
        // A pixel counts as differing only when some channel is off by more than 64.
        for (int y = topLeft.top(); y <= topLeft.bottom(); ++y)
            for (int x = topLeft.left(); x <= topLeft.right(); ++x)
                if (ChannelDistance(image.pixel(x, y), image.pixel(Width - 1 - x, Height - 1 - y)) > 64)
                    ++differ;
        // Antialiased edges may round differently when turned.
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(CardPictures, SpotCardsShowAsManyPipsAsTheirRank)
{
    // Between the two indices only the pips are drawn: one shape each.
    const QRect pipField(16, 3, 41, 90);
    // pipField spans x 16 to 56 and y 3 to 92.
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 10; ++rank) {
            // Spot cards are the first ten numbers of each suit: suit 2, rank 4 gives number 31,
            // which must show 5 pips, and rank 0 (numbers 1, 14, 27, 40) shows one.
            const int number = suit * 13 + rank + 1;
            SCOPED_TRACE(number);
            EXPECT_EQ(CountInkShapes(Picture(number), pipField), rank + 1);
        }
    }
}

TEST_F(CardPictures, AllFacesDiffer)
{
    // That makes 1540 pairs, each fetched afresh; QImage inequality compares pixels, so two
    // pictures drawn alike fail here.
    for (int a = 1; a <= 56; ++a)
        for (int b = a + 1; b <= 56; ++b)
            EXPECT_NE(Picture(a), Picture(b)) << a << " and " << b;
}

TEST_F(CardPictures, EmptyPilesAreQuietOutlinesOnTheTableGreen)
{
    for (int number = 53; number <= 56; ++number) {
        SCOPED_TRACE(number);
        const QImage image = Picture(number);
        const int green = CountPixels(image, image.rect(), IsTableGreen);
        // More than 60% of the 6912 pixels (above 4147) must be table green, and so must both
        // opposite corners.
        EXPECT_GT(green, Width * Height * 6 / 10);
        EXPECT_TRUE(IsTableGreen(image.pixel(0, 0)));
        EXPECT_TRUE(IsTableGreen(image.pixel(Width - 1, Height - 1)));
        // The suit outline is there, but in a green, not in the suit colour.
        EXPECT_LT(green, Width * Height * 95 / 100);
        EXPECT_EQ(CountPixels(image, image.rect(), IsWhite), 0);
        EXPECT_EQ(CountPixels(image, image.rect(), IsRed), 0);
        EXPECT_EQ(CountPixels(image, image.rect(), IsBlack), 0);
    }
}

} // namespace
