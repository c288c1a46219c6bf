// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map_link.h"

namespace wayquill {

std::string mapLink(std::string_view host, std::string_view latitude, std::string_view longitude) {
    std::string link = "https://";
    link.append(host).append("/maps?q=").append(latitude).append(",").append(longitude);
    link.append("&z=").append("16").append("&t=h&om=0");
    return link;
}

std::vector<std::string> pointLinks(const PlanTable& points, std::string_view host) {
    std::vector<std::string> links;
    std::string latitude;
    std::string longitude;
    for (std::size_t row = 1; row < points.rowCount(); ++row) {
        const std::string_view label = points.cell(0, row);
        if (label == "latitude") latitude = points.cell(1, row);
        if (label == "longitude") longitude = points.cell(1, row);
        if (!latitude.empty() && !longitude.empty()) {
            links.push_back(mapLink(host, latitude, longitude));
            latitude.clear();
            longitude.clear();
        }
    }
    return links;
}

}  // namespace wayquill
