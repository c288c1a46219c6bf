// SPDX-License-Identifier: GPL-3.0-or-later
// The window's long work: each run goes on a worker thread while the window answers, its result
// shown when it comes; several plans one after the other with their progress and Cancel in the
// status line. One run at a time: the commands that start runs wait until it ends.
#include <QCloseEvent>
#include <QFutureWatcher>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "app/failure_words.h"
#include "app/main_window.h"
#include "app/window_run.h"
#include "platform/open_dialog.h"
#include "platform/qt_text.h"
#include "platform/run_progress.h"
#include "platform/status_line.h"

namespace wayquill {
namespace {

// A single run that lasts longer than this shows the busy bar.
constexpr int kBusyBarDelay_ms = 500;

}  // namespace

WindowRun makeWindowRun(const std::function<RunResult(const RunRequest&)>& run,
                        RunRequest request) {
    WindowRun made{.request = std::move(request)};
    made.result = run(made.request);
    if (made.result.stopped) return made;
    made.route = flightRouteOf(made.result.model);
    made.ground = routeGround(made.result.terrain, made.request.terrain.heightLimit_m);
    return made;
}

void TForm1::createRunWork() {
    pbRuns = new RunProgress(StatusBar1);
    pbRuns->setObjectName(QStringLiteral("pbRuns"));
    StatusBar1->addPermanentWidget(pbRuns);
    connect(pbRuns, &RunProgress::cancelClicked, this, &TForm1::btnCancelClick);
    runWatcher_ = new QFutureWatcher<WindowRun>(this);
    connect(runWatcher_, &QFutureWatcher<WindowRun>::finished, this, [this] {
        // A run that closing the window waited for is over already.
        QFuture<WindowRun> future = runWatcher_->future();
        if (runGoingOn_ && future.isValid() && future.resultCount() > 0)
            runFinished(future.takeResult());
    });
    busyTimer_ = new QTimer(this);
    busyTimer_->setSingleShot(true);
    busyTimer_->setInterval(kBusyBarDelay_ms);
    connect(busyTimer_, &QTimer::timeout, pbRuns, &RunProgress::showBusy);
}

void TForm1::convertPlan() { startRuns({OpenDialog1->fileName()}); }

void TForm1::startRuns(const QStringList& planFiles) {
    if (runGoingOn_ || planFiles.isEmpty()) return;
    pendingPlans_ = planFiles;
    plansTotal_ = static_cast<int>(planFiles.size());
    plansDone_ = 0;
    lastWholePlan_ = OpenDialog1->fileName();
    stop_ = std::stop_source();
    setRunGoingOn(true);
    startNextRun();
}

void TForm1::startNextRun() {
    while (!pendingPlans_.isEmpty()) {
        OpenDialog1->setFileName(pendingPlans_.takeFirst());
        if (plansTotal_ > 1) showRunCount();
        if (takeoffElevationIsNumber()) {
            launchRun(runRequest());
            return;
        }
        // A takeoff elevation that does not read would be garbage in the files: no run, and the
        // plan counts as done.
        lastWholePlan_ = OpenDialog1->fileName();
        ++plansDone_;
        if (!showFailure(takeoffElevationFault())) break;  // Abort: no plan after it
    }
    endRuns();
}

void TForm1::launchRun(RunRequest request) {
    request.stop = stop_.get_token();
    if (!services_.runsOnWorkerThread) {
        runFinished(makeWindowRun(services_.runConversion, std::move(request)));
        return;
    }
    if (plansTotal_ == 1) busyTimer_->start();
    // The worker gets copies only: nothing of the window is touched off its thread.
    runWatcher_->setFuture(
        QtConcurrent::run([run = services_.runConversion, request = std::move(request)]() mutable {
            return makeWindowRun(run, std::move(request));
        }));
}

void TForm1::runFinished(WindowRun run) {
    busyTimer_->stop();
    if (run.result.stopped) {
        // Cancelled: the plan converted whole last is the current one again.
        OpenDialog1->setFileName(lastWholePlan_);
        endRuns();
        return;
    }
    lastWholePlan_ = OpenDialog1->fileName();
    ++plansDone_;
    const std::optional<Failure> failure = std::move(run.result.failure);
    showRunResult(run.request, std::move(run.result), std::move(run.route), std::move(run.ground));
    // A plan that failed shows the error dialog: OK goes on with the next plan, Abort ends all.
    if (failure && !showFailure(toStdString(failureWords(*failure)))) {
        endRuns();
        return;
    }
    startNextRun();
}

void TForm1::endRuns() {
    busyTimer_->stop();
    pendingPlans_.clear();
    pbRuns->hide();
    setRunGoingOn(false);
}

QList<QWidget*> TForm1::runCommands() const { return {btnOpen, btnFollowTerrain}; }

void TForm1::setRunGoingOn(bool going) {
    runGoingOn_ = going;
    for (QWidget* command : runCommands()) command->setEnabled(!going);
    setAcceptDrops(!going);  // drops wait too; F5 asks runGoingOn()
    if (going) {
        setCursor(Qt::BusyCursor);  // busy, but the window answers
    } else {
        unsetCursor();
    }
}

void TForm1::showRunCount() {
    // The plan being converted, counted from 1: "3 of 40".
    pbRuns->showCount(plansDone_, plansTotal_, tr("%1 of %2").arg(plansDone_ + 1).arg(plansTotal_));
}

void TForm1::btnCancelClick() {
    pendingPlans_.clear();
    stop_.request_stop();
}

void TForm1::stopRuns() {
    if (!runGoingOn_) return;
    btnCancelClick();
    QFuture<WindowRun> future = runWatcher_->future();
    future.waitForFinished();
    // A run that ended whole before it saw the stop has put its files in place: its plan is the
    // current one.
    if (future.isValid() && future.resultCount() > 0 && !future.takeResult().result.stopped)
        lastWholePlan_ = OpenDialog1->fileName();
    OpenDialog1->setFileName(lastWholePlan_);
    endRuns();
}

}  // namespace wayquill
