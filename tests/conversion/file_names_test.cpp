// SPDX-License-Identifier: GPL-3.0-or-later
// The names a GPX file takes when it goes into another folder.
#include "conversion/output/file_names.h"

#include <gtest/gtest.h>

namespace wayquill {
namespace {

TEST(GpxFileNameIn, TakesTheRuleForThePlansLastComponent) {
    const struct {
        const char *folder, *plan, *gpx;
    } cases[] = {
        {"out", "/data/plans/tour.json", "out/tour.gpx"},
        {"out/", "tour", "out/tour.gpx"},
        {"/", "plans/tour.final.json", "/tour.final.gpx"},
        {"out", "/data/my.plans/tour", "out/tour.gpx"},
        {"out", "C:\\data\\tour.JSON", "out/tour.gpx"},
        {"out", "plans/.json", "out/.json.gpx"},
        {"../gpx", "x.gpx", "../gpx/x.gpx"},
    };
    for (const auto& c : cases) EXPECT_EQ(gpxFileNameIn(c.folder, c.plan), c.gpx) << c.plan;
}

}  // namespace
}  // namespace wayquill
