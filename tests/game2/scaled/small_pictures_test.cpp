// SPDX-License-Identifier: GPL-3.0-or-later
// The drag pointers and the button pictures on a screen with two pixels to
// the point: each has a picture of twice the pixels at device pixel ratio
// 2, drawn afresh rather than blown up, while the pictures for one pixel to
// the point stay those of the unscaled screen.
#include "tests/game2/window_fixture.h"
#include "tests/support/form_controls.h"

#include "Pref2/pref_dlg1.h"
#include "Pref2/suit_pictures.h"
#include "game2/window/pointer_pictures.h"

#include <QIcon>
#include <QPushButton>
#include <QSet>

#include <cstdlib>

// The resource file's set-up function lives in the global namespace.
static void LoadProgramResources() { Q_INIT_RESOURCE(resources); }

namespace {

QImage Argb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

// Aligned 2 x 2 blocks of `image` that are not of one colour: none at all
// where a picture was blown up pixel by pixel.
int MixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += p != image.pixel(x + 1, y) || p != image.pixel(x, y + 1) || p != image.pixel(x + 1, y + 1);
        }
    return mixed;
}

QSet<QRgb> Colours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Pixel art at twice its pixels: the small picture's colours only, the
// same shape (each small pixel keeps its colour in at least half of its
// 2 x 2 block; thin diagonal strokes move most) and finer edges than the
// blown-up picture's blocks.
void ExpectDoubledPixelArt(const QImage& doubled, const QImage& small)
{
    ASSERT_EQ(doubled.size(), small.size() * 2);
    EXPECT_TRUE(Colours(small).contains(Colours(doubled))) << "a colour was mixed";
    int moved = 0;
    int drawn = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QRgb own = small.pixel(x, y);
            int kept = 0;
            for (int d = 0; d < 4; ++d)
                kept += doubled.pixel(2 * x + d % 2, 2 * y + d / 2) == own;
            EXPECT_GE(kept, 2) << "the block of " << x << "," << y;
            moved += 4 - kept;
            drawn += qAlpha(own) != 0 ? 4 : 0;
        }
    EXPECT_LT(moved * 2, drawn) << "not the same shape";
    EXPECT_GE(MixedBlocks(doubled), 4) << "the small picture blown up";
}

// A drawn (smoothed) picture at twice its pixels, averaged back over its
// 2 x 2 blocks, comes close to the small one: the same picture, finer.
void ExpectSamePictureFiner(const QImage& doubled, const QImage& small)
{
    ASSERT_EQ(doubled.size(), small.size() * 2);
    long difference = 0;
    long ink = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int alpha = 0;
            for (int d = 0; d < 4; ++d)
                alpha += qAlpha(doubled.pixel(2 * x + d % 2, 2 * y + d / 2));
            difference += std::abs(alpha / 4 - qAlpha(small.pixel(x, y)));
            ink += qAlpha(small.pixel(x, y));
        }
    EXPECT_GT(ink, 0);
    EXPECT_LT(difference * 4, ink) << "a different picture";
    EXPECT_GE(MixedBlocks(doubled), 4) << "the small picture blown up";
}

} // namespace

class SmallPicturesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        LoadProgramResources();
        OpenWindow();
        ASSERT_EQ(form->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    }
};

TEST_F(SmallPicturesTest, ThePointersAreDrawnAtTwicePixelsWithTheTipAtTheHotSpot)
{
    const struct {
        const QString& name;
        QCursor cursor;
    } pointers[] = {
        {game2::PointerLargeUp, form->TableArea()->CursorLargeUp()},
        {game2::PointerLargeDown, form->TableArea()->CursorLargeDown()},
    };
    for (const auto& pointer : pointers) {
        SCOPED_TRACE(pointer.name.toStdString());
        const QImage small = QImage(pointer.name).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(small.size(), QSize(32, 32));
        const QPixmap shown = pointer.cursor.pixmap();
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        EXPECT_EQ(pointer.cursor.hotSpot(), QPoint(0, 0));
        const QImage doubled = Argb(shown);
        ExpectDoubledPixelArt(doubled, small);
        EXPECT_EQ(doubled.pixel(0, 0), qRgb(0, 0, 0)) << "no tip at the hot spot";
        // The outline stays closed: white never meets the clear ground.
        for (int y = 0; y < doubled.height(); ++y)
            for (int x = 0; x < doubled.width(); ++x) {
                if (doubled.pixel(x, y) != qRgb(255, 255, 255))
                    continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        EXPECT_NE(qAlpha(doubled.pixel(x + dx, y + dy)), 0) << "at " << x << "," << y;
            }
        // For a screen of one pixel to the point, the picture as it is.
        const QPixmap one = game2::PointerPicture(pointer.name, 1.0);
        EXPECT_EQ(one.devicePixelRatio(), 1.0);
        EXPECT_EQ(Argb(one), small);
    }
}

TEST_F(SmallPicturesTest, TheSuitButtonsHaveTheirPicturesAtBothRatios)
{
    TPrefDlg1 dialog(*form);
    const QSize points(pref2::SuitPictureWidth, pref2::SuitPictureHeight);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const auto* button = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(k));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->iconSize(), points);
        const QImage small = pref2::SuitPicture(k - 1).convertToFormat(QImage::Format_ARGB32);
        const QPixmap sharp = button->icon().pixmap(points, 2.0);
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        ExpectDoubledPixelArt(Argb(sharp), small);
        const QPixmap one = button->icon().pixmap(points, 1.0);
        EXPECT_EQ(one.devicePixelRatio(), 1.0);
        EXPECT_EQ(Argb(one), small);
    }
}

TEST_F(SmallPicturesTest, UndoShowAndEndGameHaveTheirPicturesAtBothRatios)
{
    const struct {
        const char* name;
        QPushButton* button;
        int points;
    } buttons[] = {
        {"end game", tests::Control<QPushButton>(*form, "BitBtn1"), 36},
        {"Undo", tests::Control<QPushButton>(*form, "UndoBtn1"), 16},
        {"Show", tests::Control<QPushButton>(*form, "ShowBtn1"), 16},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const QIcon icon = b.button->icon();
        const QSize points(b.points, b.points);
        const QPixmap sharp = icon.pixmap(points, 2.0);
        const QPixmap one = icon.pixmap(points, 1.0);
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        EXPECT_EQ(one.devicePixelRatio(), 1.0);
        ASSERT_EQ(one.size(), points);
        ExpectSamePictureFiner(Argb(sharp), Argb(one));
    }
}
