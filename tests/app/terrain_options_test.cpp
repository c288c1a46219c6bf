// SPDX-License-Identifier: GPL-3.0-or-later
// The terrain and file options under the flight summary: their count of tiles, the folder dialog,
// what they ask of the next run (the summary's terrain rows, the GPX heights, the KML file), the
// takeoff elevation that is no number, and the pictures with the ground known.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>
#include <regex>

#include "platform/flight_view.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/radio_group.h"
#include "platform/status_line.h"
#include "platform/warning_colour.h"
#include "support/image_difference.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

namespace fs = std::filesystem;

// A 3 arc-second tile with every post at the same height: 1201 x 1201 big-endian 16-bit posts.
void writeFlatTile(const fs::path& file, int height_m) {
    constexpr std::size_t kPosts = 1201 * 1201;
    std::string bytes;
    bytes.reserve(2 * kPosts);
    for (std::size_t post = 0; post < kPosts; ++post) {
        bytes += static_cast<char>((height_m >> 8) & 0xFF);
        bytes += static_cast<char>(height_m & 0xFF);
    }
    fs::create_directories(file.parent_path());
    writeFile(file, bytes);
}

// The <ele> texts of the GPX file's track points, in order.
std::vector<std::string> trackElevations(const fs::path& gpx) {
    const std::string text = readFile(gpx);
    const std::regex trackPoint("<trkpt [^>]*> <ele>([^<]*)</ele>");
    std::vector<std::string> elevations;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), trackPoint);
         match != std::sregex_iterator(); ++match)
        elevations.push_back((*match)[1]);
    return elevations;
}

class TerrainOptionsTest : public WindowTest {
  protected:
    TerrainOptionsTest() { form().PageControl1->setCurrentWidget(form().pFlight); }

    // The summary grid's value of a parameter.
    QString summaryValue(std::string_view parameter) {
        const QAbstractItemModel& model = *form().FlightGrid->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row, 0)).toString().toStdString() == parameter)
                return model.data(model.index(row, 1)).toString();
        }
        return QStringLiteral("(none)");
    }
    QString tileCount() { return form().lblTerrainTiles->text(); }
    QImage pictures() { return form().pbFlight->grab().toImage(); }
};

TEST_F(TerrainOptionsTest, ControlsStartAtTheirDesignedValuesWithHints) {
    EXPECT_EQ(form().edTerrainFolder->text(), "");
    EXPECT_EQ(form().edTerrainFolder->placeholderText().toStdString(),
              defaultTerrainFolder().string());
    EXPECT_EQ(form().btnTerrainFolder->text(), "Choose...");
    EXPECT_EQ(form().edTakeoffElevation->text(), "");
    EXPECT_EQ(form().edTakeoffElevation->placeholderText(), "from the terrain");
    EXPECT_EQ(form().speHeightLimit->minimum(), 0);
    EXPECT_EQ(form().speHeightLimit->maximum(), 1000);
    EXPECT_EQ(form().speHeightLimit->value(), 120);
    EXPECT_EQ(form().speHeightLimit->text(), "120 m");
    EXPECT_EQ(form().speBattery->minimum(), 0);
    EXPECT_EQ(form().speBattery->maximum(), 600);
    EXPECT_EQ(form().speBattery->value(), 0);
    EXPECT_EQ(form().speBattery->text(), "none");  // 0 is no battery time
    ASSERT_EQ(form().rgHeights->count(), 2);
    EXPECT_EQ(form().rgHeights->itemIndex(), 0);
    EXPECT_EQ(form().rgHeights->item(0)->text(), "above takeoff");
    EXPECT_EQ(form().rgHeights->item(1)->text(), "above sea level");
    EXPECT_FALSE(form().cbKml->isChecked());
    EXPECT_EQ(form().cbKml->text(), "Also write KML");
    // The default folder does not exist in the test.
    EXPECT_EQ(tileCount(), "no such folder");
    EXPECT_TRUE(form().edTerrainFolder->toolTip().endsWith(
        QString::fromStdString("; empty: the default folder, " + defaultTerrainFolder().string())));
    for (QWidget* control :
         {static_cast<QWidget*>(form().edTerrainFolder),
          static_cast<QWidget*>(form().btnTerrainFolder),
          static_cast<QWidget*>(form().edTakeoffElevation),
          static_cast<QWidget*>(form().speHeightLimit), static_cast<QWidget*>(form().speBattery),
          static_cast<QWidget*>(form().rgHeights), static_cast<QWidget*>(form().cbKml)})
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    form().speHeightLimit->setValue(0);
    EXPECT_EQ(form().speHeightLimit->text(), "no check");
}

TEST_F(TerrainOptionsTest, TileCountFollowsTheFolderAsItIsTyped) {
    const fs::path terrain = folder_ / "terrain";
    fs::create_directories(terrain / "empty");
    // Only the names count here: tile files named in either case, plain or zipped.
    for (const char* name : {"N46E007.hgt", "n46e008.HGT", "N47E007.hgt.zip", "notes.txt"})
        writeFile(terrain / name, "");
    fs::create_directories(defaultTerrainFolder());
    writeFile(defaultTerrainFolder() / "S01W072.hgt", "");
    const struct {
        fs::path typed;
        const char* shown;
    } cases[] = {
        {terrain, "3 terrain tiles found"},
        {terrain / "empty", "no terrain tiles found"},
        {folder_ / "missing", "no such folder"},
        {"", "1 terrain tile found"},  // the default folder
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.typed);
        form().edTerrainFolder->setText(QString::fromStdString(test.typed.string()));
        EXPECT_EQ(tileCount(), test.shown);
    }
    // A tile put into the folder between runs shows after the next run.
    writeFile(defaultTerrainFolder() / "S02W072.hgt", "");
    QTest::keyRelease(&form(), Qt::Key_F5);  // without a plan the run fails, and still counts
    EXPECT_EQ(tileCount(), "2 terrain tiles found");
}

TEST_F(TerrainOptionsTest, TheCountNamesTheElevationModelsBesideTheTiles) {
    const fs::path terrain = folder_ / "models";
    fs::create_directories(terrain);
    fs::create_directories(terrain / "folder.tif");  // no model: not counted
    const struct {
        const char* added;
        const char* shown;
    } cases[] = {
        {"swiss_2m.tif", "1 elevation model found"},
        {"mosaic.VRT", "2 elevation models found"},
        {"N46E007.hgt", "1 terrain tile, 2 elevation models found"},
        {"N46E008.hgt.zip", "2 terrain tiles, 2 elevation models found"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.added);
        writeFile(terrain / test.added, "");
        form().edTerrainFolder->setText(QString::fromStdString(terrain.string()));
        QTest::keyRelease(&form(), Qt::Key_F5);
        EXPECT_EQ(tileCount(), test.shown);
    }
    fs::remove(terrain / "mosaic.VRT");
    QTest::keyRelease(&form(), Qt::Key_F5);
    EXPECT_EQ(tileCount(), "2 terrain tiles, 1 elevation model found");
}

TEST_F(TerrainOptionsTest, ChooseOpensTheFolderDialogInTheFolderOfTheRuns) {
    const QString chosen = QString::fromStdString((folder_ / "srtm").string());
    dialogs().folderAnswers = {chosen, ""};
    QTest::mouseClick(form().btnTerrainFolder, Qt::LeftButton);
    EXPECT_EQ(form().edTerrainFolder->text(), chosen);
    QTest::mouseClick(form().btnTerrainFolder, Qt::LeftButton);  // Cancel keeps the folder
    EXPECT_EQ(form().edTerrainFolder->text(), chosen);
    ASSERT_EQ(dialogs().folderRequests.size(), 2u);
    EXPECT_EQ(dialogs().folderRequests[0].title, "Terrain folder");
    EXPECT_EQ(dialogs().folderRequests[0].preset.toStdString(), defaultTerrainFolder().string());
    EXPECT_EQ(dialogs().folderRequests[1].preset, chosen);
}

// What the controls ask of the next run, seen in the summary, the GPX file, the KML file and the
// status line. The tile puts the ground 500 m above sea level beneath the small plan, whose
// waypoints fly at 20, 20 and 25 m.
TEST_F(TerrainOptionsTest, ControlsReachTheNextRun) {
    writeFlatTile(folder_ / "terrain" / "N48E011.hgt", 500);
    fs::create_directories(defaultTerrainFolder());
    writeFlatTile(defaultTerrainFolder() / "N48E011.hgt", 300);
    const fs::path plan = writeSmallPlan();
    const fs::path gpx = folder_ / "tour.gpx";
    const fs::path kml = folder_ / "tour.kml";
    form().OpenDialog1->setFileName(QString::fromStdString(plan.string()));
    const struct {
        const char* name;
        std::string folder;
        const char* typed;
        int limit_m;
        int battery_min;
        int heights;
        bool kml;
        const char* takeoff;
        const char* aboveLimit;
        const char* batteries;
        std::vector<std::string> elevations;
    } cases[] = {
        {"the folder's ground, above takeoff",
         (folder_ / "terrain").string(),
         "",
         120,
         0,
         0,
         false,
         "500.0 (ground at waypoint 1)",
         "none",
         "",
         {"20.0", "20.0", "25.0"}},
        {"above sea level",
         (folder_ / "terrain").string(),
         "",
         120,
         0,
         1,
         false,
         "500.0 (ground at waypoint 1)",
         "none",
         "",
         {"520.0", "520.0", "525.0"}},
        {"typed, with KML",
         (folder_ / "terrain").string(),
         "512.5",
         22,
         1,
         1,
         true,
         "512.5 (typed)",
         "2 legs, up to 37.5",
         "1 (0:01:00 each)",
         {"532.5", "532.5", "537.5"}},
        {"the default folder, no check",
         "",
         "",
         0,
         0,
         1,
         false,
         "300.0 (ground at waypoint 1)",
         "",
         "",
         {"320.0", "320.0", "325.0"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove(gpx);
        fs::remove(kml);
        form().edTerrainFolder->setText(QString::fromStdString(test.folder));
        form().edTakeoffElevation->setText(QString::fromLatin1(test.typed));
        form().speHeightLimit->setValue(test.limit_m);
        form().speBattery->setValue(test.battery_min);
        form().rgHeights->setItemIndex(test.heights);
        form().cbKml->setChecked(test.kml);
        QTest::keyRelease(&form(), Qt::Key_F5);
        EXPECT_TRUE(failures_.messages.empty());
        EXPECT_EQ(summaryValue("takeoff elevation (m)"), test.takeoff);
        EXPECT_EQ(summaryValue("above the height limit"), test.aboveLimit);
        EXPECT_EQ(summaryValue("batteries"), test.batteries);
        EXPECT_EQ(summaryValue("terrain tiles"), "N48E011");
        EXPECT_EQ(trackElevations(gpx), test.elevations);
        EXPECT_EQ(fs::exists(kml), test.kml);
        // With the KML file beside it, the status line names both.
        EXPECT_EQ(form().StatusBar1->panelText(2).toStdString(),
                  gpx.string() + (test.kml ? ", tour.kml" : ""));
    }
}

TEST_F(TerrainOptionsTest, TakeoffElevationThatIsNoNumberStartsNoRun) {
    const fs::path plan = writeSmallPlan();
    form().OpenDialog1->setFileName(QString::fromStdString(plan.string()));
    const QColor text = form().edTakeoffElevation->palette().color(QPalette::Text);
    // Keys that cannot make a number are refused.
    QTest::keyClicks(form().edTakeoffElevation, "abc,");
    EXPECT_EQ(form().edTakeoffElevation->text(), "");
    // Texts on their way to a number are taken, shown in the warning colour, and start no run.
    for (const char* partial : {"-", "1e", "-.", "1e999"}) {
        SCOPED_TRACE(partial);
        form().edTakeoffElevation->clear();
        QTest::keyClicks(form().edTakeoffElevation, partial);
        EXPECT_EQ(form().edTakeoffElevation->text(), partial);
        EXPECT_EQ(form().edTakeoffElevation->palette().color(QPalette::Text), warningColour());
        failures_.messages.clear();
        QTest::keyRelease(&form(), Qt::Key_F5);
        ASSERT_EQ(failures_.messages.size(), 1u);
        EXPECT_EQ(failures_.messages[0], "The takeoff elevation \"" + std::string(partial) +
                                             "\" is not a number: type metres above sea level, "
                                             "or leave the field empty to take the ground at "
                                             "waypoint 1");
        EXPECT_FALSE(fs::exists(folder_ / "tour.gpx"));
        EXPECT_EQ(form().WPgrid->model()->rowCount(), 4) << "the grids as before";
    }
    // Once it reads, the colours are the window's again and the run goes ahead.
    form().edTakeoffElevation->clear();
    QTest::keyClicks(form().edTakeoffElevation, "-12.5e1");
    EXPECT_EQ(form().edTakeoffElevation->palette().color(QPalette::Text), text);
    failures_.messages.clear();
    QTest::keyRelease(&form(), Qt::Key_F5);
    EXPECT_TRUE(failures_.messages.empty());
    EXPECT_EQ(summaryValue("takeoff elevation (m)"), "-125.0 (typed)");
}

// The pictures of the same plan without terrain and with it: both drawn, and apart where the ground
// band lies and under the route, where the relief is shaded.
TEST_F(TerrainOptionsTest, PicturesShowTheGroundOnlyWhereItIsKnown) {
    writeFlatTile(folder_ / "terrain" / "N48E011.hgt", 500);
    const fs::path plan = writeSmallPlan();
    form().OpenDialog1->setFileName(QString::fromStdString(plan.string()));
    form().resize(1000, 700);

    QTest::keyRelease(&form(), Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form().pbFlight->ground());
    const QImage without = pictures();
    EXPECT_TRUE(form().pbFlight->pictures().profile().groundBands().empty());

    form().edTerrainFolder->setText(QString::fromStdString((folder_ / "terrain").string()));
    QTest::keyRelease(&form(), Qt::Key_F5);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form().pbFlight->ground());
    EXPECT_EQ(form().pbFlight->ground()->takeoff_m, 500.0);
    EXPECT_FALSE(form().pbFlight->ground()->relief.empty());
    const QImage with = pictures();
    EXPECT_TRUE(failures_.messages.empty());

    const FlightPictures& laidOut = form().pbFlight->pictures();
    ASSERT_FALSE(laidOut.profile().groundBands().empty());
    const QRect band = laidOut.profile().groundBands().front().boundingRect().toAlignedRect();
    EXPECT_GT(differingPixels(without, with, band), band.width() * band.height() / 2);
    const QRect route = laidOut.routeFrame().toAlignedRect().adjusted(2, 2, -2, -2);
    EXPECT_GT(differingPixels(without, with, route), route.width() * route.height() / 2);

    // A run without ground draws the pictures as before.
    form().edTerrainFolder->setText(QString::fromStdString((folder_ / "missing").string()));
    QTest::keyRelease(&form(), Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form().pbFlight->ground());
    EXPECT_EQ(pictures(), without);
}

}  // namespace
}  // namespace wayquill::testing
