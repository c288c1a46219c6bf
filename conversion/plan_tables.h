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

enum class TableId { Meta, Points, Waypoints, Summary };

// Header texts that the window may take from its localisable strings.
struct TableHeaders {
    std::string parameter = "Parameter";
    std::string value = "Value";
    std::string distance = "Distance";
    std::string delta = "Delta";
    std::string addTrackpoints = "Add. trkpt";
};

// The three plan tables, the flight summary's table and the selected waypoint row (0 for none).
struct PlanTables {
    explicit PlanTables(const TableHeaders& headers = {});

    PlanTable meta;
    PlanTable points;
    PlanTable waypoints;
    // "Parameter", "Value": the figures of the flight (conversion/flight_summary.h).
    PlanTable flightSummary;
    int selectedWaypointRow = 0;

    PlanTable& table(TableId id);
    const PlanTable& table(TableId id) const;
    // Empties meta, points, waypoints and the flight summary (in this order) to their header rows.
    void clear();
};

// Whole-table copy texts: cells joined by tabs, rows ended by line feeds; a cell holding a tab,
// line feed or carriage return is put in double quotes with its quotes doubled.
std::string plainText(const PlanTable& table);
// The same table as an HTML table, cell texts escaped.
std::string htmlText(const PlanTable& table);

}  // namespace wayquill
