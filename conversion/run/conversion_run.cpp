// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/run/conversion_run.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "conversion/output/file_names.h"
#include "conversion/output/kml_document.h"
#include "conversion/output/kml_input.h"
#include "conversion/output/status_texts.h"
#include "conversion/run/file_sink.h"
#include "conversion/run/stopping_sink.h"
#include "conversion/run/tiles_ground.h"
#include "files/file_error.h"
#include "files/path_status.h"
#include "files/shared_locked_file.h"
#include "memory/text_buffer.h"

namespace wayquill {
namespace {

RunResult withConversion(ConversionResult conversion) {
    RunResult result;
    static_cast<ConversionResult&>(result) = std::move(conversion);
    return result;
}

// The plan's text; the file's lock is released before anything is written.
TextBuffer readPlan(const std::string& planFileName) {
    TextBuffer text;
    // Room behind a small plan's text for the plan reader's values (at most one of 4 bytes for
    // every 2 bytes of text), so that the buffer does not move and copy the text while they are
    // added; a large plan's buffer grows in place.
    SharedLockedFile(planFileName).readAll(text, 2);
    return text;
}

// The refusal to replace a file an earlier run of the call wrote; nothing otherwise.
std::optional<AlreadyWritten> writtenFileRefusal(const std::string& name, OutputDocument document,
                                                 std::span<const WrittenFile> writtenFiles) {
    const std::optional<FileIdentity> target = fileIdentity(name);
    for (const WrittenFile& written : writtenFiles) {
        if (written.file.name == name || (target && written.file.identity == target)) {
            return AlreadyWritten{document, name, written.planFileName};
        }
    }
    return std::nullopt;
}

// Hands the KML text of the conversion's result to `sink`; the failure when memory runs out, which
// leaves the tables as the conversion filled them.
std::optional<Failure> writeKmlFor(const RunResult& result, const std::string& planFileName,
                                   TextSink& sink) {
    try {
        writeKml(sink, kmlInputOf(result.model, result.terrain, planFileName));
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return NotEnoughMemory{planFileName};
    }
}

ConversionRequest conversionRequestOf(const RunRequest& request) {
    return {.planFileName = request.planFileName,
            .options = request.options,
            .headers = request.headers,
            .terrain = request.terrain};
}

// The result of a run that failed before its conversion gave one: the starting texts.
RunResult failedRun(const RunRequest& request, Failure failure) {
    RunResult result = withConversion(startingResult(conversionRequestOf(request)));
    result.failure = std::move(failure);
    return result;
}

// The result of a run asked to stop: nothing written, nothing to show.
RunResult stoppedRun() {
    RunResult result;
    result.stopped = true;
    return result;
}

// The run's steps; anything they throw ends the run at runConversion's edge. A stop is looked at
// between the steps, and the texts' sinks look at it as the texts stream (StoppingSink).
RunResult runSteps(const RunRequest& request) {
    const std::stop_token& stop = request.stop;
    if (stop.stop_requested()) return stoppedRun();
    ConversionRequest conversion = conversionRequestOf(request);
    // The tiles of this run, asked through the core's question; a folder that is not there is
    // no terrain folder.
    std::optional<TilesGround> tiles;
    conversion.terrain.ground = nullptr;
    if (!request.terrain.folder.empty() && isFolder(request.terrain.folder)) {
        conversion.terrain.ground = &tiles.emplace(request.terrain.folder);
    }
    const std::string& planFileName = request.planFileName;
    TextBuffer planText;
    try {
        planText = readPlan(planFileName);
    } catch (const FileError& failure) {
        return failedRun(request, failure.failure());
    }
    if (stop.stop_requested()) return stoppedRun();

    const OutputFormats formats = request.formats;
    if (request.gpxTarget == GpxTarget::Text) {
        StringSink gpx;
        DiscardingSink nowhere;
        StoppingSink gpxText(formats.gpx ? static_cast<TextSink&>(gpx) : nowhere, stop);
        RunResult result =
            withConversion(convertPlanText(std::move(planText), conversion, gpxText));
        if (stop.stop_requested()) return stoppedRun();
        // No file written: status panel 2 keeps the plan file's last component.
        if (result.failure) return result;
        if (formats.kml) {
            StringSink kml;
            StoppingSink kmlText(kml, stop);
            result.failure = writeKmlFor(result, planFileName, kmlText);
            if (stop.stop_requested()) return stoppedRun();
            if (result.failure) return result;
            result.kmlText = kml.take();
        }
        if (formats.gpx) result.gpxText = gpx.take();
        return result;
    }

    const std::string gpxName = request.gpxFileName.value_or(gpxFileName(planFileName));
    const std::string kmlName =
        request.kmlFileName.value_or(kmlFileName(request.gpxFileName.value_or(planFileName)));
    std::optional<Failure> refusal;
    if (formats.gpx) refusal = planReplacementRefusal(gpxName, planFileName, request.keptPlans);
    if (formats.kml && !refusal) {
        refusal =
            planReplacementRefusal(kmlName, planFileName, request.keptPlans, OutputDocument::Kml);
    }
    if (formats.gpx && !refusal)
        refusal = writtenFileRefusal(gpxName, OutputDocument::Gpx, request.writtenFiles);
    if (formats.kml && !refusal)
        refusal = writtenFileRefusal(kmlName, OutputDocument::Kml, request.writtenFiles);
    if (refusal) {
        // The tables are still filled; a failure of the plan's own is the one reported.
        DiscardingSink nowhere;
        StoppingSink stopping(nowhere, stop);
        RunResult result =
            withConversion(convertPlanText(std::move(planText), conversion, stopping));
        if (stop.stop_requested()) return stoppedRun();
        if (!result.failure) result.failure = std::move(refusal);
        return result;
    }
    // A file that cannot be begun takes nothing: its tables are still filled, and the run then
    // fails to create it.
    std::optional<FileSink> gpxFile;
    DiscardingSink nowhere;
    StoppingSink gpxText(formats.gpx ? static_cast<TextSink&>(gpxFile.emplace(gpxName)) : nowhere,
                         stop);
    RunResult result = withConversion(convertPlanText(std::move(planText), conversion, gpxText));
    // A file dropped before its commit leaves nothing: an earlier one stays as it was.
    if (stop.stop_requested()) return stoppedRun();
    if (result.failure) return result;
    std::optional<FileSink> kmlFile;
    if (formats.kml) {
        StoppingSink kmlText(kmlFile.emplace(kmlName), stop);
        result.failure = writeKmlFor(result, planFileName, kmlText);
        if (stop.stop_requested()) return stoppedRun();
        if (result.failure) return result;
    }
    // What the result says of the files is made before the first is put in place: once one is,
    // nothing that can fail is left but putting the KML file in place.
    std::optional<std::string> gpxWritten = gpxFile ? std::optional(gpxName) : std::nullopt;
    std::optional<std::string> kmlWritten = kmlFile ? std::optional(kmlName) : std::nullopt;
    Failure kmlFailure = FileFailure{FileFailure::Kind::NotCreated, kmlName};
    Failure memoryFailure = NotEnoughMemory{planFileName};
    if (gpxFile) {
        if (!gpxFile->commit()) {
            result.failure = FileFailure{FileFailure::Kind::NotCreated, gpxName};
            return result;
        }
        result.gpxFileName = std::move(gpxWritten);
    }
    if (kmlFile) {
        bool committed = false;
        try {
            committed = kmlFile->commit();
        } catch (const std::bad_alloc&) {
            kmlFailure = std::move(memoryFailure);
        }
        if (!committed) {
            result.failure = std::move(kmlFailure);
            return result;
        }
        result.kmlFileName = std::move(kmlWritten);
    }
    return result;
}

}  // namespace

RunResult runConversion(const RunRequest& request) {
    // The edge of the run: whatever its steps throw (the names, the refusals, the files, the
    // conversion's own edge) ends the run with a failure, after everything the steps held has
    // been given back.
    try {
        return runSteps(request);
    } catch (const RunStopped&) {
        return stoppedRun();
    } catch (const std::bad_alloc&) {
        return failedRun(request, NotEnoughMemory{request.planFileName});
    } catch (const std::exception& fault) {
        return failedRun(request, ProgramFault{request.planFileName, fault.what()});
    } catch (...) {
        return failedRun(request, ProgramFault{request.planFileName, "an unknown exception"});
    }
}

std::array<std::string, 3> runStatusTexts(const RunResult& result, const RunRequest& request) {
    std::string shown = result.gpxFileName   ? *result.gpxFileName
                        : result.kmlFileName ? *result.kmlFileName
                                             : lastComponent(request.planFileName);
    return statusTexts(result.model, request.options.addTrackpoints, std::move(shown));
}

}  // namespace wayquill
