// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "memory/text_buffer.h"

namespace wayquill {

// One plan table: a fixed number of columns, row 0 the header row, rows 1.. data rows of text.
// A plan of a million waypoints makes a table of fourteen million cells, so the cells are kept
// compact: all their texts in one buffer, each data row a record of where its cells stand there.
class PlanTable {
  public:
    // A new table holds its header row and four empty data rows.
    explicit PlanTable(std::vector<std::string> header);
    PlanTable(const PlanTable& other);
    PlanTable& operator=(const PlanTable& other);
    PlanTable(PlanTable&& other) noexcept;
    PlanTable& operator=(PlanTable&& other) noexcept;

    std::size_t columnCount() const { return header_.size(); }
    std::size_t rowCount() const { return rowCount_ + 1; }  // header row included
    // The cell's text; valid until the table changes.
    std::string_view cell(std::size_t column, std::size_t row) const;
    // The bytes of the data rows' texts: at least those of all cells (a cell written again keeps
    // its earlier text here).
    std::size_t textBytes() const { return texts_.size(); }

    // Back to the header row alone.
    void clear();
    void addRow();
    void setCell(std::size_t column, std::size_t row, std::string_view text);
    // Writes a cell's text in place, sparing the copy of a text made only for the cell (a number's
    // text): `write` gets room for `maxLength` characters and returns the end of what it wrote.
    template <typename Write>
    void writeCell(std::size_t column, std::size_t row, std::size_t maxLength, Write&& write) {
        if (!holds(column, row)) return;
        char* start = texts_.tail(maxLength);
        place(column, row, start, write(start));
    }
    // Room for `count` more data rows and `textBytes` more bytes of their texts, ahead of adding
    // them, so that neither moves while the rows are filled. Room not written costs no memory.
    void reserveRows(std::size_t count, std::size_t textBytes);
    // The current last data row (a run writes only there); 0 when there is none.
    std::size_t lastRow() const { return rowCount_; }

  private:
    // Where a cell's text stands: from the start of its row's texts.
    struct Cell {
        std::uint32_t start;
        std::uint32_t length;
    };
    // A row record: where the row's texts start, then one Cell per column.
    std::size_t recordSize() const { return sizeof(std::uint64_t) + header_.size() * sizeof(Cell); }
    char* record(std::size_t row) { return records_.data() + (row - 1) * recordSize(); }
    const char* record(std::size_t row) const {
        return records_.view().data() + (row - 1) * recordSize();
    }
    bool holds(std::size_t column, std::size_t row) const {
        return column < header_.size() && row != 0 && row <= rowCount_;
    }
    // Makes the text written from `start` (the end of the texts) to `end` the cell's.
    void place(std::size_t column, std::size_t row, char* start, const char* end);

    std::vector<std::string> header_;
    std::size_t rowCount_ = 0;
    TextBuffer records_;
    TextBuffer texts_;
};

// The waypoint table's columns, in order; convertible to a column number.
struct WaypointColumn {
    enum : std::size_t {
        Number,
        Latitude,
        Longitude,
        Altitude,
        Speed,
        Yaw,
        LastYaw,
        Continue,
        FollowPoi,
        Follow,
        Actions,
        Distance,          // the leg's horizontal distance
        Delta,             // the leg's height change
        AddedTrackpoints,  // the leg's additional trackpoints
        Count
    };
};

// Header texts that the window may take from its localisable strings.
struct TableHeaders {
    std::string parameter = "Parameter";
    std::string value = "Value";
    std::string distance = "Distance";
    std::string delta = "Delta";
    std::string addTrackpoints = "Add. trkpt";
};

// The three plan tables and the flight summary's table.
struct PlanTables {
    explicit PlanTables(const TableHeaders& headers = {});

    PlanTable meta;
    PlanTable points;
    PlanTable waypoints;
    // "Parameter", "Value": the figures of the flight (conversion/model/flight_summary.h).
    PlanTable flightSummary;
    // Empties meta, points, waypoints and the flight summary (in this order) to their header rows.
    void clear();
};

}  // namespace wayquill
