#include "card_faces.h"

#include "suit_shapes.h"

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

QColor SuitColour(int suit)
{
    return (suit == Hearts || suit == Diamonds) ? SuitRed : SuitBlack;
}

const char* const RankLetters[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// `text` in the bold face as a path whose ink fills `box` in height; wide
// texts ("10") are narrowed to the box width instead of overflowing.
QPainterPath TextShape(const QString& text, const QRectF& box)
{
    QFont font("Liberation Sans");
    font.setFamilies({"Liberation Sans", "Arial"});
    font.setBold(true);
    font.setPixelSize(200);
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF ink = raw.boundingRect();
    const double sy = box.height() / ink.height();
    const double sx = std::min(sy, box.width() / ink.width());
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(sx, sy);
    fit.translate(-ink.center().x(), -ink.center().y());
    return fit.map(raw);
}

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
template <typename Draw>
void BothEnds(QPainter& p, Draw draw)
{
    draw();
    p.save();
    p.translate(W, H);
    p.rotate(180);
    draw();
    p.restore();
}

void DrawIndex(QPainter& p, int suit, int rank)
{
    const QColor colour = SuitColour(suit);
    BothEnds(p, [&] {
        p.fillPath(TextShape(RankLetters[rank], QRectF(4, 5, 10, 10)), colour);
        p.fillPath(SuitShape(suit, BoxAround({9, 21}, 8, 9)), colour);
    });
}

// Pip centres for the ranks 2..10 in a grid: x 0 left, 1 middle, 2 right;
// y in sixths of the pip field from top (0) to bottom (6).
using Pip = std::pair<int, int>;
std::vector<Pip> PipLayout(int count)
{
    const std::vector<Pip> sides4 = {{0, 0}, {2, 0}, {0, 6}, {2, 6}};
    const std::vector<Pip> sides6 = {{0, 0}, {2, 0}, {0, 3}, {2, 3}, {0, 6}, {2, 6}};
    const std::vector<Pip> sides8 = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {0, 4}, {2, 4}, {0, 6}, {2, 6}};
    auto plus = [](std::vector<Pip> base, std::initializer_list<Pip> more) {
        base.insert(base.end(), more);
        return base;
    };
    switch (count) {
    case 2: return {{1, 0}, {1, 6}};
    case 3: return {{1, 0}, {1, 3}, {1, 6}};
    case 4: return sides4;
    case 5: return plus(sides4, {{1, 3}});
    case 6: return sides6;
    case 7: return plus(sides6, {{1, 1}}); // the extra pip sits high
    case 8: return plus(sides6, {{1, 1}, {1, 5}});
    case 9: return plus(sides8, {{1, 3}});
    default: return plus(sides8, {{1, 1}, {1, 5}});
    }
}

void DrawPips(QPainter& p, int suit, int count)
{
    constexpr double columnX[3] = {23, 36, 49};
    constexpr double top = 16;
    constexpr double bottom = 80;
    constexpr double pipW = 11.5;
    constexpr double pipH = 12.5;
    // The 7 and 8 place their middle pips between the rows of the 6, the
    // 10 between the rows of the 9.
    const double sixth = (count == 7 || count == 8) ? (bottom - top) / 4 : (bottom - top) / 6;
    const QColor colour = SuitColour(suit);
    for (const auto& [column, row] : PipLayout(count)) {
        double y = top + row * (bottom - top) / 6;
        if ((count == 7 || count == 8) && column == 1)
            y = (row == 1) ? top + sixth : bottom - sixth;
        const QPointF centre(columnX[column], y);
        QPainterPath pip = SuitShape(suit, BoxAround(centre, pipW, pipH));
        // Pips in the lower half point the other way, as on printed cards.
        if (y > H / 2 + 0.5)
            pip = Turned(pip, centre);
        p.fillPath(pip, colour);
    }
}

void DrawAce(QPainter& p, int suit)
{
    const double size = (suit == Spades) ? 34 : 28;
    p.fillPath(SuitShape(suit, BoxAround({W / 2, H / 2}, size, size * 1.08)), SuitColour(suit));
}

// A small crown above the court letter: three points for the King, a
// rounded coronet for the Queen, a flat cap for the Jack.
QPainterPath Headdress(int rank, QPointF base)
{
    QPainterPath path;
    const double x = base.x() - 7;
    const double y = base.y();
    if (rank == 12) {
        path.moveTo(x, y);
        path.lineTo(x, y - 6);
        path.lineTo(x + 3.5, y - 3);
        path.lineTo(x + 7, y - 7.5);
        path.lineTo(x + 10.5, y - 3);
        path.lineTo(x + 14, y - 6);
        path.lineTo(x + 14, y);
        path.closeSubpath();
    } else if (rank == 11) {
        path.moveTo(x + 1, y);
        path.lineTo(x + 1, y - 4);
        path.quadTo(x + 4, y - 2, x + 7, y - 6.5);
        path.quadTo(x + 10, y - 2, x + 13, y - 4);
        path.lineTo(x + 13, y);
        path.closeSubpath();
    } else {
        path.addRoundedRect(QRectF(x + 2, y - 4.5, 10, 4.5), 2, 2);
    }
    return path;
}

void DrawCourt(QPainter& p, int suit, int rank)
{
    const QColor colour = SuitColour(suit);
    const QRectF panel(17.5, 7.5, 37, 81);
    p.setPen(Qt::NoPen);
    p.setBrush(PanelFill);
    p.drawRect(panel);
    // Upper half with letter, headdress and suit; the lower half repeats it
    // turned, as on a double-headed court card.
    BothEnds(p, [&] {
        const QPointF letterCentre(W / 2 - 2, 28);
        p.fillPath(Headdress(rank, {letterCentre.x() - 0.5, 18.5}), PanelGold);
        p.setPen(QPen(QColor(120, 80, 0), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Headdress(rank, {letterCentre.x() - 0.5, 18.5}));
        p.setPen(Qt::NoPen);
        p.fillPath(TextShape(RankLetters[rank], BoxAround(letterCentre, 13, 15)), colour);
        p.fillPath(SuitShape(suit, BoxAround({46, 19}, 8, 9)), colour);
        p.fillPath(SuitShape(suit, BoxAround({W / 2, 41}, 9, 9.5)), colour);
    });
    // Dividing band across the middle and the frame.
    p.fillRect(QRectF(panel.left(), H / 2 - 0.75, panel.width(), 1.5), PanelBlue);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(PanelGold, 1.0));
    p.drawRect(panel.adjusted(2, 2, -2, -2));
    p.setPen(QPen(colour, 1.0));
    p.drawRect(panel);
}

QImage DrawFace(int suit, int rank)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(FaceWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawIndex(p, suit, rank);
    if (rank == 0)
        DrawAce(p, suit);
    else if (rank < 10)
        DrawPips(p, suit, rank + 1);
    else
        DrawCourt(p, suit, rank);
    return image;
}

QImage DrawEmptyPile(int suit)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(TableGreen);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(PileOutline, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5, W - 7, H - 7), 5, 5);
    p.setPen(QPen(PileSymbol, 2.0));
    p.setBrush(PileSymbolFill);
    p.drawPath(SuitShape(suit, BoxAround({W / 2, H / 2}, 34, 37)));
    return image;
}

} // namespace

QImage DrawPicture(int number)
{
    if (number >= 53)
        return DrawEmptyPile(number - 53);
    return DrawFace((number - 1) / 13, (number - 1) % 13);
}

} // namespace cardgen
