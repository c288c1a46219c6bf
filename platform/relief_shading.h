// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shading of a relief, without Qt: how much light each post of a ground grid gets.
#include <vector>

#include "platform/route_ground.h"

namespace wayquill {

// The light that flat ground gets: the sine of the light's 45 degrees above the horizon.
inline constexpr double kFlatShade = 0.70710678118654752;

// For each post of the grid, row by row: the share of the light from the north-west, 45 degrees
// above the horizon, that its slope takes in (0 facing away to 1 facing the light; Lambert's
// cosine law). The slope is taken between the posts about `baseline_m` to either side (at least
// the neighbours; at the grid's edge and beside unknown ground, between the post and the other
// side). Not-a-number where the post's ground is unknown, or where no slope along its row or its
// column can be taken.
std::vector<double> hillshade(const ReliefGrid& grid, double baseline_m = 0.0);

}  // namespace wayquill
