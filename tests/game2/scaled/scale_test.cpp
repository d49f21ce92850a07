// SPDX-License-Identifier: GPL-3.0-or-later
// The table at device pixel ratio 2 (this program runs with
// QT_SCALE_FACTOR=2): the images hold twice the pixels of their points and
// the cards come from the library at the pixels they cover.
#include "tests/game2/paint_fixture.h"

#include "game2/core/cards.h"
#include "tests/support/table_layout.h"

#include <QPainter>

#include <cstdlib>

using game2::DrawMode;
using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Hearts;
using game2::layout::Spades;
using Canvas = TTableArea::Canvas;

namespace {

constexpr unsigned TableGreen = 0x009900;
constexpr QRgb Black = 0x000000;

// Aligned 2 x 2 blocks of `image` within `area` that are not of one colour:
// none where a picture was blown up pixel by pixel.
int MixedBlocks(const QImage& image, const QRect& area)
{
    int mixed = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += p != image.pixel(x + 1, y) || p != image.pixel(x, y + 1) || p != image.pixel(x + 1, y + 1);
        }
    return mixed;
}

} // namespace

class ScaleTest : public PaintWindowTest {
protected:
    void Open(const QString& libraryFolder = {})
    {
        OpenConfigured([&](TForm1& f) {
            if (!libraryFolder.isEmpty())
                f.TableArea()->Pictures().SetLibrary("qivres1.dll", {libraryFolder});
        });
        ASSERT_TRUE(form->TableArea()->CardLibraryLoaded());
        ASSERT_EQ(form->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    }
    const game2::CardLayout& Cards() const { return form->Geometry().Cards; }

    // The pixels of the card at (x, y) points in `image` (ratio 2) that
    // differ from `picture`, inside the border and the corners.
    int Mismatches(const QImage& image, int x, int y, const QImage& picture)
    {
        int wrong = 0;
        for (int py = 6; py < picture.height() - 6; ++py)
            for (int px = 6; px < picture.width() - 6; ++px)
                wrong += Pixel(image, 2 * x + px, 2 * y + py) != Pixel(picture, px, py);
        return wrong;
    }
    QImage Sized(int number, QSize size)
    {
        QImage picture;
        EXPECT_TRUE(form->TableArea()->Pictures().Module()->FetchSized(number, size, picture));
        return picture;
    }
};

TEST_F(ScaleTest, TheImagesHoldTwicePixelsOfTheirPoints)
{
    Open();
    const TableGeometry& g = form->Geometry();
    const struct {
        const char* name;
        const QImage& image;
        QSize points;
    } images[] = {
        {"band", form->TableArea()->TopBandBitmap(), {g.TableWidth, g.TopBandHeight}},
        {"table", form->TableArea()->TableBitmap(), {g.TableWidth, g.TableHeight}},
        {"flight frame", form->TableArea()->BlankBitmap(), {Cards().CardWidth, Cards().CardHeight}},
        {"panel", form->TableArea()->InfoPanelBitmap(),
         form->TableArea()->InfoPanelBitmap().deviceIndependentSize().toSize()},
    };
    for (const auto& i : images) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(i.image.devicePixelRatio(), 2.0);
        EXPECT_EQ(i.image.size(), i.points * 2);
    }
    EXPECT_GT(form->TableArea()->InfoPanelBitmap().width(), 100);
    // Positions stay in points: the window is as wide as at ratio 1.
    EXPECT_EQ(form->TableArea()->WindowImage().width(), form->TableArea()->width() * 2);
}

TEST_F(ScaleTest, CardsAreTheLibrarysPicturesAtTwiceTheirSizeWithSharpIndices)
{
    Open();
    const int x = 100, y = 300;
    for (const int card : {Card(10, Hearts), Card(12, Spades), Card(1, Clubs)}) {
        SCOPED_TRACE(card);
        const int number = game2::CardPicture(card);
        form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Normal, card, y, x);
        const QImage picture = Sized(number, QSize(144, 192));
        EXPECT_EQ(Mismatches(form->TableArea()->TableBitmap(), x, y, picture), 0);
        // The border is two points, four pixels, wide.
        EXPECT_EQ(Pixel(form->TableArea()->TableBitmap(), 2 * x + 3, 2 * y + 96), Black);
        EXPECT_NE(Pixel(form->TableArea()->TableBitmap(), 2 * x + 5, 2 * y + 96), Black);
        // The index: edges fall inside 2 x 2 blocks, which the 72 x 96
        // picture blown up would never give.
        const QRect index(2 * x + 6, 2 * y + 6, 26, 48);
        const QImage blownUp = Picture(number).scaled(144, 192);
        EXPECT_EQ(MixedBlocks(blownUp, QRect(6, 6, 26, 48)), 0) << "the measure sees blocks";
        EXPECT_GT(MixedBlocks(form->TableArea()->TableBitmap(), index), 40);
    }
}

TEST_F(ScaleTest, TheWindowShowsTheTableImagePixelForPixel)
{
    Open();
    ChangeTable([](game2::Table& t) { t.FullRepaint = true; });
    form->TableArea()->FormPaint();
    const game2::PlaceRec& pile = form->Session().Table().Piles[0];
    const QImage window = form->TableArea()->WindowImage();
    const QImage& band = form->TableArea()->TopBandBitmap();
    int wrong = 0;
    for (int py = 0; py < 192; ++py)
        for (int px = 0; px < 144; ++px)
            wrong += Pixel(window, 2 * pile.x + px, 2 * pile.y + py) != Pixel(band, 2 * pile.x + px, 2 * pile.y + py);
    EXPECT_EQ(wrong, 0);
    // The empty Pile's picture is the library's, drawn at 144 x 192.
    const QImage picture = Sized(53 + form->Session().Table().PileSuit[0], QSize(144, 192));
    EXPECT_EQ(Pixel(band, 2 * pile.x + 72, 2 * pile.y + 96), Pixel(picture, 72, 96));
    EXPECT_EQ(Pixel(band, 2 * pile.x + 10, 2 * pile.y + 50), Pixel(picture, 10, 50));
    // The row frame's line, one point wide, covers two pixel rows.
    const int bottom = 2 * (8 + 96 + 1);
    EXPECT_EQ(Pixel(band, 2 * pile.x + 20, bottom), 0x00da00u);
    EXPECT_EQ(Pixel(band, 2 * pile.x + 20, bottom + 1), 0x00da00u);
}

TEST_F(ScaleTest, TheFlightFrameAndACardDrawnOnTheWindowAreSharpToo)
{
    Open();
    const int card = Card(12, Hearts);
    form->TableArea()->DrawPlace(Canvas::Blank, TableGreen, DrawMode::Normal, card, 0, 0);
    const QImage picture = Sized(game2::CardPicture(card), QSize(144, 192));
    EXPECT_EQ(Mismatches(form->TableArea()->BlankBitmap(), 0, 0, picture), 0);
    const int x = 400, y = 320;
    form->TableArea()->DrawPlace(Canvas::Window, TableGreen, DrawMode::Normal, card, y, x);
    EXPECT_EQ(Mismatches(form->TableArea()->WindowImage(), x, y, picture), 0);
}

TEST_F(ScaleTest, LargeCardsAreDrawnAt284x384)
{
    UseLargeCards();
    Open();
    // High up, so that the whole card lies on the table image.
    const int x = 10, y = 10;
    const int card = Card(13, Spades);
    form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Normal, card, y, x);
    const QImage picture = Sized(game2::CardPicture(card), QSize(284, 384));
    EXPECT_EQ(Mismatches(form->TableArea()->TableBitmap(), x, y, picture), 0);
    EXPECT_EQ(Pixel(form->TableArea()->TableBitmap(), 2 * x + 283, 2 * y + 192), Black) << "right border";
    EXPECT_NE(Pixel(form->TableArea()->TableBitmap(), 2 * x + 284, 2 * y + 192), Black);
}

TEST_F(ScaleTest, ALibraryWithoutTheSecondEntryPointGivesItsPicturesScaled)
{
    Open(QStringLiteral(FIXED_SIZE_LIBRARY_DIR));
    EXPECT_FALSE(form->TableArea()->Pictures().Module()->DrawsAnySize());
    const int x = 100, y = 300;
    const int card = Card(10, Hearts);
    const int number = game2::CardPicture(card);
    form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Normal, card, y, x);
    const QImage scaled = Picture(number)
                              .scaled(144, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Mismatches(form->TableArea()->TableBitmap(), x, y, scaled), 0);
    EXPECT_TRUE(messages.empty()) << "no message for a library of the older kind";
}
