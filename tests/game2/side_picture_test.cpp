// SPDX-License-Identifier: GPL-3.0-or-later
// Side pictures the game cannot take: each is met with "Unable to load
// side-window Bitmap." and the window is left as it was. Nothing hangs and
// nothing large is allocated for a small file.
//
// An empty path, a missing file, a text file named .bmp and a folder are
// in timers_lock_test (SidePictureThatCannotBeLoadedIsReported); the game
// going on after the message is in deal_window_test.
#include "tests/game2/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <sys/stat.h>

#include <functional>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
}

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    Put32(chunk, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    chunk += typed;
    Put32(chunk, Crc32(typed));
    return chunk;
}

// A black-and-white PNG of width x height, all black: one bit a pixel,
// so even a picture of many millions of pixels is a small file.
QByteArray BlackPng(std::uint32_t width, std::uint32_t height)
{
    QByteArray header;
    Put32(header, width);
    Put32(header, height);
    header += QByteArray("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    const QByteArray rows(static_cast<qsizetype>(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4); // without Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", zlib) +
        PngChunk("IEND", {});
}

// A BMP header that claims width x height pixels of 24 bits, and nothing
// after it.
QByteArray BmpHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    QByteArray out("BM");
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put32(54);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    out += QByteArray("\x01\x00\x18\x00", 4); // 1 plane, 24 bits
    for (int i = 0; i < 6; ++i)
        put32(i == 3 || i == 4 ? 2835 : 0);
    return out;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Qt's image reader refuses by itself what would need more than its
// allocation limit (128 MB unless the environment sets another, 0 for
// none). The cases run with that limit lifted, so that what they show is
// the game's own guard.
class NoImageAllocationLimit {
public:
    NoImageAllocationLimit() : saved_(QImageReader::allocationLimit()) { QImageReader::setAllocationLimit(0); }
    ~NoImageAllocationLimit() { QImageReader::setAllocationLimit(saved_); }
    NoImageAllocationLimit(const NoImageAllocationLimit&) = delete;
    NoImageAllocationLimit& operator=(const NoImageAllocationLimit&) = delete;

private:
    int saved_;
};

struct BadPicture {
    const char* name;
    // Puts the picture in place at `path`.
    std::function<void(const QString& path)> make;
};

} // namespace

class SidePictureTest : public WindowTest {
protected:
    QString PicturePath() const { return settingsDir.filePath("side.bmp"); }
};

TEST_F(SidePictureTest, PictureThatCannotBeTakenIsReportedAndNothingIsDrawn)
{
    const BadPicture cases[] = {
        {"empty file", [](const QString& path) { Write(path, {}); }},
        {"header claiming 100000 x 100000 pixels",
         [](const QString& path) { Write(path, BmpHeaderOnly(100000, 100000)); }},
        // 81 million pixels in some 10 KB; decoded they would be 324 MB.
        {"small file of 9000 x 9000 pixels", [](const QString& path) { Write(path, BlackPng(9000, 9000)); }},
        {"named pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
    };
    OpenWindow();
    form->Settings().SWBmpPath = PicturePath().toStdString();
    NoImageAllocationLimit noLimit;
    for (const BadPicture& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(PicturePath());
        c.make(PicturePath());
        if (HasFatalFailure())
            return;
        ExpectSidePictureRefused();
    }
}

// The guard leaves room for a large photo: 6000 x 4000 pixels is taken,
// kept only at the size it is drawn, and drawn over the whole side area.
TEST_F(SidePictureTest, PhotoSizedPictureIsDrawn)
{
    OpenWindow();
    Write(settingsDir.filePath("photo.png"), BlackPng(6000, 4000));
    form->Settings().SWBmpPath = settingsDir.filePath("photo.png").toStdString();
    NoImageAllocationLimit noLimit;
    form->TableArea()->DrawSidePicture();
    EXPECT_TRUE(messages.empty());
    const qreal ratio = form->devicePixelRatioF();
    EXPECT_EQ(form->TableArea()->PictureBitmap().size(),
              (QSizeF(form->TableArea()->PictureRect().size()) * ratio).toSize())
        << "the picture is kept at the size it is drawn, not at 6000 x 4000";
    // The side area as far as the table area shows it (its bottom lies
    // under the status bar).
    const QRect area = form->TableArea()->PictureRect().intersected(form->TableArea()->WindowImage().rect());
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(form->TableArea()->WindowImage().pixel(area.left() + 5, area.top() + 5) & 0xffffffu, 0u);
    EXPECT_EQ(form->TableArea()->WindowImage().pixel(area.right() - 5, area.bottom() - 5) & 0xffffffu, 0u);
}

// A JPEG larger than its area is read at the size it is drawn (the decoder
// makes the smaller picture itself) and still fills the area, stretched:
// its left half on the area's left, its right half on the right.
TEST_F(SidePictureTest, LargeJpegIsReadAtItsDrawnSizeAndStretched)
{
    OpenWindow();
    QImage photo(2400, 1600, QImage::Format_RGB32);
    photo.fill(QColor(220, 0, 0));
    {
        QPainter painter(&photo);
        painter.fillRect(QRect(1200, 0, 1200, 1600), QColor(0, 0, 220));
    }
    const QString path = settingsDir.filePath("photo.jpg");
    ASSERT_TRUE(photo.save(path, "JPEG", 95));
    form->Settings().SWBmpPath = path.toStdString();
    form->TableArea()->DrawSidePicture();
    EXPECT_TRUE(messages.empty());
    const QRect area = form->TableArea()->PictureRect().intersected(form->TableArea()->WindowImage().rect());
    ASSERT_GT(area.width(), 20);
    const qreal ratio = form->devicePixelRatioF();
    EXPECT_EQ(form->TableArea()->PictureBitmap().size(),
              (QSizeF(form->TableArea()->PictureRect().size()) * ratio).toSize());
    const QColor left = form->TableArea()->WindowImage().pixelColor(area.left() + 3, area.center().y());
    const QColor right = form->TableArea()->WindowImage().pixelColor(area.right() - 3, area.center().y());
    EXPECT_GT(left.red(), 180);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 180);
    EXPECT_LT(right.red(), 60);
}
