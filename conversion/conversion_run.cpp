// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/conversion_run.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "conversion/file_sink.h"
#include "files/file_error.h"
#include "files/path_status.h"
#include "files/shared_locked_file.h"
#include "files/text_buffer.h"
#include "terrain/terrain_tiles.h"

namespace wayquill {
namespace {

constexpr int kFilePanel = 2;

RunResult withConversion(ConversionResult conversion) {
    RunResult result;
    static_cast<ConversionResult&>(result) = std::move(conversion);
    return result;
}

// The plan's text; the file's lock is released before anything is written.
TextBuffer readPlan(const std::string& planFileName) {
    TextBuffer text;
    SharedLockedFile(planFileName).readAll(text);
    return text;
}

// The message refusing to replace a file an earlier run of the call wrote; nothing otherwise.
std::optional<std::string> writtenFileRefusal(const std::string& gpxName,
                                              std::span<const WrittenGpxFile> writtenFiles) {
    const std::optional<FileIdentity> target = fileIdentity(gpxName);
    for (const WrittenGpxFile& written : writtenFiles) {
        if (written.file.name == gpxName || (target && written.file.identity == target)) {
            return "The GPX file \"" + gpxName + "\" was already written for \"" +
                   written.planFileName + "\" in this call";
        }
    }
    return std::nullopt;
}

}  // namespace

RunResult runConversion(const RunRequest& request) {
    ConversionRequest conversion{.planFileName = request.planFileName,
                                 .options = request.options,
                                 .headers = request.headers,
                                 .terrain = request.terrain};
    // The tiles of this run; a folder that is not there is no terrain folder.
    std::optional<TerrainTiles> tiles;
    conversion.terrain.ground = nullptr;
    if (!request.terrain.folder.empty() && isFolder(request.terrain.folder)) {
        conversion.terrain.ground = &tiles.emplace(request.terrain.folder);
    }
    const std::string& planFileName = request.planFileName;
    TextBuffer planText;
    try {
        planText = readPlan(planFileName);
    } catch (const FileError& failure) {
        RunResult result = withConversion(startingResult(conversion));
        result.failure = failure.what();
        return result;
    } catch (const std::bad_alloc&) {
        RunResult result = withConversion(startingResult(conversion));
        result.failure = "Not enough memory to convert \"" + planFileName + "\"";
        return result;
    }

    if (request.gpxTarget == GpxTarget::Text) {
        StringSink text;
        RunResult result = withConversion(convertPlanText(std::move(planText), conversion, text));
        // No file written: status panel 2 keeps the plan file's last component.
        if (!result.failure) result.gpxText = text.take();
        return result;
    }

    std::string gpxName = request.gpxFileName.value_or(gpxFileName(planFileName));
    std::optional<std::string> refusal =
        planReplacementRefusal(gpxName, planFileName, request.keptPlans);
    if (!refusal) refusal = writtenFileRefusal(gpxName, request.writtenFiles);
    if (refusal) {
        // The tables are still filled; a failure of the plan's own is the one reported.
        DiscardingSink nowhere;
        RunResult result =
            withConversion(convertPlanText(std::move(planText), conversion, nowhere));
        if (!result.failure) result.failure = std::move(refusal);
        return result;
    }
    // A file that cannot be begun still gets its tables; the run then fails to create it.
    DiscardingSink discarded;
    FileSink file(gpxName);
    RunResult result =
        file.opened() ? withConversion(convertPlanText(std::move(planText), conversion, file))
                      : withConversion(convertPlanText(std::move(planText), conversion, discarded));
    if (result.failure) return result;  // the file is dropped: an earlier one stays as it was
    if (!file.commit()) {
        result.failure = unableToCreateMessage(gpxName);
        return result;
    }
    result.statusPanels[kFilePanel] = gpxName;
    result.gpxFileName = std::move(gpxName);
    return result;
}

}  // namespace wayquill
