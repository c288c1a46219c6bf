// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

namespace wayquill::testing {

// Pixels within `within` where two pictures of the same size differ.
inline int differingPixels(const QImage& a, const QImage& b, const QRect& within) {
    int differing = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (a.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++differing;
        }
    }
    return differing;
}

}  // namespace wayquill::testing
