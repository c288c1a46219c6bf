// SPDX-License-Identifier: GPL-3.0-or-later
// The window's stored settings through whole program runs: restored at creation, saved at close or
// when the window goes away, each run with a settings file in a temporary folder of its own.
#include <sys/stat.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <ostream>

#include "app/application.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/radio_group.h"
#include "platform/status_line.h"
#include "settings/window_settings.h"
#include "window_fixture.h"

namespace wayquill {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace that
// declares WindowSettings. A failed comparison then prints the six fields in this order rather
// than raw bytes.
void PrintTo(const WindowSettings& s, std::ostream* out) {
    *out << "{checked " << s.addTrackpoints << ", " << s.width_px << " x " << s.height_px << ", \""
         << s.planFileName << "\", rate " << s.rate_m << ", " << s.activePage << "}";
}

namespace testing {
namespace {

// The six settings as the window's components show them.
WindowSettings shownSettings(const TForm1& form) {
    // C++20 designated initializers must follow the declaration order of WindowSettings, so this
    // list mirrors that order, not the order in which the settings file writes the attributes.
    return {.addTrackpoints = form.cbTrkpt->isChecked(),
            .height_px = form.height(),
            .planFileName = form.OpenDialog1->fileName().toStdString(),
            .rate_m = form.speRate->value(),
            .width_px = form.width(),
            .activePage = form.PageControl1->currentWidget()->objectName().toStdString()};
}

// What a file is on disk: any write shows in the bytes, the inode or the modification time.
struct FileIdentity {
    // The file's whole content; the comparison catches a write that changes the text.
    std::string bytes;
    // Catches a write that replaces the file with a new one holding the same bytes.
    ino_t inode = 0;
    // Catches a write in place of identical bytes, to the extent the file system's time resolution
    // allows.
    std::int64_t modified_ns = 0;

    // EXPECT rather than ASSERT lets a missing file be recorded while the test goes on. The
    // zero-initialised `status` then gives inode 0 and time 0.
    static FileIdentity of(const std::filesystem::path& file) {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
        // The seconds are widened by the LL literal before the multiplication, so it does not
        // overflow. For example, 2 s and 5 ns give 2'000'000'005.
        return {readFile(file), status.st_ino,
                status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
    }
    // The defaulted comparison needs all three members equal. "Untouched" in these tests means
    // same bytes, same inode and same modification time.
    bool operator==(const FileIdentity&) const = default;
};

// Builds a minimal file with no XML declaration and no indentation. For example, `a="1"` gives
// `<CONFIG><TApplication><Form1 a="1"/></TApplication></CONFIG>`. It never looks like what the
// window writes, so any rewrite is visible.
std::string settingsFileWith(std::string_view form1Attributes) {
    return "<CONFIG><TApplication><Form1 " + std::string(form1Attributes) +
           "/></TApplication></CONFIG>";
}

// Runs an event loop until the application's Abort ends it; gives the loop's exit status.
int loopUntilAbort(QObject& context, std::function<void()> act) {
    // A local loop, so the application's Abort has an event loop to end while `act` runs.
    QEventLoop loop;
    // Queued rather than called, so `act` runs only once loop.exec() is running and an exit it
    // causes reaches this loop. If `context` is destroyed first, Qt drops the call.
    QTimer::singleShot(0, &context, act);
    // A status of 1 therefore means that Abort never ended the loop; the tests expect 0.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });  // only a guard against hanging
    return loop.exec();
}

// What the window's own close control does: the window system asks the window to close.
void closeByTitleBar(TForm1& form, bool expectClosed) {
    // A freshly made QCloseEvent starts out accepted, so a refusal shows only if the window's
    // handler ignores it.
    QCloseEvent close;
    // Sent to the QWindow rather than the widget, which is the path a title-bar close takes.
    // sendEvent is synchronous, so the handler's decision is known on return.
    QCoreApplication::sendEvent(form.windowHandle(), &close);
    EXPECT_EQ(close.isAccepted(), expectClosed);
}

// With no settings file, the window shows the designed values, and only the close writes.
TEST_F(WindowProgramTest, FirstStartUsesDesignedValuesAndCloseStoresTheChanges) {
    std::unique_ptr<TForm1> form = startWindow();
    EXPECT_EQ(shownSettings(*form), WindowSettings{});

    const std::filesystem::path plan = writeSmallPlan();
    dialogs().fileAnswers.push_back(QString::fromStdString(plan.string()));
    // The click toggles the box from its designed state, so it is stored as checked.
    QTest::mouseClick(form->cbTrkpt, Qt::LeftButton);
    form->speRate->setValue(25);
    // Takes the queued file answer, opens the plan and converts it. That is why tour.gpx is
    // removed below.
    QTest::mouseClick(form->btnOpen, Qt::LeftButton);
    form->PageControl1->setCurrentWidget(form->pWaypoints);
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "nothing is stored before the close";

    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(failures_.messages.empty());
    // The six main settings come first, then the Flight page's options at their designed values,
    // in this fixed order.
    const std::string stored =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<CONFIG>\n"
        "  <TApplication>\n"
        "    <Form1 cbTrkpt_Checked=\"1\" Form1_Height=\"546\" OpenDialog1_FileName=\"" +
        plan.string() +
        "\" speRate_Value=\"25\" Form1_Width=\"750\" PageControl1_ActivePage=\"pWaypoints\""
        " edTerrainFolder_Text=\"\" edTakeoffElevation_Text=\"\" speHeightLimit_Value=\"120\""
        " speBattery_Value=\"0\" rgHeights_ItemIndex=\"0\" cbKml_Checked=\"0\""
        " speFollowHeight_Value=\"0\" speFollowTolerance_Value=\"5\" />\n"
        "  </TApplication>\n"
        "</CONFIG>\n";
    EXPECT_EQ(readFile(settingsFile()), stored);
    const FileIdentity closed = FileIdentity::of(settingsFile());
    // Destroying the window after a close must not save a second time.
    form.reset();
    EXPECT_EQ(FileIdentity::of(settingsFile()), closed) << "saved once, at the close";

    // The next start shows all six again, and converts nothing until F5.
    std::filesystem::remove(folder_ / "tour.gpx");
    form = startWindow();
    EXPECT_EQ(shownSettings(*form), (WindowSettings{.addTrackpoints = true,
                                                    .height_px = 546,
                                                    .planFileName = plan.string(),
                                                    .rate_m = 25,
                                                    .width_px = 750,
                                                    .activePage = "pWaypoints"}));
    EXPECT_TRUE(form->speRate->isEnabled());
    EXPECT_EQ(form->StatusBar1->panelText(0), "");
    EXPECT_EQ(form->StatusBar1->panelText(1), ".GPX");
    EXPECT_EQ(form->StatusBar1->panelText(2), "");
    // Four empty rows, not the plan's three: the restored plan file is named but not run.
    EXPECT_EQ(form->WPgrid->model()->rowCount(), 4);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tour.gpx"));
    // The window acts on F5's release, so a release alone triggers a run here.
    QTest::keyRelease(form.get(), Qt::Key_F5);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "tour.gpx"));
    EXPECT_TRUE(failures_.messages.empty());
}

// The page is stored by its object name, and restoring finds it by that name.
TEST_F(WindowProgramTest, FlightPageIsStoredAndRestoredByName) {
    std::unique_ptr<TForm1> form = startWindow();
    form->PageControl1->setCurrentWidget(form->pFlight);
    form->close();
    EXPECT_NE(readFile(settingsFile()).find("PageControl1_ActivePage=\"pFlight\""),
              std::string::npos);
    form = startWindow();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->pFlight);
    EXPECT_TRUE(failures_.messages.empty());
}

// The Flight page's options as the window's components show them.
struct ShownOptions {
    std::string terrainFolder;
    std::string takeoffElevation;
    int heightLimit_m;
    int battery_min;
    int heights;
    bool alsoKml;
    bool operator==(const ShownOptions&) const = default;
};

ShownOptions shownOptions(const TForm1& form) {
    return {form.edTerrainFolder->text().toStdString(),
            form.edTakeoffElevation->text().toStdString(),
            form.speHeightLimit->value(),
            form.speBattery->value(),
            form.rgHeights->itemIndex(),
            form.cbKml->isChecked()};
}

// This sits in the same namespace as ShownOptions, so GoogleTest's lookup finds it.
void PrintTo(const ShownOptions& o, std::ostream* out) {
    *out << "{\"" << o.terrainFolder << "\", \"" << o.takeoffElevation << "\", " << o.heightLimit_m
         << " m, " << o.battery_min << " min, heights " << o.heights << ", KML " << o.alsoKml
         << "}";
}

TEST_F(WindowProgramTest, FlightPageOptionsAreStoredAfterTheSixAndRestored) {
    std::unique_ptr<TForm1> form = startWindow();
    // The "&" checks that the stored attribute is escaped as &amp; and read back unescaped.
    const ShownOptions chosen{"/data/srtm & more", "512.3", 90, 25, 1, true};
    form->edTerrainFolder->setText(QString::fromStdString(chosen.terrainFolder));
    form->edTakeoffElevation->setText(QString::fromStdString(chosen.takeoffElevation));
    form->speHeightLimit->setValue(chosen.heightLimit_m);
    form->speBattery->setValue(chosen.battery_min);
    form->rgHeights->setItemIndex(chosen.heights);
    form->cbKml->setChecked(chosen.alsoKml);
    form->close();
    // The search starts at PageControl1_ActivePage="pMeta", the unchanged designed page. This pins
    // the options right after the sixth setting and in this order.
    EXPECT_NE(readFile(settingsFile())
                  .find(" PageControl1_ActivePage=\"pMeta\" edTerrainFolder_Text=\"/data/srtm &amp;"
                        " more\" edTakeoffElevation_Text=\"512.3\" speHeightLimit_Value=\"90\""
                        " speBattery_Value=\"25\" rgHeights_ItemIndex=\"1\" cbKml_Checked=\"1\""
                        " speFollowHeight_Value=\"0\" speFollowTolerance_Value=\"5\" />"),
              std::string::npos)
        << readFile(settingsFile());
    form = startWindow();
    EXPECT_EQ(shownOptions(*form), chosen);

    // A takeoff elevation on its way to a number is not kept.
    form->edTakeoffElevation->setText("-");
    form->close();
    form = startWindow();
    EXPECT_EQ(form->edTakeoffElevation->text(), "");
    EXPECT_TRUE(failures_.messages.empty());
}

// For the Flight options, out-of-range numbers clamp: 5000 becomes 1000, -3 becomes 0, 601 becomes
// 600, and index 7 becomes 1. Unreadable texts take the designed value, as "x" gives 120 and "abc"
// gives "". Surrounding spaces are trimmed.
TEST_F(WindowProgramTest, RestoredOptionsOutsideTheirRangesTakeTheNearestBoundOrTheDefault) {
    const struct {
        std::string_view attributes;
        ShownOptions shown;
    } cases[] = {
        {"speHeightLimit_Value=\"5000\" speBattery_Value=\"-3\" rgHeights_ItemIndex=\"7\"",
         {"", "", 1000, 0, 1, false}},
        {"edTakeoffElevation_Text=\"abc\" speHeightLimit_Value=\"x\" cbKml_Checked=\"1\"",
         {"", "", 120, 0, 0, true}},
        {"edTerrainFolder_Text=\" /data/srtm \" edTakeoffElevation_Text=\" -4.5 \""
         " speBattery_Value=\"601\"",
         {"/data/srtm", "-4.5", 120, 600, 0, false}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.attributes);
        // Each pass rewrites the file first, so whatever the previous window stored as it went
        // away does not leak into this case.
        writeFile(settingsFile(), settingsFileWith(test.attributes));
        std::unique_ptr<TForm1> form = startWindow();
        EXPECT_EQ(shownOptions(*form), test.shown);
    }
    EXPECT_TRUE(failures_.messages.empty());
}

// An unchanged window must not rewrite a file even when that file's layout differs from its own.
TEST_F(WindowProgramTest, StartAndCloseWithoutChangeLeaveTheFileUntouched) {
    // Laid out unlike what the window writes, attributes in another order: a rewrite would show.
    writeFile(settingsFile(),
              settingsFileWith("PageControl1_ActivePage=\"pWaypoints\" Form1_Width=\"800\""
                               " speRate_Value=\"25\" OpenDialog1_FileName=\"/data/tour.json\""
                               " Form1_Height=\"600\" cbTrkpt_Checked=\"1\" cbKml_Checked=\"0\""
                               " rgHeights_ItemIndex=\"0\" speBattery_Value=\"0\""
                               " speHeightLimit_Value=\"120\" edTakeoffElevation_Text=\"\""
                               " edTerrainFolder_Text=\"\" speFollowTolerance_Value=\"5\""
                               " speFollowHeight_Value=\"0\""));
    const FileIdentity before = FileIdentity::of(settingsFile());

    std::unique_ptr<TForm1> form = startWindow();
    // Proves the file was read at all; otherwise the untouched file below would prove nothing.
    EXPECT_EQ(form->size(), QSize(800, 600));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(FileIdentity::of(settingsFile()), before);
    EXPECT_TRUE(failures_.messages.empty());
}

// Here an unreadable number ends at the lower limit, like -5 does: rate 1, height 480. An
// out-of-range number clamps: 250 gives 100 and width 300 gives 640. The page name matches without
// regard to case, and an unknown page falls back to pMeta.
TEST_F(WindowProgramTest, RestoredTextsSetTheComponentsWithinTheirLimits) {
    const struct {
        std::string_view attributes;
        WindowSettings shown;  // checked, height, plan file, rate, width, page
    } cases[] = {
        {"speRate_Value=\"250\" Form1_Width=\"300\"", {false, 546, "", 100, 640, "pMeta"}},
        {"speRate_Value=\"abc\" Form1_Height=\"abc\" cbTrkpt_Checked=\"abc\"",
         {false, 480, "", 1, 750, "pMeta"}},
        {"speRate_Value=\"-5\" Form1_Width=\"1000\" Form1_Height=\" 700\t\" cbTrkpt_Checked=\"0\"",
         {false, 700, "", 1, 1000, "pMeta"}},
        {"cbTrkpt_Checked=\"1\" PageControl1_ActivePage=\"PWAYPOINTS\""
         " OpenDialog1_FileName=\" /data/a &amp; b.json \"",
         {true, 546, "/data/a & b.json", 10, 750, "pWaypoints"}},
        {"cbTrkpt_Checked=\"\" PageControl1_ActivePage=\"pNoSuchPage\"",
         {false, 546, "", 10, 750, "pMeta"}},
        {"PageControl1_ActivePage=\"PFLIGHT\"", {false, 546, "", 10, 750, "pFlight"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.attributes);
        writeFile(settingsFile(), settingsFileWith(test.attributes));
        std::unique_ptr<TForm1> form = startWindow();
        EXPECT_EQ(shownSettings(*form), test.shown);
        // The rate field is enabled after every start, whether or not the box is ticked.
        EXPECT_TRUE(form->speRate->isEnabled()) << "enabled after every start, ticked or not";
    }
    EXPECT_TRUE(failures_.messages.empty());
}

TEST_F(WindowProgramTest, EmptyFileShowsTheErrorDialogBeforeTheWindowAndIsNeverWritten) {
    writeFile(settingsFile(), "");
    const FileIdentity before = FileIdentity::of(settingsFile());

    // createWindow, not startWindow, so the failure can be checked before the window is shown.
    std::unique_ptr<TForm1> form = createWindow();
    ASSERT_EQ(failures_.messages.size(), 1u) << "during creation, before the window is shown";
    EXPECT_EQ(failures_.messages[0],
              "In \"" + settingsFile().string() + "\" (line 1, pos 1): No root element found");

    // Continues with the designed values after the failed read.
    form->show();
    EXPECT_EQ(shownSettings(*form), WindowSettings{});
    form->speRate->setValue(50);
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Not even the teardown writes: after a failed read, the file is never replaced, even though
    // the rate was changed.
    form.reset();
    EXPECT_EQ(failures_.messages.size(), 1u);
    EXPECT_EQ(FileIdentity::of(settingsFile()), before);
}

TEST_F(WindowProgramTest, AbortAtStartEndsTheProgramWithoutWritingTheFile) {
    writeFile(settingsFile(), "");
    const FileIdentity before = FileIdentity::of(settingsFile());
    // From here on, failures reach the application's dialogs and are counted in
    // dialogs().failures, answered with failureAnswer.
    reportThroughTheApplication();
    dialogs().failureAnswer = FailureChoice::Abort;

    std::unique_ptr<TForm1> form = createWindow();
    EXPECT_EQ(dialogs().failures.size(), 1u);
    EXPECT_TRUE(application().aborted()) << "the program ends before the window shows";
    // Teardown after Abort neither asks again nor writes.
    form.reset();
    EXPECT_EQ(dialogs().failures.size(), 1u);
    EXPECT_EQ(FileIdentity::of(settingsFile()), before);
}

TEST_F(WindowProgramTest, UnwritableFileKeepsTheWindowOpenAndEveryCloseTriesAgain) {
    // A folder in the file's place stops the write also for root.
    std::filesystem::create_directory(settingsFile());
    std::unique_ptr<TForm1> form = startWindow();
    EXPECT_TRUE(failures_.messages.empty());

    const std::string unableToCreate = "Unable to create file \"" + settingsFile().string() + "\"";
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    ASSERT_EQ(failures_.messages.size(), 1u);
    EXPECT_EQ(failures_.messages[0], unableToCreate);
    // A failed save refuses the close, so the window stays visible.
    EXPECT_TRUE(form->isVisible());

    // The title-bar path fails the same way and reports again; each close retries the save.
    closeByTitleBar(*form, false);
    ASSERT_EQ(failures_.messages.size(), 2u);
    EXPECT_EQ(failures_.messages[1], unableToCreate);
    EXPECT_TRUE(form->isVisible());

    // Once the place is free, the next close stores the settings and the window goes.
    std::filesystem::remove(settingsFile());
    // With the folder gone, the save succeeds, the close is accepted and no new failure appears.
    closeByTitleBar(*form, true);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(failures_.messages.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(settingsFile()));
}

TEST_F(WindowProgramTest, AbortAfterAFailedSaveEndsTheEventLoopWithStatusZero) {
    std::filesystem::create_directory(settingsFile());
    reportThroughTheApplication();
    std::unique_ptr<TForm1> form = startWindow();
    dialogs().failureAnswer = FailureChoice::Abort;

    // Status 0 shows that Abort ended the loop, not the 10-second guard.
    EXPECT_EQ(loopUntilAbort(*form, [&] { QTest::mouseClick(form->btnClose, Qt::LeftButton); }), 0);
    EXPECT_EQ(dialogs().failures.size(), 1u);
    EXPECT_TRUE(application().aborted());
    form.reset();  // the save as the window goes fails again, and asks nothing more
    EXPECT_EQ(dialogs().failures.size(), 1u);
    // The folder is still in place, so no save ever succeeded.
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
}

TEST_F(WindowProgramTest, WindowEndedByAbortStillStoresItsSettings) {
    reportThroughTheApplication();
    std::unique_ptr<TForm1> form = startWindow();
    form->speRate->setValue(42);
    dialogs().failureAnswer = FailureChoice::Abort;
    // F5 without a plan file fails, and Abort ends the program without closing the window.
    EXPECT_EQ(loopUntilAbort(*form, [&] { QTest::keyRelease(form.get(), Qt::Key_F5); }), 0);
    // Abort ended the loop without a close, so nothing has been stored yet.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    // The window stores its settings as it goes away, even after Abort.
    form.reset();

    // Reset so the next start answers failures with Ignore and counts them from zero.
    dialogs().reset();
    form = startWindow();
    EXPECT_EQ(form->speRate->value(), 42);
    EXPECT_TRUE(dialogs().failures.empty());
}

}  // namespace
}  // namespace testing
}  // namespace wayquill
