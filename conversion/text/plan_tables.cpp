// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/plan_tables.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace wayquill {
namespace {

// A new table gets this many empty data rows, so rowCount() is 5 with the header row.
constexpr std::size_t kEmptyRowsAtCreation = 4;

}  // namespace

PlanTable::PlanTable(std::vector<std::string> header) : header_(std::move(header)) {
    // Each row gets a record of all-zero Cells, so cell() on them returns empty text.
    for (std::size_t i = 0; i < kEmptyRowsAtCreation; ++i) addRow();
}

// Row starts and Cell offsets count from the start of texts_, so byte copies of both buffers stay
// valid in the new table.
PlanTable::PlanTable(const PlanTable& other) : header_(other.header_), rowCount_(other.rowCount_) {
    records_.append(other.records_.view());
    texts_.append(other.texts_.view());
}

PlanTable& PlanTable::operator=(const PlanTable& other) {
    // The copy is built first and then moved in; if copying throws, this table is unchanged.
    if (this != &other) *this = PlanTable(other);
    return *this;
}

// The source keeps a row count of 0, so it reports no data rows.
PlanTable::PlanTable(PlanTable&& other) noexcept
    : header_(std::move(other.header_)),
      rowCount_(std::exchange(other.rowCount_, 0)),
      records_(std::move(other.records_)),
      texts_(std::move(other.texts_)) {}

PlanTable& PlanTable::operator=(PlanTable&& other) noexcept {
    header_ = std::move(other.header_);
    rowCount_ = std::exchange(other.rowCount_, 0);
    records_ = std::move(other.records_);
    texts_ = std::move(other.texts_);
    return *this;
}

std::string_view PlanTable::cell(std::size_t column, std::size_t row) const {
    // Data rows are numbered 1 to rowCount_, so row == rowCount_ is valid and anything outside
    // gives an empty view.
    if (column >= header_.size() || row > rowCount_) return {};
    if (row == 0) return header_[column];
    const char* at = record(row);
    std::uint64_t rowStart = 0;
    Cell place{};
    std::memcpy(&rowStart, at, sizeof rowStart);
    std::memcpy(&place, at + sizeof rowStart + column * sizeof(Cell), sizeof place);
    // For example, a row start of 100 and a Cell of {5, 3} give bytes 105 to 107 of the texts.
    return texts_.view().substr(rowStart + place.start, place.length);
}

void PlanTable::clear() {
    rowCount_ = 0;
    records_.clear();
    texts_.clear();
}

void PlanTable::addRow() {
    // Every cell empty, the row's texts starting where the texts end now.
    char* at = records_.tail(recordSize());
    // Later cells of this row store offsets from this point, the current end of the texts.
    const std::uint64_t rowStart = texts_.size();
    std::memcpy(at, &rowStart, sizeof rowStart);
    std::memset(at + sizeof rowStart, 0, header_.size() * sizeof(Cell));
    records_.commit(at + recordSize());
    ++rowCount_;
}

void PlanTable::reserveRows(std::size_t count, std::size_t textBytes) {
    records_.reserve(records_.size() + count * recordSize());
    texts_.reserve(texts_.size() + textBytes);
}

void PlanTable::setCell(std::size_t column, std::size_t row, std::string_view text) {
    // A text of this very table would move while it is appended.
    const std::string_view all = texts_.view();
    // std::less<> gives a total order on pointers, which is needed because the text may lie in an
    // unrelated array.
    if (!text.empty() && !std::less<>{}(text.data(), all.data()) &&
        std::less<>{}(text.data(), all.data() + all.size())) {
        // The copy lies outside the buffer, so this recursion runs once.
        setCell(column, row, std::string(text));
        return;
    }
    writeCell(column, row, text.size(),
              [&](char* out) { return std::copy(text.begin(), text.end(), out); });
}

void PlanTable::place(std::size_t column, std::size_t row, char* start, const char* end) {
    char* at = record(row);
    std::uint64_t rowStart = 0;
    std::memcpy(&rowStart, at, sizeof rowStart);
    // A row's texts stay within 4 GiB of its start; beyond, memory is out anyway.
    const std::size_t offset = texts_.size() - rowStart;
    const auto length = static_cast<std::size_t>(end - start);
    // For example, an offset of 4,294,967,000 with a length of 1,000 passes 32 bits and throws.
    if (offset > UINT32_MAX || length > UINT32_MAX - offset) throw std::bad_alloc();
    const Cell cell{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
    // The text is committed before the record is written, so the record never names bytes beyond
    // the texts' size.
    texts_.commit(end);
    std::memcpy(at + sizeof rowStart + column * sizeof(Cell), &cell, sizeof cell);
}

PlanTables::PlanTables(const TableHeaders& headers)
    : meta({headers.parameter, headers.value}),
      points({headers.parameter, headers.value}),
      waypoints({"#", "latitude", "longitude", "altitude", "speed", "yaw", "lastYaw", "continue",
                 "followPOI", "follow", "actions", headers.distance, headers.delta,
                 headers.addTrackpoints}),
      flightSummary({headers.parameter, headers.value}) {}

void PlanTables::clear() {
    meta.clear();
    points.clear();
    waypoints.clear();
    flightSummary.clear();
}

}  // namespace wayquill
