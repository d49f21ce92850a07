// SPDX-License-Identifier: GPL-3.0-or-later
// The table area's pixels on the screen, which live in the window's
// backing store: the one way anything is drawn on the window.
//
// Draw() asks for an immediate repaint of a rectangle and runs the drawing
// inside the table area's paint event; drawing that is already inside that
// paint event goes onto its painter at once. A paint event the program did
// not ask for is the system's (shown, uncovered, resized): it is handed to
// the system painter, which draws the table from its images.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;
class QWidget;

class WindowSurface {
public:
    using Drawing = std::function<void(QPainter& window)>;

    // `systemPaint` draws the whole table area for a paint request of the
    // system's.
    explicit WindowSurface(Drawing systemPaint) : systemPaint_(std::move(systemPaint)) { }

    // Drawn over everything else in every paint of the table area, within
    // what that paint covers.
    void SetOverlay(Drawing overlay) { overlay_ = std::move(overlay); }

    // The widget whose pixels this is; nothing is drawn before it is set or
    // once it is closed.
    void Attach(QWidget* area) { area_ = area; }
    void Close() { closed_ = true; }

    // Draws on the window at once, within `rect` of the table area. What a
    // hidden window is sent is lost, as on any screen. The drawing goes
    // round the widgets on the table (the end-game button) unless it paints
    // everything under them anew (`coversButtons`), as the whole table does.
    void Draw(const QRect& rect, const Drawing& draw, bool coversButtons = false);

    // The table area's paint event: the program's own drawing, or the
    // system's request.
    void Paint(QPainter& painter, const QRegion& region);

    // What the table area shows now: its part of the window's backing store
    // (a null image before the window first shows).
    QImage Image() const;

private:
    Drawing systemPaint_;
    Drawing overlay_;
    QWidget* area_ = nullptr;
    bool closed_ = false;
    // The painter of the table area's paint event while it runs, and the
    // program's own drawing that asked for that paint event.
    QPainter* painter_ = nullptr;
    const Drawing* pending_ = nullptr;
    QRegion pendingArea_;
};
