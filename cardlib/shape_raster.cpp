// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardlib/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qivres1 {
namespace {

// Rows of samples inside each pixel row; across a row the coverage of each
// pixel is measured exactly.
constexpr int SubRows = 8;

struct Edge {
    double x0, y0, y1, slope; // from (x0, y0) down to y1; x grows by slope per row
    int direction;            // +1 drawn downwards, -1 upwards
};

struct Crossing {
    double x;
    int direction;
};

// Pixel coverage of one shape over the rows it touches, one row at a time.
class Coverage {
public:
    void Reset(int left, int right)
    {
        left_ = left;
        partial_.assign(std::size_t(right - left + 1), 0.0);
        full_.assign(std::size_t(right - left + 2), 0.0);
        right_ = right;
    }

    // Adds the span [a, b) of one row of samples, `weight` of a pixel row.
    void AddSpan(double a, double b, double weight)
    {
        a = std::clamp(a, double(left_), double(right_));
        b = std::clamp(b, double(left_), double(right_));
        if (b <= a)
            return;
        const int ia = static_cast<int>(std::floor(a));
        const int ib = static_cast<int>(std::floor(b));
        if (ia == ib) {
            partial_[std::size_t(ia - left_)] += (b - a) * weight;
            return;
        }
        partial_[std::size_t(ia - left_)] += (ia + 1 - a) * weight;
        // The whole pixels between are counted once at each end and summed
        // up when the row is blended.
        full_[std::size_t(ia + 1 - left_)] += weight;
        full_[std::size_t(ib - left_)] -= weight;
        if (ib < right_)
            partial_[std::size_t(ib - left_)] += (b - ib) * weight;
    }

    // Mixes `colour` into the row by the coverage and clears it for the next.
    void Blend(std::uint32_t* row, std::uint32_t colour)
    {
        double running = 0;
        for (int x = left_; x < right_; ++x) {
            const std::size_t i = std::size_t(x - left_);
            running += full_[i];
            const double cover = std::min(1.0, running + partial_[i]);
            partial_[i] = 0;
            full_[i] = 0;
            if (cover <= 0)
                continue;
            const auto a = static_cast<std::uint32_t>(std::lround(cover * 255));
            if (a == 255) {
                row[x] = colour;
                continue;
            }
            const std::uint32_t d = row[x];
            std::uint32_t out = 0xff000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t s = (colour >> shift) & 0xffu;
                const std::uint32_t t = (d >> shift) & 0xffu;
                out |= ((t * (255 - a) + s * a + 127) / 255) << shift;
            }
            row[x] = out;
        }
        full_[std::size_t(right_ - left_)] = 0;
        full_[std::size_t(right_ - left_ + 1)] = 0;
    }

private:
    int left_ = 0;
    int right_ = 0;
    std::vector<double> partial_;
    std::vector<double> full_;
};

void FillShape(const Shape& shape, double sx, double sy, int width, int height, std::uint32_t* pixels, int stride)
{
    std::vector<Edge> edges;
    double minX = width, maxX = 0, minY = height, maxY = 0;
    const float* p = shape.points;
    for (unsigned o = 0; o < shape.outlineCount; ++o) {
        const unsigned n = shape.pointCounts[o];
        for (unsigned i = 0; i < n; ++i) {
            const unsigned j = (i + 1) % n;
            const double xa = p[2 * i] * sx, ya = p[2 * i + 1] * sy;
            const double xb = p[2 * j] * sx, yb = p[2 * j + 1] * sy;
            minX = std::min(minX, xa);
            maxX = std::max(maxX, xa);
            minY = std::min(minY, ya);
            maxY = std::max(maxY, ya);
            if (ya == yb)
                continue;
            if (ya < yb)
                edges.push_back({xa, ya, yb, (xb - xa) / (yb - ya), 1});
            else
                edges.push_back({xb, yb, ya, (xa - xb) / (ya - yb), -1});
        }
        p += 2 * n;
    }
    const int top = std::max(0, static_cast<int>(std::floor(minY)));
    const int bottom = std::min(height, static_cast<int>(std::ceil(maxY)));
    const int left = std::max(0, static_cast<int>(std::floor(minX)));
    const int right = std::min(width, static_cast<int>(std::ceil(maxX)));
    if (edges.empty() || top >= bottom || left >= right)
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    Coverage coverage;
    coverage.Reset(left, right);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    constexpr double weight = 1.0 / SubRows;
    for (int row = top; row < bottom; ++row) {
        for (int sub = 0; sub < SubRows; ++sub) {
            const double y = row + (sub + 0.5) / SubRows;
            while (next < edges.size() && edges[next].y0 <= y)
                active.push_back(&edges[next++]);
            std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
            crossings.clear();
            for (const Edge* e : active)
                crossings.push_back({e->x0 + (y - e->y0) * e->slope, e->direction});
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            double start = 0;
            for (const Crossing& c : crossings) {
                const bool wasInside = shape.evenOdd ? (winding & 1) != 0 : winding != 0;
                winding += c.direction;
                const bool inside = shape.evenOdd ? (winding & 1) != 0 : winding != 0;
                if (!wasInside && inside)
                    start = c.x;
                else if (wasInside && !inside)
                    coverage.AddSpan(start, c.x, weight);
            }
        }
        coverage.Blend(pixels + std::size_t(row) * std::size_t(stride), shape.colour);
    }
}

} // namespace

void PaintShapes(const PictureShapes& picture, int width, int height, std::uint32_t* pixels, int stride)
{
    // The first shape is the picture's ground; it is laid first in full, so
    // that no pixel keeps what the buffer held.
    const std::uint32_t ground = picture.count > 0 ? picture.shapes[0].colour : 0xffffffffu;
    for (int y = 0; y < height; ++y)
        std::fill_n(pixels + std::size_t(y) * std::size_t(stride), width, ground);
    const double sx = width / 72.0;
    const double sy = height / 96.0;
    for (unsigned i = 0; i < picture.count; ++i)
        FillShape(picture.shapes[i], sx, sy, width, height, pixels, stride);
}

} // namespace qivres1
