// Drawing card places, painting the table and the card flight, checked on
// the off-screen images pixel by pixel against the library's pictures.
#include "tests/game2/paint_fixture.h"

#include "game2/core/cards.h"
#include "game2/core/deal.h"

#include <cstdlib>

using game2::G;

namespace {

constexpr unsigned TableGreen = 0x009900;
constexpr QRgb Blue = 0x0000ff;
constexpr QRgb Black = 0x000000;

// Cards by rank (0 Ace .. 12 King) and suit (0 Hearts, 1 Diamonds, 2 Spades,
// 3 Clubs).
constexpr int Card(int rank, int suit) { return rank * 4 + suit; }

QImage Canvas(int width, int height, QRgb colour)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(QColor(QRgb(0xff000000u | colour)));
    return canvas;
}

} // namespace

class PaintTest : public PaintWindowTest {
protected:
    // Inside the border and the rounded corners of a small card.
    static constexpr int Inset = 3;

    // Counts the pixels of the card at (x, y) on `image` that differ from
    // `expected(px, py)`, over the card's inside.
    template <typename Expected>
    int Mismatches(const QImage& image, int x, int y, Expected expected)
    {
        int wrong = 0;
        for (int py = Inset; py < G.CardHeight - Inset; ++py)
            for (int px = Inset; px < G.CardWidth - Inset; ++px)
                if (Pixel(image, x + px, y + py) != expected(px, py))
                    ++wrong;
        return wrong;
    }

    // A dealt table, painted in full.
    void DealAndPaint(std::uint32_t seed)
    {
        game2::ClearTable();
        game2::RandomSeed(seed);
        ASSERT_TRUE(game2::ShuffleCards());
        game2::DealCards();
        G.FullRepaint = true;
        form->FormPaint();
    }
};

TEST_F(PaintTest, FaceIsClippedToRoundedCardWithBlackBorder)
{
    OpenConfigured(nullptr);
    ASSERT_TRUE(form->CardLibraryLoaded());
    QImage canvas = Canvas(200, 200, Blue);
    const int x = 30, y = 20;
    // The Queen of Spades is picture 38.
    form->DrawPlace(canvas, TableGreen, game2::DrawNormal, Card(11, 2), y, x);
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
            if (ring && p != Black && p != Blue)
                ++faceInRing;
        }
    EXPECT_EQ(faceInRing, 0);
    // Corners cut off, nothing outside the card rectangle touched.
    for (const QPoint& p : {QPoint(x, y), QPoint(x + 71, y), QPoint(x, y + 95), QPoint(x + 71, y + 95),
                            QPoint(x - 1, y + 48), QPoint(x + 72, y + 48), QPoint(x + 36, y - 1), QPoint(x + 36, y + 96)})
        EXPECT_EQ(Pixel(canvas, p.x(), p.y()), Blue) << p.x() << "," << p.y();
}

TEST_F(PaintTest, RawPictureIsCopiedWholeWithoutClipOrBorder)
{
    OpenConfigured(nullptr);
    QImage canvas = Canvas(200, 200, Blue);
    form->DrawPlace(canvas, TableGreen, game2::DrawRaw, 56, 10, 10);
    const QImage clubs = Picture(56);
    int wrong = 0;
    for (int py = 0; py < 96; ++py)
        for (int px = 0; px < 72; ++px)
            wrong += Pixel(canvas, 10 + px, 10 + py) != Pixel(clubs, px, py);
    EXPECT_EQ(wrong, 0);
}

TEST_F(PaintTest, EraseFillsExactlyTheCardRectangle)
{
    OpenConfigured(nullptr);
    QImage canvas = Canvas(200, 200, Blue);
    form->DrawPlace(canvas, 0x123456, game2::DrawErase, game2::NoCard, 20, 30);
    int wrong = 0;
    for (int py = 0; py < 96; ++py)
        for (int px = 0; px < 72; ++px)
            wrong += Pixel(canvas, 30 + px, 20 + py) != 0x123456u;
    EXPECT_EQ(wrong, 0);
    for (const QPoint& p : {QPoint(29, 20), QPoint(102, 20), QPoint(30, 19), QPoint(30, 116)})
        EXPECT_EQ(Pixel(canvas, p.x(), p.y()), Blue);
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
        {"Seven of Spades", Card(6, 2), true}, {"Two of Clubs", Card(1, 3), true},
        {"Ten of Spades", Card(9, 2), true},   {"Jack of Spades", Card(10, 2), false},
        {"Ace of Clubs", Card(0, 3), false},   {"King of Clubs", Card(12, 3), false},
        {"Seven of Hearts", Card(6, 0), false}, {"Two of Diamonds", Card(1, 1), false},
    };
    const int x = 100, y = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage canvas = Canvas(form->WindowImage.width(), form->WindowImage.height(), Blue);
        form->WindowImage.fill(Qt::blue);
        form->DrawPlace(canvas, TableGreen, game2::DrawSelected, c.card, y, x);
        const QImage face = Picture(game2::CardPicture(c.card));
        const auto inverted = [&](int px, int py) { return ~Pixel(face, px, py) & 0xffffffu; };
        const QRgb overlay = c.overlay ? 0x00ffffu : 0u;
        EXPECT_EQ(Mismatches(canvas, x, y, [&](int px, int py) { return inverted(px, py) | overlay; }), 0);
        EXPECT_EQ(Mismatches(form->WindowImage, x, y, [&](int px, int py) { return inverted(px, py) | overlay; }), 0);
        // A white corner of the face turned black; with the overlay it
        // shows cyan, without it stays black.
        ASSERT_EQ(Pixel(face, 8, 40), 0xffffffu);
        EXPECT_EQ(Pixel(form->WindowImage, x + 8, y + 40), c.overlay ? 0x00ffffu : 0u);
    }
}

TEST_F(PaintTest, LargeCardsStretchFacesButNotEmptyPilePictures)
{
    UseLargeCards();
    OpenConfigured(nullptr);
    ASSERT_EQ(G.CardWidth, 142);
    ASSERT_EQ(G.CardHeight, 192);

    // A face fills the whole large card rectangle.
    QImage canvas = Canvas(400, 400, Blue);
    form->DrawPlace(canvas, TableGreen, game2::DrawNormal, Card(11, 2), 10, 10);
    const QImage stretched = Picture(38).scaled(142, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long difference = 0;
    int pixels = 0;
    for (int py = 4; py < 188; ++py)
        for (int px = 4; px < 138; ++px, ++pixels) {
            const QRgb a = Pixel(canvas, 10 + px, 10 + py);
            const QRgb b = Pixel(stretched, px, py);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(difference / pixels, 12) << "mean difference from the smoothly stretched picture";
    EXPECT_EQ(Pixel(canvas, 10 + 141, 10 + 96), Black) << "right border at the large card's edge";
    EXPECT_EQ(Pixel(canvas, 10 + 142, 10 + 96), Blue);

    // The empty Piles show their pictures at natural size; the rest of the
    // large place is table.
    G.FullRepaint = true;
    form->FormPaint();
    for (int i = 0; i < game2::PileCount; ++i) {
        SCOPED_TRACE(i);
        const game2::PlaceRec& pile = G.Piles[i];
        const QImage picture = Picture(53 + G.PileSuit[i]);
        int wrong = 0;
        for (int py = 0; py < 96; ++py)
            for (int px = 0; px < 72; ++px)
                wrong += Pixel(form->TopBandBitmap, pile.x + px, pile.y + py) != Pixel(picture, px, py);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(Pixel(form->TopBandBitmap, pile.x + 100, pile.y + 150), TableGreen);
        EXPECT_EQ(Pixel(form->WindowImage, pile.x + 100, pile.y + 150), TableGreen);
        EXPECT_EQ(Pixel(form->WindowImage, pile.x + 36, pile.y + 48), Pixel(picture, 36, 48));
    }
}

TEST_F(PaintTest, FullRepaintDrawsRowFramesEmptyPlaceLinesAndWindowFrame)
{
    OpenConfigured(nullptr);
    G.FullRepaint = true;
    form->FormPaint();
    const QImage& band = form->TopBandBitmap;
    const QImage& window = form->WindowImage;
    const int bottom = 8 + 96 + 1;
    const int right = 8 + 4 * 72 + 1;
    const struct {
        const QImage& image;
        QPoint at;
        QRgb colour;
    } expected[] = {
        {band, {50, 8}, qRgb(200, 180, 150)},                   // top line of the Room row
        {band, {8, 8}, qRgb(200, 180, 150)},                    // its left line
        {band, {right, 50}, qRgb(210, 218, 200)},               // its right line
        {band, {50, bottom}, qRgb(0, 218, 0)},                  // its bottom line
        {band, {G.PilesLeft + 50, 8}, qRgb(200, 180, 150)},     // the Pile row's frame
        {band, {G.PilesLeft + 50, bottom}, qRgb(0, 218, 0)},
        {band, {G.Rooms[1].x - 1, 50}, qRgb(170, 160, 134)},    // line left of an empty Room
        {band, {G.Rooms[1].x + 36, 50}, TableGreen},            // the empty Room itself
        {window, {4, 300}, qRgb(0, 218, 0)},                    // the window frame, 2 pixels
        {window, {5, 300}, qRgb(0, 218, 0)},
        {window, {6, 300}, TableGreen},
        {window, {300, 4}, qRgb(0, 218, 0)},
        {window, {G.TableWidth - 5, 300}, qRgb(0, 218, 0)},
        {window, {G.TableWidth - 6, 300}, qRgb(0, 218, 0)},
        {window, {50, bottom}, qRgb(0, 218, 0)},                // the band reached the window
    };
    for (const auto& e : expected)
        EXPECT_EQ(Pixel(e.image, e.at.x(), e.at.y()), Rgb(e.colour)) << e.at.x() << "," << e.at.y();
    EXPECT_FALSE(G.FullRepaint);
    EXPECT_FALSE(G.RoomsChanged);
    EXPECT_FALSE(G.PilesChanged);
}

TEST_F(PaintTest, PaintRedrawsOnlyChangedColumnsButRoomsAndPilesEveryTime)
{
    OpenConfigured(nullptr);
    form->DrawPlaceCount = 0;
    DealAndPaint(7);
    EXPECT_EQ(form->DrawPlaceCount, 52 + 4 + 4) << "every card, every Room and Pile";
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_EQ(G.Columns[k].occupied[0], 1);

    form->DrawPlaceCount = 0;
    form->FormPaint();
    EXPECT_EQ(form->DrawPlaceCount, 4 + 4) << "no Column marked";

    form->DrawPlaceCount = 0;
    G.ColumnChanged[3] = 1;
    form->FormPaint();
    EXPECT_EQ(form->DrawPlaceCount, 7 + 4 + 4);
    EXPECT_EQ(G.ColumnChanged[3], 0);

    // The last card of Column 5 goes away: unmarked, the window keeps it.
    const int last = game2::LastSlot(5);
    ASSERT_EQ(last, 5);
    const QPoint lowerPart(game2::ColumnX(5) + 36, game2::SlotY(last) + 80);
    const QPoint neighbour(game2::ColumnX(4) + 36, game2::SlotY(last) + 80);
    const QRgb neighbourBefore = Pixel(form->WindowImage, neighbour.x(), neighbour.y());
    G.Columns[5].occupied[last] = 0;
    form->FormPaint();
    EXPECT_NE(Pixel(form->WindowImage, lowerPart.x(), lowerPart.y()), TableGreen);
    G.ColumnChanged[5] = 1;
    form->FormPaint();
    EXPECT_EQ(Pixel(form->WindowImage, lowerPart.x(), lowerPart.y()), TableGreen);
    EXPECT_EQ(Pixel(form->WindowImage, neighbour.x(), neighbour.y()), neighbourBefore);

    // With every card on the Piles the Columns are left alone.
    G.CardsLeft = 0;
    G.ColumnChanged[2] = 1;
    form->DrawPlaceCount = 0;
    form->FormPaint();
    EXPECT_EQ(form->DrawPlaceCount, 4 + 4);
    EXPECT_EQ(G.ColumnChanged[2], 1);
}

TEST_F(PaintTest, SuspendedPaintDrawsOnlyTheWindowFrameAndDropsFullRepaint)
{
    OpenConfigured(nullptr);
    DealAndPaint(11);
    const QImage before = form->WindowImage.copy();
    G.PaintSuspended = true;
    G.FullRepaint = true;
    G.ColumnChanged[0] = 1;
    G.Columns[0].occupied[game2::LastSlot(0)] = 0;
    form->DrawPlaceCount = 0;
    form->FormPaint();
    EXPECT_EQ(form->DrawPlaceCount, 0);
    EXPECT_FALSE(G.FullRepaint);
    EXPECT_EQ(form->WindowImage, before);
    G.PaintSuspended = false;
    form->FormPaint();
    EXPECT_EQ(form->DrawPlaceCount, game2::LastSlot(0) + 1 + 8) << "the marked Column follows later";
}

TEST_F(PaintTest, TableAreaShowsThePaintedSurface)
{
    OpenConfigured(nullptr);
    DealAndPaint(3);
    QApplication::processEvents();
    const QImage shown = form->TableArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), form->WindowImage.size());
    for (int k = 0; k < game2::ColumnCount; ++k) {
        const QPoint p(game2::ColumnX(k) + 36, game2::SlotY(game2::LastSlot(k)) + 48);
        EXPECT_EQ(Pixel(shown, p.x(), p.y()), Pixel(form->WindowImage, p.x(), p.y())) << k;
        EXPECT_NE(Pixel(shown, p.x(), p.y()), TableGreen) << k;
    }
}

TEST_F(PaintTest, ResizedSurfaceKeepsItsContentAndRepaintsEverything)
{
    OpenConfigured(nullptr);
    DealAndPaint(5);
    const QRgb card = Pixel(form->WindowImage, game2::ColumnX(0) + 36, game2::SlotY(0) + 10);
    form->TableArea->resize(form->TableArea->width() + 40, form->TableArea->height() + 30);
    EXPECT_EQ(form->WindowImage.size(), form->TableArea->size());
    EXPECT_EQ(Pixel(form->WindowImage, game2::ColumnX(0) + 36, game2::SlotY(0) + 10), card);
    EXPECT_TRUE(G.FullRepaint);
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_EQ(G.ColumnChanged[k], 1) << k;
}

TEST_F(PaintTest, NothingIsPaintedAfterTheImagesAreReleased)
{
    OpenConfigured(nullptr);
    form->GameExitClick();
    pauses.clear();
    form->DrawPlaceCount = 0;
    G.FullRepaint = true;
    form->FormPaint();
    form->AnimateCard(Card(0, 0), 9, 9, 400, 9);
    QImage canvas = Canvas(100, 100, Blue);
    form->DrawPlace(canvas, TableGreen, game2::DrawErase, 0, 0, 0);
    EXPECT_EQ(Pixel(canvas, 10, 10), Blue);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(form->DrawPlaceCount, 1);
}

// The flight: the start frame, then steps only while neither coordinate has
// arrived, then the card at its target. Frames are counted by their pauses:
// 2 ms after the start frame, ScreenClass x MoveDelay (2 x 3 at the default
// speed on this screen) after each step.
TEST_F(PaintTest, FlightShowsStepsOnlyWhileBothCoordinatesTravel)
{
    OpenConfigured(nullptr);
    ASSERT_EQ(G.ScreenClass, 2);
    ASSERT_EQ(G.MoveDelay, 3);
    const struct {
        const char* name;
        QPoint from, to;
        int steps;
        QPoint firstStep;
    } flights[] = {
        {"along the row, Room 1 to Pile 3", {9, 9}, {G.PilesLeft + 1 + 2 * 72, 9}, 0, {}},
        {"along a column", {300, 400}, {300, 9}, 0, {}},
        {"both distances short", {150, 200}, {50, 100}, 1, {117, 100}},
        {"both short, small", {30, 40}, {9, 9}, 1, {23, 9}},
        {"both long", {609, 609}, {9, 9}, 5, {509, 509}},
        {"long across, short down", {609, 109}, {9, 9}, 4, {509, 76}},
        {"long across to the right", {9, 109}, {609, 9}, 4, {109, 76}},
    };
    const int card = Card(6, 2);
    for (const auto& f : flights) {
        SCOPED_TRACE(f.name);
        form->WindowImage.fill(Qt::blue);
        pauses.clear();
        form->AnimateCard(card, f.from.x(), f.from.y(), f.to.x(), f.to.y());
        ASSERT_FALSE(pauses.empty());
        EXPECT_EQ(pauses.front(), 2);
        EXPECT_EQ(static_cast<int>(pauses.size()) - 1, f.steps);
        for (std::size_t i = 1; i < pauses.size(); ++i)
            EXPECT_EQ(pauses[i], 6);
        EXPECT_FALSE(G.PaintSuspended);

        const QImage face = Picture(game2::CardPicture(card));
        const auto facePixel = [&](int px, int py) { return Pixel(face, px, py); };
        EXPECT_EQ(Mismatches(form->WindowImage, f.to.x(), f.to.y(), facePixel), 0) << "card at its target";
        // The first frame and the first step stay (the trail is cleared by
        // the next repaint); looked at in their lower right corners, which
        // no later frame covers in these flights.
        EXPECT_EQ(Pixel(form->WindowImage, f.from.x() + 68, f.from.y() + 92), Pixel(face, 68, 92));
        if (f.steps > 0) {
            EXPECT_EQ(Pixel(form->WindowImage, f.firstStep.x() + 68, f.firstStep.y() + 92), Pixel(face, 68, 92))
                << "first step at " << f.firstStep.x() << "," << f.firstStep.y();
        }
    }
}

TEST_F(PaintTest, FlightFrameKeepsTableColouredCorners)
{
    OpenConfigured(nullptr);
    form->WindowImage.fill(Qt::blue);
    form->AnimateCard(Card(12, 0), 300, 400, 300, 9);
    EXPECT_EQ(Pixel(form->WindowImage, 300, 400), TableGreen) << "corner of the start frame";
    EXPECT_EQ(Pixel(form->WindowImage, 300, 9), Blue) << "the target card is clipped on the window";
}
