// Drawing the card table: one card place, the whole table from its
// off-screen images, and the short flight of a card to its Pile.
//
// Everything is drawn into off-screen images first; "the window" is the
// image WindowImage, which the table area shows. The off-screen images use
// the same coordinates as the window, so a rectangle copies to the same
// place.
#include "game2/form1.h"

#include "game2/core/cards.h"
#include "platform/pause.h"
#include "game2/table_area.h"
#include "game2/core/table_state.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

using game2::G;

namespace {

constexpr int CornerRadius = 3; // the 6 x 6 corner ellipse of a card
constexpr int BorderWidth = 2;
constexpr int WindowFrameWidth = 2;

QColor Rgb(unsigned rgb) { return QColor(QRgb(0xff000000u | rgb)); }

const QColor RowFrameTopLeft(200, 180, 150);
const QColor RowFrameRight(210, 218, 200);
const QColor FrameGreen(0, 218, 0);
const QColor EmptyPlaceLine(170, 160, 134);

// A horizontal or vertical line from (x1, y1) up to, but not including,
// (x2, y2): the end point belongs to the next line drawn from there.
void Line(QPainter& painter, const QColor& colour, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    const int endX = x2 - (x2 > x1) + (x2 < x1);
    const int endY = y2 - (y2 > y1) + (y2 < y1);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(x1, y1, endX, endY);
}

// The frame of the Room row or the Pile row starting at `left`.
void DrawRowFrame(QImage& band, unsigned background, int left)
{
    const int top = G.TopMargin;
    QPainter painter(&band);
    painter.fillRect(QRect(left, top, G.RowWidth, G.CardHeight), Rgb(background));
    Line(painter, RowFrameTopLeft, left, top, left + G.RowWidth - 2, top);
    Line(painter, RowFrameTopLeft, left, top, left, top + G.CardHeight + 1);
    const int right = left + 4 * G.CardWidth + 1;
    Line(painter, RowFrameRight, right, top, right, top + G.CardHeight + 1);
    const int bottom = top + G.CardHeight + 1;
    Line(painter, FrameGreen, left, bottom, left + G.RowWidth - 2, bottom);
}

// The thin line at the left edge of an empty Room or Pile.
void DrawEmptyPlaceLine(QImage& band, const game2::PlaceRec& place)
{
    QPainter painter(&band);
    Line(painter, EmptyPlaceLine, place.x - 1, place.y, place.x - 1, place.y + G.CardHeight);
}

// The green frame round the table, (4, 4) - (TableWidth - 4, clientHeight),
// two pixels wide, inside that rectangle. Its bottom edge lies under the
// status bar.
void DrawWindowFrame(QImage& window, int clientHeight)
{
    const QRect frame(QPoint(4, 4), QPoint(G.TableWidth - 4 - 1, clientHeight - 1));
    QPainter painter(&window);
    const int w = WindowFrameWidth;
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), FrameGreen);
    painter.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), FrameGreen);
    painter.fillRect(QRect(frame.left(), frame.top(), w, frame.height()), FrameGreen);
    painter.fillRect(QRect(frame.right() - w + 1, frame.top(), w, frame.height()), FrameGreen);
}

void CopyRect(QImage& target, const QImage& source, const QRect& rect)
{
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect.topLeft(), source, rect);
}

} // namespace

void TForm1::DrawPlace(QImage& canvas, unsigned colour, int drawMode, int card, int y, int x)
{
    ++DrawPlaceCount;
    if (ImagesReleased || canvas.isNull() || !CardLibraryLoaded() || CardLibraryFailed)
        return;
    const int picture = game2::CardPicture(card);
    const QRect cardRect(x, y, G.CardWidth, G.CardHeight);
    const bool onWindow = &canvas == &WindowImage;

    if ((drawMode == game2::DrawNormal || drawMode == game2::DrawSelected) && picture <= 52) {
        QImage fetched;
        if (!FetchPicture(picture, fetched))
            return;
        QImage face = fetched.convertToFormat(QImage::Format_RGB32);
        if (drawMode == game2::DrawSelected)
            face.invertPixels();
        {
            QPainter painter(&canvas);
            QPainterPath outline;
            outline.addRoundedRect(QRectF(cardRect), CornerRadius, CornerRadius);
            painter.setClipPath(outline);
            // The black border is what the face leaves of the rounded card:
            // two pixels all round, and no speck of the face beyond it at
            // the corners.
            painter.fillRect(cardRect, Qt::black);
            QPainterPath inside;
            inside.addRoundedRect(QRectF(cardRect).adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
                                  CornerRadius - 1, CornerRadius - 1);
            painter.setClipPath(inside, Qt::IntersectClip);
            if (G.OrigCardSize) {
                painter.drawImage(x, y, face);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(cardRect, face);
            }
        }
        if (drawMode == game2::DrawSelected) {
            // Black pip cards (Two to Ten) get the red overlay merged in.
            // It goes onto the canvas itself as well as the window, so a
            // later copy of the table image keeps the selected card's look.
            const int rank = game2::CardRank(card);
            if (game2::IsBlack(card) && rank >= 1 && rank <= 9) {
                QPainter painter(&canvas);
                painter.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
                painter.drawImage(cardRect.topLeft(), RedBitmap);
            }
            // The selection shows at once.
            if (!onWindow)
                CopyRect(WindowImage, canvas, cardRect);
            ShowWindowRect(cardRect, true);
            return;
        }
    } else if (drawMode == game2::DrawRaw && picture <= 56) {
        // An empty Pile's picture, as it is: no clip, no border, no stretch.
        QImage fetched;
        if (!FetchPicture(card, fetched))
            return;
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(x, y, fetched);
    } else if (drawMode == game2::DrawErase) {
        QPainter painter(&canvas);
        painter.fillRect(cardRect, Rgb(colour));
    } else {
        return;
    }
    if (onWindow)
        ShowWindowRect(cardRect);
}

void TForm1::FormPaint()
{
    if (ImagesReleased || TopBandBitmap.isNull() || TableBitmap.isNull())
        return;
    const int clientHeight = ClientHeight();

    if (!G.PaintSuspended) {
        const QColor background = Rgb(BackgroundColor);

        // 1. The top band; a full repaint starts it afresh.
        if (G.FullRepaint) {
            TopBandBitmap.fill(background);
            G.RoomsChanged = true;
            G.PilesChanged = true;
        }
        // 2.-3. The row frames.
        if (G.RoomsChanged) {
            DrawRowFrame(TopBandBitmap, BackgroundColor, G.LeftMargin);
            G.RoomsChanged = false;
        }
        if (G.PilesChanged) {
            DrawRowFrame(TopBandBitmap, BackgroundColor, G.PilesLeft);
            G.PilesChanged = false;
        }
        // 4. Rooms, every time.
        for (const game2::PlaceRec& room : G.Rooms) {
            if (room.occupied) {
                DrawPlace(TopBandBitmap, G.TableColor, room.drawMode, room.card, room.y, room.x);
            } else {
                DrawPlace(TopBandBitmap, G.TableColor, game2::DrawErase, room.card, room.y, room.x);
                DrawEmptyPlaceLine(TopBandBitmap, room);
            }
        }
        // 5. Piles, every time; an empty one shows its suit's picture.
        for (int i = 0; i < game2::PileCount; ++i) {
            const game2::PlaceRec& pile = G.Piles[i];
            if (pile.occupied) {
                DrawPlace(TopBandBitmap, G.TableColor, pile.drawMode, pile.card, pile.y, pile.x);
            } else {
                DrawPlace(TopBandBitmap, G.TableColor, game2::DrawRaw, G.EmptyPilePicture[i], pile.y, pile.x);
                DrawEmptyPlaceLine(TopBandBitmap, pile);
            }
        }
        // 6. The band to the window.
        CopyRect(WindowImage, TopBandBitmap, QRect(QPoint(6, 6), QPoint(G.TableWidth - 6 - 1, G.TopBandHeight - 1)));
        if (G.FullRepaint)
            DrawWindowFrame(WindowImage, clientHeight);

        // 7. The table area.
        if (G.FullRepaint)
            TableBitmap.fill(background);

        // 8. The changed Columns, while cards are left to play.
        if (G.CardsLeft > 0) {
            ClearInfoPanel(false);
            for (int k = 0; k < game2::ColumnCount; ++k) {
                if (!G.ColumnChanged[k])
                    continue;
                const game2::ColumnRec& column = G.Columns[k];
                int count = 0;
                for (int r = 0; r < game2::ColumnSlots; ++r)
                    if (column.occupied[r])
                        ++count;
                // The strip of the Column's place, also when it is empty
                // and its slots hold no position.
                const int x0 = game2::ColumnX(k);
                {
                    QPainter painter(&TableBitmap);
                    painter.fillRect(QRect(QPoint(x0 - 1, G.TopBandHeight),
                                           QPoint(x0 + G.CardWidth, TableBitmap.height() - 1)),
                                     background);
                }
                // Top to bottom: each card covers the one above it but for
                // its top CardOverlap pixels.
                for (int r = 0; r < count; ++r)
                    if (column.occupied[r])
                        DrawPlace(TableBitmap, G.TableColor, column.drawMode[r], column.card[r], column.y[r],
                                  column.x[r]);
                G.ColumnChanged[k] = 0;
            }
        }

        // 9. The information panel, when in use.
        if ((DetailsShown || ShowMoves) && !InfoPanelBitmap.isNull()) {
            QPainter painter(&TableBitmap);
            painter.drawImage(G.InfoPanelLeft, G.InfoPanelTop, InfoPanelBitmap);
        }

        // 10. The table area to the window.
        CopyRect(WindowImage, TableBitmap,
                 QRect(QPoint(6, G.TopBandHeight), QPoint(G.TableWidth - 6 - 1, G.TableHeight - 1)));
    }
    DrawWindowFrame(WindowImage, clientHeight);
    G.FullRepaint = false;
    ShowWindowRect(QRect(0, 0, G.TableWidth, WindowImage.height()));
}

void TForm1::AnimateCard(int card, int fromX, int fromY, int toX, int toY)
{
    if (ImagesReleased || BlankBitmap.isNull())
        return;
    // 1. Ordinary paints leave the window alone during the flight.
    G.PaintSuspended = true;

    // 2. Step sizes: a sixth of a distance, a third of a short one (under
    // 140 pixels); when both are short the vertical one is done in one go.
    const int dx = fromX - toX;
    const int dy = fromY - toY;
    int divisor = 6;
    if ((dx > 0 && dx < 140) || (dx < 0 && dx > -140))
        divisor /= 2;
    const int stepX = std::abs(std::abs(dx) >= divisor ? dx / divisor : dx);
    if (dy != 0 && std::abs(dy) < 140)
        divisor /= 2;
    const int stepY = std::abs(std::abs(dy) >= divisor ? dy / divisor : dy);

    // 3. The card's face, its corners in the table colour, at the start.
    DrawPlace(BlankBitmap, G.TableColor, game2::DrawNormal, card, 0, 0);
    const auto showFrame = [this](int x, int y) {
        {
            QPainter painter(&WindowImage);
            painter.drawImage(x, y, BlankBitmap);
        }
        ShowWindowRect(QRect(QPoint(x, y), BlankBitmap.size()), true);
    };
    showFrame(fromX, fromY);
    platform::Pause(2);

    // 4. The steps, each drawn over the earlier ones (the repaint after the
    // move clears the trail). The flight ends as soon as either coordinate
    // has arrived.
    const auto stepToward = [](int position, int target, int step) {
        if (std::abs(target - position) <= step)
            return target;
        return position + (target > position ? step : -step);
    };
    int x = fromX;
    int y = fromY;
    while (x != toX || y != toY) {
        if (x == toX || y == toY)
            break;
        x = stepToward(x, toX, stepX);
        y = stepToward(y, toY, stepY);
        if (x == toX)
            break;
        showFrame(x, y);
        platform::Pause(G.ScreenClass * G.MoveDelay);
    }

    // 5. The card at its target.
    DrawPlace(WindowImage, G.TableColor, game2::DrawNormal, card, toY, toX);
    G.PaintSuspended = false;
}

void TForm1::ShowWindowRect(const QRect& rect, bool immediately)
{
    if (!TableArea)
        return;
    ownUpdates_ += rect;
    // Inside the table area's own paint event only a later update is
    // possible.
    if (immediately && !inPaintEvent_ && TableArea->isVisible())
        TableArea->repaint(rect);
    else
        TableArea->update(rect);
}

void TForm1::SurfaceResized()
{
    if (!TableArea)
        return;
    const QSize size = TableArea->size().expandedTo(QSize(1, 1));
    if (WindowImage.size() != size) {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(Rgb(BackgroundColor));
        if (!WindowImage.isNull()) {
            QPainter painter(&resized);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, WindowImage);
        }
        WindowImage = resized;
    }
    // The next paint draws everything again.
    G.FullRepaint = true;
    for (int& changed : G.ColumnChanged)
        changed = 1;
}
