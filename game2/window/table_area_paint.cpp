// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the card table: one card place, the whole table from its
// off-screen images, and the short flight of a card to its Pile.
//
// The table is drawn into off-screen images first and copied from there to
// the window, the table view, whose pixels live in the window's backing
// store. The off-screen images use the same coordinates as the view,
// so a rectangle copies to the same place. They are kept at the screen's
// device pixel ratio: painters on them work in screen points, and only the
// card faces, drawn pixel by pixel, go by the image pixels themselves.
#include "game2/window/table_area.h"

#include "game2/core/cards.h"
#include "game2/core/table.h"
#include "game2/session/game_session.h"
#include "game2/window/card_face.h"
#include "game2/window/flight_path.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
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
    // A one-point rectangle: on an image of more pixels per point it fills
    // whole pixels as the line does on one of one.
    painter.fillRect(
        QRect(QPoint(std::min(x1, endX), std::min(y1, endY)), QPoint(std::max(x1, endX), std::max(y1, endY))), colour);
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
    const qreal ratio = source.devicePixelRatio();
    if (ratio == 1)
        painter.drawImage(rect.topLeft(), source, rect);
    else
        painter.drawImage(QRectF(rect), source,
                          QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The image's height in screen points.
int PointHeight(const QImage& image) { return qRound(image.height() / image.devicePixelRatio()); }

} // namespace

void TTableArea::DrawPlace(Canvas canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x,
                           int rowsShown)
{
    ++drawPlaceCount_;
    QImage* image = nullptr;
    switch (canvas) {
    case Canvas::Window: break;
    case Canvas::TopBand: image = &topBandBitmap_; break;
    case Canvas::Table: image = &tableBitmap_; break;
    case Canvas::Blank: image = &blankBitmap_; break;
    }
    if (imagesReleased_ || (image && image->isNull()) || !CardLibraryLoaded() || CardLibraryFailed())
        return;
    const QRect cardRect(x, y, geometry_->Cards.CardWidth, geometry_->Cards.CardHeight);
    const bool selected = drawMode == game2::DrawMode::Selected;
    const int picture = game2::CardPicture(card);

    if ((drawMode == game2::DrawMode::Normal || selected) && picture <= 52) {
        DrawFace(image, cardRect, card, selected, rowsShown);
    } else if (drawMode == game2::DrawMode::Raw && picture <= 56) {
        DrawRawPicture(image, cardRect, card);
    } else if (drawMode == game2::DrawMode::Erase) {
        const auto erase = [&](QPainter& painter) { painter.fillRect(cardRect, Rgb(colour)); };
        if (image) {
            QPainter painter(image);
            erase(painter);
        } else {
            DrawOnWindow(cardRect, erase);
        }
    }
}

void TTableArea::DrawFace(QImage* image, const QRect& cardRect, int card, bool selected, int rowsShown)
{
    // The picture is fetched anew for every draw, at the card's size in the
    // images' pixels; the face is clipped to the rounded card inside its
    // black border (two pixels all round, and no speck of the face beyond
    // it at the corners), stretched over the card with large cards,
    // inverted when selected. Black pip cards (Two to Ten) get the red
    // overlay merged in when selected.
    const QRect pixelRect = PixelRect(cardRect);
    QImage fetched;
    if (!FetchPicture(game2::CardPicture(card), pixelRect.size(), fetched))
        return;
    const bool overlay = selected && NeedsRedOverlay(card);
    if (!image) {
        DrawFaceOnWindow(cardRect, fetched, selected, overlay);
        return;
    }
    if (!FaceDrawer().Draw(*image, pixelRect, fetched, !settings_->OrigCardSize, selected, ratio_,
                           selected ? -1 : rowsShown))
        return;
    if (!selected)
        return;
    // The overlay goes onto the image itself, so a later copy of the table
    // image keeps the selected card's look; the selection shows at once.
    if (overlay) {
        QPainter painter(image);
        MergeRedOverlay(painter, cardRect.topLeft());
    }
    DrawOnWindow(cardRect, [&](QPainter& window) { CopyRect(window, *image, cardRect); });
}

void TTableArea::DrawFaceOnWindow(const QRect& cardRect, const QImage& fetched, bool selected, bool overlay)
{
    // The face is made on a card-sized image and goes on through the card's
    // outline, so the window's own pixels stay at its corners.
    QImage face(PixelRect(cardRect).size(), QImage::Format_RGB32);
    if (face.isNull() || !FaceDrawer().Draw(face, face.rect(), fetched, !settings_->OrigCardSize, selected, ratio_))
        return;
    if (ratio_ != 1) {
        // The outline's pixels are finer than the window's clip, which goes
        // by points: the corners go clear instead.
        QImage cut(face.size(), QImage::Format_ARGB32_Premultiplied);
        cut.fill(Qt::transparent);
        {
            QPainter painter(&cut);
            painter.setClipRegion(FaceDrawer().OutlineRegion(face.size(), ratio_));
            painter.drawImage(0, 0, face);
        }
        cut.setDevicePixelRatio(ratio_);
        DrawOnWindow(cardRect, [&](QPainter& window) {
            window.drawImage(cardRect.topLeft(), cut);
            if (overlay)
                MergeRedOverlay(window, cardRect.topLeft());
        });
        return;
    }
    const QRegion outline = FaceDrawer().OutlineRegion(cardRect.size()).translated(cardRect.topLeft());
    DrawOnWindow(cardRect, [&](QPainter& window) {
        window.save();
        window.setClipRegion(outline, Qt::IntersectClip);
        window.setCompositionMode(QPainter::CompositionMode_Source);
        window.drawImage(cardRect.topLeft(), face);
        window.restore();
        if (overlay)
            MergeRedOverlay(window, cardRect.topLeft());
    });
}

void TTableArea::DrawRawPicture(QImage* image, const QRect& cardRect, int card)
{
    // An empty Pile's picture, as it is: no clip, no border, no stretch over
    // a large card; its 72 x 96 points fetched at the pixels they cover.
    const QRect natural(cardRect.topLeft(), QSize(72, 96));
    QImage fetched;
    if (!FetchPicture(card, PixelRect(natural).size(), fetched))
        return;
    const auto put = [&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (ratio_ == 1)
            painter.drawImage(cardRect.topLeft(), fetched);
        else
            painter.drawImage(QRectF(natural), fetched, QRectF(fetched.rect()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    if (image) {
        QPainter painter(image);
        put(painter);
    } else {
        DrawOnWindow(ratio_ == 1 ? QRect(cardRect.topLeft(), fetched.size()) : natural, put);
    }
}

int TTableArea::RowsShownInColumn(const game2::ColumnRec& column, int slot, int drawn)
{
    const int next = slot + 1;
    if (column.drawMode[slot] != game2::DrawMode::Normal || next >= drawn || !column.occupied[next] ||
        column.x[next] != column.x[slot] || game2::CardPicture(column.card[next]) > 52 ||
        (column.drawMode[next] != game2::DrawMode::Normal && column.drawMode[next] != game2::DrawMode::Selected))
        return -1;
    const QSize size(geometry_->Cards.CardWidth, geometry_->Cards.CardHeight);
    const QRect upper = PixelRect(QRect(QPoint(column.x[slot], column.y[slot]), size));
    const QRect lower = PixelRect(QRect(QPoint(column.x[next], column.y[next]), size));
    return FaceDrawer().RowsShownAbove(upper.size(), ratio_, lower.y() - upper.y());
}

bool TTableArea::NeedsRedOverlay(int card)
{
    const int rank = game2::CardRank(card);
    return game2::IsBlack(card) && rank >= 1 && rank <= 9;
}

void TTableArea::MergeRedOverlay(QPainter& painter, QPoint at) const
{
    // Each pixel becomes (not red) or itself.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
    painter.drawImage(at, redBitmap_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TTableArea::DrawMarkedPlaces()
{
    const game2::Table& table = session_->Table();
    // 1.-5. The top band.
    DrawTopBand(table);
    // 7. The table area.
    if (table.FullRepaint)
        tableBitmap_.fill(Rgb(backgroundColor_));
    // 8. The changed Columns. A Column changed by the move that took the
    // last card is drawn too, so that the card leaves its Column before the
    // game is won.
    DrawChangedColumns(table);
    // 9. The information panel, when in use.
    DrawInfoPanel();
}

void TTableArea::DrawTopBand(const game2::Table& table)
{
    const TableGeometry& g = *geometry_;
    // 1. A full repaint starts the band afresh with both row frames.
    if (table.FullRepaint)
        topBandBitmap_.fill(Rgb(backgroundColor_));
    // 2.-3. The row frames.
    if (table.RoomsChanged || table.FullRepaint)
        DrawRowFrame(topBandBitmap_, g, backgroundColor_, g.Cards.LeftMargin);
    if (table.PilesChanged || table.FullRepaint)
        DrawRowFrame(topBandBitmap_, g, backgroundColor_, g.Cards.PilesLeft);
    // 4. Rooms, every time.
    for (const game2::PlaceRec& room : table.Rooms) {
        if (room.occupied) {
            DrawPlace(Canvas::TopBand, backgroundColor_, room.drawMode, room.card, room.y, room.x);
        } else {
            DrawPlace(Canvas::TopBand, backgroundColor_, game2::DrawMode::Erase, room.card, room.y, room.x);
            DrawEmptyPlaceLine(topBandBitmap_, g.Cards.CardHeight, room);
        }
    }
    // 5. Piles, every time; an empty one shows its suit's picture.
    for (int i = 0; i < game2::PileCount; ++i) {
        const game2::PlaceRec& pile = table.Piles[i];
        if (pile.occupied) {
            DrawPlace(Canvas::TopBand, backgroundColor_, pile.drawMode, pile.card, pile.y, pile.x);
        } else {
            DrawPlace(Canvas::TopBand, backgroundColor_, game2::DrawMode::Raw, table.EmptyPilePicture[i], pile.y,
                      pile.x);
            DrawEmptyPlaceLine(topBandBitmap_, g.Cards.CardHeight, pile);
        }
    }
}

void TTableArea::DrawChangedColumns(const game2::Table& table)
{
    // A full repaint has just emptied the table image: every Column is drawn
    // again, whether or not a repaint since its last change took its mark.
    for (int k = 0; k < game2::ColumnCount; ++k)
        if (table.ColumnChanged[k] || table.FullRepaint)
            DrawColumn(table, k);
}

void TTableArea::DrawColumn(const game2::Table& table, int index)
{
    const TableGeometry& g = *geometry_;
    const game2::ColumnRec& column = table.Columns[index];
    int count = 0;
    for (int r = 0; r < game2::ColumnSlots; ++r)
        if (column.occupied[r])
            ++count;
    // The strip of the Column's place, also when it is empty and its slots
    // hold no position. A full repaint has just filled the whole table.
    const int x0 = g.Cards.ColumnX(index);
    if (!table.FullRepaint) {
        QPainter painter(&tableBitmap_);
        painter.fillRect(
            QRect(QPoint(x0 - 1, g.TopBandHeight), QPoint(x0 + g.Cards.CardWidth, PointHeight(tableBitmap_) - 1)),
            Rgb(backgroundColor_));
    }
    // Top to bottom: each card covers the one above it but for its top
    // CardOverlap pixels, which is all of it that is drawn (and its rows
    // beside the lower card's rounded corners).
    for (int r = 0; r < count; ++r) {
        if (!column.occupied[r])
            continue;
        DrawPlace(Canvas::Table, backgroundColor_, column.drawMode[r], column.card[r], column.y[r], column.x[r],
                  RowsShownInColumn(column, r, count));
    }
}

void TTableArea::DrawInfoPanel()
{
    if ((session_->Panel().DetailsShown() || session_->Flags().ShowMoves) && panelPicture_.Ready()) {
        QPainter painter(&tableBitmap_);
        painter.drawImage(geometry_->InfoPanelLeft, geometry_->InfoPanelTop, panelPicture_.Image());
    }
}

void TTableArea::ShowTableImages(QPainter& window, bool suspended, bool fullRepaint) const
{
    const int clientHeight = ClientHeight();
    if (!suspended) {
        CopyRect(window, topBandBitmap_,
                 QRect(QPoint(6, 6), QPoint(geometry_->TableWidth - 6 - 1, geometry_->TopBandHeight - 1)));
        if (fullRepaint)
            DrawWindowFrame(window, geometry_->TableWidth, clientHeight);
        CopyRect(window, tableBitmap_,
                 QRect(QPoint(6, geometry_->TopBandHeight),
                       QPoint(geometry_->TableWidth - 6 - 1, geometry_->TableHeight - 1)));
    }
    DrawWindowFrame(window, geometry_->TableWidth, clientHeight);
}

void TTableArea::FormPaint()
{
    FollowScreenRatio();
    if (imagesReleased_ || topBandBitmap_.isNull() || tableBitmap_.isNull())
        return;
    const bool suspended = session_->Table().PaintSuspended;
    const bool fullRepaint = session_->Table().FullRepaint;
    if (!suspended)
        DrawMarkedPlaces();
    // 6. and 10. The band and the table area to the window, in one go; the
    // frame always.
    DrawOnWindow(QRect(0, 0, geometry_->TableWidth, ClientHeight()),
                 [&](QPainter& window) { ShowTableImages(window, suspended, fullRepaint); });
    session_->RepaintDone(suspended);
    AnnounceTable();
}

void TTableArea::DrawPlaceOnWindow(game2::DrawMode drawMode, int card, int x, int y)
{
    DrawPlace(Canvas::Window, backgroundColor_, drawMode, card, y, x);
    AnnounceTable();
}

void TTableArea::ShowFlightFrame(const QImage& face, int x, int y)
{
    DrawOnWindow(QRect(QPoint(x, y), face.deviceIndependentSize().toSize()), [&](QPainter& window) {
        window.setCompositionMode(QPainter::CompositionMode_Source);
        window.drawImage(x, y, face);
        window.setCompositionMode(QPainter::CompositionMode_SourceOver);
    });
}

void TTableArea::AnimateCard(int card, int fromX, int fromY, int toX, int toY, std::function<void()> landed)
{
    // One flight at a time: one still in the air lands first, as it would
    // have before this one could start.
    if (flight_.InAir())
        flight_.LandNow();
    flightLanded_ = std::move(landed);
    const auto tellLanded = [this] {
        if (const std::function<void()> landed = std::exchange(flightLanded_, nullptr))
            landed();
    };
    // Nothing to draw on: the flight is over at once, from the event loop.
    if (imagesReleased_ || blankBitmap_.isNull()) {
        flight_.StartUnseen(tellLanded);
        return;
    }
    // Ordinary paints leave the window alone during the flight.
    session_->SuspendPaint(true);
    // The card's face, its corners in the table colour. The flight keeps its
    // own copy: the images may be made anew while it is in the air.
    DrawPlace(Canvas::Blank, backgroundColor_, game2::DrawMode::Normal, card, 0, 0);
    // The start frame now, then each step drawn over the earlier ones (the
    // repaint after the move clears the trail), and the card at its target.
    flight_.Start(
        FlightPath(fromX, fromY, toX, toY), geometry_->ScreenClass * moveDelay_,
        [this, face = blankBitmap_](int x, int y) { ShowFlightFrame(face, x, y); },
        [this, card, toX, toY, tellLanded] {
            ShowLanding(card, toX, toY);
            tellLanded();
        });
}

void TTableArea::ShowLanding(int card, int x, int y)
{
    DrawPlace(Canvas::Window, backgroundColor_, game2::DrawMode::Normal, card, y, x);
    session_->SuspendPaint(false);
    AnnounceTable();
}

void TTableArea::LandCard()
{
    // The card is drawn at its target; whoever asked finishes the rest.
    flightLanded_ = nullptr;
    flight_.LandNow();
}

void TTableArea::RepaintForSystem(QPainter& painter)
{
    FollowScreenRatio();
    painter.fillRect(rect(), Rgb(backgroundColor_));
    if (!pictureBitmap_.isNull() && !pictureRect_.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect_, pictureBitmap_);
        painter.restore();
    }
    if (imagesReleased_ || topBandBitmap_.isNull() || tableBitmap_.isNull())
        return;
    // The images catch up with the places marked since they were drawn; a
    // card in flight goes on over the images as they are. Nothing of the
    // game changes: the transfer details stay as they are.
    const bool fullRepaint = session_->Table().FullRepaint;
    CatchUpImages();
    ShowTableImages(painter, false, fullRepaint);
}

QRect TTableArea::CardRectAt(int x, int y) const
{
    return QRect(x, y, geometry_->Cards.CardWidth, geometry_->Cards.CardHeight);
}

QRect TTableArea::HintCardRect(game2::Place from, int cards) const
{
    // A Room's card, or the run of `cards` at the bottom of a Column, from
    // its top card's visible edge to the last card.
    const game2::Table& table = session_->Table();
    if (from.kind == game2::PlaceKind::Room)
        return CardRectAt(table.Rooms[from.index].x, table.Rooms[from.index].y);
    if (from.kind != game2::PlaceKind::Column)
        return {};
    const int last = game2::LastSlot(table, from.index);
    if (last < 0)
        return {};
    const int top = std::max(0, last - std::max(1, cards) + 1);
    const game2::ColumnRec& column = table.Columns[from.index];
    return CardRectAt(column.x[top], column.y[top]).united(CardRectAt(column.x[last], column.y[last]));
}

QRect TTableArea::HintTargetRect(game2::Place to) const
{
    // A Room, a Pile, a Column's last card or an empty Column's first place.
    const game2::Table& table = session_->Table();
    switch (to.kind) {
    case game2::PlaceKind::Room: return CardRectAt(table.Rooms[to.index].x, table.Rooms[to.index].y);
    case game2::PlaceKind::Pile: return CardRectAt(table.Piles[to.index].x, table.Piles[to.index].y);
    case game2::PlaceKind::Column: {
        const int last = game2::LastSlot(table, to.index);
        if (last >= 0)
            return CardRectAt(table.Columns[to.index].x[last], table.Columns[to.index].y[last]);
        const game2::Position at = game2::ColumnOrigin(table, geometry_->Cards, to.index);
        return CardRectAt(at.x, at.y);
    }
    case game2::PlaceKind::None: break;
    }
    return {};
}

void TTableArea::InvertOnWindow(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    DrawOnWindow(rect, [&](QPainter& window) {
        window.setCompositionMode(QPainter::RasterOp_NotDestination);
        window.fillRect(rect, Qt::white);
        window.setCompositionMode(QPainter::CompositionMode_SourceOver);
    });
}

void TTableArea::FlashHint(game2::Place from, int cards, game2::Place to)
{
    if (imagesReleased_ || topBandBitmap_.isNull() || tableBitmap_.isNull())
        return;
    // A Column emptied since the hint was found has no card to show.
    if (from.kind == game2::PlaceKind::Column && game2::LastSlot(session_->Table(), from.index) < 0)
        return;
    const QRect card = HintCardRect(from, cards);
    const QRect target = HintTargetRect(to);
    // Inverted on the window only; the images keep the table as it is, and
    // put it back after about a second.
    InvertOnWindow(card);
    InvertOnWindow(target);
    const int flash = ++hintFlashes_;
    QTimer::singleShot(HintFlashMs, this, [this, card, target, flash] {
        if (flash == hintFlashes_)
            ShowImagesIn({card, target});
    });
}

void TTableArea::CatchUpImages()
{
    // A card in flight goes on over the images as they are.
    if (session_->Table().PaintSuspended)
        return;
    DrawMarkedPlaces();
    session_->RepaintDone(false);
}

void TTableArea::ShowImagesIn(std::initializer_list<QRect> rects)
{
    if (imagesReleased_ || topBandBitmap_.isNull() || tableBitmap_.isNull())
        return;
    CatchUpImages();
    const int band = geometry_->TopBandHeight;
    for (const QRect& rect : rects) {
        if (rect.isEmpty())
            continue;
        DrawOnWindow(rect, [&](QPainter& window) {
            const QRect top = rect.intersected(QRect(0, 0, geometry_->TableWidth, band));
            const QRect below =
                rect.intersected(QRect(0, band, geometry_->TableWidth, PointHeight(tableBitmap_) - band));
            if (!top.isEmpty())
                CopyRect(window, topBandBitmap_, top);
            if (!below.isEmpty())
                CopyRect(window, tableBitmap_, below);
        });
    }
}
