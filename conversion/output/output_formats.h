// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wayquill {

// The documents a run writes: the GPX file (the default), the KML file for 3D viewers, or both.
struct OutputFormats {
    bool gpx = true;
    bool kml = false;

    int count() const { return (gpx ? 1 : 0) + (kml ? 1 : 0); }
    bool operator==(const OutputFormats&) const = default;
};

}  // namespace wayquill
