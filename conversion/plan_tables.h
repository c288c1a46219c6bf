// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wayquill {

// One plan table: a fixed number of columns, row 0 the header row, rows 1.. data rows of text.
class PlanTable {
  public:
    // A new table holds its header row and four empty data rows.
    explicit PlanTable(std::vector<std::string> header);

    std::size_t columnCount() const { return header_.size(); }
    std::size_t rowCount() const { return rows_.size() + 1; }  // header row included
    const std::string& cell(std::size_t column, std::size_t row) const;

    // Back to the header row alone.
    void clear();
    void addRow();
    void setCell(std::size_t column, std::size_t row, std::string text);
    // The current last data row (a run writes only there); 0 when there is none.
    std::size_t lastRow() const { return rows_.size(); }

  private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

enum class TableId { Meta, Points, Waypoints };

// Header texts that the window may take from its localisable strings.
struct TableHeaders {
    std::string parameter = "Parameter";
    std::string value = "Value";
    std::string distance = "Distance";
    std::string delta = "Delta";
    std::string addTrackpoints = "Add. trkpt";
};

// The three plan tables and the selected waypoint row (0 for none).
struct PlanTables {
    explicit PlanTables(const TableHeaders& headers = {});

    PlanTable meta;
    PlanTable points;
    PlanTable waypoints;
    int selectedWaypointRow = 0;

    PlanTable& table(TableId id);
    const PlanTable& table(TableId id) const;
    // Empties meta, points and waypoints (in this order) to their header rows.
    void clear();
};

}  // namespace wayquill
