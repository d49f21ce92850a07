// SPDX-License-Identifier: GPL-3.0-or-later
// The information panel's picture: an image under the table that the
// session's panel writes in (PanelCanvas), shown by the table view.
#pragma once

#include "game2/session/panel_canvas.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>

class InfoPanelPicture final : public PanelCanvas {
public:
    // `showOnWindow` puts the picture on the window at `at` and shows it at
    // once; `drawIntoTable` puts it into the table image only.
    struct Host {
        std::function<void(const QImage& image, QPoint at)> showOnWindow;
        std::function<void(const QImage& image, QPoint at)> drawIntoTable;
    };

    explicit InfoPanelPicture(Host host);

    // A new picture at `at` of `size` in screen points, kept at `ratio`
    // pixels to the point (empty size: none).
    void Create(QPoint at, QSize size, qreal ratio);
    void MoveTo(QPoint at) { at_ = at; }
    void Release() { image_ = QImage(); }
    const QImage& Image() const { return image_; }
    QPoint Origin() const { return at_; }
    // The picture's size in screen points.
    QSize Size() const { return image_.deviceIndependentSize().toSize(); }

    bool Ready() const override { return !image_.isNull(); }
    void Fill(QRgb background) override;
    void Write(const PanelLine& line, QRgb background) override;
    void DrawRoomBox(int x, int y, bool occupied, QRgb background) override;
    void DrawLight(int x, int y, game2::MoveLight light, QRgb background) override;
    void ShowOnWindow() override;
    void DrawIntoTable() override;

private:
    Host host_;
    QImage image_;
    QPoint at_;
};
