// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include "app/application.h"
#include "app/failure_text.h"
#include "platform/column_sizing.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/status_line.h"
#include "window_fixture.h"

namespace wayquill::testing {
namespace {

// Display text of one cell of any model.
QString text(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

TEST_F(WindowTest, OpenConvertsTheChosenPlanIntoGridsStatusAndFile) {
    // openSmallPlan goes through the open dialog, whose single request is checked next.
    const std::filesystem::path plan = openSmallPlan();
    const std::filesystem::path gpx = folder_ / "tour.gpx";

    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs().fileRequests.front();
    EXPECT_EQ(request.title, "Open existing file");
    EXPECT_EQ(request.nameFilters, QStringList({"JSON plan file (*.JSON)", "all files (*)"}));
    // With no plan yet, the dialog is given no preset name.
    EXPECT_EQ(request.preset, "");
    EXPECT_TRUE(failures_.messages.empty());

    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), plan.string());
    EXPECT_TRUE(std::filesystem::exists(gpx));
    // The title is the program's name and version, four spaces, then the plan's file name.
    EXPECT_EQ(form().windowTitle(), "Wayquill 1.0 (2020-03-07)    tour.json");
    // Panel 0 shows the waypoint count, panel 1 ".GPX" when no trackpoints are added, and panel 2
    // the path of the written file.
    EXPECT_EQ(form().StatusBar1->panelText(0), "3");
    EXPECT_EQ(form().StatusBar1->panelText(1), ".GPX");
    EXPECT_EQ(form().StatusBar1->panelText(2).toStdString(), gpx.string());

    // The grids show the run's rows at once.
    const QAbstractItemModel& meta = *form().MetaGrid->model();
    ASSERT_EQ(meta.rowCount(), 11);
    EXPECT_EQ(text(meta, 0, 0), "title");
    EXPECT_EQ(text(meta, 0, 1), "Tour");
    EXPECT_EQ(form().POIgrid->model()->rowCount(), 18);
    const QAbstractItemModel& waypoints = *form().WPgrid->model();
    ASSERT_EQ(waypoints.rowCount(), 3);
    // Row labels count from 1, so row index 2 is labelled "3".
    EXPECT_EQ(waypoints.headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "3");
    EXPECT_EQ(text(waypoints, 2, 0), "48.101000000");

    // At its end the run fits every column to its texts.
    const QFontMetrics titleFont(form().MetaGrid->horizontalHeader()->font());
    const QFontMetrics normalFont(form().MetaGrid->font());
    for (std::size_t column = 0; column < 2; ++column)
        EXPECT_EQ(form().MetaGrid->tableColumnWidth(column),
                  fittedColumnWidth(form().MetaGrid->table(), column, titleFont, normalFont, 64));

    // The dialog opens next time preset with the current plan; Cancel changes nothing.
    QTest::mouseClick(form().btnOpen, Qt::LeftButton);
    ASSERT_EQ(dialogs().fileRequests.size(), 2u);
    EXPECT_EQ(dialogs().fileRequests.back().preset.toStdString(), plan.string());
    EXPECT_EQ(form().OpenDialog1->fileName().toStdString(), plan.string());
    EXPECT_EQ(form().MetaGrid->model()->rowCount(), 11);
}

TEST_F(WindowTest, ARunGivesEachGridItsTableInOneResetAndClearsTheSelectedRow) {
    openSmallPlan();
    // Selecting row index 1 reads back as 2, so selectedWaypointRow counts from 1 and 0 stands for
    // no selection.
    form().WPgrid->setCurrentIndex(form().WPgrid->model()->index(1, 0));
    ASSERT_EQ(form().selectedWaypointRow(), 2);
    // QSignalSpy is a QObject and cannot be copied, hence the unique_ptrs inside a vector.
    struct Spies {
        PlanGrid* grid;
        std::unique_ptr<QSignalSpy> resets;
        std::vector<std::unique_ptr<QSignalSpy>> otherChanges;
    };
    std::vector<Spies> spies;
    for (PlanGrid* grid : {form().MetaGrid, form().POIgrid, form().WPgrid, form().FlightGrid}) {
        const QAbstractItemModel* model = grid->model();
        Spies each{grid, std::make_unique<QSignalSpy>(model, &QAbstractItemModel::modelReset), {}};
        each.otherChanges.push_back(
            std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsInserted));
        each.otherChanges.push_back(
            std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsRemoved));
        each.otherChanges.push_back(
            std::make_unique<QSignalSpy>(model, &QAbstractItemModel::dataChanged));
        each.otherChanges.push_back(
            std::make_unique<QSignalSpy>(model, &QAbstractItemModel::layoutChanged));
        spies.push_back(std::move(each));
    }
    // Releasing F5 runs the conversion again with the same plan.
    QTest::keyRelease(&form(), Qt::Key_F5);
    ASSERT_TRUE(failures_.messages.empty());
    for (const Spies& each : spies) {
        SCOPED_TRACE(each.grid->objectName().toStdString());
        // One model reset per grid, and no row, data or layout signal at all, means each table is
        // replaced in a single step.
        EXPECT_EQ(each.resets->count(), 1);
        for (const auto& spy : each.otherChanges) EXPECT_EQ(spy->count(), 0);
    }
    // The reset clears the waypoint selection to 0.
    EXPECT_EQ(form().selectedWaypointRow(), 0);
    EXPECT_EQ(form().WPgrid->model()->rowCount(), 3);
}

TEST_F(WindowTest, F5ConvertsOnceWithAnyModifiersFromAnyControl) {
    // Without a plan file every run fails with one error dialog, which counts the runs.
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier,
                                               Qt::ShiftModifier | Qt::ControlModifier};
    // F5 released on each control must reach the window's handler.
    QWidget* targets[] = {&form(), form().btnOpen, form().cbTrkpt, form().speRate, form().WPgrid};
    std::size_t runs = 0;
    for (QWidget* target : targets) {
        for (const Qt::KeyboardModifiers held : modifiers) {
            // Each release must add exactly one failure. A missed or doubled run would make the
            // count differ from runs.
            QTest::keyRelease(target, Qt::Key_F5, held);
            EXPECT_EQ(failures_.messages.size(), ++runs) << target->objectName().toStdString();
        }
    }
    // Another function key must run nothing.
    QTest::keyRelease(form().btnOpen, Qt::Key_F4);
    EXPECT_EQ(failures_.messages.size(), runs);
}

TEST_F(WindowTest, F5ReadsTheOptionsAsTheyAreNow) {
    openSmallPlan();
    EXPECT_EQ(form().StatusBar1->panelText(1), ".GPX");
    // Trackpoints are turned on after the first run. The F5 run must use the checkbox as it is
    // now, not as it was at the last Open.
    form().cbTrkpt->setChecked(true);
    QTest::keyRelease(form().MetaGrid, Qt::Key_F5);
    const QString count = form().StatusBar1->panelText(1);
    bool isNumber = false;
    EXPECT_GT(count.toInt(&isNumber), 3) << count.toStdString();
    EXPECT_TRUE(isNumber);
    EXPECT_TRUE(failures_.messages.empty());
}

TEST_F(WindowProgramTest, FailedRunShowsTheErrorDialogWithTitleAndText) {
    reportThroughTheApplication();
    const std::unique_ptr<TForm1> form = startWindow();
    // With no plan, the run tries the empty file name and fails.
    QTest::keyRelease(form.get(), Qt::Key_F5);
    ASSERT_EQ(dialogs().failures.size(), 1u);
    EXPECT_EQ(dialogs().failures.front().title, Application::executableTitle());
    EXPECT_EQ(dialogs().failures.front().title, "app_tests");
    // The message gets its full stop, then the two lines on OK and Abort.
    EXPECT_EQ(dialogs().failures.front().text,
              "Unable to open file \"\".\n\nPress OK to ignore and risk data corruption.\n"
              "Press Abort to kill the program.");
    // The plan part of the title is empty, but the four spaces stay.
    EXPECT_EQ(form->windowTitle(), "Wayquill 1.0 (2020-03-07)    ");
    // No busy cursor is left behind after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, FailureInsideAButtonCommandReachesTheErrorDialog) {
    const std::filesystem::path notes = folder_ / "notes.txt";
    writeFile(notes, "hello");
    // The next open dialog answers with the notes file instead of Cancel.
    dialogs().fileAnswers.push_back(QString::fromStdString(notes.string()));
    QTest::mouseClick(form().btnOpen, Qt::LeftButton);
    ASSERT_EQ(failures_.messages.size(), 1u);
    EXPECT_EQ(failures_.messages.front(),
              "Error at line 1, Pos 5:Unexpected token (hello) encountered.");
    // After the parse failure the meta grid has no rows.
    EXPECT_EQ(form().MetaGrid->model()->rowCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window goes on: the next command works.
    QTest::keyRelease(form().btnOpen, Qt::Key_F5);
    EXPECT_EQ(failures_.messages.size(), 2u);
}

TEST_F(WindowProgramTest, HandlersShowTheirFailuresThemselves) {
    // A failure that left a handler would reach the application's last-resort catch (or, for
    // the handlers called directly, the test itself) instead of being shown by the handler.
    const int escapedBefore = application().escapedFailures();
    std::unique_ptr<TForm1> form = startWindow();
    const std::string missing = (folder_ / "gone.json").string();
    const std::string unableToOpen = "Unable to open file \"" + missing + "\"";

    // Four paths lead to the same failure: a click, F5 on a grid, and the two handlers called
    // directly. The F5 run reuses the name from the click before it.
    dialogs().fileAnswers.push_back(QString::fromStdString(missing));
    QTest::mouseClick(form->btnOpen, Qt::LeftButton);
    QTest::keyRelease(form->WPgrid, Qt::Key_F5);
    dialogs().fileAnswers.push_back(QString::fromStdString(missing));
    EXPECT_NO_THROW(form->btnOpenClick());
    EXPECT_NO_THROW(form->FormKeyUp(Qt::Key_F5, Qt::NoModifier));
    ASSERT_EQ(failures_.messages.size(), 4u);
    for (const std::string& message : failures_.messages) EXPECT_EQ(message, unableToOpen);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A close that cannot save shows its failure and keeps the window.
    std::filesystem::create_directory(settingsFile());
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(failures_.messages.size(), 5u);
    // Removing the folder lets the next close save, storing the missing plan as the current one.
    std::filesystem::remove(settingsFile());
    form->close();

    // A plan restored from the stored settings whose file has gone since: the same dialog.
    form = startWindow();
    EXPECT_EQ(form->OpenDialog1->fileName().toStdString(), missing);
    QTest::keyRelease(form.get(), Qt::Key_F5);
    ASSERT_EQ(failures_.messages.size(), 6u);
    EXPECT_EQ(failures_.messages.back(), unableToOpen);
    // Panel 2 shows only "gone.json", not the full path.
    EXPECT_EQ(form->StatusBar1->panelText(2), "gone.json");
    EXPECT_EQ(application().escapedFailures(), escapedBefore);
    // All failures went to the fixture's list, none to the application's dialog.
    EXPECT_TRUE(dialogs().failures.empty());
}

TEST_F(WindowProgramTest, AbortInTheErrorDialogEndsTheEventLoopWithStatusZero) {
    reportThroughTheApplication();
    const std::unique_ptr<TForm1> form = startWindow();
    dialogs().failureAnswer = FailureChoice::Abort;
    QEventLoop loop;
    // The F5 release is queued so that it runs inside loop.exec(). The Abort answer must then end
    // that loop with status 0.
    QTimer::singleShot(0, form.get(), [&form] { QTest::keyRelease(form.get(), Qt::Key_F5); });
    // If Abort never ends the loop, this timer exits it with 1, so the test fails instead of
    // hanging.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });  // only a guard against hanging
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(dialogs().failures.size(), 1u);
    EXPECT_TRUE(application().aborted());
}

// A full stop is appended unless the message already ends with one or is empty. The dialog text is
// the shown message plus two lines of instructions.
TEST(FailureText, AppendsTheFullStopByItsRule) {
    const struct {
        std::string_view message;
        std::string_view shown;
    } cases[] = {
        {"Unable to open file \"a.json\"", "Unable to open file \"a.json\"."},
        {"Error at line 1, Pos 1:Unexpected end.", "Error at line 1, Pos 1:Unexpected end."},
        {"", ""},
        {"50 %s done", "50 %s done."},  // a "%s" inside the message is not filled again
    };
    for (const auto& test : cases) {
        EXPECT_EQ(failureMessage(test.message), test.shown);
        EXPECT_EQ(failureDialogText(test.message),
                  std::string(test.shown) +
                      "\n\nPress OK to ignore and risk data corruption.\n"
                      "Press Abort to kill the program.");
    }
}

TEST(FailureBox, HasOkThenAbortWithOkAsDefaultAndEscape) {
    // No parent is given, so the box stands alone.
    const auto box = makeFailureBox(nullptr, "wayquill", "Message.");
    EXPECT_EQ(box->windowTitle(), "wayquill");
    EXPECT_EQ(box->text(), "Message.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    QAbstractButton* ok = box->defaultButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(box->escapeButton(), ok);
    // The Abort button is whichever of the two buttons is not OK.
    QAbstractButton* abort = buttons[0] == ok ? buttons[1] : buttons[0];
    EXPECT_EQ(abort->text(), "Abort");
    // The box is shown so that its layout places the buttons before their x positions are
    // compared.
    box->show();
    EXPECT_LT(ok->x(), abort->x());  // OK first
    box->hide();
}

}  // namespace
}  // namespace wayquill::testing
