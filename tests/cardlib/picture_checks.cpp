// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cardlib/picture_checks.h"

#include <vector>

namespace picture_checks {

int CountInkShapes(const QImage& image, const QRect& area)
{
    // One flag per pixel of area; index maps image coordinates onto it, so (20, 5) in area (16, 3,
    // 41, 90) is (5 - 3) * 41 + 4 = 86. An empty area returns 0.
    std::vector<char> seen(static_cast<size_t>(area.width() * area.height()), 0);
    auto index = [&](int x, int y) { return static_cast<size_t>((y - area.top()) * area.width() + (x - area.left())); };
    int shapes = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index(x, y)] || !IsInk(image.pixel(x, y)))
                continue;
            int size = 0;
            // Flood fill with an explicit stack over the four direct neighbours; pixels are marked
            // seen when pushed, so each is pushed at most once and never counted in two shapes.
            std::vector<QPoint> stack{{x, y}};
            seen[index(x, y)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++size;
                const QPoint next[4] = {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
                for (const QPoint& n : next) {
                    if (!area.contains(n) || seen[index(n.x(), n.y())] || !IsInk(image.pixel(n)))
                        continue;
                    seen[index(n.x(), n.y())] = 1;
                    stack.push_back(n);
                }
            }
            // Shapes under 6 pixels stay marked seen but are not counted, so small specks never
            // add a shape.
            if (size >= 6)
                ++shapes;
        }
    }
    return shapes;
}

} // namespace picture_checks
