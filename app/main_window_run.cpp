// SPDX-License-Identifier: GPL-3.0-or-later
// How the window runs a conversion: one request from the controls, one result shown in one step.
#include <QCheckBox>
#include <QSpinBox>
#include <optional>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "conversion/conversion_run.h"
#include "platform/busy_cursor.h"
#include "platform/failure_reporter.h"
#include "platform/flight_view.h"
#include "platform/open_dialog.h"
#include "platform/plan_grid.h"
#include "platform/qt_text.h"
#include "platform/status_line.h"

namespace wayquill {

bool TForm1::convertPlan() {
    const RunRequest request{
        .planFileName = toStdString(OpenDialog1->fileName()),
        .options = {.addTrackpoints = cbTrkpt->isChecked(), .rate_m = speRate->value()},
        .headers = tableHeaders(strings_)};
    RunResult result = [&request] {
        const BusyCursor busy;
        return runConversion(request);
    }();
    const std::optional<std::string> failure = std::move(result.failure);
    showRunResult(std::move(result));
    return !failure || showFailure(*failure);
}

void TForm1::showRunResult(RunResult result) {
    showTables(std::move(result.tables));
    if (result.reachedEnd) {
        for (PlanGrid* planGrid : {WPgrid, MetaGrid, POIgrid, FlightGrid}) planGrid->fitColumns();
    }
    pbFlight->setRoute(std::move(result.route));  // nothing highlighted, as no row is selected
    for (std::size_t panel = 0; panel < result.statusPanels.size(); ++panel)
        StatusBar1->setPanelText(static_cast<int>(panel), result.statusPanels[panel]);
    setWindowTitle(toQString(result.caption));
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
