// SPDX-License-Identifier: GPL-3.0-or-later
// The names in this window (TForm1, Form1, btnOpen, cbTrkpt, speRate, lblRate, btnClose,
// PageControl1, pMeta, pWaypoints, pFlight, MetaGrid, POIgrid, WPgrid, FlightGrid, pbFlight,
// btnSavePicture, edTerrainFolder, edTakeoffElevation, speHeightLimit, speBattery, rgHeights,
// cbKml, StatusBar1, pbRuns, OpenDialog1 and the handlers FormCreate, btnOpenClick, FormKeyUp,
// btnCancelClick, ...) are fixed on purpose: they are the names under which the window's components
// and commands are known, stored settings included. They keep their form even where the house
// convention would name them otherwise.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "app/key_preview.h"
#include "app/localised_strings.h"
#include "conversion/run/conversion_run.h"
#include "conversion/text/plan_tables.h"
#include "platform/platform_services.h"
#include "platform/route_ground.h"
#include "settings/settings_store.h"
#include "settings/window_settings.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
template <typename T>
class QFutureWatcher;

namespace wayquill {

class FlightView;
class OpenDialog;
class PlanGrid;
class RadioGroup;
class RunProgress;
struct WindowRun;
class StatusLine;
class WindowBackground;

class TForm1 final : public QMainWindow, public KeyPreview {
    Q_OBJECT

  public:
    explicit TForm1(const PlatformServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // Components; the window owns them through Qt's parent chain.
    QPushButton* btnOpen;
    QCheckBox* cbTrkpt;
    QSpinBox* speRate;
    QLabel* lblRate;
    QPushButton* btnClose;
    QTabWidget* PageControl1;
    QWidget* pMeta;
    QWidget* pWaypoints;
    QWidget* pFlight;
    PlanGrid* MetaGrid;
    PlanGrid* POIgrid;
    PlanGrid* WPgrid;
    PlanGrid* FlightGrid;  // the flight summary
    FlightView* pbFlight;  // the route and the altitude profile
    QPushButton* btnSavePicture;
    // The terrain and file options under the summary, each with its caption.
    QLabel* lblTerrainFolder;
    QLineEdit* edTerrainFolder;  // empty: the default folder, shown as its placeholder
    QPushButton* btnTerrainFolder;
    QLabel* lblTerrainTiles;  // how many tiles the folder holds
    QLabel* lblTakeoffElevation;
    QLineEdit* edTakeoffElevation;  // metres above sea level; empty: from the terrain
    QLabel* lblHeightLimit;
    QSpinBox* speHeightLimit;
    QLabel* lblBattery;
    QSpinBox* speBattery;
    QLabel* lblHeights;
    RadioGroup* rgHeights;  // 0 above takeoff, 1 above sea level
    QCheckBox* cbKml;
    // The new plan that follows the ground: the height to keep (0: each waypoint's own), the
    // tolerance, and the command that writes and opens it.
    QLabel* lblFollowHeight;
    QSpinBox* speFollowHeight;
    QLabel* lblFollowTolerance;
    QSpinBox* speFollowTolerance;
    QPushButton* btnFollowTerrain;
    StatusLine* StatusBar1;
    RunProgress* pbRuns;  // in the status line while runs go on: their progress and Cancel
    OpenDialog* OpenDialog1;

    // Creation and command handlers.
    void FormCreate();
    void btnOpenClick();
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    void btnCloseClick();
    void MetaGridKeyUp(int key, Qt::KeyboardModifiers shift);
    void POIgridKeyUp(int key, Qt::KeyboardModifiers shift);
    void WPgridKeyUp(int key, Qt::KeyboardModifiers shift);
    void FlightGridKeyUp(int key, Qt::KeyboardModifiers shift);
    void POIgridDblClick();
    void WPgridSelection(int column, int row);
    void WPgridDblClick();
    void StatusBar1DblClick();
    void FormDblClick();
    void cbTrkptClick();
    void btnSavePictureClick();
    void btnTerrainFolderClick();
    void edTerrainFolderChange();
    void edTakeoffElevationChange();
    void btnFollowTerrainClick();
    void btnCancelClick();

    // A conversion run of the current plan file with the options as they are now; a failure
    // that ends it is shown in the error dialog. The run goes on the worker thread (when the
    // services say so): its result is shown when it comes. Nothing while a run goes on.
    void convertPlan();
    // Converts each plan in turn as if chosen with Open (named on the command line or dropped).
    void openPlans(const QStringList& planFiles);
    // A run goes on: the commands that start one wait.
    bool runGoingOn() const { return runGoingOn_; }
    int selectedWaypointRow() const { return selectedWaypointRow_; }
    const LocalisedStrings& strings() const { return strings_; }

    // KeyPreview
    void previewKeyRelease(const QKeyEvent& event) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createComponents();
    void createFlightPage(PlanTable flightSummary);
    QGridLayout* createTerrainControls(QWidget* parent);
    void setFlightPageTexts();
    static QString pictureFilter();
    void setTerrainTexts();
    void connectTerrainHandlers();
    // The folder a run reads its tiles from: the field's, else the default one.
    std::string terrainFolder() const;
    // The takeoff elevation field is empty or holds a number; otherwise no run starts, and the
    // error dialog shows takeoffElevationFault().
    bool takeoffElevationIsNumber() const;
    std::string takeoffElevationFault() const;
    // What the terrain controls ask of the next run.
    TerrainRequest terrainRequest() const;
    void connectHandlers();
    void placeComponents();
    int scaled(int designed_px) const;
    WindowSettings sessionProperties() const;
    void applySessionProperties(const WindowSettings& settings);
    void restoreSettings();
    void saveSettingsOnDestruction() noexcept;
    void copyTable(const PlanTable& table, int key, Qt::KeyboardModifiers shift);
    // The runs of plans one after the other (app/main_window_work.cpp).
    void createRunWork();
    void startRuns(const QStringList& planFiles);
    void startNextRun();
    void launchRun(RunRequest request);
    void runFinished(WindowRun run);
    void endRuns();
    // The one place that says whether a run goes on: the commands that start runs are disabled
    // meanwhile (runCommands), Close stays enabled.
    void setRunGoingOn(bool going);
    QList<QWidget*> runCommands() const;
    void showRunCount();
    // Asks the run going on to stop, with the plans after it, and waits until it has: its file is
    // left whole or untouched. The last plan converted whole stays the current one.
    void stopRuns();
    RunRequest runRequest() const;
    void showRunResult(const RunRequest& request, RunResult result, FlightRoute route,
                       std::optional<RouteGround> ground);
    // Each table into its grid, one model reset each; no waypoint row is selected afterwards.
    void showTables(PlanTables tables);
    // The failure reporter of the services (the program's error dialog), at the edge of the
    // handler that failed. False for Abort.
    bool showFailure(std::string_view message);

    PlatformServices services_;
    LocalisedStrings strings_;
    int selectedWaypointRow_ = 0;  // the waypoint table's selected row, 0 for none
    PlanModel model_;              // the plan of the last run, as read
    double scale_ = 1.0;           // screen pixels per designed pixel (designed at 96 per inch)
    WindowBackground* background_;
    SettingsStore XMLPropStorage1;  // the stored settings, in the file the services name
    bool closed_ = false;  // saved at close; otherwise the settings are saved on destruction
    // The runs going on: the plans still to convert, how many in all and how many finished, the
    // plan converted whole last (the current plan again after a Cancel), the stop they share.
    bool runGoingOn_ = false;
    QStringList pendingPlans_;
    int plansTotal_ = 0;
    int plansDone_ = 0;
    QString lastWholePlan_;
    std::stop_source stop_;
    QFutureWatcher<WindowRun>* runWatcher_;
    QTimer* busyTimer_;  // the busy bar of a single run, once it lasts longer than half a second
};

}  // namespace wayquill
