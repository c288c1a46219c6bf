// SPDX-License-Identifier: GPL-3.0-or-later
// How the window runs a conversion: one request from the controls, one result shown in one step.
#include <QCheckBox>
#include <QFileInfo>
#include <QSpinBox>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "app/summary_words.h"
#include "conversion/failures/failure_message.h"
#include "conversion/model/flight_route.h"
#include "conversion/output/file_names.h"
#include "conversion/output/program_version.h"
#include "conversion/run/conversion_run.h"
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

RunRequest TForm1::runRequest() const {
    RunRequest request{
        .planFileName = toStdString(OpenDialog1->fileName()),
        .options = {.addTrackpoints = cbTrkpt->isChecked(), .rate_m = speRate->value()},
        .headers = tableHeaders(strings_),
        .formats = {.gpx = true, .kml = cbKml->isChecked()},
        .terrain = terrainRequest()};
    // The route picture shades the relief around the route: the run asks the tiles for it too.
    request.terrain.relief = true;
    return request;
}

void TForm1::showRunResult(const RunRequest& request, RunResult result, FlightRoute route,
                           std::optional<RouteGround> ground) {
    std::array<std::string, 3> panels = runStatusTexts(result, request);
    showTables(std::move(result.tables));
    model_ = std::move(result.model);
    if (result.reachedEnd) {
        for (PlanGrid* planGrid : {WPgrid, MetaGrid, POIgrid, FlightGrid}) planGrid->fitColumns();
    }
    // Nothing highlighted, as no row is selected.
    pbFlight->setRoute(std::move(route), std::move(ground));
    // The KML file lies beside the GPX file: its name follows the GPX file's path.
    if (result.gpxFileName && result.kmlFileName) {
        panels[kFilePanel] +=
            ", " + toStdString(QFileInfo(toQString(*result.kmlFileName)).fileName());
    }
    for (std::size_t panel = 0; panel < panels.size(); ++panel)
        StatusBar1->setPanelText(static_cast<int>(panel), panels[panel]);
    setWindowTitle(
        toQString(std::string(kProgramCaption) + "    " + lastComponent(request.planFileName)));
    edTerrainFolderChange();  // the folder may have changed since it was looked at
}

void TForm1::showTables(PlanTables tables) {
    MetaGrid->setTable(std::move(tables.meta));
    POIgrid->setTable(std::move(tables.points));
    WPgrid->setTable(std::move(tables.waypoints));
    FlightGrid->setTable(summaryInWindowLanguage(std::move(tables.flightSummary)));
    selectedWaypointRow_ = 0;
}

bool TForm1::showFailure(std::string_view message) {
    return services_.failures.reportFailure(message);
}

}  // namespace wayquill
