// SPDX-License-Identifier: GPL-3.0-or-later
// The card pictures read straight from the library's bytes, and the card
// faces drawn pixel by pixel: both held against what Qt's own image reader
// and a clipping, smoothly scaling painter make of the same pictures.
#include "game2/window/card_face.h"
#include "game2/window/card_picture_source.h"
#include "platform/card_module.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QRgb Colour(QRgb pixel) { return pixel & 0xffffffu; }

QByteArray BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes;
}

// A 72 x 96 picture with something different in every pixel, so that a row
// or a column out of place shows.
QImage Pattern(QSize size = QSize(72, 96))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xff, (x * 3 + y * 11) & 0xff, (x * y) & 0xff));
    return image;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += Colour(a.pixel(x, y)) != Colour(b.pixel(x, y));
    return different;
}

// The card as a painter draws it: clipped to the rounded outline, filled
// black, clipped again inside the border, the face drawn (stretched
// smoothly with `stretch`), each face pixel negated with `inverted`.
void PaintReference(QImage& canvas, const QRect& card, QImage face, bool stretch, bool inverted)
{
    if (inverted)
        face.invertPixels();
    QPainter painter(&canvas);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(card), CardFaceDrawer::CornerRadius, CardFaceDrawer::CornerRadius);
    painter.setClipPath(outline);
    painter.fillRect(card, Qt::black);
    QPainterPath inside;
    const int border = CardFaceDrawer::BorderWidth;
    inside.addRoundedRect(QRectF(card).adjusted(border, border, -border, -border), CardFaceDrawer::CornerRadius - 1,
                          CardFaceDrawer::CornerRadius - 1);
    painter.setClipPath(inside, Qt::IntersectClip);
    if (stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(card, face);
    } else {
        painter.drawImage(card.topLeft(), face);
    }
}

} // namespace

// Every picture of the real library reads the same as through Qt's image
// reader, pixel for pixel.
TEST(CardBmpTest, LibraryPicturesReadAsQtReadsThem)
{
    CardModule module({QCoreApplication::applicationDirPath()});
    ASSERT_TRUE(module.Load()) << module.ErrorText().toStdString();
    QImage decoded = Pattern(); // written over, as a picture drawn again is
    for (int number = 1; number <= 56; ++number) {
        SCOPED_TRACE(number);
        const unsigned char* data = nullptr;
        unsigned size = 0;
        ASSERT_TRUE(module.PictureBytes(number, data, size));
        QImage read;
        ASSERT_TRUE(module.Fetch(number, read));
        ASSERT_TRUE(CardPictureSource::DecodeCardBmp(data, size, decoded));
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(DifferentPixels(decoded, read.convertToFormat(QImage::Format_RGB32)), 0);
    }
}

// What is not the library's own kind of picture is left to the general
// reader, and a picture of the right kind in either row order reads right.
TEST(CardBmpTest, OnlyCompleteCardSizedUncompressedPicturesAreReadDirectly)
{
    const QImage pattern = Pattern();
    const QByteArray good = BmpBytes(pattern);
    ASSERT_EQ(good.size(), 14 + 40 + 72 * 3 * 96) << "a 24-bit picture as the library holds it";

    // The same picture stored top row first.
    QByteArray topDown = good;
    const std::int32_t negative = -96;
    std::memcpy(topDown.data() + 22, &negative, 4);
    for (int y = 0; y < 96; ++y)
        std::memcpy(topDown.data() + 54 + y * 216, good.constData() + 54 + (95 - y) * 216, 216);

    const auto with = [&](int at, std::uint32_t value, int bytes) {
        QByteArray changed = good;
        std::memcpy(changed.data() + at, &value, bytes);
        return changed;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"as written", good, true},
        {"top row first", topDown, true},
        {"another size", BmpBytes(Pattern(QSize(2, 2))), false},
        {"eight bits", BmpBytes(pattern.convertToFormat(QImage::Format_Indexed8)), false},
        {"compressed", with(30, 1, 4), false},
        {"two planes", with(26, 2, 2), false},
        {"pixels beyond the end", with(10, std::uint32_t(good.size()), 4), false},
        {"pixels inside the header", with(10, 20, 4), false},
        {"one byte short", good.left(good.size() - 1), false},
        {"headers only", good.left(54), false},
        {"not a BMP", QByteArray("PK").append(good.mid(2)), false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage out;
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.constData());
        EXPECT_EQ(CardPictureSource::DecodeCardBmp(data, std::size_t(c.bytes.size()), out), c.read);
        if (c.read) {
            EXPECT_EQ(DifferentPixels(out, pattern), 0);
        }
    }
}

class CardFaceTest : public ::testing::Test {
protected:
    static constexpr QRgb Marker = 0xff123456u;

    static QImage Canvas()
    {
        QImage canvas(400, 300, QImage::Format_RGB32);
        canvas.fill(Marker);
        return canvas;
    }

    CardFaceDrawer drawer;
};

// At the picture's own size the card is exactly what the painter makes:
// the same outline, border and face, inverted or not, also where the card
// reaches over the canvas's edges.
TEST_F(CardFaceTest, NaturalSizeCardIsThePaintersCard)
{
    const QImage face = Pattern();
    for (const bool inverted : {false, true})
        for (const QPoint at : {QPoint(30, 40), QPoint(-20, -30), QPoint(400 - 50, 300 - 40), QPoint(-71, 100)}) {
            SCOPED_TRACE(testing::Message() << "at " << at.x() << "," << at.y() << (inverted ? ", inverted" : ""));
            QImage drawn = Canvas();
            QImage painted = Canvas();
            ASSERT_TRUE(drawer.Draw(drawn, QRect(at, QSize(72, 96)), face, false, inverted));
            PaintReference(painted, QRect(at, QSize(72, 96)), face, false, inverted);
            EXPECT_EQ(DifferentPixels(drawn, painted), 0);
        }
}

// Stretched over a large card the face stays close to the painter's smooth
// stretching everywhere (no pixel off by more than a few levels), while the
// outline and border are the painter's exactly. A coarser stretch (each
// picture pixel simply repeated) is far off: the comparison would see it.
TEST_F(CardFaceTest, LargeCardIsSmoothlyStretchedWithThePaintersOutline)
{
    const QImage face = Pattern();
    const QRect card(QPoint(20, 30), QSize(142, 192));
    const auto largestDifference = [&](const QImage& a, const QImage& b, int* outline) {
        int largest = 0;
        *outline = 0;
        for (int y = card.top(); y <= card.bottom(); ++y)
            for (int x = card.left(); x <= card.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // Border and cut-off corners must agree exactly.
                const bool shapeP = Colour(p) == 0 || p == Marker;
                const bool shapeQ = Colour(q) == 0 || q == Marker;
                if ((shapeP || shapeQ) && p != q)
                    ++*outline;
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            }
        return largest;
    };
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        QImage drawn = Canvas();
        QImage painted = Canvas();
        ASSERT_TRUE(drawer.Draw(drawn, card, face, true, inverted));
        PaintReference(painted, card, face, true, inverted);
        int outline = 0;
        EXPECT_LE(largestDifference(drawn, painted, &outline), 6);
        EXPECT_EQ(outline, 0);

        QImage blocky = Canvas();
        PaintReference(blocky, card, face.scaled(card.size()), false, inverted);
        EXPECT_GT(largestDifference(blocky, painted, &outline), 20) << "the comparison tells coarse from smooth";
    }
}

// The stretching alone: corners and edges hold the picture's edge pixels,
// a picture of one colour stays that colour, and halfway between two
// picture pixels lies their mean.
TEST_F(CardFaceTest, StretchingMapsPixelCentresAndHoldsTheEdges)
{
    const QImage face = Pattern();
    const QImage large = drawer.Stretched(face, QSize(142, 192));
    ASSERT_EQ(large.size(), QSize(142, 192));
    EXPECT_EQ(Colour(large.pixel(0, 0)), Colour(face.pixel(0, 0)));
    EXPECT_EQ(Colour(large.pixel(141, 191)), Colour(face.pixel(71, 95)));
    EXPECT_EQ(Colour(large.pixel(0, 191)), Colour(face.pixel(0, 95)));

    QImage plain(72, 96, QImage::Format_RGB32);
    plain.fill(qRgb(200, 17, 90));
    const QImage stretchedPlain = drawer.Stretched(plain, QSize(142, 192));
    int off = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 142; ++x)
            off += Colour(stretchedPlain.pixel(x, y)) != Colour(qRgb(200, 17, 90));
    EXPECT_EQ(off, 0);

    // Two columns, black and white, doubled: the target pixels around the
    // seam mix the two by a quarter and three quarters.
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixel(0, 0, qRgb(0, 0, 0));
    halves.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage doubled = drawer.Stretched(halves, QSize(4, 1));
    const int expected[] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_NEAR(qRed(doubled.pixel(x, 0)), expected[x], 1) << x;
}

// A face drawn on an image of another kind is refused, not drawn wrongly.
TEST_F(CardFaceTest, OtherImageFormatsAreRefused)
{
    QImage canvas(100, 120, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    const QImage before = canvas;
    EXPECT_FALSE(drawer.Draw(canvas, QRect(0, 0, 72, 96), Pattern(), false, false));
    EXPECT_EQ(canvas, before);
    QImage rgbCanvas = Canvas();
    EXPECT_FALSE(
        drawer.Draw(rgbCanvas, QRect(0, 0, 72, 96), Pattern().convertToFormat(QImage::Format_RGB888), false, false));
    EXPECT_EQ(rgbCanvas, Canvas());
}
