// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/info_panel_picture.h"

#include "game2/session/info_panel_style.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace {

// Draws the information panel into an off-screen RGB image, which the session's panel writes
// through the canvas calls and which the host's callbacks put on the window or into the table
// image. Create comes first: each drawing and showing call does nothing while the image is null,
// as it is after an empty size or Release. Coordinates are screen points, and the device pixel
// ratio set on the image maps them to its pixels.
constexpr int FontPixels = 11; // 8 points on a 96 dpi display

using namespace info_panel_style;

const QRgb BoxLine = qRgb(190, 170, 140);

} // namespace

InfoPanelPicture::InfoPanelPicture(Host host) : host_(std::move(host)) { }

void InfoPanelPicture::Create(QPoint at, QSize size, qreal ratio)
{
    at_ = at;
    // The old picture goes first, so that the new one can take its memory.
    image_ = QImage();
    if (size.isEmpty())
        return;
    // At ratio 1 the size is taken as it is; otherwise 200 by 100 points at ratio 1.5 make an
    // image of 300 by 150 pixels, rounded by toSize.
    image_ = QImage(ratio == 1 ? size : (QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
}

void InfoPanelPicture::Fill(QRgb background)
{
    if (!image_.isNull())
        image_.fill(QColor(background));
}

void InfoPanelPicture::Write(const PanelLine& line, QRgb background)
{
    if (image_.isNull())
        return;
    QFont font(line.font);
    font.setPixelSize(FontPixels);
    font.setUnderline(line.underline);
    // Crisp text in exactly the colour asked for, as on the table.
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(QColor(line.colour));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(background));
    // drawText places the baseline, so adding the ascent makes line.y the top of the text; the
    // opaque background fills behind the glyphs, covering what was written there before.
    painter.drawText(QPoint(line.x, line.y + QFontMetrics(font).ascent()), line.text);
}

void InfoPanelPicture::DrawRoomBox(int x, int y, bool occupied, QRgb background)
{
    if (image_.isNull())
        return;
    QPainter painter(&image_);
    const QColor table(background);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(BoxLine));
    // A pen-drawn rectangle reaches one pixel past its width and height, so the frame covers 20 by
    // 24 points; the inner 10 by 10 square is cleared before either mark, so switching between
    // occupied and free leaves no trace.
    painter.drawRect(x, y, 19, 23);
    painter.fillRect(x + 5, y + 7, 10, 10, table);
    if (occupied) {
        painter.setPen(QColor(Red));
        painter.setBrush(QColor(Red));
        painter.drawEllipse(x + 5, y + 7, 9, 9);
    } else {
        painter.setPen(QColor(White));
        painter.setBrush(table);
        painter.drawRect(x + 5, y + 7, 9, 9);
    }
}

void InfoPanelPicture::DrawLight(int x, int y, game2::MoveLight light, QRgb background)
{
    if (image_.isNull())
        return;
    QPainter painter(&image_);
    const QColor table(background);
    // Cleared first, so a square left from an earlier light does not show around a round one, or
    // the other way round.
    painter.fillRect(x, y, 10, 10, table);
    if (light == game2::MoveLight::Square) {
        painter.setPen(QColor(White));
        painter.setBrush(table);
        painter.drawRect(x, y, 9, 9);
    } else {
        const QColor colour(light == game2::MoveLight::Green ? Green : Red);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawEllipse(x, y, 9, 9);
    }
}

void InfoPanelPicture::ShowOnWindow()
{
    if (!image_.isNull())
        host_.showOnWindow(image_, at_);
}

void InfoPanelPicture::DrawIntoTable()
{
    if (!image_.isNull())
        host_.drawIntoTable(image_, at_);
}
