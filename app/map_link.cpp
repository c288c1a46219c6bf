// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map_link.h"

#include "conversion/text/number_text.h"

namespace wayquill {

std::string mapLink(std::string_view host, std::string_view latitude, std::string_view longitude) {
    std::string link = "https://";
    link.append(host).append("/maps?q=").append(latitude).append(",").append(longitude);
    link.append("&z=").append("16").append("&t=h&om=0");
    return link;
}

std::vector<std::string> pointLinks(const PlanModel& model, std::string_view host) {
    std::vector<std::string> links;
    for (const PointOfInterest& point : model.pointsOfInterest) {
        // Unpositioned points are skipped, so the list can be shorter than pointsOfInterest and
        // link i need not belong to point i.
        if (!point.positioned()) continue;
        links.push_back(mapLink(host, fixedDecimal(*point.latitude_deg, 9),
                                fixedDecimal(*point.longitude_deg, 9)));
    }
    return links;
}

std::string waypointLink(const PlanModel& model, std::size_t row, std::string_view host) {
    // Rows count from 1: row 0, or a row past the last waypoint, gives the empty-coordinate link,
    // just as an unpositioned waypoint does.
    if (row == 0 || row > model.waypoints.size()) return mapLink(host, "", "");
    const Waypoint& waypoint = model.waypoints[row - 1];
    if (!waypoint.reached(WaypointStage::Positioned)) return mapLink(host, "", "");
    return mapLink(host, fixedDecimal(waypoint.position.latitude_deg, 9),
                   fixedDecimal(waypoint.position.longitude_deg, 9));
}

}  // namespace wayquill
