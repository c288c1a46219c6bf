// SPDX-License-Identifier: GPL-3.0-or-later
// "Follow terrain...": the new plan that keeps the height above ground, written where the user
// says (beside the plan as tour-terrain.json, first), then opened as Open would open it, so that
// the tables, the summary and the profile show it.
#include <QPushButton>
#include <QSpinBox>
#include <optional>

#include "app/failure_words.h"
#include "app/main_window.h"
#include "conversion/output/file_names.h"
#include "conversion/run/terrain_following_run.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/file_filters.h"
#include "platform/open_dialog.h"
#include "platform/qt_text.h"

namespace wayquill {
namespace {

constexpr std::string_view kNewPlanFilter = "JSON plan file|*.json";

}  // namespace

void TForm1::btnFollowTerrainClick() {
    const QString plan = OpenDialog1->fileName();
    if (plan.isEmpty() || runGoingOn_) return;  // no plan to follow yet, or a run goes on
    if (!takeoffElevationIsNumber()) {
        showFailure(takeoffElevationFault());
        return;
    }
    const FileDialogRequest request{.title = btnFollowTerrain->text().remove(u'&'),
                                    .nameFilters = qtNameFilters(kNewPlanFilter),
                                    .preset = toQString(followedPlanFileName(toStdString(plan)))};
    const std::optional<QString> chosen = services_.dialogs.chooseSaveFile(this, request);
    if (!chosen) return;
    const TerrainRequest terrain = terrainRequest();
    const FollowRunResult made = [&] {
        const BusyCursor busy;
        return followTerrainFile(
            {.planFileName = toStdString(plan),
             .newPlanFileName = toStdString(*chosen),
             .terrain = {.folder = terrain.folder,
                         .typedTakeoffElevation_m = terrain.typedTakeoffElevation_m,
                         .heightLimit_m = terrain.heightLimit_m},
             .settings = {static_cast<double>(speFollowHeight->value()),
                          static_cast<double>(speFollowTolerance->value())}});
    }();
    if (made.failure) {
        showFailure(toStdString(failureWords(*made.failure)));
        return;
    }
    openPlans({*chosen});
}

}  // namespace wayquill
