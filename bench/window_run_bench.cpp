// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion run of a 10,000-waypoint plan started from the window (offscreen), tables shown and
// columns sized, against the same run through the converter's host. The window's run should cost
// at most about twice the converter's. The same window run with the Flight page shown (its
// pictures drawn anew after the run) against the run with the Waypoints page shown: at most 1.3
// times. Drawing the pictures of that plan on their own: under 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "bench_plan.h"
#include "conversion/model/flight_route.h"
#include "conversion/run/conversion_run.h"
#include "platform/clipboard.h"
#include "platform/desktop_opener.h"
#include "platform/dialogs.h"
#include "platform/failure_reporter.h"
#include "platform/flight_pictures.h"
#include "platform/open_dialog.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kWaypoints = 10000;

class QuietDialogs final : public wayquill::Dialogs {
  public:
    std::optional<QString> chooseOpenFile(QWidget*, const wayquill::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(QWidget*, const wayquill::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(QWidget*, const wayquill::FileDialogRequest&) override {
        return std::nullopt;
    }
    wayquill::FailureChoice showFailure(QWidget*, const QString&, const QString&) override {
        return wayquill::FailureChoice::Ignore;
    }
    void showInformation(QWidget*, const QString&, const QString&) override {}
};

class QuietClipboard final : public wayquill::Clipboard {
  public:
    void setTexts(std::string_view, std::string_view) override {}
};

class QuietOpener final : public wayquill::DesktopOpener {
  public:
    void open(const QString&) override {}
};

class QuietFailures final : public wayquill::FailureReporter {
  public:
    bool reportFailure(std::string_view) override { return true; }
};

// The plan, written once to a memory file system, with the window's settings file beside it.
struct Workload {
    Workload() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("wayquill-window-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(plan(), std::ios::binary) << wayquill::bench::makeSurveyPlan(kWaypoints, 7);
    }
    ~Workload() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string plan() const { return (folder / "survey.json").string(); }
    std::string settingsFile() const { return (folder / ".wayquill").string(); }
    fs::path folder;
};

const Workload& workload() {
    static const Workload instance;
    return instance;
}

// The window with quiet side effects, as the program makes it.
struct QuietWindow {
    QuietDialogs dialogs;
    QuietClipboard clipboard;
    QuietOpener opener;
    QuietFailures failures;
    wayquill::TForm1 form{{.dialogs = dialogs,
                           .clipboard = clipboard,
                           .opener = opener,
                           .failures = failures,
                           .settingsFileName = workload().settingsFile()}};
};

void BM_ConverterRun(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(wayquill::runConversion({.planFileName = workload().plan()}));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWaypoints));
}

void BM_WindowRun(benchmark::State& state) {
    QuietWindow window;
    wayquill::TForm1& form = window.form;
    form.OpenDialog1->setFileName(QString::fromStdString(workload().plan()));
    form.show();
    for (auto _ : state) {
        form.convertPlan();
        QApplication::processEvents();  // the grids take in the new tables
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWaypoints));
}

// The window's run with one page shown; the event loop paints what the run changed on it.
void BM_WindowRunOnPage(benchmark::State& state, const char* page) {
    QuietWindow window;
    wayquill::TForm1& form = window.form;
    form.OpenDialog1->setFileName(QString::fromStdString(workload().plan()));
    form.PageControl1->setCurrentWidget(form.findChild<QWidget*>(QString::fromLatin1(page)));
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.convertPlan();
        QApplication::processEvents();  // the grids take in the new tables, the page is painted
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWaypoints));
}

// Laying out and painting both pictures of the plan's route, at the size the Flight page gives
// them in a window of 1280 x 800.
void BM_FlightPicturesDraw(benchmark::State& state) {
    const wayquill::FlightRoute route =
        wayquill::flightRouteOf(wayquill::runConversion({.planFileName = workload().plan()}).model);
    QImage image(960, 690, QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        image.fill(palette.color(QPalette::Window));
        QPainter painter(&image);
        wayquill::FlightPictures(route, QRectF(image.rect()), QApplication::font())
            .paint(painter, palette, 5000);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(route.waypoints.size()));
}

BENCHMARK(BM_ConverterRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowRunOnPage, Waypoints, "pWaypoints")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowRunOnPage, Flight, "pFlight")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightPicturesDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    workload();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
