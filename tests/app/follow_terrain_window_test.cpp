// SPDX-License-Identifier: GPL-3.0-or-later
// "Follow terrain..." on the Flight page: its options, the save dialog it asks, the new plan it
// writes and then opens as Open would, and a refusal in the error dialog that writes nothing.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

namespace fs = std::filesystem;

// Ridges every 3 arc-seconds in the tile of the small plan.
void writeRidgedTile(const fs::path& file) {
    // Builds 1201 by 1201 posts of two bytes each. Rows alternate between 500 m and 530 m: row 0
    // is 500 m, row 1 is 530 m.
    std::string bytes;
    for (int row = 0; row < 1201; ++row) {
        for (int column = 0; column < 1201; ++column) {
            const int height_m = 500 + 30 * (row % 2);
            // The high byte is written first: 530 becomes bytes 2 and 18.
            bytes += static_cast<char>(height_m >> 8);
            bytes += static_cast<char>(height_m & 0xFF);
        }
    }
    // The terrain folder may not exist yet, so it is created before writing.
    fs::create_directories(file.parent_path());
    writeFile(file, bytes);
}

class FollowTerrainWindowTest : public WindowTest {
  protected:
    FollowTerrainWindowTest() {
        form().PageControl1->setCurrentWidget(form().pFlight);
        // N48E011 spans 48 to 49 deg N and 11 to 12 deg E.
        writeRidgedTile(defaultTerrainFolder() / "N48E011.hgt");
    }
};

TEST_F(FollowTerrainWindowTest, OptionsStartAtTheirDesignedValuesWithHints) {
    EXPECT_EQ(form().speFollowHeight->minimum(), 0);
    EXPECT_EQ(form().speFollowHeight->maximum(), 1000);
    EXPECT_EQ(form().speFollowHeight->value(), 0);
    // At its minimum of 0 the box shows this text instead of a number.
    EXPECT_EQ(form().speFollowHeight->text(), "each waypoint's own");
    EXPECT_EQ(form().speFollowTolerance->minimum(), 1);
    EXPECT_EQ(form().speFollowTolerance->maximum(), 50);
    EXPECT_EQ(form().speFollowTolerance->value(), 5);
    EXPECT_EQ(form().lblFollowHeight->text(), "Height above ground");
    EXPECT_EQ(form().lblFollowTolerance->text(), "Tolerance");
    // The ampersand makes F the button's mnemonic letter.
    EXPECT_EQ(form().btnFollowTerrain->text(), "&Follow terrain...");
    for (QWidget* widget : std::initializer_list<QWidget*>{
             form().speFollowHeight, form().speFollowTolerance, form().btnFollowTerrain})
        EXPECT_FALSE(widget->toolTip().isEmpty());
}

TEST_F(FollowTerrainWindowTest, WritesTheNewPlanAndOpensIt) {
    const fs::path plan = openSmallPlan();
    // Recorded so the new plan's larger table can be told from the old one after it opens.
    const std::size_t rowsBefore = static_cast<std::size_t>(form().WPgrid->model()->rowCount());
    form().speFollowHeight->setValue(40);
    form().speFollowTolerance->setValue(2);
    const fs::path newPlan = folder_ / "tour-terrain.json";
    dialogs().saveAnswers.push_back(QString::fromStdString(newPlan.string()));
    QTest::mouseClick(form().btnFollowTerrain, Qt::LeftButton);
    // The streamed message is built only on failure, when the vector is not empty.
    ASSERT_TRUE(failures_.messages.empty()) << failures_.messages.front();
    ASSERT_EQ(dialogs().saveRequests.size(), 1u);
    EXPECT_EQ(dialogs().saveRequests[0].preset.toStdString(), newPlan.string());
    EXPECT_EQ(dialogs().saveRequests[0].nameFilters, QStringList{"JSON plan file (*.json)"});
    EXPECT_NE(readFile(newPlan).find("\"title\": \"Tour (terrain)\""), std::string::npos);
    // Opened as Open would: the current plan, its tables and its GPX file.
    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), newPlan.string());
    EXPECT_GT(static_cast<std::size_t>(form().WPgrid->model()->rowCount()), rowsBefore);
    // A GPX file beside the new plan shows that it was opened as Open would open it.
    EXPECT_TRUE(fs::exists(folder_ / "tour-terrain.gpx"));
    // The source plan is left exactly as written.
    EXPECT_EQ(readFile(plan), kSmallPlan);
}

TEST_F(FollowTerrainWindowTest, ARefusalShowsInTheErrorDialogAndWritesNothing) {
    openSmallPlan();
    const fs::path newPlan = folder_ / "tour-terrain.json";
    // A file already in place must keep "older" after the refusal.
    writeFile(newPlan, "older");
    // 200 m is above the 120.0 m limit named in the expected message.
    form().speFollowHeight->setValue(200);
    dialogs().saveAnswers.push_back(QString::fromStdString(newPlan.string()));
    QTest::mouseClick(form().btnFollowTerrain, Qt::LeftButton);
    ASSERT_EQ(failures_.messages.size(), 1u);
    EXPECT_EQ(failures_.messages[0], "Unable to follow the terrain for \"" +
                                         (folder_ / "tour.json").string() +
                                         "\": the height to keep at waypoint 1, 200.0 m, is above "
                                         "the height limit of 120.0 m");
    EXPECT_EQ(readFile(newPlan), "older");
    // The current plan stays the original one.
    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), (folder_ / "tour.json").string());
    // Cancel in the save dialog: nothing happens.
    QTest::mouseClick(form().btnFollowTerrain, Qt::LeftButton);
    // No save answer is left, so the dialog cancels and no new message appears.
    EXPECT_EQ(failures_.messages.size(), 1u);
}

}  // namespace
}  // namespace wayquill::testing
