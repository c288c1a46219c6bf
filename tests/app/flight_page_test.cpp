// SPDX-License-Identifier: GPL-3.0-or-later
// The Flight page: the summary grid and the pictures after runs of ordinary and odd plans, the
// grid's copy, the highlight of the selected waypoint, the markers' tooltips and Save picture.
#include <QHelpEvent>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QXmlStreamReader>
#include <filesystem>

#include "conversion/text/plan_table_text.h"
#include "platform/flight_view.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/status_line.h"
#include "support/image_difference.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

namespace fs = std::filesystem;

// Golden plans are copied from here into the test's own folder, so runs write beside the copies
// and never beside the originals.
const fs::path kGolden = fs::path(WAYQUILL_TEST_DATA) / "golden";

// Reads a cell's display text. An index outside the model gives an invalid QVariant, and so an
// empty string.
QString text(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

// Pixels of an image that differ from its top-left corner's colour (the page's background).
int inkPixels(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison adds 0 or 1 per pixel, so the sum counts the pixels that differ from the
        // corner.
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background;
    }
    return ink;
}

// Sorted because directory_iterator's order is unspecified; two listings of unchanged contents
// then compare equal.
std::vector<fs::path> contents(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    return names;
}

class FlightPageTest : public WindowTest {
  protected:
    // Each test starts on the Flight page, so grabs and resizes act on the page under test.
    FlightPageTest() { form().PageControl1->setCurrentWidget(form().pFlight); }

    // Converts a plan as if named on the command line.
    void convert(const fs::path& plan) {
        // Goes through openPlans as the command line does. processEvents then lets queued events
        // from the run be handled before the test inspects the page.
        form().openPlans({QString::fromStdString(plan.string())});
        QCoreApplication::processEvents();
    }
    // Writes into the test's folder and returns the full path, ready for convert.
    fs::path writePlan(const char* name, std::string_view planText) {
        writeFile(folder_ / name, planText);
        return folder_ / name;
    }
    fs::path copyGolden(const char* name) {
        // std::filesystem::copy_file throws if the target already exists, so each golden file can
        // be copied once per test.
        fs::copy_file(kGolden / name, folder_ / name);
        return folder_ / name;
    }
    // The summary grid's value of a parameter.
    QString summaryValue(std::string_view parameter) {
        // Looks for the label in column 0 and returns column 1 of the first match. "(none)" keeps
        // a missing row distinct from an empty value.
        const QAbstractItemModel& model = *form().FlightGrid->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (text(model, row, 0).toStdString() == parameter) return text(model, row, 1);
        }
        return QStringLiteral("(none)");
    }
    // grab() renders the view into a pixmap, so the test sees what the page paints.
    QImage pictures() { return form().pbFlight->grab().toImage(); }
};

// A waypoint with every member the run reads.
std::string waypoint(std::string_view latitude, std::string_view longitude,
                     std::string_view altitude) {
    // Values are inserted unquoted, so each must be a JSON number such as "48". The fixed members
    // fill in everything else a run reads.
    return "{\"latitude\": " + std::string(latitude) +
           ", \"longitude\": " + std::string(longitude) +
           ", \"altitude\": " + std::string(altitude) +
           ", \"speed\": 5, \"yaw\": 0, \"lastYaw\": 0, \"continue\": true, "
           "\"followPOI\": false, \"follow\": 0}";
}

std::string planWith(const std::vector<std::string>& waypoints) {
    std::string plan = R"({"plan": {"wayPoints": [)";
    // Only the first waypoint gets no separator. For example, two waypoints give "[A, B]" inside
    // the plan object.
    for (std::size_t i = 0; i < waypoints.size(); ++i) (plan += i ? ", " : "") += waypoints[i];
    return plan + "]}}";
}

TEST_F(FlightPageTest, BeforeTheFirstRunHeaderAndFourEmptyRowsAndNoWaypoints) {
    EXPECT_EQ(form().PageControl1->tabText(2), "Flight");
    const QAbstractItemModel& model = *form().FlightGrid->model();
    // Before any run, the grid has four rows with empty values; the last one's value is checked.
    EXPECT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Parameter");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Value");
    EXPECT_EQ(text(model, 3, 1), "");
    EXPECT_TRUE(form().pbFlight->route().waypoints.empty());
    // Even without a route, frames and titles paint over the background, hence more than 100 ink
    // pixels.
    EXPECT_GT(inkPixels(pictures()), 100);  // frames, titles and "no waypoints"
}

// Whatever the plan, the page shows its figures and pictures without fault, at the smallest
// window and a large one.
TEST_F(FlightPageTest, EdgeCasePlansLeaveThePageUsable) {
    const struct {
        const char* name;
        fs::path plan;
        const char* waypoints;
        const char* range;
        std::size_t routeWaypoints;
    } cases[] = {
        {"no waypoints", copyGolden("no_waypoints.json"), "0", "", 0},
        {"one waypoint", writePlan("one.json", planWith({waypoint("48", "11", "30")})), "1",
         "30.0 .. 30.0", 1},
        {"all in one place",
         writePlan("same.json", planWith({waypoint("48", "11", "30"), waypoint("48", "11", "30"),
                                          waypoint("48", "11", "30")})),
         "3", "30.0 .. 30.0", 3},
        // Waypoint 3 has no speed: its section ends after its position was read.
        {"failed section", copyGolden("waypoint_fails.json"), "3", "30.0 .. 40.0", 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        convert(test.plan);
        EXPECT_TRUE(failures_.messages.empty());
        // After any run the summary grows to 14 rows, even for a plan with no waypoints.
        EXPECT_EQ(form().FlightGrid->model()->rowCount(), 14);
        EXPECT_EQ(summaryValue("waypoints"), test.waypoints);
        EXPECT_EQ(summaryValue("altitude range (m)"), test.range);
        EXPECT_EQ(form().pbFlight->route().waypoints.size(), test.routeWaypoints);
        // Each plan is laid out at the smallest window and at a large one. Both frames must fit
        // inside the view's rectangle at each size.
        for (const QSize size : {QSize(640, 480), QSize(1280, 800)}) {
            form().resize(size);
            QCoreApplication::processEvents();
            const FlightPictures& laidOut = form().pbFlight->pictures();
            EXPECT_TRUE(QRectF(form().pbFlight->rect()).contains(laidOut.routeFrame()));
            EXPECT_TRUE(QRectF(form().pbFlight->rect()).contains(laidOut.profileFrame()));
            EXPECT_GT(inkPixels(pictures()), 100) << size.width();
        }
    }
    // The failed section shows in the status line as always.
    EXPECT_EQ(form().StatusBar1->panelText(1), "E:wpt");
}

TEST_F(FlightPageTest, PicturesFollowTheWindowsSizeAndPalette) {
    convert(writeSmallPlan());
    form().resize(640, 480);
    QCoreApplication::processEvents();
    const QRectF small = form().pbFlight->pictures().routeFrame();
    form().resize(1280, 800);
    QCoreApplication::processEvents();
    const QRectF large = form().pbFlight->pictures().routeFrame();
    // From 640x480 to 1280x800, the route frame must widen by over 100 pixels and more than double
    // in area.
    EXPECT_GT(large.width(), small.width() + 100);
    EXPECT_GT(large.width() * large.height(), 2 * small.width() * small.height());
    // The grid keeps its width at the left edge; the pictures take the rest.
    EXPECT_EQ(form().FlightGrid->width(), 372);
    EXPECT_EQ(form().pbFlight->geometry().right(), form().pFlight->width() - 1);

    // Only the view gets the dark palette. Inside the route frame the Base colour must show, and
    // between the pictures the Window colour.
    QPalette dark = form().pbFlight->palette();
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    form().pbFlight->setPalette(dark);
    const QImage image = pictures();
    const QRectF route = form().pbFlight->pictures().routeFrame();
    const QRectF profile = form().pbFlight->pictures().profileFrame();
    // Samples 4 pixels in from the frame's bottom-right corner, inside the route picture and clear
    // of its edge.
    EXPECT_EQ(QColor(image.pixel((route.bottomRight() - QPointF(4, 4)).toPoint())),
              QColor(30, 30, 30));
    // Between the two pictures the window's colour shows.
    const QPointF between = profile.left() > route.right()
                                ? QPointF((route.right() + profile.left()) / 2, route.center().y())
                                : QPointF(route.center().x(), (route.bottom() + profile.top()) / 2);
    EXPECT_EQ(QColor(image.pixel(between.toPoint())), QColor(20, 20, 20));
}

TEST_F(FlightPageTest, CtrlCCopiesTheWholeSummaryAsTextAndHtml) {
    // Before any run the copy is the header plus four empty rows, each "\t\n".
    QTest::keyRelease(form().FlightGrid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(clipboard_.writes.size(), 1u);
    EXPECT_EQ(clipboard_.writes[0].plain, "Parameter\tValue\n\t\n\t\n\t\n\t\n");

    convert(writeSmallPlan());
    // Ctrl+Shift+C copies too, as the write count reaching two shows.
    QTest::keyRelease(form().FlightGrid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(clipboard_.writes.size(), 2u);
    const std::string& plain = clipboard_.writes[1].plain;
    // Only the head before "path length" is checked literally. The whole text must equal plainText
    // of the grid's table, and the HTML must equal htmlText.
    EXPECT_EQ(plain.substr(0, plain.find("path length")),
              "Parameter\tValue\nwaypoints\t3\npoints of interest\t2\n");
    EXPECT_EQ(plain, plainText(form().FlightGrid->table()));
    EXPECT_EQ(clipboard_.writes[1].html, htmlText(form().FlightGrid->table()));
    EXPECT_EQ(clipboard_.writes[1].html.substr(0, 72),
              "<html><body><table><tr><td>Parameter</td><td>Value</td></tr><tr><td>wayp");
    // C without Control writes nothing, so the count stays at two.
    QTest::keyRelease(form().FlightGrid, Qt::Key_C, Qt::NoModifier);
    EXPECT_EQ(clipboard_.writes.size(), 2u);
}

TEST_F(FlightPageTest, SelectedWaypointRowIsHighlightedInBothPictures) {
    convert(writeSmallPlan());
    const QImage plain = pictures();
    PlanGrid& grid = *form().WPgrid;
    // Model row 1 is waypoint row 2. selectedWaypointRow counts from 1, while highlighted() counts
    // from 0.
    grid.setCurrentIndex(grid.model()->index(1, 2));  // waypoint row 2
    EXPECT_EQ(form().selectedWaypointRow(), 2);
    EXPECT_EQ(form().pbFlight->highlighted(), 1u);

    const QImage marked = pictures();
    const FlightPictures& laidOut = form().pbFlight->pictures();
    // A 25 by 25 square from -12 to +12 around a marker's centre.
    const QRect around(-12, -12, 25, 25);
    // More than 30 pixels must change around the marker in each of the two pictures.
    EXPECT_GT(differingPixels(plain, marked, around.translated(laidOut.routeMarker(1)->toPoint())),
              30);
    EXPECT_GT(
        differingPixels(plain, marked, around.translated(laidOut.profileMarker(1)->toPoint())), 30);

    // The next run clears the selection, and with it the highlight.
    QTest::keyRelease(&form(), Qt::Key_F5);
    EXPECT_EQ(form().selectedWaypointRow(), 0);
    EXPECT_EQ(form().pbFlight->highlighted(), std::nullopt);
    EXPECT_EQ(pictures(), plain);
}

TEST_F(FlightPageTest, HoveringAMarkerShowsNumberAltitudeAndDistance) {
    convert(writeSmallPlan());
    FlightView& view = *form().pbFlight;
    const auto tipAt = [&](const QPointF& at) {
        // Hiding first makes QToolTip::text() reflect only the event sent next.
        QToolTip::hideText();
        // sendEvent delivers the ToolTip help event synchronously, with the local point and its
        // global position.
        QHelpEvent help(QEvent::ToolTip, at.toPoint(), view.mapToGlobal(at.toPoint()));
        QCoreApplication::sendEvent(&view, &help);
        return QToolTip::text();
    };
    // Waypoint 2 lies 0.0005 degrees north of waypoint 1: 55.55 m on the run's sphere.
    const QString second = "Waypoint 2\naltitude 20.0 m\ndistance 55.6 m";
    EXPECT_EQ(tipAt(*view.pictures().routeMarker(1)), second);
    EXPECT_EQ(tipAt(*view.pictures().profileMarker(1)), second);
    EXPECT_EQ(tipAt(*view.pictures().routeMarker(0)),
              "Waypoint 1\naltitude 20.0 m\ndistance 0.0 m");
    // Away from the markers the hint shows.
    EXPECT_EQ(tipAt(QPointF(2, 2)), view.toolTip());
    EXPECT_FALSE(view.toolTip().isEmpty());
    // Hidden so the tip does not outlive this test.
    QToolTip::hideText();
}

TEST_F(FlightPageTest, SavePictureWritesPngAndSvgThroughTheDialog) {
    const fs::path plan = writeSmallPlan();
    convert(plan);
    const fs::path png = folder_ / "flight.png";
    const fs::path svg = folder_ / "flight.svg";
    // The answers are taken in order by the two clicks: the first saves PNG, the second SVG.
    dialogs().saveAnswers = {QString::fromStdString(png.string()),
                             QString::fromStdString(svg.string())};
    QTest::mouseClick(form().btnSavePicture, Qt::LeftButton);
    QTest::mouseClick(form().btnSavePicture, Qt::LeftButton);
    EXPECT_TRUE(failures_.messages.empty());

    ASSERT_EQ(dialogs().saveRequests.size(), 2u);
    const FileDialogRequest& request = dialogs().saveRequests.front();
    EXPECT_EQ(request.title, "Save picture");
    EXPECT_EQ(request.nameFilters, QStringList({"PNG picture (*.png)", "SVG picture (*.svg)"}));
    EXPECT_EQ(request.preset.toStdString(), (folder_ / "tour.png").string());

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
    // The saved PNG here is 1200 by 600, and over 2000 of its pixels differ from its corner
    // colour.
    EXPECT_EQ(image.size(), QSize(1200, 600));
    EXPECT_GT(inkPixels(image), 2000);

    QXmlStreamReader reader(QByteArray::fromStdString(readFile(svg)));
    int elements = 0;
    QString root;
    while (!reader.atEnd()) {
        // The post-increment is zero only at the first start element, so its name becomes the
        // root.
        if (reader.readNext() == QXmlStreamReader::StartElement && elements++ == 0)
            root = reader.name().toString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(root, "svg");
    // More than 20 elements, so the SVG holds drawing and not just an empty root.
    EXPECT_GT(elements, 20);
}

TEST_F(FlightPageTest, FailedSaveShowsTheErrorDialogAndLeavesNothingBehind) {
    convert(writeSmallPlan());
    // Listed before saving and compared at the end, to show that no file appeared.
    const std::vector<fs::path> before = contents(folder_.path());
    const fs::path missing = folder_ / "missing" / "flight.png";
    dialogs().saveAnswers = {QString::fromStdString(missing.string()),
                             QString::fromStdString((folder_ / "flight.gif").string()), ""};
    QTest::mouseClick(form().btnSavePicture, Qt::LeftButton);
    ASSERT_EQ(failures_.messages.size(), 1u);
    EXPECT_EQ(failures_.messages[0], "Unable to create file \"" + missing.string() + "\"");
    QTest::mouseClick(form().btnSavePicture, Qt::LeftButton);  // neither PNG nor SVG
    EXPECT_EQ(failures_.messages.size(), 2u);
    QTest::mouseClick(form().btnSavePicture, Qt::LeftButton);  // Cancel: nothing at all
    EXPECT_EQ(failures_.messages.size(), 2u);
    // All three clicks asked the dialog, Cancel included.
    EXPECT_EQ(dialogs().saveRequests.size(), 3u);
    EXPECT_EQ(contents(folder_.path()), before);
}

}  // namespace
}  // namespace wayquill::testing
