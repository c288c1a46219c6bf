// SPDX-License-Identifier: GPL-3.0-or-later
// How the window runs a conversion: one request from the controls, one result shown in one step.
#include <QCheckBox>
#include <QFileInfo>
#include <QSpinBox>
#include <optional>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "conversion/conversion_run.h"
#include "conversion/failure_message.h"
#include "platform/busy_cursor.h"
#include "platform/failure_reporter.h"
#include "platform/flight_view.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/qt_text.h"
#include "platform/route_ground.h"
#include "platform/status_line.h"

namespace wayquill {
namespace {

constexpr std::size_t kFilePanel = 2;  // the status panel that names the files written

}  // namespace

bool TForm1::convertPlan() {
    // A takeoff elevation that does not read would be garbage in the files: no run.
    if (!takeoffElevationIsNumber()) return showFailure(takeoffElevationFault());
    const RunRequest request{
        .planFileName = toStdString(OpenDialog1->fileName()),
        .options = {.addTrackpoints = cbTrkpt->isChecked(), .rate_m = speRate->value()},
        .headers = tableHeaders(strings_),
        .formats = {.gpx = true, .kml = cbKml->isChecked()},
        .terrain = terrainRequest()};
    std::optional<RouteGround> ground;
    RunResult result = [&request, &ground] {
        const BusyCursor busy;
        RunResult run = runConversion(request);
        // The pictures' ground, the relief from the tiles the run read.
        ground = routeGround(run.route, run.terrain, request.terrain.folder,
                             request.terrain.heightLimit_m);
        return run;
    }();
    const std::optional<Failure> failure = std::move(result.failure);
    showRunResult(std::move(result), std::move(ground));
    return !failure || showFailure(failureText(*failure));
}

void TForm1::showRunResult(RunResult result, std::optional<RouteGround> ground) {
    showTables(std::move(result.tables));
    if (result.reachedEnd) {
        for (PlanGrid* planGrid : {WPgrid, MetaGrid, POIgrid, FlightGrid}) planGrid->fitColumns();
    }
    // Nothing highlighted, as no row is selected.
    pbFlight->setRoute(std::move(result.route), std::move(ground));
    // The KML file lies beside the GPX file: its name follows the GPX file's path.
    if (result.gpxFileName && result.kmlFileName) {
        result.statusPanels[kFilePanel] +=
            ", " + toStdString(QFileInfo(toQString(*result.kmlFileName)).fileName());
    }
    for (std::size_t panel = 0; panel < result.statusPanels.size(); ++panel)
        StatusBar1->setPanelText(static_cast<int>(panel), result.statusPanels[panel]);
    setWindowTitle(toQString(result.caption));
    edTerrainFolderChange();  // the folder may have changed since it was looked at
}

void TForm1::showTables(PlanTables tables) {
    MetaGrid->setTable(std::move(tables.meta));
    POIgrid->setTable(std::move(tables.points));
    WPgrid->setTable(std::move(tables.waypoints));
    FlightGrid->setTable(std::move(tables.flightSummary));
    selectedWaypointRow_ = 0;
}

bool TForm1::showFailure(std::string_view message) {
    return services_.failures.reportFailure(message);
}

}  // namespace wayquill
