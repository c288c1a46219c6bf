// SPDX-License-Identifier: GPL-3.0-or-later
// Plans from the desktop: named on the command line or dropped on the window, each converted as if
// chosen with Open.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTabBar>
#include <QUrl>

#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/status_line.h"
#include "support/sample_plans.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

// Reads the display text of one cell through the grid's model.
QString cellText(const PlanGrid& grid, int row, int column) {
    return grid.model()->data(grid.model()->index(row, column)).toString();
}

// What a file manager drags: the URLs, and their names as text too.
std::unique_ptr<QMimeData> urlData(const QList<QUrl>& urls) {
    // URLs are set only when there are any. With an empty list the data carries only the text
    // "tour.json", which the refusal test uses for its text-only drag.
    auto data = std::make_unique<QMimeData>();
    // The URLs are set only when the list has entries.
    if (!urls.isEmpty()) data->setUrls(urls);
    data->setText(urls.isEmpty() ? QStringLiteral("tour.json")
                                 : QUrl::toStringList(urls).join(u'\n'));
    return data;
}

QUrl fileUrl(const std::filesystem::path& file) {
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

// Every flag defaults to false, so a drag that reaches no widget reports all three as refused.
struct DropOutcome {
    bool entered = false;  // the drag was taken, as a copy
    bool moved = false;
    bool dropped = false;
};

// A drag over the control's centre and a drop there, delivered as Qt delivers them: to the control
// or, when it takes no drops, to the nearest widget around it that does. Then the events that the
// drop left behind.
DropOutcome dragAndDrop(QWidget& control, const QMimeData& data,
                        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    // Climbs the parent chain to the first widget that accepts drops, stopping at the window.
    QWidget* target = &control;
    while (!target->acceptDrops() && !target->isWindow()) target = target->parentWidget();
    // Even the window takes no drops, so all three flags stay false.
    if (!target->acceptDrops()) return {};  // Qt delivers nothing
    // Turns the control's centre into the target's own coordinates, going through window
    // coordinates. For example, a 40×20 control at window (120,80) has centre (19,9), that is
    // window (139,89). Inside a target at window (100,50) this becomes (39,39).
    const QPoint centre = control.mapTo(target->window(), control.rect().center()) -
                          target->mapTo(target->window(), QPoint(0, 0));
    // Enter, move and drop carry the same data and actions, in the order a real drag sends them.
    QDragEnterEvent enter(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    // A step counts only when it was accepted as a copy, so a move accepted instead comes out
    // false.
    return {enter.isAccepted() && enter.dropAction() == Qt::CopyAction,
            move.isAccepted() && move.dropAction() == Qt::CopyAction,
            drop.isAccepted() && drop.dropAction() == Qt::CopyAction};
}

TEST_F(WindowProgramTest, APlanNamedAtStartIsConvertedWithTheRestoredOptions) {
    // The stored options turn on trackpoints at a rate of 5. They are written before the window
    // starts so that it restores them.
    writeFile(settingsFile(),
              "<CONFIG><TApplication><Form1 cbTrkpt_Checked=\"1\" speRate_Value=\"5\"/>"
              "</TApplication></CONFIG>");
    writeSmallPlan();
    std::unique_ptr<TForm1> form = startWindow();
    // While `working` lives the current folder is folder_, as the checks on folder_ below show.
    const WorkingFolder working(folder_.path());
    // Read after the change of folder, so it is the absolute path the relative name must resolve
    // to.
    const QString folder = QDir::currentPath();

    form->openPlans({QStringLiteral("./tour.json")});  // as `wayquill ./tour.json` does

    EXPECT_TRUE(failures_.messages.empty());
    EXPECT_TRUE(dialogs().fileRequests.empty());
    // Made absolute, so that it is stored and the folder command finds its folder.
    EXPECT_EQ(form->OpenDialog1->fileName(), folder + "/tour.json");
    EXPECT_EQ(form->StatusBar1->panelText(2), folder + "/tour.gpx");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "tour.gpx"));
    EXPECT_EQ(form->windowTitle(), "Wayquill 1.0 (2020-03-07)    tour.json");
    ASSERT_EQ(form->MetaGrid->model()->rowCount(), 11);
    EXPECT_EQ(cellText(*form->MetaGrid, 0, 1), "Tour");
    EXPECT_EQ(form->WPgrid->model()->rowCount(), 3);
    // The stored add-trackpoints option applied: panel 1 counts the trackpoints at 5 m.
    const QString trackpoints = form->StatusBar1->panelText(1);
    // With trackpoints on, panel 1 holds a count instead of ".GPX". More than 3 means points were
    // added between the three waypoints.
    bool isCount = false;
    EXPECT_GT(trackpoints.toInt(&isCount), 3) << trackpoints.toStdString();
    EXPECT_TRUE(isCount) << trackpoints.toStdString();
}

TEST_F(WindowTest, APlanThatCannotBeOpenedShowsTheErrorDialogAndTheNextFollows) {
    const std::filesystem::path plan = writeSmallPlan();
    const std::filesystem::path missing = folder_ / "missing.json";

    // The missing plan comes first, so the test checks what happens to a plan named after a
    // failure.
    form().openPlans(
        {QString::fromStdString(missing.string()), QString::fromStdString(plan.string())});

    // With the default answer, one failure is shown and the following plan is still converted.
    ASSERT_EQ(failures_.messages.size(), 1u);
    EXPECT_EQ(failures_.messages[0], "Unable to open file \"" + missing.string() + "\"");
    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), plan.string());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "tour.gpx"));
    EXPECT_EQ(form().MetaGrid->model()->rowCount(), 11);

    // Abort ends the program: no plan after the failed one is converted.
    std::filesystem::remove(folder_ / "tour.gpx");
    // The next failure is answered with Abort.
    failures_.answer = FailureChoice::Abort;
    form().openPlans(
        {QString::fromStdString(missing.string()), QString::fromStdString(plan.string())});
    EXPECT_EQ(failures_.messages.size(), 2u);
    // The file name stays at the failed plan because the plan after it was never opened.
    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), missing.string());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tour.gpx"));
}

TEST_F(WindowTest, DroppedPlansAreConvertedInTurnAndTheTablesShowTheLast) {
    const std::filesystem::path first = writeSmallPlan();
    const std::filesystem::path second = folder_ / "second.json";
    writeFile(second, kTwoWaypointPlan);
    const std::unique_ptr<QMimeData> data = urlData({fileUrl(first), fileUrl(second)});

    // Over the waypoint grid, which takes no drops itself.
    form().PageControl1->setCurrentWidget(form().pWaypoints);
    // The waypoint grid's viewport takes no drops, so dragAndDrop climbs to an ancestor that does.
    const DropOutcome outcome = dragAndDrop(*form().WPgrid->viewport(), *data);

    EXPECT_TRUE(outcome.entered);
    EXPECT_TRUE(outcome.moved);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_TRUE(failures_.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "tour.gpx"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "second.gpx"));
    // The tables and status show the second plan, the last dropped. Its two waypoints give two
    // rows and "2" in panel 0.
    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), second.string());
    EXPECT_EQ(cellText(*form().MetaGrid, 0, 1), "T");
    EXPECT_EQ(form().WPgrid->model()->rowCount(), 2);
    EXPECT_EQ(form().StatusBar1->panelText(0), "2");
}

TEST_F(WindowTest, PlansCanBeDroppedAnywhereOnTheWindow) {
    const std::filesystem::path plan = writeSmallPlan();
    const std::unique_ptr<QMimeData> data = urlData({fileUrl(plan)});
    // Includes the spin box's own line edit; ASSERT_NE below catches findChild returning null.
    QWidget* targets[] = {&form(),
                          form().centralWidget(),
                          form().btnOpen,
                          form().cbTrkpt,
                          form().speRate->findChild<QLineEdit*>(),
                          form().lblRate,
                          form().PageControl1->tabBar(),
                          form().StatusBar1,
                          form().MetaGrid->viewport(),
                          form().MetaGrid->horizontalHeader(),
                          form().POIgrid->viewport()};
    for (QWidget* target : targets) {
        ASSERT_NE(target, nullptr);
        // The output is removed on each pass, so its existence afterwards proves this drop was
        // converted.
        std::filesystem::remove(folder_ / "tour.gpx");
        const DropOutcome outcome = dragAndDrop(*target, *data);
        // Object name and class name identify the target in any failure message.
        const std::string name =
            target->objectName().toStdString() + " " + target->metaObject()->className();
        EXPECT_TRUE(outcome.entered && outcome.moved && outcome.dropped) << name;
        EXPECT_TRUE(std::filesystem::exists(folder_ / "tour.gpx")) << name;
    }
    // The line edit would take dropped text by itself. The value still being 10 shows the window,
    // not the field, handled the drop.
    EXPECT_EQ(form().speRate->value(), 10);  // the rate field did not take the names as text
    EXPECT_TRUE(failures_.messages.empty());
}

TEST_F(WindowTest, DragsThatAreNotLocalFilesAreRefused) {
    const std::filesystem::path plan = writeSmallPlan();
    // The window refuses a mixed list with a web address as a whole, not only in part. A file
    // offered only for moving is refused, since only a copy is taken.
    const struct {
        const char* what;
        QList<QUrl> urls;
        Qt::DropActions actions;
    } cases[] = {
        {"web address",
         {QUrl(QStringLiteral("https://example.org/tour.json"))},
         Qt::CopyAction | Qt::MoveAction},
        {"a file and a web address",
         {fileUrl(plan), QUrl(QStringLiteral("https://example.org/tour.json"))},
         Qt::CopyAction},
        {"remote file", {QUrl(QStringLiteral("sftp://host/tour.json"))}, Qt::CopyAction},
        {"a file that may only be moved", {fileUrl(plan)}, Qt::MoveAction},
        {"text", {}, Qt::CopyAction},
    };
    for (const auto& test : cases) {
        const std::unique_ptr<QMimeData> data = urlData(test.urls);
        // Every case is dragged over the meta grid's viewport with that case's own allowed
        // actions.
        const DropOutcome outcome = dragAndDrop(*form().MetaGrid->viewport(), *data, test.actions);
        EXPECT_FALSE(outcome.entered) << test.what;
        EXPECT_FALSE(outcome.moved) << test.what;
        EXPECT_FALSE(outcome.dropped) << test.what;
    }
    // Nothing was converted or reported, and the open dialog still has no file.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tour.gpx"));
    EXPECT_TRUE(failures_.messages.empty());
    EXPECT_EQ(form().OpenDialog1->fileName(), "");
    EXPECT_EQ(form().MetaGrid->model()->rowCount(), 4);  // as created
}

}  // namespace
}  // namespace wayquill::testing
