/*
 * Implements RunHost without a window: the plan name, trackpoint choice and rate come from the
 * constructor and never change. What a run reports through the host (status texts, caption, each
 * failed section's marker) is kept in memory so that the caller can read it back afterwards. The
 * tables are handed out by reference, so a run fills the host's own copy. The busy cursor and
 * column sizing do nothing.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "conversion/program_version.h"
#include "conversion/run_host.h"

namespace wayquill {

// The converter's stand-in for the window: fixed options, tables and status texts in memory.
class ConsoleHost : public RunHost {
  public:
    ConsoleHost(std::string planFileName, bool addTrackpoints, int rate_m);

    std::string planFileName() const override { return planFileName_; }
    bool addTrackpoints() const override { return addTrackpoints_; }
    int rate_m() const override { return rate_m_; }

    PlanTables& tables() override { return tables_; }
    const PlanTables& tables() const { return tables_; }
    void setStatusText(int panel, std::string_view text) override;
    void setCaption(std::string_view text) override { caption_ = text; }
    void setBusyCursor(bool) override {}
    void sizeColumns(TableId) override {}
    // Each call appends a marker, so a repeated marker appears twice.
    void sectionFailed(std::string_view marker) override { failedSections_.emplace_back(marker); }

    const std::string& statusText(int panel) const {
        // Unlike setStatusText, a panel outside 0 to 2 throws std::out_of_range from at().
        return status_.at(static_cast<std::size_t>(panel));
    }
    const std::string& caption() const { return caption_; }
    const std::vector<std::string>& failedSections() const { return failedSections_; }

  private:
    std::string planFileName_;
    bool addTrackpoints_;
    int rate_m_;
    PlanTables tables_;
    // As after window creation.
    std::array<std::string, 3> status_{"", ".GPX", ""};
    std::string caption_ = kProgramCaption;
    std::vector<std::string> failedSections_;
};

}  // namespace wayquill
