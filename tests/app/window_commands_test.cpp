// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>

#include "app/build_settings.h"
#include "conversion/text/plan_table_text.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/status_line.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

QString link(std::string_view latitude, std::string_view longitude) {
    return QString::fromStdString("https://" + std::string(kMapHost) +
                                  "/maps?q=" + std::string(latitude) + "," +
                                  std::string(longitude) + "&z=16&t=h&om=0");
}

QPoint cellCentre(const PlanGrid& grid, int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// Ctrl held at the moment C is released copies the whole meta grid, whether or not Shift or Alt
// are also held; without Ctrl nothing is written. No plan is open yet, so the grid holds only its
// header line and four empty rows.
TEST_F(WindowTest, CtrlCReleaseCopiesTheWholeTable) {
    const struct {
        Qt::KeyboardModifiers held;
        bool copies;
    } cases[] = {
        {Qt::ControlModifier, true},
        {Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::ControlModifier | Qt::AltModifier, true},
        {Qt::NoModifier, false},
        {Qt::ShiftModifier, false},
    };
    // Each empty two-column row is one tab between two empty cells, followed by a newline.
    const std::string rows = "\t\n\t\n\t\n\t\n";
    const std::string emptyRow = "<tr><td></td><td></td></tr>";
    for (const auto& test : cases) {
        // Cleared for each case, so the size check counts only this release's writes.
        clipboard_.writes.clear();
        QTest::keyRelease(form().MetaGrid, Qt::Key_C, test.held);
        // Printing the modifier flags tells which case failed.
        ASSERT_EQ(clipboard_.writes.size(), test.copies ? 1u : 0u) << test.held.toInt();
        if (!test.copies) continue;
        EXPECT_EQ(clipboard_.writes.front().plain, "Parameter\tValue\n" + rows);
        EXPECT_EQ(clipboard_.writes.front().html,
                  "<html><body><table><tr><td>Parameter</td><td>Value</td></tr>" + emptyRow +
                      emptyRow + emptyRow + emptyRow + "</table></body></html>");
    }
}

TEST_F(WindowTest, CtrlCPressCopiesTheSelectionUntilTheReleaseCopiesTheTable) {
    openSmallPlan();
    PlanGrid& grid = *form().WPgrid;
    form().PageControl1->setCurrentWidget(form().pWaypoints);
    // Rows 1 and 2, latitude and longitude; the fixed number column is not part of a selection.
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(0, 0), grid.model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    // The press copies the selected cells in row order, once as tab-separated plain text and once
    // as an HTML table of the same cells.
    QTest::keyPress(&grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(clipboard_.writes.size(), 1u);
    EXPECT_EQ(clipboard_.writes[0].plain,
              "48.100000000\t11.500000000\n48.100500000\t11.500000000\n");
    EXPECT_EQ(clipboard_.writes[0].html,
              "<html><body><table><tr><td>48.100000000</td><td>11.500000000</td></tr>"
              "<tr><td>48.100500000</td><td>11.500000000</td></tr></table></body></html>");

    QTest::keyRelease(&grid, Qt::Key_C, Qt::NoModifier);  // Ctrl let go first: the selection stays
    EXPECT_EQ(clipboard_.writes.size(), 1u);
    QTest::keyPress(&grid, Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);  // no selection copy
    EXPECT_EQ(clipboard_.writes.size(), 1u);
    // A release with Ctrl still held copies the whole waypoint table, including the fixed number
    // column that the selection left out.
    QTest::keyRelease(&grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(clipboard_.writes.size(), 2u);
    EXPECT_EQ(clipboard_.writes[1].plain, plainText(form().WPgrid->table()));
    // The first 11 characters show that the copied table starts with the "#" column, then
    // latitude.
    EXPECT_EQ(clipboard_.writes[1].plain.substr(0, 11), "#\tlatitude\t");
}

// A double-click anywhere in the point grid opens one link per point of interest, in plan order,
// not only the clicked row.
TEST_F(WindowTest, DoubleClickInPointGridOpensEveryPointOfInterest) {
    QTest::mouseDClick(form().POIgrid->viewport(), Qt::LeftButton, {},
                       cellCentre(*form().POIgrid, 0, 0));
    EXPECT_TRUE(opener_.opened.isEmpty());  // before a run: no points

    // The small plan has two points, so clicking row 3, column 1 after the run gives exactly two
    // links.
    openSmallPlan();
    QTest::mouseDClick(form().POIgrid->viewport(), Qt::LeftButton, {},
                       cellCentre(*form().POIgrid, 3, 1));
    EXPECT_EQ(opener_.opened, QStringList({link("48.100000000", "11.500000000"),
                                           link("48.200000000", "11.600000000")}));
}

// Model row 2 is table row 3 because the header is table row 0. So the double-click selects
// waypoint row 3 and opens only the third waypoint's link.
TEST_F(WindowTest, DoubleClickInWaypointGridOpensTheSelectedWaypoint) {
    openSmallPlan();
    form().PageControl1->setCurrentWidget(form().pWaypoints);
    PlanGrid& grid = *form().WPgrid;
    QTest::mouseDClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                       QPoint(grid.columnWidth(0) / 2, grid.horizontalHeader()->height() / 2));
    // The header double-click lands on the first column's middle, not on a border, and opens
    // nothing.
    EXPECT_TRUE(opener_.opened.isEmpty());  // no waypoint row selected yet

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 5));
    EXPECT_EQ(form().selectedWaypointRow(), 3);
    EXPECT_EQ(opener_.opened, QStringList({link("48.101000000", "11.500500000")}));
}

// After narrowing column 0 to 30 px, its right border lies at x 29. A double-click there restores
// the width fitted by the run, and opens neither a link nor an information dialog.
TEST_F(WindowTest, DoubleClickOnHeaderBorderFitsTheColumnOnly) {
    openSmallPlan();
    PlanGrid& grid = *form().POIgrid;
    const int fitted = grid.tableColumnWidth(0);
    grid.setTableColumnWidth(0, 30);
    QHeaderView& header = *grid.horizontalHeader();
    QTest::mouseDClick(header.viewport(), Qt::LeftButton, {}, QPoint(29, header.height() / 2));
    EXPECT_EQ(grid.tableColumnWidth(0), fitted);
    EXPECT_TRUE(opener_.opened.isEmpty());
    EXPECT_TRUE(dialogs().informations.empty());
}

// A double-click on the status bar opens the folder of the dialog's file name only when the name
// is absolute and the folder exists. A plan file in the root gives "/" as the folder.
TEST_F(WindowTest, StatusBarDoubleClickOpensOnlyAnExistingAbsoluteFolder) {
    std::filesystem::create_directory(folder_ / "sub");
    const WorkingFolder inside(folder_.path());
    const struct {
        std::string planFile;
        std::string opened;  // empty: nothing opened
    } cases[] = {
        {"", ""},
        {"tour.json", ""},
        {"sub/tour.json", ""},  // relative, although the folder exists here
        {(folder_ / "tour.json").string(), folder_.path().string()},
        {(folder_ / "sub" / "tour.json").string(), (folder_ / "sub").string()},
        {(folder_ / "missing" / "tour.json").string(), ""},
        {"/tour.json", "/"},
    };
    for (const auto& test : cases) {
        opener_.opened.clear();
        form().OpenDialog1->setFileName(QString::fromStdString(test.planFile));
        // The file name set on the open dialog is the one the status bar double-click works from.
        QTest::mouseDClick(form().StatusBar1, Qt::LeftButton, {}, QPoint(10, 10));
        const QStringList expected =
            test.opened.empty() ? QStringList() : QStringList{QString::fromStdString(test.opened)};
        EXPECT_EQ(opener_.opened, expected) << test.planFile;
    }
}

// Double-clicks on the label and near the check box's right edge show nothing. Only the window
// background at 500,20 shows the single information dialog with name, version, build, contact and
// licence.
TEST_F(WindowTest, AboutBoxOnlyForTheWindowBackground) {
    QTest::mouseDClick(form().lblRate, Qt::LeftButton);
    QTest::mouseDClick(form().cbTrkpt, Qt::LeftButton, {}, QPoint(form().cbTrkpt->width() - 2, 2));
    EXPECT_TRUE(dialogs().informations.empty());

    QTest::mouseDClick(form().centralWidget(), Qt::LeftButton, {}, QPoint(500, 20));
    ASSERT_EQ(dialogs().informations.size(), 1u);
    EXPECT_EQ(dialogs().informations[0].title, "Information");
    EXPECT_EQ(dialogs().informations[0].text.toStdString(),
              "Wayquill\nVersion: 1.0\n\nBuild: 2020-03-07\n\nContact: " +
                  std::string(kContactAddress) + "\n\nLicence: GNU GPL version 3 or later");
}

}  // namespace
}  // namespace wayquill::testing
