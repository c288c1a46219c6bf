// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a route lies on the globe, as the flight pictures and the relief beneath them measure it;
// without Qt.
#include <algorithm>
#include <limits>
#include <numbers>
#include <optional>

#include "conversion/model/leg_step.h"

namespace wayquill {

// Metres per degree of latitude on the leg step's sphere, so that the pictures' scale agrees with
// the distances in the tables.
inline constexpr double kMetresPerDegree = std::numbers::pi / 180.0 * kEarthRadius_m;

// A route of one point, or of points in one place, is drawn (and its relief sampled) as if it
// spanned this many metres.
inline constexpr double kSmallestSpan_m = 20.0;

// East-west metres per north-south metre at a latitude: the cosine by which a degree of longitude
// shrinks, kept from falling below 0.01 so that a picture near a pole stays of a finite width.
double eastShrinkAt(double latitude_deg);

// A position as metres east and north, in a frame's longitudes.
struct FrameMetres {
    double east_m = 0.0;
    double north_m = 0.0;
};

// The frame of a route's positions: their bounds, one east-west scale for all of them (the shrink
// at their middle latitude), and, for a route across the date line, longitudes counted on from
// 180 to the east (negative ones turned by 360), so that its two halves come together.
class GeoFrame {
  public:
    // The frame of the positions that `forEachPosition` gives: it is called twice, each time with
    // a function to call with the latitude and longitude of each position. Nothing when it gives
    // none.
    template <typename ForEachPosition>
    static std::optional<GeoFrame> around(ForEachPosition&& forEachPosition);

    // More than 180 degrees between the west- and easternmost longitudes: the route is taken to
    // cross the date line.
    bool acrossDateLine() const { return acrossDateLine_; }
    double shrink() const { return shrink_; }
    // The bounds, in the frame's longitudes.
    double south_deg() const { return south_deg_; }
    double north_deg() const { return north_deg_; }
    double west_deg() const { return west_deg_; }
    double east_deg() const { return east_deg_; }

    // A longitude of the globe as the frame counts it, and back (the date line itself as -180,
    // the western edge of the tiles east of it).
    double frameLongitude(double longitude_deg) const {
        return acrossDateLine_ && longitude_deg < 0.0 ? longitude_deg + 360.0 : longitude_deg;
    }
    double globeLongitude(double frameLongitude_deg) const {
        return acrossDateLine_ && frameLongitude_deg >= 180.0 ? frameLongitude_deg - 360.0
                                                              : frameLongitude_deg;
    }

    // Metres east and north of where the equator meets the frame's longitude 0.
    FrameMetres metres(double latitude_deg, double longitude_deg) const {
        return frameMetres(latitude_deg, frameLongitude(longitude_deg));
    }
    FrameMetres frameMetres(double latitude_deg, double frameLongitude_deg) const {
        return {frameLongitude_deg * shrink_ * kMetresPerDegree, latitude_deg * kMetresPerDegree};
    }

  private:
    GeoFrame() = default;

    bool acrossDateLine_ = false;
    double shrink_ = 1.0;
    double south_deg_ = std::numeric_limits<double>::infinity();
    double north_deg_ = -std::numeric_limits<double>::infinity();
    double west_deg_ = std::numeric_limits<double>::infinity();
    double east_deg_ = -std::numeric_limits<double>::infinity();
};

template <typename ForEachPosition>
std::optional<GeoFrame> GeoFrame::around(ForEachPosition&& forEachPosition) {
    GeoFrame frame;
    const auto take = [&frame](double latitude_deg, double longitude_deg) {
        frame.south_deg_ = std::min(frame.south_deg_, latitude_deg);
        frame.north_deg_ = std::max(frame.north_deg_, latitude_deg);
        frame.west_deg_ = std::min(frame.west_deg_, longitude_deg);
        frame.east_deg_ = std::max(frame.east_deg_, longitude_deg);
    };
    forEachPosition(take);
    if (!(frame.south_deg_ <= frame.north_deg_)) return std::nullopt;
    frame.acrossDateLine_ = frame.east_deg_ - frame.west_deg_ > 180.0;
    frame.shrink_ = eastShrinkAt((frame.south_deg_ + frame.north_deg_) / 2);
    if (frame.acrossDateLine_) {
        // The bounds again, in the turned longitudes.
        frame.west_deg_ = std::numeric_limits<double>::infinity();
        frame.east_deg_ = -std::numeric_limits<double>::infinity();
        forEachPosition([&frame, &take](double latitude_deg, double longitude_deg) {
            take(latitude_deg, frame.frameLongitude(longitude_deg));
        });
    }
    return frame;
}

}  // namespace wayquill
