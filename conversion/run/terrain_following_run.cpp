// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/run/terrain_following_run.h"

#include <sys/random.h>

#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "conversion/failures/errors.h"
#include "conversion/model/plan_sections.h"
#include "conversion/reading/plan_document.h"
#include "conversion/run/file_sink.h"
#include "conversion/run/tiles_ground.h"
#include "files/file_error.h"
#include "files/path_status.h"
#include "files/shared_locked_file.h"
#include "memory/text_buffer.h"

namespace wayquill {
namespace {

// The reading of a plan for its route only: no table rows.
class NoRows final : public WaypointListener {
  public:
    // Each waypoint is dropped, so readPlanModel builds the route without filling any table.
    void waypointRead(const Waypoint&, const WaypointTexts&, std::size_t) override {}
};

// Sixteen bytes from the system's random source.
UuidBytes systemRandomBytes() {
    // getrandom may fill fewer bytes than asked or be interrupted, so the loop goes on from
    // `filled` and retries on EINTR; any other error throws, and followTerrainFile makes that a
    // ProgramFault.
    UuidBytes bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random bytes for the new plan's UUID");
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

// The refusal to replace a file an earlier run of the call wrote; nothing otherwise.
std::optional<Failure> writtenFileRefusal(const std::string& name,
                                          std::span<const WrittenFile> writtenFiles) {
    // An earlier run's file matches by exact name, or by identity when the new name already leads
    // to a file; the refusal names the plan that file was written for.
    const std::optional<FileIdentity> target = fileIdentity(name);
    for (const WrittenFile& written : writtenFiles) {
        if (written.file.name == name || (target && written.file.identity == target))
            return AlreadyWritten{OutputDocument::FollowedPlan, name, written.planFileName};
    }
    return std::nullopt;
}

// The result holds only the failure: no new plan name, and zero added waypoints.
FollowRunResult failed(Failure failure) {
    FollowRunResult result;
    result.failure = std::move(failure);
    return result;
}

FollowRunResult followSteps(const FollowRunRequest& request) {
    const std::string& planFileName = request.planFileName;
    TextBuffer planText;
    try {
        // File errors become the result's failure here; any other exception goes on to
        // followTerrainFile.
        SharedLockedFile(planFileName).readAll(planText, 2);
    } catch (const FileError& failure) {
        return failed(failure.failure());
    }
    std::shared_ptr<const PlanDocument> document;
    try {
        // A plan that does not parse ends the run before any tile is opened.
        document = std::make_shared<const PlanDocument>(PlanDocument::parse(std::move(planText)));
    } catch (const ParseFailure& failure) {
        return failed(failure.fault());
    }
    NoRows noRows;
    PlanModel model = readPlanModel(std::move(document), LegOptions{}, noRows);

    // The tiles of this run; a folder that is not there is no terrain folder.
    std::optional<TilesGround> tiles;
    // The request's ground pointer is always replaced: only tiles this run opens are used, and
    // with no folder the ground stays null.
    FollowRequest follow{
        .planFileName = planFileName, .terrain = request.terrain, .settings = request.settings};
    follow.terrain.ground = nullptr;
    if (!request.terrain.folder.empty() && isFolder(request.terrain.folder))
        follow.terrain.ground = &tiles.emplace(request.terrain.folder);
    FollowOutcome outcome = followTerrain(model, follow);
    // One height for the whole route replaces every altitude: an altitude that is no number
    // keeps no plan from being followed then. The plan is read again with those altitudes 0.
    const auto* unreadAltitude = std::get_if<FollowRefused>(&outcome);
    if (unreadAltitude && unreadAltitude->reason == FollowRefused::Reason::AltitudeNotNumber &&
        request.settings.height_m > 0.0) {
        // When no patched text can be made, the first refusal stands and is returned below.
        if (std::optional<std::string> patched = planWithNumberAltitudes(model)) {
            model = readPlanModel(std::make_shared<const PlanDocument>(
                                      PlanDocument::parse(std::string_view(*patched))),
                                  LegOptions{}, noRows);
            outcome = followTerrain(model, follow);
        }
    }
    // Any refusal left after the retry ends the run before the new name is checked.
    if (auto* refused = std::get_if<FollowRefused>(&outcome)) return failed(std::move(*refused));
    const FollowedRoute& route = std::get<FollowedRoute>(outcome);

    const std::string& newName = request.newPlanFileName;
    // Both refusals are checked before the sink exists, so a refused name is never opened or
    // created.
    if (auto refusal = planReplacementRefusal(newName, planFileName, request.keptPlans,
                                              OutputDocument::FollowedPlan))
        return failed(std::move(*refusal));
    if (auto refusal = writtenFileRefusal(newName, request.writtenFiles))
        return failed(std::move(*refusal));

    const UuidBytes random = request.random.value_or(systemRandomBytes());
    // The text streams into the sink and is put in place only at commit, so a failed write leaves
    // any old file of that name as it was.
    FileSink file(newName);
    writeFollowedPlanText(file, model, route, random);
    FollowRunResult result;
    result.addedWaypoints = route.addedCount;
    std::string written = newName;
    // The name is set only after a successful commit; a failed commit returns NotCreated without
    // the added-waypoint count.
    if (!file.commit()) return failed(FileFailure{FileFailure::Kind::NotCreated, newName});
    result.newPlanFileName = std::move(written);
    return result;
}

}  // namespace

// Each exception from followSteps becomes a failure: memory first, then standard exceptions with
// their message, then anything else.
FollowRunResult followTerrainFile(const FollowRunRequest& request) {
    try {
        return followSteps(request);
    } catch (const std::bad_alloc&) {
        return failed(NotEnoughMemory{request.planFileName});
    } catch (const std::exception& fault) {
        return failed(ProgramFault{request.planFileName, fault.what()});
    } catch (...) {
        return failed(ProgramFault{request.planFileName, "an unknown exception"});
    }
}

}  // namespace wayquill
