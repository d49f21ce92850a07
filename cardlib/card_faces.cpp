// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardlib/card_faces.h"

#include "cardlib/card_canvas.h"
#include "cardlib/suit_shapes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <utility>
#include <vector>

namespace cardgen {
namespace {

const QColor FaceWhite(255, 255, 255);
const QColor SuitRed(0xc8, 0x10, 0x2e);
const QColor SuitBlack(0, 0, 0);
const QColor TableGreen(0, 153, 0);
const QColor PileOutline(70, 190, 70);
const QColor PileSymbol(95, 205, 95);
const QColor PileSymbolFill(18, 168, 18);
const QColor PanelFill(0xfb, 0xf2, 0xd5);
const QColor PanelGold(0xd9, 0xa4, 0x1e);
const QColor PanelBlue(0x1f, 0x4e, 0x9c);

constexpr double W = PictureWidth;
constexpr double H = PictureHeight;

QColor SuitColour(int suit) { return (suit == Hearts || suit == Diamonds) ? SuitRed : SuitBlack; }

const char* const RankLetters[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// `shape` turned by 180 degrees about its own centre.
QPainterPath Turned(const QPainterPath& shape, QPointF centre)
{
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(180);
    turn.translate(-centre.x(), -centre.y());
    return turn.map(shape);
}

QRectF BoxAround(QPointF centre, double width, double height)
{
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

// Draws `draw` once upright and once turned by 180 degrees about the card's
// centre, as on a double-ended card.
template <typename Draw> void BothEnds(Canvas& p, Draw draw)
{
    draw();
    p.save();
    p.translate(W, H);
    p.rotate(180);
    draw();
    p.restore();
}

void DrawIndex(Canvas& p, int suit, int rank)
{
    const QColor colour = SuitColour(suit);
    BothEnds(p, [&] {
        p.fillPath(TextShape(RankLetters[rank], QRectF(4, 5, 10, 10)), colour);
        p.fillPath(SuitShape(suit, BoxAround({9, 21}, 8, 9)), colour);
    });
}

// Pip centres for the ranks 2..10 in a grid: x 0 left, 1 middle, 2 right;
// y in twelfths of the pip field from top (0) to bottom (12), so that the
// middle pips of the 7 and 8 sit a quarter in and those of the 10 a sixth.
using Pip = std::pair<int, int>;
std::vector<Pip> PipLayout(int count)
{
    const std::vector<Pip> sides4 = {{0, 0}, {2, 0}, {0, 12}, {2, 12}};
    const std::vector<Pip> sides6 = {{0, 0}, {2, 0}, {0, 6}, {2, 6}, {0, 12}, {2, 12}};
    const std::vector<Pip> sides8 = {{0, 0}, {2, 0}, {0, 4}, {2, 4}, {0, 8}, {2, 8}, {0, 12}, {2, 12}};
    auto plus = [](std::vector<Pip> base, std::initializer_list<Pip> more) {
        base.insert(base.end(), more);
        return base;
    };
    switch (count) {
    case 2: return {{1, 0}, {1, 12}};
    case 3: return {{1, 0}, {1, 6}, {1, 12}};
    case 4: return sides4;
    case 5: return plus(sides4, {{1, 6}});
    case 6: return sides6;
    case 7: return plus(sides6, {{1, 3}}); // the extra pip sits high
    case 8: return plus(sides6, {{1, 3}, {1, 9}});
    case 9: return plus(sides8, {{1, 6}});
    default: return plus(sides8, {{1, 2}, {1, 10}});
    }
}

void DrawPips(Canvas& p, int suit, int count)
{
    constexpr double columnX[3] = {23, 36, 49};
    constexpr double top = 16;
    constexpr double bottom = 80;
    constexpr double pipW = 11.5;
    constexpr double pipH = 12.5;
    const QColor colour = SuitColour(suit);
    for (const auto& [column, row] : PipLayout(count)) {
        const double y = top + row * (bottom - top) / 12;
        const QPointF centre(columnX[column], y);
        QPainterPath pip = SuitShape(suit, BoxAround(centre, pipW, pipH));
        // Pips in the lower half point the other way, as on printed cards.
        if (y > H / 2 + 0.5)
            pip = Turned(pip, centre);
        p.fillPath(pip, colour);
    }
}

void DrawAce(Canvas& p, int suit)
{
    const double size = (suit == Spades) ? 34 : 28;
    p.fillPath(SuitShape(suit, BoxAround({W / 2, H / 2}, size, size * 1.08)), SuitColour(suit));
}

// What the court figure wears on its head: a pointed crown for the King, a
// rounded coronet for the Queen, a cap with a feather for the Jack.
// `top` is the centre of the head's top edge.
QPainterPath Headdress(int rank, QPointF top)
{
    QPainterPath path;
    const double x = top.x();
    const double y = top.y();
    if (rank == 12) {
        path.moveTo(x - 6, y + 1.5);
        path.lineTo(x - 6.5, y - 5);
        path.lineTo(x - 3, y - 2);
        path.lineTo(x, y - 6.5);
        path.lineTo(x + 3, y - 2);
        path.lineTo(x + 6.5, y - 5);
        path.lineTo(x + 6, y + 1.5);
        path.closeSubpath();
    } else if (rank == 11) {
        path.moveTo(x - 5.5, y + 1.5);
        path.lineTo(x - 5.5, y - 2.5);
        path.quadTo(x - 2.5, y - 1, x, y - 5);
        path.quadTo(x + 2.5, y - 1, x + 5.5, y - 2.5);
        path.lineTo(x + 5.5, y + 1.5);
        path.closeSubpath();
    } else {
        path.moveTo(x - 6.5, y + 1.5);
        path.quadTo(x - 5, y - 4, x + 1, y - 3.5);
        path.quadTo(x + 6, y - 3, x + 6.5, y + 1.5);
        path.closeSubpath();
        QPainterPath feather;
        feather.moveTo(x + 2, y - 3);
        feather.quadTo(x + 8, y - 7, x + 10, y - 4);
        feather.quadTo(x + 7, y - 3.5, x + 3.5, y - 1.5);
        feather.closeSubpath();
        path = path.united(feather);
    }
    return path;
}

// One half of a court picture: a bust with its headdress beside the letter
// and the suit. The other half repeats it turned by 180 degrees.
void DrawCourtHalf(Canvas& p, int suit, int rank, const QRectF& panel)
{
    const QColor colour = SuitColour(suit);
    const QColor outline(110, 70, 20);
    const QColor skin(0xf6, 0xd9, 0xb8);
    const double cx = 41;
    const double bottom = H / 2;

    // Robe: shoulders sloping down to the middle of the card.
    QPainterPath robe;
    robe.moveTo(cx - 5, 28);
    robe.quadTo(cx - 12, 29, cx - 13, bottom);
    robe.lineTo(cx + 13, bottom);
    robe.quadTo(cx + 12, 29, cx + 5, 28);
    robe.closeSubpath();
    p.setPen(QPen(outline, 0.7));
    p.setBrush(colour);
    p.drawPath(robe.intersected([&] {
        QPainterPath clip;
        clip.addRect(panel);
        return clip;
    }()));
    // Gold collar and a blue front trimmed with gold.
    QPainterPath collar;
    collar.moveTo(cx - 5.5, 28);
    collar.lineTo(cx, 36);
    collar.lineTo(cx + 5.5, 28);
    collar.lineTo(cx + 3, 27.5);
    collar.lineTo(cx, 32);
    collar.lineTo(cx - 3, 27.5);
    collar.closeSubpath();
    QPainterPath front;
    front.moveTo(cx - 2, 33);
    front.lineTo(cx + 2, 33);
    front.lineTo(cx + 6, bottom);
    front.lineTo(cx - 6, bottom);
    front.closeSubpath();
    p.setPen(QPen(PanelGold, 1.0));
    p.setBrush(PanelBlue);
    p.drawPath(front);
    p.setPen(QPen(outline, 0.7));
    p.setBrush(PanelGold);
    p.drawPath(collar);
    // Head; the King wears a beard.
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx, 22), 4.6, 5.2);
    if (rank == 12) {
        QPainterPath beard;
        beard.moveTo(cx - 4.2, 23);
        beard.quadTo(cx, 32, cx + 4.2, 23);
        beard.quadTo(cx, 26, cx - 4.2, 23);
        p.setBrush(QColor(0x8a, 0x5a, 0x2b));
        p.drawPath(beard);
    }
    p.setBrush(PanelGold);
    p.drawPath(Headdress(rank, {cx, 16.8}));

    p.setPen(Qt::NoPen);
    p.fillPath(TextShape(RankLetters[rank], BoxAround({24.5, 16.5}, 9, 11)), colour);
    p.fillPath(SuitShape(suit, BoxAround({24.5, 28.5}, 8, 9)), colour);
}

void DrawCourt(Canvas& p, int suit, int rank)
{
    const QRectF panel(17.5, 7.5, 37, 81);
    p.setPen(Qt::NoPen);
    p.setBrush(PanelFill);
    p.drawRect(panel);
    BothEnds(p, [&] { DrawCourtHalf(p, suit, rank, panel); });
    // Dividing band across the middle and the frame.
    p.fillRect(QRectF(panel.left(), H / 2 - 0.75, panel.width(), 1.5), PanelBlue);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(PanelGold, 1.0));
    p.drawRect(panel.adjusted(2, 2, -2, -2));
    p.setPen(QPen(SuitColour(suit), 1.0));
    p.drawRect(panel);
}

QImage DrawFace(int suit, int rank, std::vector<RecordedShape>* shapes)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    Canvas p(image, FaceWhite, shapes);
    DrawIndex(p, suit, rank);
    if (rank == 0)
        DrawAce(p, suit);
    else if (rank < 10)
        DrawPips(p, suit, rank + 1);
    else
        DrawCourt(p, suit, rank);
    return image;
}

QImage DrawEmptyPile(int suit, std::vector<RecordedShape>* shapes)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    Canvas p(image, TableGreen, shapes);
    p.setPen(QPen(PileOutline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5, W - 7, H - 7), 5, 5);
    p.setPen(QPen(PileSymbol, 2.0));
    p.setBrush(PileSymbolFill);
    p.drawPath(SuitShape(suit, BoxAround({W / 2, H / 2}, 34, 37)));
    return image;
}

} // namespace

QImage DrawPicture(int number, std::vector<RecordedShape>* shapes)
{
    if (number >= 53)
        return DrawEmptyPile(number - 53, shapes);
    return DrawFace((number - 1) / 13, (number - 1) % 13, shapes);
}

} // namespace cardgen
