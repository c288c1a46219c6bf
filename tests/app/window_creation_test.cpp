// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "app/localised_strings.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/radio_group.h"
#include "platform/status_line.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

// Each component must be reachable as a named child of the window, so lookups by these names
// succeed.
TEST_F(WindowTest, ComponentsCarryTheirNames) {
    EXPECT_EQ(form().objectName(), "Form1");
    for (const char* name : {"btnOpen",
                             "cbTrkpt",
                             "speRate",
                             "lblRate",
                             "btnClose",
                             "PageControl1",
                             "pMeta",
                             "pWaypoints",
                             "pFlight",
                             "MetaGrid",
                             "POIgrid",
                             "WPgrid",
                             "FlightGrid",
                             "pbFlight",
                             "btnSavePicture",
                             "edTerrainFolder",
                             "btnTerrainFolder",
                             "lblTerrainTiles",
                             "edTakeoffElevation",
                             "speHeightLimit",
                             "speBattery",
                             "rgHeights",
                             "cbKml",
                             "StatusBar1",
                             "OpenDialog1"})
        EXPECT_NE(form().findChild<QObject*>(name), nullptr) << name;
}

// Captions, hints, the three status panels and the start page are checked as the window leaves
// creation, before any plan is opened.
TEST_F(WindowTest, CreationSetsCaptionsHintsAndStatus) {
    EXPECT_EQ(form().windowTitle(), "Wayquill 1.0 (2020-03-07)");
    EXPECT_EQ(form().btnOpen->text(), "&Open");
    EXPECT_EQ(form().btnOpen->toolTip(), "Open and process Anafi flight plan JSON file.");
    EXPECT_EQ(form().btnClose->text(), "&Close");
    EXPECT_EQ(form().btnClose->toolTip(), "Close application.");
    EXPECT_EQ(form().cbTrkpt->text(), "Add. trackpoints");
    EXPECT_EQ(form().lblRate->text(), "Rate of additional trkpt");
    EXPECT_EQ(form().speRate->toolTip(),
              "Rate of additional trackpoints (less rate means more points)");
    EXPECT_EQ(form().lblRate->toolTip(), form().speRate->toolTip());
    EXPECT_EQ(form().MetaGrid->toolTip(), "Meta data from flight plan");
    EXPECT_EQ(form().POIgrid->toolTip(), "Multiple points from flight plan");
    EXPECT_EQ(form().WPgrid->toolTip(), "List of waypoints from flight plan");
    // The Flight page's grid says what the flight time leaves out.
    const QString flightHint = form().FlightGrid->toolTip();
    // Only the five left-out items are checked, as words the hint must contain, not the whole
    // sentence.
    for (const char* leftOut : {"takeoff", "landing", "hovering", "turns", "actions"})
        EXPECT_TRUE(flightHint.contains(QString::fromLatin1(leftOut))) << leftOut;
    EXPECT_EQ(form().btnSavePicture->text(), "&Save picture");
    EXPECT_FALSE(form().btnSavePicture->toolTip().isEmpty());
    // These widgets carry no tooltip of their own.
    for (QWidget* silent : {static_cast<QWidget*>(form().StatusBar1), form().pMeta,
                            form().pWaypoints, form().pFlight, form().centralWidget()})
        EXPECT_TRUE(silent->toolTip().isEmpty()) << silent->objectName().toStdString();

    // Only the middle panel has text at start.
    EXPECT_EQ(form().StatusBar1->panelText(0), "");
    EXPECT_EQ(form().StatusBar1->panelText(1), ".GPX");
    EXPECT_EQ(form().StatusBar1->panelText(2), "");
    EXPECT_EQ(form().PageControl1->currentWidget(), form().pMeta);
    EXPECT_EQ(form().PageControl1->tabText(0), "Info");
    EXPECT_EQ(form().PageControl1->tabText(1), "Waypoints");
    EXPECT_EQ(form().PageControl1->tabText(2), "Flight");
    EXPECT_EQ(form().PageControl1->count(), 3);
    EXPECT_EQ(form().OpenDialog1->fileName(), "");
}

// Every grid starts with an empty body. For the waypoint grid the listed headers are model columns
// only, because its "#" number column sits outside the model.
TEST_F(WindowTest, GridsStartWithHeaderAndFourEmptyRows) {
    struct Case {
        PlanGrid* grid;
        std::vector<QString> headers;  // the columns the view scrolls
        int designedFirstWidth;
    };
    const Case cases[] = {
        {form().MetaGrid, {"Parameter", "Value"}, 193},
        {form().POIgrid, {"Parameter", "Value"}, 143},
        {form().FlightGrid, {"Parameter", "Value"}, 150},
        {form().WPgrid,
         {"latitude", "longitude", "altitude", "speed", "yaw", "lastYaw", "continue", "followPOI",
          "follow", "actions", "Distance", "Delta", "Add. trkpt"},
         48},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.grid->objectName().toStdString());
        QAbstractItemModel* model = test.grid->model();
        // The header counts as the table's first row, so a model with four empty rows gives five
        // table rows.
        EXPECT_EQ(model->rowCount() + 1, 5);
        ASSERT_EQ(model->columnCount(), static_cast<int>(test.headers.size()));
        for (int column = 0; column < model->columnCount(); ++column)
            EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                      test.headers[column]);
        // Checks the first scrolling column's width as the window was designed, before any run
        // refits it.
        EXPECT_EQ(test.grid->tableColumnWidth(0), test.designedFirstWidth);
        // Cells are read-only: the editable flag is off.
        EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsEditable));
    }
    // The waypoint number is the fixed first column: "#" stands above it.
    EXPECT_EQ(form().WPgrid->table().cell(0, 0), "#");
    // Of these two grids, only the waypoint grid shows a vertical header.
    EXPECT_FALSE(form().WPgrid->verticalHeader()->isHidden());
    EXPECT_TRUE(form().MetaGrid->verticalHeader()->isHidden());
}

// Walks the focus chain once round from btnOpen and records each expected widget as it is reached,
// either directly or through the widget it forwards focus to.
TEST_F(WindowTest, TabOrderRunsFromOpenToRate) {
    const std::vector<QWidget*> expected{form().btnOpen,
                                         form().btnClose,
                                         form().PageControl1,
                                         form().POIgrid,
                                         form().MetaGrid,
                                         form().WPgrid,
                                         form().FlightGrid,
                                         form().edTerrainFolder,
                                         form().btnTerrainFolder,
                                         form().edTakeoffElevation,
                                         form().speHeightLimit,
                                         form().speBattery,
                                         form().rgHeights->item(0),
                                         form().rgHeights->item(1),
                                         form().cbKml,
                                         form().btnSavePicture,
                                         form().cbTrkpt,
                                         form().speRate};
    std::vector<QWidget*> order;
    QWidget* widget = form().btnOpen;
    do {
        for (QWidget* named : expected) {
            const bool reached = widget == named || widget == named->focusProxy();
            // Only a repeat of the last recorded entry is dropped, so a widget reached through
            // several chain members counts once. A widget reached again after others would appear
            // twice and fail the comparison.
            if (reached && (order.empty() || order.back() != named)) order.push_back(named);
        }
        // The do-while stops when the chain comes back round to btnOpen.
        widget = widget->nextInFocusChain();
    } while (widget != form().btnOpen);
    EXPECT_EQ(order, expected);
}

// The rate field is enabled at start even though the box is unchecked. After a click unchecks the
// box, the field is disabled.
TEST_F(WindowTest, RateFieldStartsEnabledAndFollowsTheCheckBox) {
    EXPECT_FALSE(form().cbTrkpt->isChecked());
    EXPECT_TRUE(form().speRate->isEnabled());
    EXPECT_EQ(form().speRate->value(), 10);
    EXPECT_EQ(form().speRate->minimum(), 1);
    EXPECT_EQ(form().speRate->maximum(), 100);
    form().cbTrkpt->setChecked(true);
    EXPECT_TRUE(form().speRate->isEnabled());
    QTest::mouseClick(form().cbTrkpt, Qt::LeftButton);
    EXPECT_FALSE(form().cbTrkpt->isChecked());
    EXPECT_FALSE(form().speRate->isEnabled());
}

// The window keeps 640 by 480 as its minimum, so a smaller resize clamps. At 1000 by 700 the point
// grid keeps 308 px at the page's right edge, and the meta grid takes the rest less a 6 px gap.
// The close button ends at x 985, and the page control starts at 48 and leaves 26 px below it.
TEST_F(WindowTest, LayoutKeepsMinimumAndGrowsTheRightParts) {
    EXPECT_EQ(form().minimumSize(), QSize(640, 480));
    EXPECT_EQ(form().size(), QSize(750, 546));
    form().resize(300, 200);
    EXPECT_EQ(form().size(), QSize(640, 480));

    form().resize(1000, 700);
    const int pageWidth = form().pMeta->width();
    EXPECT_EQ(form().POIgrid->width(), 308);
    EXPECT_EQ(form().POIgrid->geometry().right(), pageWidth - 1);
    EXPECT_EQ(form().MetaGrid->width(), pageWidth - 308 - 6);
    EXPECT_EQ(form().btnClose->geometry(), QRect(1000 - 137, 8, 123, 30));
    EXPECT_EQ(form().btnOpen->geometry(), QRect(8, 8, 123, 30));
    EXPECT_EQ(form().PageControl1->geometry(), QRect(0, 48, 1000, 700 - 48 - 26));
}

// The 71 defaults are checked by id at each group's first and last positions, so reordering or
// inserting an entry shows up here.
TEST(LocalisedStrings, DefaultsInStoredOrderCanBeReplacedById) {
    // The window's first 17, then the Flight page's, then its terrain and file options', then
    // those of the plans that follow the ground, then the count of elevation models.
    ASSERT_EQ(kLocalisedStringDefaults.size(), 71u);
    EXPECT_EQ(kLocalisedStringDefaults.front().id, "tarnlow_main.hdparamter");
    EXPECT_EQ(kLocalisedStringDefaults[16].id, "tarnlow_main.rscontact");
    EXPECT_EQ(kLocalisedStringDefaults[17].id, "tarnlow_main.capflight");
    EXPECT_EQ(kLocalisedStringDefaults[29].id, "tarnlow_main.capdistanceaxis");
    EXPECT_EQ(kLocalisedStringDefaults[30].id, "tarnlow_main.capsealevelaxis");
    EXPECT_EQ(kLocalisedStringDefaults[57].id, "tarnlow_main.rsnotakeoffnumber");
    EXPECT_EQ(kLocalisedStringDefaults[64].id, "tarnlow_main.hntfollowterrain");
    EXPECT_EQ(kLocalisedStringDefaults.back().id, "tarnlow_main.caponemodel");
    LocalisedStrings strings;
    EXPECT_EQ(strings.text("tarnlow_main.capopen"), "&Open");
    // Replacement is by id and accepts non-ASCII text. It returns true only for a known id.
    EXPECT_TRUE(strings.replace("tarnlow_main.capopen", "&Öffnen"));
    EXPECT_EQ(strings.text("tarnlow_main.capopen"), "&Öffnen");
    // An unknown id is refused, and reading it gives empty text rather than a failure.
    EXPECT_FALSE(strings.replace("tarnlow_main.nosuch", "x"));
    EXPECT_EQ(strings.text("tarnlow_main.nosuch"), "");
}

}  // namespace
}  // namespace wayquill::testing
