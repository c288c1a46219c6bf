// SPDX-License-Identifier: GPL-3.0-or-later
// Long work: runs on the worker thread while the window answers, several plans with their progress
// and Cancel, and closing during a run. A stand-in run holds one plan until the test lets it go or
// the window asks it to stop, so that "during a run" is a state, not a moment.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/run_progress.h"
#include "platform/status_line.h"
#include "support/sample_plans.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

namespace fs = std::filesystem;

// The runs of the window under test: the real run, but the plan named `heldPlan` waits until it
// is let go or asked to stop.
struct HeldRuns {
    std::mutex mutex;
    std::condition_variable_any changed;
    std::string heldPlan;
    bool holding = false;
    bool letGo = false;
    int runs = 0;

    RunResult run(const RunRequest& request) {
        {
            std::unique_lock lock(mutex);
            ++runs;
            if (request.planFileName == heldPlan) {
                holding = true;
                changed.notify_all();
                changed.wait(lock, request.stop, [this] { return letGo; });
                holding = false;
            }
        }
        return runConversion(request);
    }
    bool isHolding() {
        const std::lock_guard lock(mutex);
        return holding;
    }
    void release() {
        const std::lock_guard lock(mutex);
        letGo = true;
        changed.notify_all();
    }
};

class LongWorkTest : public WindowProgramTest {
  protected:
    LongWorkTest() {
        runsOnWorkerThread_ = true;
        runConversion_ = [held = held_](const RunRequest& request) { return held->run(request); };
        form_ = startWindow();
    }

    // Events are handled until `done` holds; false when it never does.
    static bool processEventsUntil(const std::function<bool()>& done) {
        for (int turn = 0; turn < 2000 && !done(); ++turn) QTest::qWait(5);
        return done();
    }

    // Plans a.json .. with their older GPX files "old a" ...
    std::vector<fs::path> plansWithOldFiles(std::initializer_list<const char*> names) {
        std::vector<fs::path> plans;
        for (const char* name : names) {
            plans.push_back(folder_ / (std::string(name) + ".json"));
            writeFile(plans.back(), kSmallPlan);
            writeFile(folder_ / (std::string(name) + ".gpx"), std::string("old ") + name);
        }
        return plans;
    }
    static QStringList names(const std::vector<fs::path>& plans) {
        QStringList list;
        for (const fs::path& plan : plans) list.append(QString::fromStdString(plan.string()));
        return list;
    }
    // The GPX file the small plan gives, made by a run of its own in another folder.
    static std::string wholeGpx() {
        TemporaryFolder other;
        writeFile(other / "x.json", kSmallPlan);
        runConversion({.planFileName = (other / "x.json").string()});
        return readFile(other / "x.gpx");
    }
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()));
    }

    std::shared_ptr<HeldRuns> held_ = std::make_shared<HeldRuns>();
    std::unique_ptr<TForm1> form_;
};

TEST_F(LongWorkTest, TheWindowAnswersWhileARunGoesOnAndShowsTheResultWhenItComes) {
    const fs::path plan = writeSmallPlan();
    held_->heldPlan = plan.string();
    dialogs().fileAnswers.push_back(QString::fromStdString(plan.string()));
    QTest::mouseClick(form_->btnOpen, Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([this] { return held_->isHolding(); }));

    // The run goes on: the window handles its events, Open and F5 wait, Close does not.
    EXPECT_TRUE(form_->runGoingOn());
    bool answered = false;
    QTimer::singleShot(0, form_.get(), [&answered] { answered = true; });
    EXPECT_TRUE(processEventsUntil([&answered] { return answered; }));
    EXPECT_FALSE(form_->btnOpen->isEnabled());
    EXPECT_TRUE(form_->btnClose->isEnabled());
    EXPECT_FALSE(form_->acceptDrops());
    QTest::keyClick(form_.get(), Qt::Key_F5);
    // A single run shows the busy bar after half a second, with Cancel.
    EXPECT_TRUE(processEventsUntil([this] { return form_->pbRuns->isVisible(); }));
    EXPECT_EQ(form_->pbRuns->bar()->maximum(), 0);
    EXPECT_TRUE(form_->pbRuns->cancelButton()->isVisible());
    EXPECT_EQ(form_->WPgrid->model()->rowCount(), 4);  // four empty rows: not yet the plan's

    held_->release();
    ASSERT_TRUE(processEventsUntil([this] { return !form_->runGoingOn(); }));
    EXPECT_EQ(held_->runs, 1);  // F5 during the run started none
    EXPECT_EQ(form_->WPgrid->model()->rowCount(), 3);
    EXPECT_EQ(form_->StatusBar1->panelText(2).toStdString(), (folder_ / "tour.gpx").string());
    EXPECT_TRUE(form_->btnOpen->isEnabled());
    EXPECT_TRUE(form_->acceptDrops());
    EXPECT_FALSE(form_->pbRuns->isVisible());
    EXPECT_EQ(form_->StatusBar1->findChildren<QLabel*>().size(), 3u);  // still three panels
}

TEST_F(LongWorkTest, CancelAmongSeveralPlansKeepsTheFinishedFilesWholeAndTheRestUntouched) {
    const std::vector<fs::path> plans = plansWithOldFiles({"a", "b", "c", "d"});
    held_->heldPlan = plans[2].string();
    form_->openPlans(names(plans));
    ASSERT_TRUE(processEventsUntil([this] { return held_->isHolding(); }));
    EXPECT_TRUE(form_->pbRuns->isVisible());
    EXPECT_EQ(form_->pbRuns->bar()->text(), QStringLiteral("3 of 4"));
    EXPECT_EQ(form_->pbRuns->bar()->value(), 2);

    QTest::mouseClick(form_->pbRuns->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([this] { return !form_->runGoingOn(); }));

    const std::string whole = wholeGpx();
    EXPECT_EQ(readFile(folder_ / "a.gpx"), whole);
    EXPECT_EQ(readFile(folder_ / "b.gpx"), whole);
    EXPECT_EQ(readFile(folder_ / "c.gpx"), "old c");
    EXPECT_EQ(readFile(folder_ / "d.gpx"), "old d");
    EXPECT_EQ(filesInFolder(), 8u);  // no stray file
    EXPECT_EQ(held_->runs, 3);       // d never started
    // The last plan converted whole is the current one: F5 converts it, the caption names it.
    EXPECT_EQ(form_->OpenDialog1->fileName().toStdString(), plans[1].string());
    EXPECT_TRUE(form_->windowTitle().endsWith(QStringLiteral("    b.json")));
    EXPECT_FALSE(form_->pbRuns->isVisible());
    EXPECT_TRUE(form_->btnOpen->isEnabled());
}

TEST_F(LongWorkTest, AFailingPlanShowsTheErrorDialogAndTheNextFollows) {
    std::vector<fs::path> plans = plansWithOldFiles({"a", "b"});
    plans.insert(plans.begin() + 1, folder_ / "missing.json");
    form_->openPlans(names(plans));
    ASSERT_TRUE(processEventsUntil([this] { return !form_->runGoingOn(); }));
    ASSERT_EQ(failures_.messages.size(), 1u);
    EXPECT_NE(failures_.messages[0].find("missing.json"), std::string::npos);
    EXPECT_EQ(readFile(folder_ / "b.gpx"), wholeGpx());
    EXPECT_EQ(form_->OpenDialog1->fileName().toStdString(), plans[2].string());
}

TEST_F(LongWorkTest, ClosingDuringARunStopsItAndStoresThePlanConvertedWholeLast) {
    const std::vector<fs::path> plans = plansWithOldFiles({"a", "b", "c"});
    held_->heldPlan = plans[1].string();
    form_->openPlans(names(plans));
    ASSERT_TRUE(processEventsUntil([this] { return held_->isHolding(); }));

    EXPECT_TRUE(form_->close());

    EXPECT_EQ(readFile(folder_ / "a.gpx"), wholeGpx());
    EXPECT_EQ(readFile(folder_ / "b.gpx"), "old b");
    EXPECT_EQ(readFile(folder_ / "c.gpx"), "old c");
    EXPECT_EQ(filesInFolder(), 6u);
    EXPECT_EQ(held_->runs, 2);
    const std::string settings = readFile(settingsFile());
    EXPECT_NE(settings.find(plans[0].string()), std::string::npos) << settings;
    EXPECT_EQ(settings.find(plans[1].string()), std::string::npos) << settings;
}

}  // namespace
}  // namespace wayquill::testing
