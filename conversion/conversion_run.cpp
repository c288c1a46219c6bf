// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/conversion_run.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "conversion/file_names.h"
#include "conversion/file_sink.h"
#include "conversion/kml_document.h"
#include "conversion/kml_input.h"
#include "files/file_error.h"
#include "files/shared_locked_file.h"
#include "files/text_buffer.h"

namespace wayquill {
namespace {

// Index into statusPanels of the file panel: it gets the GPX file's name, else the KML file's,
// only after that file's commit succeeds.
constexpr int kFilePanel = 2;

// Moves the conversion's result into the ConversionResult base of a fresh RunResult; the members
// RunResult adds start default-constructed.
RunResult withConversion(ConversionResult conversion) {
    RunResult result;
    static_cast<ConversionResult&>(result) = std::move(conversion);
    return result;
}

// The plan's text; the file's lock is released before anything is written.
TextBuffer readPlan(const std::string& planFileName) {
    TextBuffer text;
    // The SharedLockedFile is a temporary: it is destroyed, and its lock dropped, at the end of
    // this statement, before the text is returned.
    SharedLockedFile(planFileName).readAll(text);
    return text;
}

// Hands the KML text of the conversion's result to `sink`; false, with the run's failure set, when
// memory runs out.
bool writeKmlFor(RunResult& result, const std::string& planFileName, TextSink& sink) {
    // Only std::bad_alloc is caught here; any other exception from kmlInputOf or writeKml goes on
    // to the caller.
    try {
        writeKml(sink, kmlInputOf(result, planFileName));
        return true;
    } catch (const std::bad_alloc&) {
        result.failure = "Not enough memory to convert \"" + planFileName + "\"";
        return false;
    }
}

}  // namespace

RunResult runConversion(const RunRequest& request) {
    // Only the plan name, leg options and headers go into the ConversionRequest; the target, file
    // names and file lists stay with the run.
    const ConversionRequest conversion{.planFileName = request.planFileName,
                                       .options = request.options,
                                       .headers = request.headers};
    const std::string& planFileName = request.planFileName;
    TextBuffer planText;
    // The plan is read whole before any output sink exists, so a plan that cannot be opened or
    // read leaves no file behind.
    try {
        planText = readPlan(planFileName);
    } catch (const FileError& failure) {
        // An unreadable plan still yields the starting result, with the file error's text as the
        // failure.
        RunResult result = withConversion(startingResult(conversion));
        result.failure = failure.what();
        return result;
    } catch (const std::bad_alloc&) {
        RunResult result = withConversion(startingResult(conversion));
        result.failure = "Not enough memory to convert \"" + planFileName + "\"";
        return result;
    }

    const OutputFormats formats = request.formats;
    if (request.gpxTarget == GpxTarget::Text) {
        StringSink gpx;
        DiscardingSink nowhere;
        // Without GPX the text is converted into a DiscardingSink, so the conversion's result is
        // still made.
        RunResult result = withConversion(convertPlanText(
            std::move(planText), conversion, formats.gpx ? static_cast<TextSink&>(gpx) : nowhere));
        // No file written: status panel 2 keeps the plan file's last component.
        if (result.failure) return result;
        // KML is made from the result only after the GPX conversion succeeded; if it runs out of
        // memory the run returns before gpxText is set, so neither text comes back.
        if (formats.kml) {
            StringSink kml;
            if (!writeKmlFor(result, planFileName, kml)) return result;
            result.kmlText = kml.take();
        }
        if (formats.gpx) result.gpxText = gpx.take();
        return result;
    }

    // With no names given, the GPX name follows the plan by the GPX file name rule, and the KML
    // name follows the given GPX name, else the plan; an explicit kmlFileName overrides both.
    const std::string gpxName = request.gpxFileName.value_or(gpxFileName(planFileName));
    const std::string kmlName =
        request.kmlFileName.value_or(kmlFileName(request.gpxFileName.value_or(planFileName)));
    std::optional<std::string> refusal;
    // GPX is checked first and KML only when GPX gave no refusal, so at most one refusal is
    // reported.
    if (formats.gpx) refusal = planReplacementRefusal(gpxName, planFileName, request.keptPlans);
    if (formats.kml && !refusal) {
        refusal = planReplacementRefusal(kmlName, planFileName, request.keptPlans, "KML");
    }
    if (refusal) {
        // The tables are still filled; a failure of the plan's own is the one reported.
        DiscardingSink nowhere;
        RunResult result =
            withConversion(convertPlanText(std::move(planText), conversion, nowhere));
        if (!result.failure) result.failure = std::move(refusal);
        return result;
    }
    // The GPX FileSink exists only when GPX is asked for; the conversion writes through it, and
    // nothing takes its final name until commit.
    std::optional<FileSink> gpxFile;
    DiscardingSink nowhere;
    RunResult result = withConversion(
        convertPlanText(std::move(planText), conversion,
                        formats.gpx ? static_cast<TextSink&>(gpxFile.emplace(gpxName)) : nowhere));
    // A file dropped before its commit leaves nothing: an earlier one stays as it was.
    if (result.failure) return result;
    std::optional<FileSink> kmlFile;
    // The KML file is written in full before either file is committed, so a memory failure while
    // writing KML drops both.
    if (formats.kml && !writeKmlFor(result, planFileName, kmlFile.emplace(kmlName))) return result;
    // Commits go GPX first, then KML: if the KML commit fails, the GPX file stays written and
    // gpxFileName is set, while the result also carries the failure.
    if (gpxFile) {
        if (!gpxFile->commit()) {
            result.failure = unableToCreateMessage(gpxName);
            return result;
        }
        result.statusPanels[kFilePanel] = gpxName;
        result.gpxFileName = gpxName;
    }
    if (kmlFile) {
        if (!kmlFile->commit()) {
            result.failure = unableToCreateMessage(kmlName);
            return result;
        }
        // When both files are written, the panel keeps the GPX name.
        if (!gpxFile) result.statusPanels[kFilePanel] = kmlName;
        result.kmlFileName = kmlName;
    }
    return result;
}

}  // namespace wayquill
