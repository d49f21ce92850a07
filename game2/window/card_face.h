// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a card's face on the table: the picture clipped to the card's
// rounded outline inside a two-pixel black border, stretched over the card
// when large cards are played.
//
// The drawing works on the images' pixels directly, row by row, instead of
// through a clipped and scaling painter: a full repaint draws some sixty
// cards, and the painter's clipping and scaling of each cost several times
// more than the pixels themselves. The outline is the one the painter
// makes of a rounded rectangle, found once for each card size.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <vector>

class CardFaceDrawer {
public:
    // Draws `picture` as the face of the card at `cardRect` on `canvas`
    // (both Format_RGB32). With `stretch` the picture is stretched over the
    // whole card rectangle by bilinear interpolation; without, it is drawn
    // at its natural size from the card's top left. With `inverted` each
    // face pixel is negated (the border stays black). Only the card's
    // rounded outline is touched, and nothing outside the canvas. False
    // (and nothing drawn) when either image is not Format_RGB32.
    // `cardRect` is in the canvas's pixels; on a canvas of `scale` pixels to
    // the screen pixel the corners and the border grow with it.
    // With `rows` at zero or more only the card's first `rows` rows are
    // drawn: the part of a card that the next one down a Column leaves
    // showing (RowsShownAbove).
    bool Draw(QImage& canvas, const QRect& cardRect, const QImage& picture, bool stretch, bool inverted,
              qreal scale = 1, int rows = -1);

    // The rows of a card of `size` that a card of the same size drawn
    // `below` pixels lower at the same place across leaves showing: from
    // the top down to where the lower card's outline runs the full width,
    // so that its rounded corners still show the card underneath. All rows
    // when the lower card does not reach down over the card's bottom
    // corners.
    int RowsShownAbove(const QSize& size, qreal scale, int below);

    // The pixels Draw touches for a card of `size` at (0, 0): its rounded
    // outline, border and face.
    const QRegion& OutlineRegion(const QSize& size, qreal scale = 1) { return OutlineFor(size, scale).region; }

    // `picture` (Format_RGB32) stretched to `size` by bilinear
    // interpolation, pixel centres mapped onto pixel centres and the edges
    // held. For tests that look at the stretching alone.
    QImage Stretched(const QImage& picture, const QSize& size);

    // Corner ellipse of the card's outline and width of its border.
    static constexpr int CornerRadius = 3;
    static constexpr int BorderWidth = 2;

private:
    // One run of a row of the outline: `length` pixels from `start` that
    // are border (black) or face.
    struct Run {
        int start;
        int length;
        bool face;
    };
    struct Outline {
        QSize size;
        qreal scale;
        std::vector<Run> runs;
        std::vector<int> rowStart; // runs of row y: rowStart[y] .. rowStart[y + 1]
        QRegion region;            // the same runs as a region
        int firstFullRow = 0;      // the rows whose runs cover the whole width
        int lastFullRow = -1;
    };
    // Where a target pixel takes its two source pixels and the weight of
    // the second (0..256).
    struct Tap {
        int first;
        int second;
        unsigned weight;
    };

    const Outline& OutlineFor(const QSize& size, qreal scale);
    static std::vector<Tap> Taps(int sourceLength, int targetLength);
    // The taps for stretching a picture of size `from` to `to`.
    void PrepareTaps(const QSize& from, const QSize& to);
    // The picture's rows stretched across to the target width, into wide_;
    // the target's rows are then mixed from two of these each.
    void StretchAcross(const QImage& picture);
    const std::uint32_t* WideRow(int row) const
    {
        return wide_.data() + std::size_t(row) * std::size_t(tapsTo_.width());
    }

    std::vector<Outline> outlines_;   // one per card size and scale drawn
    std::vector<std::uint32_t> wide_; // the picture stretched across, made anew for every card
    std::vector<Tap> across_;
    std::vector<std::uint16_t> acrossWeights_; // across_'s weights, four times each (a byte of a pixel each)
    // across_ in blocks of eight target pixels: where each block's eight
    // source pixels begin, and which of them each target pixel mixes.
    std::vector<std::int32_t> acrossWindows_;
    std::vector<std::int32_t> acrossPicks_;
    std::vector<Tap> down_;
    std::vector<std::uint32_t> firsts_; // the source pixels a row of wide_ is mixed from
    std::vector<std::uint32_t> seconds_;
    QSize tapsFrom_;
    QSize tapsTo_;
};
