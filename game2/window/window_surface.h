// SPDX-License-Identifier: GPL-3.0-or-later
// The table area's pixels on the screen: the one way anything is drawn on
// the window.
//
// Everything the program draws on the window goes first into the window's
// own off-screen image, which holds what the table area shows; the table
// area's paint events then copy their whole region from that image and lay
// the overlay (the keyboard's focus frame) over it. No paint relies on what
// an earlier frame left in the window's buffer, which a compositor need not
// keep. A paint event the program did not ask for is the system's (shown,
// uncovered, resized): its region of the image is drawn anew by the system
// painter, from the table's images, before it is copied.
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
    // what that paint covers; never part of the window's image.
    void SetOverlay(Drawing overlay) { overlay_ = std::move(overlay); }

    // The widget whose pixels this is; nothing is drawn before it is set or
    // once it is closed.
    void Attach(QWidget* area) { area_ = area; }
    void Close()
    {
        closed_ = true;
        shown_ = QImage();
    }

    // Draws on the window, within `rect` of the table area, and shows it at
    // once. The widgets on the table are painted again over what is drawn
    // under them.
    void Draw(const QRect& rect, const Drawing& draw);
    // Shows `rect` again as the image holds it, with the overlay as it is
    // now (the focus frame moved), drawing nothing new.
    void Refresh(const QRect& rect);

    // The table area's paint event: its region copied from the window's
    // image, drawn anew first where the system asked for it.
    void Paint(QPainter& painter, const QRegion& region);

    // What the table area shows now: its part of the window's backing store
    // (a null image before the window first shows).
    QImage Image() const;

private:
    // Makes the window's image fit the table area's size and pixel ratio;
    // an image made anew is drawn whole by the system painter. True when it
    // was made anew.
    bool FitImage();
    // Runs `draw` on the window's image within `clip`.
    void DrawOnImage(const QRegion& clip, const Drawing& draw);
    // Asks for the table area's paint of `area` at once, as the program's own.
    void RepaintOwn(const QRegion& area);

    Drawing systemPaint_;
    Drawing overlay_;
    QWidget* area_ = nullptr;
    bool closed_ = false;
    // What the table area shows, at its pixel ratio.
    QImage shown_;
    // The painter on that image while a drawing runs: drawing asked for
    // from inside it goes onto it.
    QPainter* painter_ = nullptr;
    // The region the program's own immediate repaint is for, while it runs.
    bool ownRepaint_ = false;
    QRegion ownArea_;
};
