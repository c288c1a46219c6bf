// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion run of a 10,000-waypoint plan started from the window (offscreen), tables shown and
// columns sized, against the same run through the converter's host. The window's run should cost
// at most about twice the converter's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "bench_plan.h"
#include "conversion/conversion_run.h"
#include "platform/clipboard.h"
#include "platform/desktop_opener.h"
#include "platform/dialogs.h"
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

// The plan, written once to a memory file system, and a HOME of its own for the window.
struct Workload {
    Workload() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("wayquill-window-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(plan(), std::ios::binary) << wayquill::bench::makeSurveyPlan(kWaypoints, 7);
        ::setenv("HOME", folder.c_str(), 1);
    }
    ~Workload() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string plan() const { return (folder / "survey.json").string(); }
    fs::path folder;
};

const Workload& workload() {
    static const Workload instance;
    return instance;
}

void BM_ConverterRun(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(wayquill::runConversion({.planFileName = workload().plan()}));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWaypoints));
}

void BM_WindowRun(benchmark::State& state) {
    QuietDialogs dialogs;
    QuietClipboard clipboard;
    QuietOpener opener;
    wayquill::TForm1 form({dialogs, clipboard, opener});
    form.OpenDialog1->setFileName(QString::fromStdString(workload().plan()));
    form.show();
    for (auto _ : state) {
        form.convertPlan();
        QApplication::processEvents();  // the grids take in the new tables
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kWaypoints));
}

BENCHMARK(BM_ConverterRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond);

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
