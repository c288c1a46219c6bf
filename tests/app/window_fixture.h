#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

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

// A shown main window with stand-ins for every side effect, and a temporary folder.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : form_(std::make_unique<TForm1>(PlatformServices{dialogs(), clipboard_, opener_})) {
        dialogs().reset();
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    static StandInDialogs& dialogs() { return applicationDialogs(); }
    TForm1& form() { return *form_; }

    // Writes the small plan and converts it through the Open command.
    std::filesystem::path openSmallPlan() {
        const std::filesystem::path plan = folder_ / "tour.json";
        writeFile(plan, kSmallPlan);
        dialogs().fileAnswers.push_back(QString::fromStdString(plan.string()));
        QTest::mouseClick(form().btnOpen, Qt::LeftButton);
        return plan;
    }

    StandInClipboard clipboard_;
    StandInOpener opener_;
    TemporaryFolder folder_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace wayquill::testing
