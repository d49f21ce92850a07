// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing card places, painting the table and the card flight, checked on
// the off-screen images pixel by pixel against the library's pictures.
#include "tests/game2/paint_fixture.h"

#include "game2/core/cards.h"
#include "game2/core/deal.h"
#include "game2/window/flight_path.h"
#include "platform/pause.h"
#include "tests/support/table_layout.h"

#include <QPainter>
#include <QBackingStore>

#include <cstdlib>
#include <functional>
#include <vector>

using game2::DrawMode;
using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Diamonds;
using game2::layout::Hearts;
using game2::layout::Spades;
using Canvas = TTableArea::Canvas;

namespace {

constexpr unsigned TableGreen = 0x009900;
constexpr QRgb Black = 0x000000;

} // namespace

class PaintTest : public PaintWindowTest {
protected:
    // Inside the border and the rounded corners of a small card.
    static constexpr int Inset = 3;

    const game2::Table& table() const { return form->Session().Table(); }
    const game2::CardLayout& Cards() const { return form->Geometry().Cards; }

    // Counts the pixels of the card at (x, y) on `image` that differ from
    // `expected(px, py)`, over the card's inside.
    template <typename Expected> int Mismatches(const QImage& image, int x, int y, Expected expected)
    {
        int wrong = 0;
        for (int py = Inset; py < Cards().CardHeight - Inset; ++py)
            for (int px = Inset; px < Cards().CardWidth - Inset; ++px)
                if (Pixel(image, x + px, y + py) != expected(px, py))
                    ++wrong;
        return wrong;
    }

    // A dealt table, painted in full.
    void DealAndPaint(std::uint32_t seed)
    {
        game2::Table t = table();
        game2::ClearTable(t, Cards());
        game2::RandomSeed(t, seed);
        ASSERT_TRUE(game2::ShuffleCards(t));
        game2::DealCards(t, Cards());
        t.FullRepaint = true;
        form->Session().LayTable(t);
        form->TableArea()->FormPaint();
    }

    // The window as a full repaint of the (empty) table leaves it, without
    // anything an earlier drawing left behind.
    void RepaintAll()
    {
        ChangeTable([](game2::Table& t) {
            t.FullRepaint = true;
            game2::MarkAllChanged(t);
        });
        form->TableArea()->FormPaint();
    }
};

// The card is drawn on the table image, in an empty Column's place where
// the image shows the table colour.
TEST_F(PaintTest, FaceIsClippedToRoundedCardWithBlackBorder)
{
    OpenConfigured(nullptr);
    ASSERT_TRUE(form->TableArea()->CardLibraryLoaded());
    const int x = 30, y = 300;
    const QImage before = form->TableArea()->TableBitmap().copy();
    ASSERT_EQ(Pixel(before, x, y), TableGreen);
    form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Normal, Card(12, Spades), y, x);
    const QImage& canvas = form->TableArea()->TableBitmap();
    // The Queen of Spades is picture 38.
    const QImage face = Picture(38);

    EXPECT_EQ(Mismatches(canvas, x, y, [&](int px, int py) { return Pixel(face, px, py); }), 0);
    // A two-pixel black border on every side.
    for (const QPoint& p : {QPoint(x, y + 48), QPoint(x + 1, y + 48), QPoint(x + 70, y + 48), QPoint(x + 71, y + 48),
                            QPoint(x + 36, y), QPoint(x + 36, y + 1), QPoint(x + 36, y + 94), QPoint(x + 36, y + 95)})
        EXPECT_EQ(Pixel(canvas, p.x(), p.y()), Black) << p.x() << "," << p.y();
    // The outer two pixels all round are border or cut-off corner, never
    // the face.
    int faceInRing = 0;
    for (int py = 0; py < 96; ++py)
        for (int px = 0; px < 72; ++px) {
            const bool ring = px < 2 || px >= 70 || py < 2 || py >= 94;
            const QRgb p = Pixel(canvas, x + px, y + py);
            if (ring && p != Black && p != Pixel(before, x + px, y + py))
                ++faceInRing;
        }
    EXPECT_EQ(faceInRing, 0);
    // Corners cut off, nothing outside the card rectangle touched.
    for (const QPoint& p :
         {QPoint(x, y), QPoint(x + 71, y), QPoint(x, y + 95), QPoint(x + 71, y + 95), QPoint(x - 1, y + 48),
          QPoint(x + 72, y + 48), QPoint(x + 36, y - 1), QPoint(x + 36, y + 96)})
        EXPECT_EQ(Pixel(canvas, p.x(), p.y()), Pixel(before, p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(form->TableArea()->TableBitmap().copy(0, 0, x - 1, before.height()),
              before.copy(0, 0, x - 1, before.height()));
}

TEST_F(PaintTest, RawPictureIsCopiedWholeWithoutClipOrBorder)
{
    OpenConfigured(nullptr);
    form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Raw, 56, 300, 10);
    const QImage clubs = Picture(56);
    int wrong = 0;
    for (int py = 0; py < 96; ++py)
        for (int px = 0; px < 72; ++px)
            wrong += Pixel(form->TableArea()->TableBitmap(), 10 + px, 300 + py) != Pixel(clubs, px, py);
    EXPECT_EQ(wrong, 0);
}

TEST_F(PaintTest, EraseFillsExactlyTheCardRectangle)
{
    OpenConfigured(nullptr);
    const QImage before = form->TableArea()->TableBitmap().copy();
    form->TableArea()->DrawPlace(Canvas::Table, 0x123456, DrawMode::Erase, game2::NoCard, 300, 30);
    const QImage& canvas = form->TableArea()->TableBitmap();
    int wrong = 0;
    for (int py = 0; py < 96; ++py)
        for (int px = 0; px < 72; ++px)
            wrong += Pixel(canvas, 30 + px, 300 + py) != 0x123456u;
    EXPECT_EQ(wrong, 0);
    for (const QPoint& p : {QPoint(29, 300), QPoint(102, 300), QPoint(30, 299), QPoint(30, 396)}) {
        EXPECT_EQ(Pixel(canvas, p.x(), p.y()), Pixel(before, p.x(), p.y())) << p.x() << "," << p.y();
        EXPECT_NE(Pixel(canvas, p.x(), p.y()), 0x123456u);
    }
}

// A selected card is drawn inverted and shown on the window at once; black
// Twos to Tens also get the red overlay merged in (not red: cyan where the
// inverted card is black, white stays white), on the canvas as on the
// window, so that a later copy of the canvas keeps the look.
TEST_F(PaintTest, SelectedCardIsInvertedAndBlackPipCardsGetRedOverlay)
{
    OpenConfigured(nullptr);
    const struct {
        const char* name;
        int card;
        bool overlay;
    } cases[] = {
        {"Seven of Spades", Card(7, Spades), true},  {"Two of Clubs", Card(2, Clubs), true},
        {"Ten of Spades", Card(10, Spades), true},   {"Jack of Spades", Card(11, Spades), false},
        {"Ace of Clubs", Card(1, Clubs), false},     {"King of Clubs", Card(13, Clubs), false},
        {"Seven of Hearts", Card(7, Hearts), false}, {"Two of Diamonds", Card(2, Diamonds), false},
    };
    const int x = 100, y = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Selected, c.card, y, x);
        const QImage face = Picture(game2::CardPicture(c.card));
        const auto inverted = [&](int px, int py) { return ~Pixel(face, px, py) & 0xffffffu; };
        const QRgb overlay = c.overlay ? 0x00ffffu : 0u;
        EXPECT_EQ(Mismatches(form->TableArea()->TableBitmap(), x, y,
                             [&](int px, int py) { return inverted(px, py) | overlay; }),
                  0);
        EXPECT_EQ(Mismatches(form->TableArea()->WindowImage(), x, y,
                             [&](int px, int py) { return inverted(px, py) | overlay; }),
                  0);
        // A white corner of the face turned black; with the overlay it
        // shows cyan, without it stays black.
        ASSERT_EQ(Pixel(face, 8, 40), 0xffffffu);
        EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), x + 8, y + 40), c.overlay ? 0x00ffffu : 0u);
    }
}

TEST_F(PaintTest, LargeCardsShowFacesDrawnAtTheirSizeButNotEmptyPilePictures)
{
    UseLargeCards();
    OpenConfigured(nullptr);
    ASSERT_EQ(Cards().CardWidth, 142);
    ASSERT_EQ(Cards().CardHeight, 192);

    // A face fills the whole large card rectangle: the library's picture
    // drawn at 142 x 192, which keeps the layout of the stretched small one.
    const int x = 10, y = 300;
    const QImage before = form->TableArea()->TableBitmap().copy();
    form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Normal, Card(12, Spades), y, x);
    const QImage& canvas = form->TableArea()->TableBitmap();
    QImage drawn;
    ASSERT_TRUE(form->TableArea()->Pictures().Module()->FetchSized(38, QSize(142, 192), drawn));
    const QImage stretched = Picture(38).scaled(142, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long difference = 0;
    int pixels = 0;
    int wrong = 0;
    for (int py = 4; py < 188; ++py)
        for (int px = 4; px < 138; ++px, ++pixels) {
            const QRgb a = Pixel(canvas, x + px, y + py);
            const QRgb b = Pixel(stretched, px, py);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            wrong += a != Pixel(drawn, px, py);
        }
    EXPECT_EQ(wrong, 0) << "pixels that are not the library's large picture";
    EXPECT_LT(difference / pixels, 40) << "mean difference from the smoothly stretched picture";
    EXPECT_EQ(Pixel(canvas, x + 141, y + 96), Black) << "right border at the large card's edge";
    EXPECT_EQ(Pixel(canvas, x + 142, y + 96), Pixel(before, x + 142, y + 96));
    EXPECT_NE(Pixel(canvas, x + 142, y + 96), Black);

    // The empty Piles show their pictures at natural size; the rest of the
    // large place is table.
    ChangeTable([](game2::Table& t) { t.FullRepaint = true; });
    form->TableArea()->FormPaint();
    for (int i = 0; i < game2::PileCount; ++i) {
        SCOPED_TRACE(i);
        const game2::PlaceRec& pile = table().Piles[i];
        const QImage picture = Picture(53 + table().PileSuit[i]);
        int wrong = 0;
        for (int py = 0; py < 96; ++py)
            for (int px = 0; px < 72; ++px)
                wrong += Pixel(form->TableArea()->TopBandBitmap(), pile.x + px, pile.y + py) != Pixel(picture, px, py);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(Pixel(form->TableArea()->TopBandBitmap(), pile.x + 100, pile.y + 150), TableGreen);
        EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), pile.x + 100, pile.y + 150), TableGreen);
        EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), pile.x + 36, pile.y + 48), Pixel(picture, 36, 48));
    }
}

TEST_F(PaintTest, FullRepaintDrawsRowFramesEmptyPlaceLinesAndWindowFrame)
{
    OpenConfigured(nullptr);
    ChangeTable([](game2::Table& t) { t.FullRepaint = true; });
    form->TableArea()->FormPaint();
    const QImage& band = form->TableArea()->TopBandBitmap();
    const QImage& window = form->TableArea()->WindowImage();
    const int bottom = 8 + 96 + 1;
    const int right = 8 + 4 * 72 + 1;
    const int pilesLeft = Cards().PilesLeft;
    const int tableWidth = form->Geometry().TableWidth;
    const struct {
        const QImage& image;
        QPoint at;
        QRgb colour;
    } expected[] = {
        {band, {50, 8}, qRgb(200, 180, 150)},             // top line of the Room row
        {band, {8, 8}, qRgb(200, 180, 150)},              // its left line
        {band, {right, 50}, qRgb(210, 218, 200)},         // its right line
        {band, {50, bottom}, qRgb(0, 218, 0)},            // its bottom line
        {band, {pilesLeft + 50, 8}, qRgb(200, 180, 150)}, // the Pile row's frame
        {band, {pilesLeft + 50, bottom}, qRgb(0, 218, 0)},
        {band, {table().Rooms[1].x - 1, 50}, qRgb(170, 160, 134)}, // line left of an empty Room
        {band, {table().Rooms[1].x + 36, 50}, TableGreen},         // the empty Room itself
        {window, {4, 300}, qRgb(0, 218, 0)},                       // the window frame, 2 pixels
        {window, {5, 300}, qRgb(0, 218, 0)},
        {window, {6, 300}, TableGreen},
        {window, {300, 4}, qRgb(0, 218, 0)},
        {window, {tableWidth - 5, 300}, qRgb(0, 218, 0)},
        {window, {tableWidth - 6, 300}, qRgb(0, 218, 0)},
        {window, {50, bottom}, qRgb(0, 218, 0)}, // the band reached the window
    };
    for (const auto& e : expected)
        EXPECT_EQ(Pixel(e.image, e.at.x(), e.at.y()), Rgb(e.colour)) << e.at.x() << "," << e.at.y();
    EXPECT_FALSE(table().FullRepaint);
    EXPECT_FALSE(table().RoomsChanged);
    EXPECT_FALSE(table().PilesChanged);
}

TEST_F(PaintTest, PaintRedrawsOnlyChangedColumnsButRoomsAndPilesEveryTime)
{
    OpenConfigured(nullptr);
    int counted = form->TableArea()->DrawPlaceCount();
    // The places drawn since the last look.
    const auto drawn = [&] {
        const int now = form->TableArea()->DrawPlaceCount();
        const int since = now - counted;
        counted = now;
        return since;
    };
    DealAndPaint(7);
    EXPECT_EQ(drawn(), 52 + 4 + 4) << "every card, every Room and Pile";
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_EQ(table().Columns[k].occupied[0], 1);

    form->TableArea()->FormPaint();
    EXPECT_EQ(drawn(), 4 + 4) << "no Column marked";

    ChangeTable([](game2::Table& t) { t.ColumnChanged[3] = true; });
    form->TableArea()->FormPaint();
    EXPECT_EQ(drawn(), 7 + 4 + 4);
    EXPECT_FALSE(table().ColumnChanged[3]);

    // The last card of Column 5 goes away: unmarked, the window keeps it.
    const int last = game2::LastSlot(table(), 5);
    ASSERT_EQ(last, 5);
    const QPoint lowerPart(Cards().ColumnX(5) + 36, Cards().SlotY(last) + 80);
    const QPoint neighbour(Cards().ColumnX(4) + 36, Cards().SlotY(last) + 80);
    const QRgb neighbourBefore = Pixel(form->TableArea()->WindowImage(), neighbour.x(), neighbour.y());
    ChangeTable([&](game2::Table& t) { t.Columns[5].occupied[last] = 0; });
    form->TableArea()->FormPaint();
    EXPECT_NE(Pixel(form->TableArea()->WindowImage(), lowerPart.x(), lowerPart.y()), TableGreen);
    ChangeTable([](game2::Table& t) { t.ColumnChanged[5] = true; });
    form->TableArea()->FormPaint();
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), lowerPart.x(), lowerPart.y()), TableGreen);
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), neighbour.x(), neighbour.y()), neighbourBefore);

    // The last card leaves its Column: with no card left the Column marked
    // is still drawn, empty, and the others are left alone.
    const QPoint lastCard(Cards().ColumnX(2) + 36, Cards().SlotY(game2::LastSlot(table(), 2)) + 48);
    ChangeTable([](game2::Table& t) {
        for (int k = 0; k < game2::ColumnCount; ++k)
            for (int s = 0; s < game2::ColumnSlots; ++s)
                if (k != 2 || s > 0)
                    t.Columns[k].occupied[s] = 0;
        t.CardsLeft = 0;
        t.ColumnChanged[2] = true;
    });
    drawn();
    form->TableArea()->FormPaint();
    EXPECT_EQ(drawn(), 1 + 4 + 4) << "Column 3's one card, the Rooms and the Piles";
    EXPECT_FALSE(table().ColumnChanged[2]);
    ChangeTable([](game2::Table& t) {
        t.Columns[2].occupied[0] = 0;
        t.ColumnChanged[2] = true;
    });
    form->TableArea()->FormPaint();
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), lastCard.x(), lastCard.y()), TableGreen);
}

TEST_F(PaintTest, FullRepaintDrawsEveryColumnWhateverTookTheirMarks)
{
    // A paint of the system's between a deal and its first full repaint
    // (a menu closing over the table) catches the images up and takes the
    // Columns' marks; the full repaint that follows empties the table image
    // and must still draw every Column.
    OpenConfigured(nullptr);
    DealAndPaint(12345);
    ChangeTable([](game2::Table& t) {
        t.FullRepaint = true;
        for (bool& changed : t.ColumnChanged)
            changed = false;
    });
    form->TableArea()->FormPaint();
    for (int k = 0; k < game2::ColumnCount; ++k) {
        const QPoint p(Cards().ColumnX(k) + 36, Cards().SlotY(game2::LastSlot(table(), k)) + 48);
        EXPECT_NE(Pixel(form->TableArea()->WindowImage(), p.x(), p.y()), TableGreen) << "Column " << k + 1;
    }
}

TEST_F(PaintTest, EveryPaintCoversItsRegionWhateverTheWindowBufferHeld)
{
    // A compositor's buffer need not keep the pixels of an earlier frame:
    // each drawing that shows only a part of its rectangle anew (the frame
    // of a suspended paint, the keyboard's focus frame) must still give the
    // whole rectangle from the table's images.
    struct Case {
        const char* what;
        std::function<QRect(TForm1&)> draw; // returns the rectangle drawn
    };
    const std::vector<Case> cases = {
        {"a paint while a flight holds painting",
         [this](TForm1& f) {
             ChangeTable([](game2::Table& t) { t.PaintSuspended = true; });
             f.TableArea()->FormPaint();
             ChangeTable([](game2::Table& t) { t.PaintSuspended = false; });
             return QRect(0, 0, f.Geometry().TableWidth, f.TableArea()->height());
         }},
        {"the focus frame moved by a key",
         [](TForm1& f) {
             f.TableArea()->FormKeyDown(Qt::Key_Right, {}, {});
             return f.TableArea()->PlaceBounds(f.TableArea()->KeyFocus());
         }},
    };
    OpenConfigured(nullptr);
    form->TableArea()->setFocus();
    DealAndPaint(12345);
    // A colour the table never shows stands for whatever the buffer held.
    constexpr QRgb Stale = 0x123456;
    for (const Case& c : cases) {
        QApplication::processEvents();
        QPaintDevice* device = form->TableArea()->backingStore()->paintDevice();
        ASSERT_EQ(device->devType(), QInternal::Image);
        {
            QPainter wipe(device);
            wipe.fillRect(QRect(0, 0, device->width(), device->height()), QColor(QRgb(0xff000000u | Stale)));
        }
        const QRect drawn = c.draw(*form);
        ASSERT_FALSE(drawn.isEmpty()) << c.what;
        const QImage after = form->TableArea()->WindowImage();
        int stale = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                if (Pixel(after, x, y) == Stale)
                    ++stale;
        EXPECT_EQ(stale, 0) << c.what;
    }
}

TEST_F(PaintTest, SuspendedPaintDrawsOnlyTheWindowFrameAndDropsFullRepaint)
{
    OpenConfigured(nullptr);
    DealAndPaint(11);
    const QImage before = form->TableArea()->WindowImage().copy();
    ChangeTable([](game2::Table& t) {
        t.PaintSuspended = true;
        t.FullRepaint = true;
        t.ColumnChanged[0] = true;
        t.Columns[0].occupied[game2::LastSlot(t, 0)] = 0;
    });
    const int counted = form->TableArea()->DrawPlaceCount();
    form->TableArea()->FormPaint();
    EXPECT_EQ(form->TableArea()->DrawPlaceCount(), counted);
    EXPECT_FALSE(table().FullRepaint);
    EXPECT_EQ(form->TableArea()->WindowImage(), before);
    ChangeTable([](game2::Table& t) { t.PaintSuspended = false; });
    form->TableArea()->FormPaint();
    EXPECT_EQ(form->TableArea()->DrawPlaceCount() - counted, game2::LastSlot(table(), 0) + 1 + 8)
        << "the marked Column follows later";
}

TEST_F(PaintTest, TableAreaShowsThePaintedSurface)
{
    OpenConfigured(nullptr);
    DealAndPaint(3);
    QApplication::processEvents();
    const QImage shown = form->TableArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), form->TableArea()->WindowImage().size());
    for (int k = 0; k < game2::ColumnCount; ++k) {
        const QPoint p(Cards().ColumnX(k) + 36, Cards().SlotY(game2::LastSlot(table(), k)) + 48);
        EXPECT_EQ(Pixel(shown, p.x(), p.y()), Pixel(form->TableArea()->WindowImage(), p.x(), p.y())) << k;
        EXPECT_NE(Pixel(shown, p.x(), p.y()), TableGreen) << k;
    }
}

TEST_F(PaintTest, ResizedSurfaceKeepsItsContentAndRepaintsEverything)
{
    OpenConfigured(nullptr);
    DealAndPaint(5);
    const QRgb card = Pixel(form->TableArea()->WindowImage(), Cards().ColumnX(0) + 36, Cards().SlotY(0) + 10);
    ASSERT_NE(card, TableGreen);
    form->TableArea()->resize(form->TableArea()->width() + 40, form->TableArea()->height() + 30);
    EXPECT_EQ(form->TableArea()->WindowImage().size(), form->TableArea()->size());
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), Cards().ColumnX(0) + 36, Cards().SlotY(0) + 10), card);
    EXPECT_TRUE(table().FullRepaint);
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_TRUE(table().ColumnChanged[k]) << k;
}

TEST_F(PaintTest, NothingIsPaintedAfterTheImagesAreReleased)
{
    OpenConfigured(nullptr);
    form->GameExitClick();
    ASSERT_TRUE(form->TableArea()->ImagesReleased());
    pauses.clear();
    const int counted = form->TableArea()->DrawPlaceCount();
    const QImage window = form->TableArea()->WindowImage().copy();
    ASSERT_FALSE(window.isNull());
    ChangeTable([](game2::Table& t) { t.FullRepaint = true; });
    form->TableArea()->FormPaint();
    // A flight with nothing to draw on still lands, from the event loop.
    int landed = 0;
    form->TableArea()->AnimateCard(Card(1, Hearts), 9, 9, 400, 9, [&] { ++landed; });
    EXPECT_EQ(landed, 0);
    ASSERT_TRUE(tests::SpinUntil([&] { return landed > 0; }));
    EXPECT_EQ(landed, 1);
    form->TableArea()->DrawPlace(Canvas::Window, 0x123456, DrawMode::Erase, 0, 0, 0);
    EXPECT_EQ(form->TableArea()->WindowImage(), window);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(form->TableArea()->DrawPlaceCount() - counted, 1);
}

// The flight: the start frame, then steps only while neither coordinate has
// arrived, then the card at its target. The call shows the start frame and
// returns; the steps come from the flight's timer, each after the wait
// before it: 2 ms after the start frame, ScreenClass x MoveDelay (2 x 3 at
// the default speed on this screen) after each step. Every wait finds its
// own frame on the window, and the landing is told once the card lies at
// its target.
TEST_F(PaintTest, FlightShowsStepsOnlyWhileBothCoordinatesTravel)
{
    OpenConfigured(nullptr);
    ASSERT_EQ(form->Geometry().ScreenClass, 2);
    ASSERT_EQ(form->TableArea()->MoveDelay(), 3);
    const int pilesLeft = Cards().PilesLeft;
    const struct {
        const char* name;
        QPoint from, to;
        int steps;
        QPoint firstStep;
    } flights[] = {
        {"along the row, Room 1 to Pile 3", {9, 9}, {pilesLeft + 1 + 2 * 72, 9}, 0, {}},
        {"along a column", {200, 400}, {200, 9}, 0, {}},
        {"both distances short", {150, 200}, {50, 100}, 1, {117, 100}},
        {"both short, small", {30, 40}, {9, 9}, 1, {23, 9}},
        {"both long", {609, 609}, {9, 9}, 5, {509, 509}},
        {"long across, short down", {609, 109}, {9, 9}, 4, {509, 76}},
        {"long across to the right", {9, 109}, {609, 9}, 4, {109, 76}},
    };
    const int card = Card(7, Spades);
    const QImage face = Picture(game2::CardPicture(card));
    const QRgb corner = Pixel(face, 68, 92);
    const auto facePixel = [&](int px, int py) { return Pixel(face, px, py); };
    const auto faceAt = [&](QPoint at) {
        return Mismatches(form->TableArea()->WindowImage(), at.x(), at.y(), facePixel) == 0;
    };
    // The card's lower half, which the square button between the Rooms and
    // the Piles leaves uncovered wherever a frame passes.
    const auto lowerHalfAt = [&](QPoint at) {
        const QImage shown = form->TableArea()->WindowImage();
        for (int py = Cards().CardHeight / 2; py < Cards().CardHeight - Inset; ++py)
            for (int px = Inset; px < Cards().CardWidth - Inset; ++px)
                if (Pixel(shown, at.x() + px, at.y() + py) != Pixel(face, px, py))
                    return false;
        return true;
    };
    for (const auto& f : flights) {
        SCOPED_TRACE(f.name);
        RepaintAll(); // no trail of the flight before
        // The lower right corners looked at below show something else before.
        ASSERT_NE(Pixel(form->TableArea()->WindowImage(), f.from.x() + 68, f.from.y() + 92), corner);
        if (f.steps > 0) {
            ASSERT_NE(Pixel(form->TableArea()->WindowImage(), f.firstStep.x() + 68, f.firstStep.y() + 92), corner);
        }
        // Each wait, and whether the window showed the card where the
        // frame before it belongs: the start, then each step.
        std::vector<QPoint> frames{f.from};
        for (FlightPath path(f.from.x(), f.from.y(), f.to.x(), f.to.y()); path.Next();)
            frames.emplace_back(path.X(), path.Y());
        std::vector<int> waits;
        std::vector<bool> frameShown;
        platform::SetPauseRecorder([&](int ms) {
            frameShown.push_back(waits.size() < frames.size() && lowerHalfAt(frames[waits.size()]));
            waits.push_back(ms);
        });
        int landed = 0;
        bool landedAtTarget = false;
        form->TableArea()->AnimateCard(card, f.from.x(), f.from.y(), f.to.x(), f.to.y(), [&] {
            ++landed;
            landedAtTarget = faceAt(f.to) && !table().PaintSuspended;
        });
        // Only the start frame before the event loop turns.
        EXPECT_TRUE(form->TableArea()->CardInAir());
        EXPECT_TRUE(table().PaintSuspended);
        EXPECT_EQ(waits, std::vector<int>{2});
        ASSERT_TRUE(tests::SpinUntil([&] { return landed > 0; }));
        tests::RunIdle(3);
        platform::SetPauseRecorder([this](int ms) { pauses.push_back(ms); });
        EXPECT_EQ(landed, 1);
        EXPECT_TRUE(landedAtTarget) << "the card at its target, paints back on, before the landing is told";
        EXPECT_FALSE(form->TableArea()->CardInAir());
        ASSERT_FALSE(waits.empty());
        EXPECT_EQ(waits.front(), 2);
        EXPECT_EQ(static_cast<int>(waits.size()) - 1, f.steps);
        for (std::size_t i = 1; i < waits.size(); ++i)
            EXPECT_EQ(waits[i], 6);
        EXPECT_EQ(frameShown, std::vector<bool>(waits.size(), true)) << "each wait follows its own frame";
        EXPECT_FALSE(table().PaintSuspended);

        EXPECT_TRUE(faceAt(f.to)) << "card at its target";
        // The first frame and the first step stay (the trail is cleared by
        // the next repaint); looked at in their lower right corners, which
        // no later frame covers in these flights.
        EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), f.from.x() + 68, f.from.y() + 92), corner);
        if (f.steps > 0) {
            EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), f.firstStep.x() + 68, f.firstStep.y() + 92), corner)
                << "first step at " << f.firstStep.x() << "," << f.firstStep.y();
        }
    }
}

// A card landed at once (a command that needs the table) is drawn at its
// target with no frame after, and its landing is not told: the one who
// landed it finishes the transfer. A second flight lands the first one, as
// it would have arrived before the second could start.
TEST_F(PaintTest, ACardLandedAtOnceLiesAtItsTargetAndFliesNoMore)
{
    OpenConfigured(nullptr);
    RepaintAll();
    const int card = Card(7, Spades);
    const QImage face = Picture(game2::CardPicture(card));
    const auto faceAt = [&](int x, int y) {
        return Mismatches(form->TableArea()->WindowImage(), x, y,
                          [&](int px, int py) { return Pixel(face, px, py); }) == 0;
    };
    int landed = 0;
    pauses.clear();
    form->TableArea()->AnimateCard(card, 609, 609, 9, 9, [&] { ++landed; });
    ASSERT_TRUE(form->TableArea()->CardInAir());
    form->TableArea()->LandCard();
    EXPECT_FALSE(form->TableArea()->CardInAir());
    EXPECT_FALSE(table().PaintSuspended);
    EXPECT_TRUE(faceAt(9, 9));
    tests::RunIdle(5);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(pauses, std::vector<int>{2}) << "nothing flies after the landing";

    int firstLanded = 0;
    int secondLanded = 0;
    form->TableArea()->AnimateCard(card, 609, 609, 9, 9, [&] { ++firstLanded; });
    form->TableArea()->AnimateCard(card, 609, 109, 109, 9, [&] { ++secondLanded; });
    EXPECT_EQ(firstLanded, 1) << "the first card landed when the second took off";
    EXPECT_TRUE(faceAt(9, 9));
    ASSERT_TRUE(tests::SpinUntil([&] { return secondLanded > 0; }));
    EXPECT_TRUE(faceAt(109, 9));
    EXPECT_EQ(firstLanded, 1);
}

TEST_F(PaintTest, FlightFrameKeepsTableColouredCorners)
{
    OpenConfigured(nullptr);
    // Cards lie on the window under the top left corners of the flight's
    // start frame and of its target.
    form->TableArea()->DrawPlace(Canvas::Window, TableGreen, DrawMode::Normal, Card(7, Spades), 396, 296);
    form->TableArea()->DrawPlace(Canvas::Window, TableGreen, DrawMode::Normal, Card(7, Spades), 5, 296);
    const QRgb underStart = Pixel(form->TableArea()->WindowImage(), 300, 400);
    const QRgb underTarget = Pixel(form->TableArea()->WindowImage(), 300, 9);
    ASSERT_NE(underStart, TableGreen);
    ASSERT_NE(underTarget, TableGreen);
    form->TableArea()->AnimateCard(Card(13, Hearts), 300, 400, 300, 9);
    ASSERT_TRUE(tests::SpinUntil([this] { return !form->TableArea()->CardInAir(); }));
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), 300, 400), TableGreen) << "corner of the start frame";
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), 300, 9), underTarget)
        << "the target card is clipped on the window";
}
