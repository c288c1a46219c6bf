// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "stand_ins.h"
#include "support/test_files.h"

namespace wayquill::testing {

// A small plan: one takeoff entry, two points of interest, three waypoints about 55 m apart.
inline constexpr std::string_view kSmallPlan = R"({
  "title": "Tour", "version": "1", "date": 1583539200000, "product": "ANAFI", "uuid": "u-1",
  "zoomLevel": 17.5, "rotation": 0, "tilt": 0, "mapType": "satellite",
  "progressive_course_activated": true, "dirty": false,
  "plan": {
    "takeoff": [{"type": "photo", "cameraId": 0, "resolution": 12, "fps": 30}],
    "poi": [{"latitude": 48.1, "longitude": 11.5, "altitude": 50, "color": "red"},
            {"latitude": 48.2, "longitude": 11.6, "altitude": 60, "color": "blue"}],
    "wayPoints": [
      {"latitude": 48.1, "longitude": 11.5, "altitude": 20, "speed": 5, "yaw": 0, "lastYaw": 0,
       "continue": true, "followPOI": false, "follow": 0},
      {"latitude": 48.1005, "longitude": 11.5, "altitude": 20, "speed": 5, "yaw": 0, "lastYaw": 0,
       "continue": true, "followPOI": false, "follow": 0},
      {"latitude": 48.101, "longitude": 11.5005, "altitude": 25, "speed": 5, "yaw": 0, "lastYaw": 0,
       "continue": true, "followPOI": false, "follow": 0}]
  }
})";

// Stand-ins for every side effect, a temporary folder and a settings file in a temporary folder of
// its own; the window is made by the test, as the program makes it at start. Failures go to a
// stand-in reporter, or, for a test that follows Abort to the program's end, to the application's
// error dialog.
class WindowProgramTest : public ::testing::Test {
  protected:
    WindowProgramTest() {
        dialogs().reset();
        // After an Abort in an earlier test of this process (QCoreApplication::exit), every event
        // loop would return at once; a short exec() of the application clears that.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    // Whichever reporter a test uses, no failure may escape a handler to the application's
    // last-resort catch.
    void TearDown() override {
        EXPECT_EQ(application().escapedFailures(), escapedBefore_) << "a failure left a handler";
    }

    static StandInDialogs& dialogs() { return applicationDialogs(); }
    // The test program's application object (test_main.cpp), showing failures through dialogs().
    static Application& application() {
        return *static_cast<Application*>(QCoreApplication::instance());
    }

    // Windows made from now on report their failures through the application's error dialog.
    void reportThroughTheApplication() { reporter_ = &application(); }

    // Creation with the stored settings restored; not shown yet.
    std::unique_ptr<TForm1> createWindow() {
        return std::make_unique<TForm1>(
            PlatformServices{.dialogs = dialogs(),
                             .clipboard = clipboard_,
                             .opener = opener_,
                             .failures = *reporter_,
                             .settingsFileName = settingsFile(),
                             .defaultTerrainFolder = defaultTerrainFolder().string(),
                             .runConversion = runConversion_,
                             .runsOnWorkerThread = runsOnWorkerThread_});
    }
    std::unique_ptr<TForm1> startWindow() {
        std::unique_ptr<TForm1> form = createWindow();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Writes the small plan into the temporary folder.
    std::filesystem::path writeSmallPlan() {
        const std::filesystem::path plan = folder_ / "tour.json";
        writeFile(plan, kSmallPlan);
        return plan;
    }

    std::filesystem::path settingsFile() const { return settingsFolder_ / ".wayquill"; }
    // The terrain folder the window is given as its default, never the user's own; it does not
    // exist until a test makes it.
    std::filesystem::path defaultTerrainFolder() const { return settingsFolder_ / "terrain"; }

    // How windows made from now on run their conversions: in place, unless a test says otherwise.
    std::function<RunResult(const RunRequest&)> runConversion_ = wayquill::runConversion;
    bool runsOnWorkerThread_ = false;
    StandInClipboard clipboard_;
    StandInOpener opener_;
    StandInFailureReporter failures_;
    TemporaryFolder folder_;

  private:
    TemporaryFolder settingsFolder_;
    FailureReporter* reporter_ = &failures_;
    int escapedBefore_ = application().escapedFailures();
};

// A shown main window, started without a settings file.
class WindowTest : public WindowProgramTest {
  protected:
    WindowTest() : form_(startWindow()) {}

    TForm1& form() { return *form_; }

    // Writes the small plan and converts it through the Open command.
    std::filesystem::path openSmallPlan() {
        const std::filesystem::path plan = writeSmallPlan();
        dialogs().fileAnswers.push_back(QString::fromStdString(plan.string()));
        QTest::mouseClick(form().btnOpen, Qt::LeftButton);
        return plan;
    }

    std::unique_ptr<TForm1> form_;
};

}  // namespace wayquill::testing
