// Drawing the card table: one card place, the whole table from its
// off-screen images, and the short flight of a card to its Pile.
//
// The table is drawn into off-screen images first and copied from there to
// the window, the table area, whose pixels live in the window's backing
// store. The off-screen images use the same coordinates as the table area,
// so a rectangle copies to the same place.
#include "game2/form1.h"

#include "game2/card_face.h"
#include "game2/core/cards.h"
#include "platform/pause.h"
#include "game2/table_area.h"
#include "game2/core/table.h"

#include <QBackingStore>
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
void DrawWindowFrame(QPainter& painter, int tableWidth, int clientHeight)
{
    const QRect frame(QPoint(4, 4), QPoint(tableWidth - 4 - 1, clientHeight - 1));
    const int w = WindowFrameWidth;
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), FrameGreen);
    painter.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), FrameGreen);
    painter.fillRect(QRect(frame.left(), frame.top(), w, frame.height()), FrameGreen);
    painter.fillRect(QRect(frame.right() - w + 1, frame.top(), w, frame.height()), FrameGreen);
}

void CopyRect(QPainter& painter, const QImage& source, const QRect& rect)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect.topLeft(), source, rect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}


} // namespace

QImage* TForm1::CanvasImage(Canvas canvas)
{
    switch (canvas) {
    case Canvas::Window: return nullptr;
    case Canvas::TopBand: return &topBandBitmap_;
    case Canvas::Table: return &tableBitmap_;
    case Canvas::Blank: return &blankBitmap_;
    }
    return nullptr;
}

void TForm1::DrawPlace(Canvas canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x)
{
    if (canvas == Canvas::Window)
        DrawPlaceOnWindow(colour, drawMode, card, y, x);
    else
        DrawPlaceOn(*CanvasImage(canvas), colour, drawMode, card, y, x);
}

void TForm1::DrawPlaceOn(QImage& canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x)
{

    ++drawPlaceCount_;
    if (imagesReleased_ || canvas.isNull() || !CardLibraryLoaded() || CardLibraryFailed())
        return;
    const int picture = game2::CardPicture(card);
    const QRect cardRect(x, y, geometry_.Cards.CardWidth, geometry_.Cards.CardHeight);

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
            // It goes onto the canvas itself, so a later copy of the table
            // image keeps the selected card's look.
            if (NeedsRedOverlay(card)) {
                QPainter painter(&canvas);
                MergeRedOverlay(painter, cardRect.topLeft());
            }
            // The selection shows at once.
            DrawOnWindow(cardRect, [&](QPainter& window) { CopyRect(window, canvas, cardRect); });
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
    }
}

bool TForm1::NeedsRedOverlay(int card)
{
    const int rank = game2::CardRank(card);
    return game2::IsBlack(card) && rank >= 1 && rank <= 9;
}

void TForm1::MergeRedOverlay(QPainter& painter, QPoint at) const
{
    // Each pixel becomes (not red) or itself.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
    painter.drawImage(at, redBitmap_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TForm1::DrawPlaceOnWindow(unsigned colour, game2::DrawMode drawMode, int card, int y, int x)
{
    ++drawPlaceCount_;
    if (imagesReleased_ || !CardLibraryLoaded() || CardLibraryFailed())
        return;
    const int picture = game2::CardPicture(card);
    const QRect cardRect(x, y, geometry_.Cards.CardWidth, geometry_.Cards.CardHeight);
    QImage fetched;

    if ((drawMode == game2::DrawMode::Normal || drawMode == game2::DrawMode::Selected) && picture <= 52) {
        // The face is made on a card-sized image and goes onto the window
        // through the card's outline; a selected black pip card gets the
        // red overlay over its whole rectangle.
        if (!FetchPicture(picture, fetched))
            return;
        QImage face(cardRect.size(), QImage::Format_RGB32);
        const bool selected = drawMode == game2::DrawMode::Selected;
        if (face.isNull() || !FaceDrawer().Draw(face, face.rect(), fetched, !settings_.OrigCardSize, selected))
            return;
        const QRegion outline = FaceDrawer().OutlineRegion(cardRect.size()).translated(cardRect.topLeft());
        const bool overlay = selected && NeedsRedOverlay(card);
        DrawOnWindow(cardRect, [&](QPainter& window) {
            window.save();
            window.setClipRegion(outline, Qt::IntersectClip);
            window.setCompositionMode(QPainter::CompositionMode_Source);
            window.drawImage(cardRect.topLeft(), face);
            window.restore();
            if (overlay)
                MergeRedOverlay(window, cardRect.topLeft());
        });
    } else if (drawMode == game2::DrawMode::Raw && picture <= 56) {
        // An empty Pile's picture, as it is.
        if (!FetchPicture(card, fetched))
            return;
        DrawOnWindow(QRect(cardRect.topLeft(), fetched.size()), [&](QPainter& window) {
            window.setCompositionMode(QPainter::CompositionMode_Source);
            window.drawImage(cardRect.topLeft(), fetched);
            window.setCompositionMode(QPainter::CompositionMode_SourceOver);
        });
    } else if (drawMode == game2::DrawMode::Erase) {
        DrawOnWindow(cardRect, [&](QPainter& window) { window.fillRect(cardRect, Rgb(colour)); });
    }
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
        // 6. The band goes to the window with the table area, below.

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

    }
    // 6. and 10. The band and the table area to the window, in one go; the
    // frame always.
    const bool suspended = table_.PaintSuspended;
    const bool fullRepaint = table_.FullRepaint;
    // The band and the table area cover everything under the buttons the
    // rectangle reaches.
    DrawOnWindow(QRect(0, 0, geometry_.TableWidth, clientHeight), [&](QPainter& window) {
        if (!suspended) {
            CopyRect(window, topBandBitmap_,
                     QRect(QPoint(6, 6), QPoint(geometry_.TableWidth - 6 - 1, geometry_.TopBandHeight - 1)));
            if (fullRepaint)
                DrawWindowFrame(window, geometry_.TableWidth, clientHeight);
            CopyRect(window, tableBitmap_,
                     QRect(QPoint(6, geometry_.TopBandHeight),
                           QPoint(geometry_.TableWidth - 6 - 1, geometry_.TableHeight - 1)));
        }
        DrawWindowFrame(window, geometry_.TableWidth, clientHeight);
    }, !suspended);
    table_.FullRepaint = false;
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
        DrawOnWindow(QRect(QPoint(x, y), blankBitmap_.size()), [&](QPainter& window) {
            window.setCompositionMode(QPainter::CompositionMode_Source);
            window.drawImage(x, y, blankBitmap_);
            window.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }, true);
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
    DrawPlaceOnWindow(backgroundColor_, game2::DrawMode::Normal, card, toY, toX);
    table_.PaintSuspended = false;
}

void TForm1::DrawOnWindow(const QRect& rect, const WindowDrawing& draw, bool coversButtons)
{
    if (!tableArea_ || imagesReleased_)
        return;
    if (windowPainter_) {
        draw(*windowPainter_);
        return;
    }
    // The buttons on the table are painted again after whatever is drawn
    // under them. Drawing that leaves some of the pixels under a button as
    // they were goes round the buttons, so that no button is painted over
    // its own earlier picture (its smoothed edges would darken each time).
    // Drawing that paints all of them anew keeps the plain rectangle, which
    // is copied much faster than one with holes.
    QRegion area(rect.intersected(tableArea_->rect()));
    if (!coversButtons)
        for (const QObject* child : tableArea_->children())
            if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isVisible())
                area -= widget->geometry();
    if (area.isEmpty() || pendingDrawing_)
        return;
    // The paint event this asks for draws it (PaintSurface); a window that
    // cannot show anything now sends none.
    pendingDrawing_ = &draw;
    pendingArea_ = area;
    tableArea_->repaint(area);
    pendingDrawing_ = nullptr;
}

void TForm1::SurfaceResized()
{
    if (!tableArea_)
        return;
    FollowClientSize();
    // The next paint draws everything again.
    table_.FullRepaint = true;
    for (bool& changed : table_.ColumnChanged)
        changed = true;
}

void TForm1::RepaintForSystem(QPainter& painter)
{
    const QColor background = Rgb(backgroundColor_);
    painter.fillRect(tableArea_->rect(), background);
    if (!pictureBitmap_.isNull() && !pictureRect_.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect_, pictureBitmap_);
        painter.restore();
    }
    if (topBandBitmap_.isNull() || tableBitmap_.isNull())
        return;
    if (!table_.PaintSuspended) {
        FormPaint();
        return;
    }
    // A card in flight: the table as its images hold it, and the flight's
    // next steps go on over it.
    CopyRect(painter, topBandBitmap_, QRect(QPoint(6, 6), QPoint(geometry_.TableWidth - 6 - 1, geometry_.TopBandHeight - 1)));
    CopyRect(painter, tableBitmap_,
             QRect(QPoint(6, geometry_.TopBandHeight), QPoint(geometry_.TableWidth - 6 - 1, geometry_.TableHeight - 1)));
    FormPaint();
}

void TForm1::PaintSurface(QPainter& painter, const QRegion& region)
{
    if (windowPainter_)
        return;
    windowPainter_ = &painter;
    // Whatever the program did not ask for itself is the system's request.
    const bool own = pendingDrawing_ && region.subtracted(pendingArea_).isEmpty();
    if (!own)
        RepaintForSystem(painter);
    if (pendingDrawing_)
        (*pendingDrawing_)(painter);
    windowPainter_ = nullptr;
}

QImage TForm1::WindowImage() const
{
    QBackingStore* store = tableArea_ ? tableArea_->backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage& image = *static_cast<const QImage*>(device);
    const qreal ratio = image.devicePixelRatio();
    const QPoint at = tableArea_->mapTo(tableArea_->window(), QPoint(0, 0));
    const QRect area(QPointF(at * ratio).toPoint(), QSizeF(tableArea_->size() * ratio).toSize());
    QImage shown = image.copy(area).convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}
