// Drawing the card table: one card place, the whole table from its
// off-screen images, and the short flight of a card to its Pile.
//
// Everything is drawn into off-screen images first; "the window" is the
// image windowImage_, which the table area shows. The off-screen images use
// the same coordinates as the window, so a rectangle copies to the same
// place.
#include "game2/form1.h"

#include "game2/card_face.h"
#include "game2/core/cards.h"
#include "platform/pause.h"
#include "game2/table_area.h"
#include "game2/core/table.h"

#include <QPainter>

#include <cstdlib>


namespace {

constexpr int WindowFrameWidth = 2;

// Draws the card faces; it keeps the card outlines it has found and its
// working rows between draws, never a picture.
CardFaceDrawer& FaceDrawer()
{
    static CardFaceDrawer drawer;
    return drawer;
}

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
void DrawRowFrame(QImage& band, const TableGeometry& g, unsigned background, int left)
{
    const int top = g.Cards.TopMargin;
    QPainter painter(&band);
    painter.fillRect(QRect(left, top, g.RowWidth, g.Cards.CardHeight), Rgb(background));
    Line(painter, RowFrameTopLeft, left, top, left + g.RowWidth - 2, top);
    Line(painter, RowFrameTopLeft, left, top, left, top + g.Cards.CardHeight + 1);
    const int right = left + 4 * g.Cards.CardWidth + 1;
    Line(painter, RowFrameRight, right, top, right, top + g.Cards.CardHeight + 1);
    const int bottom = top + g.Cards.CardHeight + 1;
    Line(painter, FrameGreen, left, bottom, left + g.RowWidth - 2, bottom);
}

// The thin line at the left edge of an empty Room or Pile.
void DrawEmptyPlaceLine(QImage& band, int cardHeight, const game2::PlaceRec& place)
{
    QPainter painter(&band);
    Line(painter, EmptyPlaceLine, place.x - 1, place.y, place.x - 1, place.y + cardHeight);
}

// The green frame round the table, (4, 4) - (TableWidth - 4, clientHeight),
// two pixels wide, inside that rectangle. Its bottom edge lies under the
// status bar.
void DrawWindowFrame(QImage& window, int tableWidth, int clientHeight)
{
    const QRect frame(QPoint(4, 4), QPoint(tableWidth - 4 - 1, clientHeight - 1));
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

QImage* TForm1::CanvasImage(Canvas canvas)
{
    switch (canvas) {
    case Canvas::Window: return &windowImage_;
    case Canvas::TopBand: return &topBandBitmap_;
    case Canvas::Table: return &tableBitmap_;
    case Canvas::Blank: return &blankBitmap_;
    }
    return nullptr;
}

void TForm1::DrawPlace(Canvas canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x)
{
    DrawPlaceOn(*CanvasImage(canvas), colour, drawMode, card, y, x);
}

void TForm1::DrawPlaceOn(QImage& canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x)
{

    ++drawPlaceCount_;
    if (imagesReleased_ || canvas.isNull() || !CardLibraryLoaded() || CardLibraryFailed())
        return;
    const int picture = game2::CardPicture(card);
    const QRect cardRect(x, y, geometry_.Cards.CardWidth, geometry_.Cards.CardHeight);
    const bool onWindow = &canvas == &windowImage_;

    if ((drawMode == game2::DrawMode::Normal || drawMode == game2::DrawMode::Selected) && picture <= 52) {
        // The picture is fetched anew for every draw; the face is clipped
        // to the rounded card inside its black border (two pixels all
        // round, and no speck of the face beyond it at the corners),
        // stretched over the card with large cards, inverted when selected.
        QImage fetched;
        if (!FetchPicture(picture, fetched))
            return;
        if (!FaceDrawer().Draw(canvas, cardRect, fetched, !settings_.OrigCardSize,
                               drawMode == game2::DrawMode::Selected))
            return;
        if (drawMode == game2::DrawMode::Selected) {
            // Black pip cards (Two to Ten) get the red overlay merged in.
            // It goes onto the canvas itself as well as the window, so a
            // later copy of the table image keeps the selected card's look.
            const int rank = game2::CardRank(card);
            if (game2::IsBlack(card) && rank >= 1 && rank <= 9) {
                QPainter painter(&canvas);
                painter.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
                painter.drawImage(cardRect.topLeft(), redBitmap_);
            }
            // The selection shows at once.
            if (!onWindow)
                CopyRect(windowImage_, canvas, cardRect);
            ShowWindowRect(cardRect, true);
            return;
        }
    } else if (drawMode == game2::DrawMode::Raw && picture <= 56) {
        // An empty Pile's picture, as it is: no clip, no border, no stretch.
        QImage fetched;
        if (!FetchPicture(card, fetched))
            return;
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(x, y, fetched);
    } else if (drawMode == game2::DrawMode::Erase) {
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
    if (imagesReleased_ || topBandBitmap_.isNull() || tableBitmap_.isNull())
        return;
    const int clientHeight = ClientHeight();

    if (!table_.PaintSuspended) {
        const QColor background = Rgb(backgroundColor_);

        // 1. The top band; a full repaint starts it afresh.
        if (table_.FullRepaint) {
            topBandBitmap_.fill(background);
            table_.RoomsChanged = true;
            table_.PilesChanged = true;
        }
        // 2.-3. The row frames.
        if (table_.RoomsChanged) {
            DrawRowFrame(topBandBitmap_, geometry_, backgroundColor_, geometry_.Cards.LeftMargin);
            table_.RoomsChanged = false;
        }
        if (table_.PilesChanged) {
            DrawRowFrame(topBandBitmap_, geometry_, backgroundColor_, geometry_.Cards.PilesLeft);
            table_.PilesChanged = false;
        }
        // 4. Rooms, every time.
        for (const game2::PlaceRec& room : table_.Rooms) {
            if (room.occupied) {
                DrawPlaceOn(topBandBitmap_, backgroundColor_, room.drawMode, room.card, room.y, room.x);
            } else {
                DrawPlaceOn(topBandBitmap_, backgroundColor_, game2::DrawMode::Erase, room.card, room.y, room.x);
                DrawEmptyPlaceLine(topBandBitmap_, geometry_.Cards.CardHeight, room);
            }
        }
        // 5. Piles, every time; an empty one shows its suit's picture.
        for (int i = 0; i < game2::PileCount; ++i) {
            const game2::PlaceRec& pile = table_.Piles[i];
            if (pile.occupied) {
                DrawPlaceOn(topBandBitmap_, backgroundColor_, pile.drawMode, pile.card, pile.y, pile.x);
            } else {
                DrawPlaceOn(topBandBitmap_, backgroundColor_, game2::DrawMode::Raw, table_.EmptyPilePicture[i], pile.y, pile.x);
                DrawEmptyPlaceLine(topBandBitmap_, geometry_.Cards.CardHeight, pile);
            }
        }
        // 6. The band to the window.
        CopyRect(windowImage_, topBandBitmap_, QRect(QPoint(6, 6), QPoint(geometry_.TableWidth - 6 - 1, geometry_.TopBandHeight - 1)));
        if (table_.FullRepaint)
            DrawWindowFrame(windowImage_, geometry_.TableWidth, clientHeight);

        // 7. The table area.
        if (table_.FullRepaint)
            tableBitmap_.fill(background);

        // 8. The changed Columns, while cards are left to play.
        if (table_.CardsLeft > 0) {
            ClearInfoPanel(false);
            for (int k = 0; k < game2::ColumnCount; ++k) {
                if (!table_.ColumnChanged[k])
                    continue;
                const game2::ColumnRec& column = table_.Columns[k];
                int count = 0;
                for (int r = 0; r < game2::ColumnSlots; ++r)
                    if (column.occupied[r])
                        ++count;
                // The strip of the Column's place, also when it is empty
                // and its slots hold no position.
                const int x0 = geometry_.Cards.ColumnX(k);
                {
                    QPainter painter(&tableBitmap_);
                    painter.fillRect(QRect(QPoint(x0 - 1, geometry_.TopBandHeight),
                                           QPoint(x0 + geometry_.Cards.CardWidth, tableBitmap_.height() - 1)),
                                     background);
                }
                // Top to bottom: each card covers the one above it but for
                // its top CardOverlap pixels.
                for (int r = 0; r < count; ++r)
                    if (column.occupied[r])
                        DrawPlaceOn(tableBitmap_, backgroundColor_, column.drawMode[r], column.card[r], column.y[r],
                                  column.x[r]);
                table_.ColumnChanged[k] = false;
            }
        }

        // 9. The information panel, when in use.
        if ((panel_.DetailsShown() || flags_.ShowMoves) && !panel_.Image().isNull()) {
            QPainter painter(&tableBitmap_);
            painter.drawImage(geometry_.InfoPanelLeft, geometry_.InfoPanelTop, panel_.Image());
        }

        // 10. The table area to the window.
        CopyRect(windowImage_, tableBitmap_,
                 QRect(QPoint(6, geometry_.TopBandHeight), QPoint(geometry_.TableWidth - 6 - 1, geometry_.TableHeight - 1)));
    }
    DrawWindowFrame(windowImage_, geometry_.TableWidth, clientHeight);
    table_.FullRepaint = false;
    ShowWindowRect(QRect(0, 0, geometry_.TableWidth, windowImage_.height()));
}

void TForm1::AnimateCard(int card, int fromX, int fromY, int toX, int toY)
{
    if (imagesReleased_ || blankBitmap_.isNull())
        return;
    // 1. Ordinary paints leave the window alone during the flight.
    table_.PaintSuspended = true;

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
    DrawPlaceOn(blankBitmap_, backgroundColor_, game2::DrawMode::Normal, card, 0, 0);
    const auto showFrame = [this](int x, int y) {
        {
            QPainter painter(&windowImage_);
            painter.drawImage(x, y, blankBitmap_);
        }
        ShowWindowRect(QRect(QPoint(x, y), blankBitmap_.size()), true);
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
        platform::Pause(geometry_.ScreenClass * moveDelay_);
    }

    // 5. The card at its target.
    DrawPlaceOn(windowImage_, backgroundColor_, game2::DrawMode::Normal, card, toY, toX);
    table_.PaintSuspended = false;
}

void TForm1::ShowWindowRect(const QRect& rect, bool immediately)
{
    if (!tableArea_)
        return;
    ownUpdates_ += rect;
    // Inside the table area's own paint event only a later update is
    // possible.
    if (immediately && !inPaintEvent_ && tableArea_->isVisible())
        tableArea_->repaint(rect);
    else
        tableArea_->update(rect);
}

void TForm1::SurfaceResized()
{
    if (!tableArea_)
        return;
    FollowClientSize();
    const QSize size = tableArea_->size().expandedTo(QSize(1, 1));
    if (windowImage_.size() != size) {
        // What the old surface showed is kept; only the rest gets the table
        // colour.
        QImage resized(size, QImage::Format_RGB32);
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (!windowImage_.isNull())
            painter.drawImage(0, 0, windowImage_);
        for (const QRect& part : QRegion(resized.rect()).subtracted(QRegion(windowImage_.rect())))
            painter.fillRect(part, Rgb(backgroundColor_));
        painter.end();
        windowImage_ = resized;
    }
    // The next paint draws everything again.
    table_.FullRepaint = true;
    for (bool& changed : table_.ColumnChanged)
        changed = true;
}

void TForm1::PaintSurface(QPainter& painter, const QRegion& region)
{
    // A paint request from the system (uncovered, restored, resized) runs
    // the table's paint handler first, so the surface shows the table as it
    // is; the program's own calls have brought the surface up to date.
    const bool ownUpdate = region.subtracted(ownUpdates_).isEmpty();
    ownUpdates_ = QRegion();
    if (!ownUpdate && !inPaintEvent_ && !imagesReleased_) {
        inPaintEvent_ = true;
        FormPaint();
        inPaintEvent_ = false;
    }
    const QRect rect = region.boundingRect();
    // Only what the window image does not cover needs the table colour.
    const QRegion uncovered = QRegion(rect).subtracted(QRegion(windowImage_.rect()));
    for (const QRect& part : uncovered)
        painter.fillRect(part, Rgb(backgroundColor_));
    painter.drawImage(rect.topLeft(), windowImage_, rect);
}
