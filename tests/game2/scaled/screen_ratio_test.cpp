// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens of 1, 1.25, 1.5 and 2 pixels to the point (this
// program's main lays them out side by side): the images are kept at the
// ratio of the screen the window is on, cards come from the library at
// their points times that ratio, rounded, and a window moved to a screen of
// another ratio makes its images anew and draws the table again.
#include "tests/game2/paint_fixture.h"

#include "game2/core/cards.h"
#include "game2/core/deal.h"
#include "tests/support/table_layout.h"

#include <QCursor>
#include <QScreen>
#include <QWindow>

#include <cmath>

using game2::DrawMode;
using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Diamonds;
using game2::layout::Hearts;
using game2::layout::Spades;
using Canvas = TTableArea::Canvas;

namespace {

constexpr unsigned TableGreen = 0x009900;

QScreen* ScreenOfRatio(qreal ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Points as the pixels they cover at `ratio`, rounded as the window rounds.
QSize Pixels(QSize points, qreal ratio) { return {qRound(points.width() * ratio), qRound(points.height() * ratio)}; }
int Pixels(int points, qreal ratio) { return qRound(points * ratio); }

} // namespace

class ScreenRatioTest : public PaintWindowTest {
protected:
    // Opens the window on the screen of `ratio`, with small or large cards.
    void OpenOn(qreal ratio, bool largeCards)
    {
        QScreen* screen = ScreenOfRatio(ratio);
        ASSERT_NE(screen, nullptr) << "no screen of ratio " << ratio;
        SetCardSize(largeCards);
        OpenConfigured([&](TForm1& f) {
            f.setScreen(screen);
            Place(f, *screen);
        });
        ASSERT_TRUE(form->TableArea()->CardLibraryLoaded());
        ASSERT_EQ(form->screen(), screen);
        ASSERT_EQ(form->devicePixelRatioF(), ratio);
    }

    // The window as it lies maximised on an unscaled screen of 1280 x 1024,
    // on `screen`: the offscreen platform maximises in the primary
    // screen's pixels, which on a scaled screen would leave it smaller.
    static QRect Placed(const QScreen& screen)
    {
        return {screen.geometry().topLeft() + QPoint(2, 2), QSize(1276, 1020)};
    }
    static void Place(TForm1& f, const QScreen& screen)
    {
        f.setWindowState(Qt::WindowNoState);
        f.setGeometry(Placed(screen));
    }

    static void SetCardSize(bool large)
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields);
        game2::SettingsStore store;
        ASSERT_TRUE(store.Open(game2::SettingsKeyPath, true));
        store.PutInt("OrigCardSize", large ? 0 : 1);
        store.Close();
    }

    // Moves the window onto the screen of `ratio`, as the player drags it
    // there, and lets the window system's events run.
    void MoveTo(qreal ratio)
    {
        QScreen* screen = ScreenOfRatio(ratio);
        ASSERT_NE(screen, nullptr);
        form->windowHandle()->setScreen(screen);
        ASSERT_TRUE(tests::SpinUntil([&] { return form->screen() == screen; }));
        RunIdle();
        // The platform keeps the window's pixels across the move, and reads
        // the first new geometry by the old screen's ratio.
        for (int tries = 0; tries < 3 && form->geometry() != Placed(*screen); ++tries) {
            Place(*form, *screen);
            RunIdle();
        }
        ASSERT_EQ(form->geometry(), Placed(*screen));
    }

    // A dealt table of numbered deal 12345, drawn.
    void Deal()
    {
        ChangeTable([&](game2::Table& table) {
            const game2::Table dealt = game2::NumberedTable(12345, form->Geometry().Cards, table.PileSuit);
            table = dealt;
        });
        form->TableArea()->FormPaint();
        RunIdle();
    }

    QImage Sized(int number, QSize pixels)
    {
        QImage picture;
        EXPECT_TRUE(form->TableArea()->Pictures().Module()->FetchSized(number, pixels, picture));
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    // The pixels of the face of the card at `at` (image pixels) in `image`
    // that differ from `picture`, inside the border and the rounded corners.
    static int Mismatches(const QImage& image, QPoint at, const QImage& picture, qreal ratio)
    {
        const int margin = static_cast<int>(std::ceil(3 * ratio));
        int wrong = 0;
        for (int y = margin; y < picture.height() - margin; ++y)
            for (int x = margin; x < picture.width() - margin; ++x)
                wrong += Pixel(image, at.x() + x, at.y() + y) != Pixel(picture, x, y);
        return wrong;
    }

    // Pixels of `area` that differ between two images.
    static int Differences(const QImage& a, const QImage& b, const QRect& area)
    {
        int wrong = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                wrong += Pixel(a, x, y) != Pixel(b, x, y);
        return wrong;
    }

    // Two images of the same pixels: the size, the ratio and every pixel.
    static void ExpectSameImage(const QImage& shown, const QImage& expected)
    {
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_EQ(shown.devicePixelRatio(), expected.devicePixelRatio());
        EXPECT_EQ(Differences(shown, expected, expected.rect()), 0);
    }

    // The last card of Column `k`: its card number and its rectangle in
    // points.
    std::pair<int, QRect> LastCard(int k) const
    {
        const game2::Table& table = form->Session().Table();
        const int slot = game2::LastSlot(table, k);
        const game2::CardLayout& cards = form->Geometry().Cards;
        return {table.Columns[k].card[slot],
                QRect(table.Columns[k].x[slot], table.Columns[k].y[slot], cards.CardWidth, cards.CardHeight)};
    }
};

TEST_F(ScreenRatioTest, ImagesAndCardsAreMadeAtTheRatioOfTheScreen)
{
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const bool large : {false, true}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << (large ? ", large cards" : ", small cards"));
            OpenOn(ratio, large);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(form->TableArea()->ImageRatio(), ratio);
            const TableGeometry& g = form->Geometry();
            const QSize card(g.Cards.CardWidth, g.Cards.CardHeight);
            EXPECT_EQ(card, large ? QSize(142, 192) : QSize(72, 96));
            const struct {
                const char* name;
                const QImage& image;
                QSize points;
            } images[] = {
                {"band", form->TableArea()->TopBandBitmap(), {g.TableWidth, g.TopBandHeight}},
                {"table", form->TableArea()->TableBitmap(), {g.TableWidth, g.TableHeight}},
                {"flight frame", form->TableArea()->BlankBitmap(), card},
                {"panel", form->TableArea()->InfoPanelBitmap(),
                 form->TableArea()->InfoPanelBitmap().deviceIndependentSize().toSize()},
            };
            for (const auto& i : images) {
                SCOPED_TRACE(i.name);
                EXPECT_EQ(i.image.devicePixelRatio(), ratio);
                EXPECT_EQ(i.image.size(), Pixels(i.points, ratio));
            }

            // A card drawn on the table image is the library's picture at
            // its points times the ratio, rounded, from the pixel its
            // position rounds to; and the measure tells that size from one
            // pixel wider.
            const int x = 103, y = 301;
            for (const int c : {Card(10, Hearts), Card(12, Spades), Card(1, Diamonds)}) {
                SCOPED_TRACE(c);
                form->TableArea()->DrawPlace(Canvas::Table, TableGreen, DrawMode::Normal, c, y, x);
                const QPoint at(Pixels(x, ratio), Pixels(y, ratio));
                const QSize pixels = Pixels(card, ratio);
                EXPECT_EQ(Mismatches(form->TableArea()->TableBitmap(), at, Sized(game2::CardPicture(c), pixels), ratio),
                          0);
                EXPECT_GT(Mismatches(form->TableArea()->TableBitmap(), at,
                                     Sized(game2::CardPicture(c), pixels + QSize(1, 0)), ratio),
                          50);
            }

            // A dealt table reaches the window pixel for pixel: the last
            // card of each Column and the Piles.
            Deal();
            const QImage window = form->TableArea()->WindowImage();
            ASSERT_EQ(window.size(), Pixels(form->TableArea()->size(), ratio));
            for (int k = 0; k < game2::ColumnCount; ++k) {
                SCOPED_TRACE(k);
                const auto [c, rect] = LastCard(k);
                const QRect pixels(QPoint(Pixels(rect.x(), ratio), Pixels(rect.y(), ratio)),
                                   Pixels(rect.size(), ratio));
                EXPECT_EQ(Differences(window, form->TableArea()->TableBitmap(), pixels), 0);
                EXPECT_EQ(Mismatches(window, pixels.topLeft(), Sized(game2::CardPicture(c), pixels.size()), ratio), 0);
            }
            for (const game2::PlaceRec& place : form->Session().Table().Piles) {
                const QRect pixels(QPoint(Pixels(place.x, ratio), Pixels(place.y, ratio)), Pixels(card, ratio));
                EXPECT_EQ(Differences(window, form->TableArea()->TopBandBitmap(), pixels), 0);
            }
            CloseWindow();
        }
    }
}

TEST_F(ScreenRatioTest, MovingToAScreenOfAnotherRatioMakesTheImagesAnewAndDrawsTheTableAgain)
{
    OpenOn(1.0, false);
    Deal();
    const QImage tableAtOne = form->TableArea()->TableBitmap().copy();
    const QImage bandAtOne = form->TableArea()->TopBandBitmap().copy();
    const QImage windowAtOne = form->TableArea()->WindowImage();
    const qint64 tableKey = form->TableArea()->TableBitmap().cacheKey();
    const auto [card, rect] = LastCard(3);

    for (const qreal ratio : {2.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        MoveTo(ratio);
        EXPECT_EQ(form->devicePixelRatioF(), ratio);
        EXPECT_EQ(form->TableArea()->ImageRatio(), ratio);
        const TableGeometry& g = form->Geometry();
        for (const QImage* image : {&form->TableArea()->TopBandBitmap(), &form->TableArea()->TableBitmap(),
                                    &form->TableArea()->BlankBitmap(), &form->TableArea()->InfoPanelBitmap()})
            EXPECT_EQ(image->devicePixelRatio(), ratio);
        EXPECT_EQ(form->TableArea()->TableBitmap().size(), Pixels(QSize(g.TableWidth, g.TableHeight), ratio));
        EXPECT_NE(form->TableArea()->TableBitmap().cacheKey(), tableKey);
        // The pointers are made for the new screen too, drawn at two pixels
        // to the point for any scaled screen.
        EXPECT_EQ(form->TableArea()->CursorLargeUp().pixmap().devicePixelRatio(), 2.0);
        EXPECT_EQ(form->TableArea()->CursorLargeDown().pixmap().devicePixelRatio(), 2.0);

        // The table is drawn again at the ratio, without any paint of the
        // program's own: the card on the window is the library's picture
        // at the new size, as the table image holds it.
        const QImage window = form->TableArea()->WindowImage();
        ASSERT_EQ(window.size(), Pixels(form->TableArea()->size(), ratio));
        const QRect pixels(QPoint(Pixels(rect.x(), ratio), Pixels(rect.y(), ratio)), Pixels(rect.size(), ratio));
        EXPECT_EQ(Mismatches(form->TableArea()->TableBitmap(), pixels.topLeft(),
                             Sized(game2::CardPicture(card), pixels.size()), ratio),
                  0);
        EXPECT_EQ(Differences(window, form->TableArea()->TableBitmap(), pixels), 0);
    }

    // Back on a screen of one pixel to the point everything is as it was
    // before the window left it, pixel for pixel.
    MoveTo(1.0);
    EXPECT_EQ(form->TableArea()->ImageRatio(), 1.0);
    {
        SCOPED_TRACE("table");
        ExpectSameImage(form->TableArea()->TableBitmap(), tableAtOne);
    }
    {
        SCOPED_TRACE("band");
        ExpectSameImage(form->TableArea()->TopBandBitmap(), bandAtOne);
    }
    {
        SCOPED_TRACE("window");
        ExpectSameImage(form->TableArea()->WindowImage(), windowAtOne);
    }
    EXPECT_EQ(form->TableArea()->CursorLargeUp().pixmap().devicePixelRatio(), 1.0);
}

TEST_F(ScreenRatioTest, AFullRepaintDrawsOfACoveredCardJustWhatShowsAboveTheNext)
{
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const bool large : {false, true}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << (large ? ", large cards" : ", small cards"));
            OpenOn(ratio, large);
            if (HasFatalFailure())
                return;
            Deal();
            // Every card drawn whole, top to bottom, over what the repaint
            // drew: only what the repaint left out of a covered card can
            // change, the corners beside the card below above all.
            const QImage repainted = form->TableArea()->TableBitmap().copy();
            const game2::Table& table = form->Session().Table();
            int cards = 0;
            for (const game2::ColumnRec& column : table.Columns)
                for (int r = 0; r < game2::ColumnSlots && column.occupied[r]; ++r, ++cards)
                    form->TableArea()->DrawPlace(Canvas::Table, TableGreen, column.drawMode[r], column.card[r],
                                                 column.y[r], column.x[r]);
            EXPECT_GE(cards, 52 - 8);
            ExpectSameImage(form->TableArea()->TableBitmap(), repainted);
            CloseWindow();
        }
    }
}
