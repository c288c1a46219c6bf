// SPDX-License-Identifier: GPL-3.0-or-later
// The plan tables as data and their whole-table copy texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "conversion/text/plan_table_text.h"
#include "conversion/text/plan_tables.h"

namespace wayquill {
namespace {

TEST(PlanTables, StartWithHeaderAndFourEmptyRowsAndClearToTheHeader) {
    PlanTables tables;
    EXPECT_EQ(plainText(tables.meta), "Parameter\tValue\n\t\n\t\n\t\n\t\n");
    EXPECT_EQ(tables.waypoints.columnCount(), 14u);
    EXPECT_EQ(tables.waypoints.cell(13, 0), "Add. trkpt");
    tables.clear();
    EXPECT_EQ(tables.meta.rowCount(), 1u);
    EXPECT_EQ(tables.points.rowCount(), 1u);
    EXPECT_EQ(tables.waypoints.rowCount(), 1u);
}

TEST(PlanTables, CopyTextsQuoteAndEscapeCells) {
    PlanTable table({"a", "b"});
    table.clear();
    table.addRow();
    table.setCell(0, 1, "tab\there \"q\"");
    table.setCell(1, 1, "<b>&amp;</b>");
    table.addRow();
    table.setCell(0, 2, "line\r\nbreak\rand\nmore");
    table.setCell(1, 2, "\"plain\"");
    EXPECT_EQ(plainText(table),
              "a\tb\n"
              "\"tab\there \"\"q\"\"\"\t<b>&amp;</b>\n"
              "\"line\r\nbreak\rand\nmore\"\t\"plain\"\n");
    EXPECT_EQ(htmlText(table),
              "<html><body><table><tr><td>a</td><td>b</td></tr>"
              "<tr><td>tab\there &quot;q&quot;</td><td>&lt;b&gt;&amp;amp;&lt;/b&gt;</td></tr>"
              "<tr><td>line<br>break<br>and<br>more</td><td>&quot;plain&quot;</td></tr>"
              "</table></body></html>");
}

TEST(PlanTables, CellsKeepTheirTextsThroughRewritesGrowthAndCopies) {
    PlanTable table({"n", "text", "empty"});
    table.clear();
    // Enough rows that both buffers outgrow their first memory and move.
    constexpr std::size_t kRows = 200'000;
    for (std::size_t row = 1; row <= kRows; ++row) {
        table.addRow();
        table.setCell(0, row, std::to_string(row));
        table.setCell(1, row, "first");
        table.setCell(1, row, std::string(row % 7, 'x'));  // written again, shorter or longer
    }
    // A text taken from the table itself, also while the buffer must grow to hold it again.
    table.setCell(2, kRows, table.cell(0, 1));
    table.setCell(2, 1, table.cell(0, kRows));
    const PlanTable copy = table;
    PlanTable moved = PlanTable(table);
    for (const PlanTable* each : {&std::as_const(table), &copy, &std::as_const(moved)}) {
        ASSERT_EQ(each->rowCount(), kRows + 1);
        for (std::size_t row = 1; row <= kRows; row += 997) {
            EXPECT_EQ(each->cell(0, row), std::to_string(row));
            EXPECT_EQ(each->cell(1, row), std::string(row % 7, 'x'));
        }
        EXPECT_EQ(each->cell(2, kRows), "1");
        EXPECT_EQ(each->cell(2, 1), "200000");
        EXPECT_EQ(each->cell(2, 2), "");
        EXPECT_EQ(each->cell(3, 1), "");          // beyond the columns
        EXPECT_EQ(each->cell(0, kRows + 1), "");  // beyond the rows
    }
    PlanTable emptied = std::move(moved);
    EXPECT_EQ(moved.rowCount(), 1u);  // NOLINT(bugprone-use-after-move): what is left is empty
    EXPECT_EQ(emptied.cell(0, 5), "5");
}

// Cells written in place take only what was written of their room; a cell outside the table is
// not written; rows reserved ahead are filled like any.
TEST(PlanTables, CellsWrittenInPlace) {
    PlanTable table({"n", "text"});
    table.clear();
    table.reserveRows(1000, 1000 * 8);
    for (std::size_t row = 1; row <= 1000; ++row) {
        table.addRow();
        table.writeCell(0, row, 20, [&](char* out) {
            const std::string text = std::to_string(row);
            return std::copy(text.begin(), text.end(), out);
        });
        table.setCell(1, row, "cell");
    }
    table.writeCell(2, 1, 8, [](char* out) { return std::fill_n(out, 8, 'x'); });  // no column 2
    table.writeCell(0, 0, 8, [](char* out) { return std::fill_n(out, 8, 'x'); });  // the header
    table.writeCell(0, 1001, 8, [](char* out) { return std::fill_n(out, 8, 'x'); });
    EXPECT_EQ(table.cell(0, 0), "n");
    EXPECT_EQ(table.cell(0, 1), "1");
    EXPECT_EQ(table.cell(1, 1), "cell");
    EXPECT_EQ(table.cell(0, 1000), "1000");
    EXPECT_EQ(table.rowCount(), 1001u);
    EXPECT_EQ(plainText(table).substr(0, 21), "n\ttext\n1\tcell\n2\tcell\n");
}

}  // namespace
}  // namespace wayquill
