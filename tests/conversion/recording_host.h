/*
 * Test double for RunHost: the answers it gives the run come from public fields a test sets first,
 * and each call the run makes is recorded into public fields the test checks afterwards.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "conversion/run_host.h"

namespace wayquill::testing {

// A run host that keeps what the run writes, for the tests to look at.
class RecordingHost : public RunHost {
  public:
    std::string planFile;
    bool trackpoints = false;
    int rate = 10;

    PlanTables tablesHeld;
    // One text per status panel; setStatusText writes through at(), so a panel outside 0 to 2
    // throws std::out_of_range.
    std::array<std::string, 3> status{"", ".GPX", ""};
    std::string caption = "Wayquill 1.0 (2020-03-07)";
    // One entry per setBusyCursor call, in call order.
    std::vector<bool> busyChanges;
    std::vector<TableId> sized;
    std::vector<std::string> failedSections;

    std::string planFileName() const override { return planFile; }
    bool addTrackpoints() const override { return trackpoints; }
    int rate_m() const override { return rate; }
    PlanTables& tables() override { return tablesHeld; }
    void setStatusText(int panel, std::string_view text) override {
        status.at(static_cast<std::size_t>(panel)) = text;
    }
    void setCaption(std::string_view text) override { caption = text; }
    void setBusyCursor(bool busy) override { busyChanges.push_back(busy); }
    void sizeColumns(TableId table) override { sized.push_back(table); }
    void sectionFailed(std::string_view marker) override { failedSections.emplace_back(marker); }
};

}  // namespace wayquill::testing
