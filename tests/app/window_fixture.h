// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

// HOME in a temporary folder while it lives: the window finds its settings file there.
class TemporaryHome {
  public:
    TemporaryHome() {
        if (const char* home = std::getenv("HOME")) previous_ = home;
        ::setenv("HOME", folder_.path().c_str(), 1);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome() {
        if (previous_)
            ::setenv("HOME", previous_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    // The settings file of this test program: "." and the executable's name in HOME.
    std::filesystem::path settingsFile() const { return folder_ / ".app_tests"; }

  private:
    TemporaryFolder folder_;
    std::optional<std::string> previous_;
};

// Stand-ins for every side effect, a temporary folder and a temporary HOME; the window is made by
// the test, as the program makes it at start.
class WindowProgramTest : public ::testing::Test {
  protected:
    WindowProgramTest() {
        dialogs().reset();
        // After an Abort in an earlier test of this process (QCoreApplication::exit), every event
        // loop would return at once; a short exec() of the application clears that.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    static StandInDialogs& dialogs() { return applicationDialogs(); }

    // Creation with the stored settings restored; not shown yet.
    std::unique_ptr<TForm1> createWindow() {
        return std::make_unique<TForm1>(PlatformServices{dialogs(), clipboard_, opener_});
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

    StandInClipboard clipboard_;
    StandInOpener opener_;
    TemporaryFolder folder_;
    TemporaryHome home_;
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
