// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/card_face.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t Opaque = 0xff000000u;
constexpr std::uint32_t OpaqueBlack = 0xff000000u;
constexpr std::uint32_t ColourBits = 0x00ffffffu;

// a and b mixed, b with weight w out of 256, two channels at a time; the
// alpha byte comes out empty.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned w)
{
    const unsigned v = 256 - w;
    const std::uint32_t redBlue = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    const std::uint32_t green = (((a & 0x00ff00u) * v + (b & 0x00ff00u) * w) >> 8) & 0x00ff00u;
    return redBlue | green;
}

#if defined(__GNUC__)
// Eight pixels at a time: their bytes, a 16-bit lane for each byte while
// mixing, and the pixels as words.
constexpr int VectorPixels = 8;
using Bytes = std::uint8_t __attribute__((vector_size(4 * VectorPixels)));
using Lanes = std::uint16_t __attribute__((vector_size(8 * VectorPixels)));
using Pixels = std::uint32_t __attribute__((vector_size(4 * VectorPixels)));
using Picks = std::int32_t __attribute__((vector_size(4 * VectorPixels)));
#endif

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#define WIDER_WHERE_AVAILABLE __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define WIDER_WHERE_AVAILABLE
#endif

// out[0..count) = a[i] and b[i] mixed, made opaque and xor-ed with `flip`
// (all colour bits for an inverted face). The weight of b is `weights[4 i]`
// (one for each byte of pixel i) or, without weights, `w` for all.
WIDER_WHERE_AVAILABLE
void MixSpan(const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* weights, unsigned w,
             std::uint32_t flip, std::uint32_t* out, int count)
{
    int x = 0;
#if defined(__GNUC__)
    const Pixels opaque = Pixels{} + Opaque;
    const Pixels flips = Pixels{} + flip;
    Lanes weight = Lanes{} + static_cast<std::uint16_t>(w);
    for (; x + VectorPixels <= count; x += VectorPixels) {
        Bytes first;
        Bytes second;
        std::memcpy(&first, a + x, sizeof first);
        std::memcpy(&second, b + x, sizeof second);
        if (weights)
            std::memcpy(&weight, weights + 4 * x, sizeof weight);
        const Lanes mixed = (__builtin_convertvector(first, Lanes) * (256 - weight) +
                             __builtin_convertvector(second, Lanes) * weight) >>
            8;
        const Pixels pixels = (reinterpret_cast<Pixels>(__builtin_convertvector(mixed, Bytes)) | opaque) ^ flips;
        std::memcpy(out + x, &pixels, sizeof pixels);
    }
#endif
    for (; x < count; ++x)
        out[x] = (Mix(a[x], b[x], weights ? weights[4 * x] : w) | Opaque) ^ flip;
}

#if defined(__GNUC__)
// The two source pixels of each target pixel of a row, for `blocks` blocks
// of eight target pixels: each block picks its pixels out of the eight
// source pixels from windows[block] on, by picks[16 block ..] (the first
// pixels) and picks[16 block + 8 ..] (the second).
WIDER_WHERE_AVAILABLE
void PickPixels(const std::uint32_t* source, const std::int32_t* windows, const std::int32_t* picks, int blocks,
                std::uint32_t* firsts, std::uint32_t* seconds)
{
    for (int block = 0; block < blocks; ++block) {
        Pixels window;
        Picks first;
        Picks second;
        std::memcpy(&window, source + windows[block], sizeof window);
        std::memcpy(&first, picks + 2 * VectorPixels * block, sizeof first);
        std::memcpy(&second, picks + 2 * VectorPixels * block + VectorPixels, sizeof second);
        const Pixels firstPixels = __builtin_shuffle(window, first);
        const Pixels secondPixels = __builtin_shuffle(window, second);
        std::memcpy(firsts + VectorPixels * block, &firstPixels, sizeof firstPixels);
        std::memcpy(seconds + VectorPixels * block, &secondPixels, sizeof secondPixels);
    }
}
#endif

} // namespace

std::vector<CardFaceDrawer::Tap> CardFaceDrawer::Taps(int sourceLength, int targetLength)
{
    std::vector<Tap> taps(std::size_t(std::max(0, targetLength)));
    for (int i = 0; i < targetLength; ++i) {
        // The target pixel's centre, in source pixels.
        const double at = (i + 0.5) * sourceLength / targetLength - 0.5;
        if (at <= 0) {
            taps[i] = {0, 0, 0};
        } else if (at >= sourceLength - 1) {
            taps[i] = {sourceLength - 1, sourceLength - 1, 0};
        } else {
            int first = static_cast<int>(at);
            unsigned weight = static_cast<unsigned>(std::lround((at - first) * 256));
            if (weight == 256) {
                ++first;
                weight = 0;
            }
            taps[i] = {first, std::min(first + 1, sourceLength - 1), weight};
        }
    }
    return taps;
}

void CardFaceDrawer::PrepareTaps(const QSize& from, const QSize& to)
{
    if (from == tapsFrom_ && to == tapsTo_)
        return;
    across_ = Taps(from.width(), to.width());
    down_ = Taps(from.height(), to.height());
    acrossWeights_.clear();
    for (const Tap& tap : across_)
        acrossWeights_.insert(acrossWeights_.end(), 4, static_cast<std::uint16_t>(tap.weight));
    // Blocks of eight target pixels whose source pixels lie within eight
    // neighbours (when stretching, and not at all when shrinking much).
    acrossWindows_.clear();
    acrossPicks_.clear();
#if defined(__GNUC__)
    if (from.width() >= VectorPixels) {
        for (int x = 0; x + VectorPixels <= to.width(); x += VectorPixels) {
            const int window = std::min(across_[std::size_t(x)].first, from.width() - VectorPixels);
            std::int32_t picks[2 * VectorPixels];
            bool inside = true;
            for (int i = 0; i < VectorPixels; ++i) {
                const Tap& tap = across_[std::size_t(x + i)];
                picks[i] = tap.first - window;
                picks[VectorPixels + i] = tap.second - window;
                inside = inside && picks[i] >= 0 && picks[VectorPixels + i] < VectorPixels;
            }
            if (!inside)
                break;
            acrossWindows_.push_back(window);
            acrossPicks_.insert(acrossPicks_.end(), picks, picks + 2 * VectorPixels);
        }
    }
#endif
    tapsFrom_ = from;
    tapsTo_ = to;
}

void CardFaceDrawer::StretchAcross(const QImage& picture)
{
    const int width = tapsTo_.width();
    wide_.resize(std::size_t(width) * std::size_t(picture.height()));
    firsts_.resize(std::size_t(width));
    seconds_.resize(std::size_t(width));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        int x = 0;
#if defined(__GNUC__)
        const int blocks = static_cast<int>(acrossWindows_.size());
        PickPixels(source, acrossWindows_.data(), acrossPicks_.data(), blocks, firsts_.data(), seconds_.data());
        x = blocks * VectorPixels;
#endif
        for (; x < width; ++x) {
            firsts_[std::size_t(x)] = source[across_[std::size_t(x)].first];
            seconds_[std::size_t(x)] = source[across_[std::size_t(x)].second];
        }
        MixSpan(firsts_.data(), seconds_.data(), acrossWeights_.data(), 0, 0,
                wide_.data() + std::size_t(y) * std::size_t(width), width);
    }
}

const CardFaceDrawer::Outline& CardFaceDrawer::OutlineFor(const QSize& size, qreal scale)
{
    for (const Outline& outline : outlines_)
        if (outline.size == size && outline.scale == scale)
            return outline;

    // The card drawn once with the painter, as a rounded clip: black where
    // the border goes, white where the face shows, the marker colour where
    // the corners are cut off.
    constexpr QRgb marker = 0xffff0000u;
    QImage shape(size, QImage::Format_RGB32);
    shape.fill(marker);
    {
        QPainter painter(&shape);
        const QRect card(QPoint(0, 0), size);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(card), CornerRadius * scale, CornerRadius * scale);
        painter.setClipPath(outline);
        painter.fillRect(card, Qt::black);
        QPainterPath inside;
        const qreal border = BorderWidth * scale;
        inside.addRoundedRect(QRectF(card).adjusted(border, border, -border, -border), (CornerRadius - 1) * scale,
                              (CornerRadius - 1) * scale);
        painter.setClipPath(inside, Qt::IntersectClip);
        painter.fillRect(card, Qt::white);
    }

    Outline outline;
    outline.size = size;
    outline.scale = scale;
    for (int y = 0; y < size.height(); ++y) {
        outline.rowStart.push_back(static_cast<int>(outline.runs.size()));
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        int x = 0;
        while (x < size.width()) {
            const QRgb kind = row[x];
            int end = x + 1;
            while (end < size.width() && row[end] == kind)
                ++end;
            if (kind != marker)
                outline.runs.push_back({x, end - x, (kind & ColourBits) != 0});
            x = end;
        }
    }
    outline.rowStart.push_back(static_cast<int>(outline.runs.size()));
    // The rows the card covers from edge to edge: all but the corners'.
    outline.firstFullRow = size.height();
    for (int y = 0; y < size.height(); ++y) {
        int covered = 0;
        for (int i = outline.rowStart[y]; i < outline.rowStart[y + 1]; ++i)
            covered += outline.runs[std::size_t(i)].length;
        if (covered != size.width())
            continue;
        outline.firstFullRow = std::min(outline.firstFullRow, y);
        outline.lastFullRow = y;
    }
    // The region, a rectangle for each row's span of touching runs.
    std::vector<QRect> spans;
    for (int y = 0; y < size.height(); ++y) {
        for (int i = outline.rowStart[y]; i < outline.rowStart[y + 1]; ++i) {
            const Run& run = outline.runs[std::size_t(i)];
            if (i > outline.rowStart[y] && spans.back().right() + 1 == run.start)
                spans.back().setRight(run.start + run.length - 1);
            else
                spans.emplace_back(run.start, y, run.length, 1);
        }
    }
    outline.region.setRects(spans.data(), static_cast<int>(spans.size()));
    outlines_.push_back(std::move(outline));
    return outlines_.back();
}

int CardFaceDrawer::RowsShownAbove(const QSize& size, qreal scale, int below)
{
    const Outline& outline = OutlineFor(size, scale);
    // Row y of the upper card lies under row y - below of the lower one;
    // from firstFullRow + below down it is covered, when the lower card's
    // full rows reach down to the upper card's last row.
    if (below < 0 || outline.lastFullRow < 0 || size.height() - 1 - below > outline.lastFullRow)
        return size.height();
    return std::min(size.height(), below + outline.firstFullRow);
}

bool CardFaceDrawer::Draw(QImage& canvas, const QRect& cardRect, const QImage& picture, bool stretch, bool inverted,
                          qreal scale, int rows)
{
    if (canvas.format() != QImage::Format_RGB32 || picture.format() != QImage::Format_RGB32)
        return false;
    if (cardRect.isEmpty() || !cardRect.intersects(canvas.rect()))
        return true;
    const Outline& outline = OutlineFor(cardRect.size(), scale);
    const std::uint32_t flip = inverted ? ColourBits : 0u;
    const bool stretching = stretch && picture.size() != cardRect.size() && !picture.isNull();
    if (stretching) {
        PrepareTaps(picture.size(), cardRect.size());
        StretchAcross(picture);
    }

    const int top = std::max(0, -cardRect.y());
    const int shown = rows >= 0 ? std::min(rows, cardRect.height()) : cardRect.height();
    const int bottom = std::min(shown, canvas.height() - cardRect.y());
    for (int y = top; y < bottom; ++y) {
        auto* target = reinterpret_cast<std::uint32_t*>(canvas.scanLine(cardRect.y() + y));
        for (int i = outline.rowStart[y]; i < outline.rowStart[y + 1]; ++i) {
            const Run& run = outline.runs[std::size_t(i)];
            // The run on the card, cut to the canvas.
            const int from = std::max(run.start, -cardRect.x());
            const int to = std::min(run.start + run.length, canvas.width() - cardRect.x());
            if (from >= to)
                continue;
            std::uint32_t* out = target + cardRect.x();
            if (!run.face) {
                std::fill(out + from, out + to, OpaqueBlack);
            } else if (stretching) {
                const Tap& tap = down_[std::size_t(y)];
                MixSpan(WideRow(tap.first) + from, WideRow(tap.second) + from, nullptr, tap.weight, flip, out + from,
                        to - from);
            } else {
                // Natural size: what the picture does not cover stays black.
                const int covered = y < picture.height() ? std::clamp(picture.width(), from, to) : from;
                if (covered > from) {
                    const auto* source = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
                    if (flip == 0)
                        std::memcpy(out + from, source + from, std::size_t(covered - from) * sizeof(std::uint32_t));
                    else
                        for (int x = from; x < covered; ++x)
                            out[x] = (source[x] | Opaque) ^ flip;
                }
                std::fill(out + covered, out + to, OpaqueBlack);
            }
        }
    }
    return true;
}

QImage CardFaceDrawer::Stretched(const QImage& picture, const QSize& size)
{
    QImage out(size, QImage::Format_RGB32);
    if (picture.format() != QImage::Format_RGB32 || picture.isNull() || out.isNull())
        return {};
    PrepareTaps(picture.size(), size);
    StretchAcross(picture);
    for (int y = 0; y < size.height(); ++y) {
        const Tap& tap = down_[std::size_t(y)];
        MixSpan(WideRow(tap.first), WideRow(tap.second), nullptr, tap.weight, 0,
                reinterpret_cast<std::uint32_t*>(out.scanLine(y)), size.width());
    }
    return out;
}
