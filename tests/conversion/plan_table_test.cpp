// SPDX-License-Identifier: GPL-3.0-or-later
// The plan tables as data and their whole-table copy texts.
#include <gtest/gtest.h>

#include "conversion/plan_table_text.h"
#include "conversion/plan_tables.h"

namespace wayquill {
namespace {

TEST(PlanTables, StartWithHeaderAndFourEmptyRowsAndClearToTheHeader) {
    PlanTables tables;
    EXPECT_EQ(plainText(tables.meta), "Parameter\tValue\n\t\n\t\n\t\n\t\n");
    EXPECT_EQ(tables.waypoints.columnCount(), 14u);
    EXPECT_EQ(tables.waypoints.cell(13, 0), "Add. trkpt");
    tables.selectedWaypointRow = 3;
    tables.clear();
    EXPECT_EQ(tables.meta.rowCount(), 1u);
    EXPECT_EQ(tables.points.rowCount(), 1u);
    EXPECT_EQ(tables.waypoints.rowCount(), 1u);
    EXPECT_EQ(tables.selectedWaypointRow, 0);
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

}  // namespace
}  // namespace wayquill
