// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/program_icon.h"

#include "cardlib/suit_shapes.h"

#include <QFont>
#include <QPainter>
#include <QTransform>
#include <QXmlStreamWriter>

#include <algorithm>

namespace icongen {
namespace {

// The colours of the card table and of the card pictures.
const QColor TableGreen(0, 153, 0);
const QColor FrameGreen(0, 218, 0);
const QColor EdgeGreen(0, 102, 0);
const QColor SuitRed(0xc8, 0x10, 0x2e);
const QColor SuitBlack(0, 0, 0);
const QColor CardEdge(51, 51, 51);
const QColor Shadow(0, 0, 0, 70);

// One card of the fan: its face colour, the index in its top left corner,
// and how far it is turned about the common point below the fan.
struct FanCard {
    QColor face;
    const char* rank;
    int suit;
    double angle;
};

// The card's own frame: its top left corner at (0, 0).
constexpr double CardWidth = 92;
constexpr double CardHeight = 124;
constexpr double CardRadius = 9;
// The common turning point of the fan, and how far above it the cards end.
const QPointF FanPoint(128, 199);
constexpr double CardLift = 16;

QColor SuitColour(int suit) { return (suit == cardgen::Hearts || suit == cardgen::Diamonds) ? SuitRed : SuitBlack; }

// From the card's own frame to the canvas.
QTransform CardPlacement(double angle)
{
    QTransform t;
    t.translate(FanPoint.x(), FanPoint.y());
    t.rotate(angle);
    t.translate(-CardWidth / 2, -CardLift - CardHeight);
    return t;
}

QPainterPath RoundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void AddCard(std::vector<IconShape>& shapes, const FanCard& card, bool bigPip)
{
    const QTransform place = CardPlacement(card.angle);
    const QPainterPath outline = RoundedRect(QRectF(0, 0, CardWidth, CardHeight), CardRadius);
    // The shadow falls down and to the right, onto the cards behind.
    shapes.push_back({place.map(outline).translated(3, 4), Shadow, QColor(), 0});
    shapes.push_back({place.map(outline), card.face, CardEdge, 2});

    const QColor ink = SuitColour(card.suit);
    shapes.push_back(
        {place.map(cardgen::TextShape(QString::fromLatin1(card.rank), QRectF(8, 8, 16, 19))), ink, QColor(), 0});
    shapes.push_back({place.map(cardgen::SuitShape(card.suit, QRectF(8, 32, 16, 17))), ink, QColor(), 0});
    if (bigPip) {
        const QRectF pip(CardWidth / 2 - 23, CardHeight / 2 - 20, 46, 48);
        shapes.push_back({place.map(cardgen::SuitShape(card.suit, pip)), ink, QColor(), 0});
    }
}

} // namespace

std::vector<IconShape> ProgramIconShapes()
{
    std::vector<IconShape> shapes;
    // The table: a rounded green square with the table's bright frame
    // inside and a dark edge that holds it against light backgrounds.
    shapes.push_back({RoundedRect(QRectF(16, 16, 224, 224), 36), TableGreen, EdgeGreen, 3});
    shapes.push_back({RoundedRect(QRectF(27, 27, 202, 202), 27), QColor(), FrameGreen, 4});

    const FanCard fan[3] = {
        {QColor(230, 230, 220), "K", cardgen::Spades, -22},
        {QColor(245, 245, 240), "Q", cardgen::Diamonds, 0},
        {QColor(255, 255, 255), "A", cardgen::Hearts, 22},
    };
    for (int i = 0; i < 3; ++i)
        AddCard(shapes, fan[i], i == 2);
    return shapes;
}

QImage PaintIcon(const std::vector<IconShape>& shapes, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(size) / CanvasSize, double(size) / CanvasSize);
    for (const IconShape& shape : shapes) {
        if (shape.stroke.isValid()) {
            QPen pen(shape.stroke, shape.strokeWidth);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
        } else {
            p.setPen(Qt::NoPen);
        }
        p.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        p.drawPath(shape.path);
    }
    p.end();
    return image;
}

namespace {

QString Number(double value) { return QString::number(value, 'f', 2); }

QString Point(const QPainterPath::Element& e) { return Number(e.x) + ' ' + Number(e.y); }

// SVG path data of `path`: moves, lines and cubic curves; a sub-path that
// returns to its start is closed, so its outline joins there too.
QString PathData(const QPainterPath& path)
{
    QString d;
    QPointF start;
    QPointF last;
    auto closeIfBack = [&] {
        if (!d.isEmpty() && last == start)
            d += QStringLiteral(" Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack();
            d += (d.isEmpty() ? QString() : QStringLiteral(" ")) + "M " + Point(e);
            start = last = e;
            break;
        case QPainterPath::LineToElement:
            d += " L " + Point(e);
            last = e;
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += " C " + Point(e) + ' ' + Point(c2) + ' ' + Point(end);
            last = end;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break; // consumed with its curve
        }
    }
    closeIfBack();
    return d;
}

void WriteColour(QXmlStreamWriter& svg, const QString& name, const QColor& colour)
{
    if (!colour.isValid()) {
        svg.writeAttribute(name, QStringLiteral("none"));
        return;
    }
    svg.writeAttribute(name, colour.name(QColor::HexRgb));
    if (colour.alpha() != 255)
        svg.writeAttribute(name + "-opacity", Number(colour.alphaF()));
}

} // namespace

QByteArray IconSvg(const std::vector<IconShape>& shapes, const QString& title)
{
    QByteArray out;
    QXmlStreamWriter svg(&out);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    svg.writeStartElement(QStringLiteral("svg"));
    svg.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    svg.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    const QString size = QString::number(CanvasSize);
    svg.writeAttribute(QStringLiteral("width"), size);
    svg.writeAttribute(QStringLiteral("height"), size);
    svg.writeAttribute(QStringLiteral("viewBox"), "0 0 " + size + ' ' + size);
    svg.writeTextElement(QStringLiteral("title"), title);
    for (const IconShape& shape : shapes) {
        svg.writeEmptyElement(QStringLiteral("path"));
        svg.writeAttribute(QStringLiteral("d"), PathData(shape.path));
        WriteColour(svg, QStringLiteral("fill"), shape.fill);
        if (shape.fill.isValid())
            svg.writeAttribute(QStringLiteral("fill-rule"),
                               shape.path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd")
                                                                        : QStringLiteral("nonzero"));
        if (shape.stroke.isValid()) {
            WriteColour(svg, QStringLiteral("stroke"), shape.stroke);
            svg.writeAttribute(QStringLiteral("stroke-width"), Number(shape.strokeWidth));
            svg.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        }
    }
    svg.writeEndElement();
    svg.writeEndDocument();
    return out;
}

} // namespace icongen
