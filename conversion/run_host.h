#pragma once

#include <string>
#include <string_view>

#include "conversion/plan_tables.h"

namespace wayquill {

// The narrow interface through which a conversion run reads its options and writes its results,
// so that a run can happen without the window. The window implements it, and so does the converter.
class RunHost {
  public:
    virtual ~RunHost() = default;

    // Inputs, read at the moments the run needs them.
    virtual std::string planFileName() const = 0;
    virtual bool addTrackpoints() const = 0;
    virtual int rate_m() const = 0;  // 1..100 metres per additional trackpoint

    // Outputs.
    virtual PlanTables& tables() = 0;
    virtual void setStatusText(int panel, std::string_view text) = 0;  // panels 0, 1, 2
    virtual void setCaption(std::string_view text) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    // Fit the column widths of a table to its texts (the window measures; others may ignore it).
    virtual void sizeColumns(TableId table) = 0;
    // A section of the run failed with this marker ("E:meta", "E:to", "E:poi", "E:wpt").
    virtual void sectionFailed(std::string_view /*marker*/) {}
};

}  // namespace wayquill
