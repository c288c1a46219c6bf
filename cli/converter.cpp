// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/converter.h"

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/control_escapes.h"
#include "conversion/failures/failure_message.h"
#include "conversion/output/program_version.h"
#include "conversion/run/conversion_run.h"
#include "conversion/run/terrain_following_run.h"
#include "conversion/text/plan_table_text.h"

namespace wayquill {
namespace {

constexpr const char* kProgram = "wayquill-convert: ";

// A table in pieces of some hundred rows through one buffer: the text of a large table is never
// held whole, megabytes of new memory faulted in page after page.
void printTable(const PlanTable& table, std::ostream& out) {
    constexpr std::size_t kRowsAtOnce = 512;
    std::string text;
    for (std::size_t row = 0; row < table.rowCount(); row += kRowsAtOnce) {
        text.clear();
        appendPlainRows(text, table, row, row + kRowsAtOnce);
        out << text;
    }
}

void print(PrintItem item, const RunResult& result, const RunRequest& request, std::ostream& out) {
    switch (item) {
        case PrintItem::Meta:
            printTable(result.tables.meta, out);
            break;
        case PrintItem::Points:
            printTable(result.tables.points, out);
            break;
        case PrintItem::Waypoints:
            printTable(result.tables.waypoints, out);
            break;
        case PrintItem::Summary:
            printTable(result.tables.flightSummary, out);
            break;
        case PrintItem::Status: {
            const auto panels = runStatusTexts(result, request);
            out << panels[0] << '\t' << panels[1] << '\t' << panels[2] << '\n';
            break;
        }
    }
}

// One line on standard error, its control characters escaped: file names in it cannot move the
// terminal's cursor or start a line of their own.
void printLine(std::ostream& err, std::string_view text) {
    err << escapeControlCharacters(std::string(kProgram) + std::string(text)) << '\n';
}

// "wayquill-convert: error: MESSAGE." for a failure that ends a run or the call.
void printError(std::ostream& err, const Failure& failure) {
    printLine(err, "error: " + failureMessage(failureText(failure)));
}

// The request for one plan of the call: the files it writes, where they go, and which plans they
// must not replace. With -d the KML file takes the GPX file's name in that folder, with ".kml".
RunRequest requestFor(const std::string& plan, const ConvertOptions& options,
                      const std::string& terrainFolder, std::span<const KeptPlanFile> keptPlans,
                      std::span<const WrittenFile> writtenFiles) {
    RunRequest request{
        .planFileName = plan,
        .options = {.addTrackpoints = options.addTrackpoints, .rate_m = options.rate_m},
        .formats = options.formats,
        .terrain = {.folder = terrainFolder,
                    .typedTakeoffElevation_m = options.takeoffElevation_m,
                    .heightLimit_m = options.heightLimit_m,
                    .battery_min = options.battery_min,
                    .seaLevelGpx = options.seaLevelHeights},
        .keptPlans = keptPlans,
        .writtenFiles = writtenFiles};
    if (options.outputFile == kStandardOutputName) {
        request.gpxTarget = GpxTarget::Text;
    } else if (options.outputFile) {
        // One format only: the file of that format.
        (options.formats.gpx ? request.gpxFileName : request.kmlFileName) = options.outputFile;
    } else if (options.outputFolder) {
        request.gpxFileName = gpxFileNameIn(*options.outputFolder, plan);
    }
    return request;
}

// The request for the new plan that follows the ground: beside the plan, or in -d's folder.
FollowRunRequest followRequestFor(const std::string& plan, const ConvertOptions& options,
                                  const std::string& terrainFolder,
                                  std::span<const KeptPlanFile> keptPlans,
                                  std::span<const WrittenFile> writtenFiles) {
    return {.planFileName = plan,
            .newPlanFileName = options.outputFolder
                                   ? followedPlanFileNameIn(*options.outputFolder, plan)
                                   : followedPlanFileName(plan),
            .terrain = {.folder = terrainFolder,
                        .typedTakeoffElevation_m = options.takeoffElevation_m,
                        .heightLimit_m = options.heightLimit_m},
            .settings = {options.followHeight_m, options.followTolerance_m},
            .keptPlans = keptPlans,
            .writtenFiles = writtenFiles};
}

// "tour-terrain.json (5 waypoints added), ": the new plan in the summary line.
std::string newPlanWritten(const FollowRunResult& made) {
    const std::size_t added = made.addedWaypoints;
    return *made.newPlanFileName + " (" + std::to_string(added) +
           (added == 1 ? " waypoint added), " : " waypoints added), ");
}

// "a.gpx", "a.kml" or "a.gpx, a.kml": the files a run wrote.
std::string filesWritten(const RunResult& result) {
    std::string files = result.gpxFileName.value_or("");
    if (result.kmlFileName) {
        if (!files.empty()) files += ", ";
        files += *result.kmlFileName;
    }
    return files;
}

// A failed write to standard output or standard error (a full disk, a closed pipe) fails the
// call; the one to standard output is told on standard error while that still works.
int withStreamFailures(int status, std::ostream& out, std::ostream& err) {
    out.flush();
    if (!out) printError(err, StandardOutputNotWritten{});
    err.flush();
    if ((!out || !err) && (status == kAllConverted || status == kSectionFailed)) {
        return kRunFailed;
    }
    return status;
}

}  // namespace

int convertPlans(const ConvertOptions& options, std::ostream& out, std::ostream& err,
                 const std::string& defaultTerrainFolder) {
    const std::string& terrainFolder = options.terrainFolder.value_or(defaultTerrainFolder);
    bool anyRunFailed = false;
    bool anySectionFailed = false;
    // For the whole call: no GPX file replaces any plan the call names, also one that
    // comes later and has not been read yet.
    const std::vector<KeptPlanFile> keptPlans(options.plans.begin(), options.plans.end());
    // No later run of the call replaces a file an earlier one wrote (two plans of one name, -d).
    std::vector<WrittenFile> writtenFiles;
    for (const std::string& plan : options.plans) {
        // With --follow-terrain the new plan is written first and converted in the plan's place.
        std::string converted = plan;
        std::string newPlan;
        if (options.followTerrain) {
            const FollowRunResult made = followTerrainFile(
                followRequestFor(plan, options, terrainFolder, keptPlans, writtenFiles));
            if (made.failure) {
                printError(err, *made.failure);
                anyRunFailed = true;
                continue;
            }
            converted = *made.newPlanFileName;
            writtenFiles.push_back({KeptPlanFile(converted), plan});
            newPlan = newPlanWritten(made);
        }
        const RunRequest request =
            requestFor(converted, options, terrainFolder, keptPlans, writtenFiles);
        RunResult result = runConversion(request);
        for (const auto& written : {result.gpxFileName, result.kmlFileName}) {
            if (written) writtenFiles.push_back({KeptPlanFile(*written), plan});
        }
        out << result.gpxText << result.kmlText;
        // Printing a table of a huge plan may not fit in memory either: it ends that plan.
        try {
            for (PrintItem item : options.print) print(item, result, request, out);
        } catch (const std::bad_alloc&) {
            if (!result.failure) result.failure = NotEnoughMemory{plan};
        }
        out.flush();
        if (result.failure) printError(err, *result.failure);
        const std::vector<PlanSection>& failedSections = result.model.failedSections;
        for (const PlanSection section : failedSections) {
            printLine(err, "warning: " + failureText(SectionFailed{converted, section}));
        }
        if ((result.gpxFileName || result.kmlFileName) && !result.failure &&
            failedSections.empty() && !options.quiet) {
            printLine(err, plan + " -> " + newPlan + filesWritten(result));
        }
        anyRunFailed |= result.failure.has_value();
        anySectionFailed |= !failedSections.empty();
    }
    if (anyRunFailed) return kRunFailed;
    return anySectionFailed ? kSectionFailed : kAllConverted;
}

namespace {

// The call as the command line asks for it; what it throws reaches converterMain's last resort.
int convertCall(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::string& defaultTerrainFolder) {
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
        case CommandLine::Action::Help:
            out << usageText();
            return withStreamFailures(kAllConverted, out, err);
        case CommandLine::Action::Version:
            out << kProgramCaption << '\n';
            return withStreamFailures(kAllConverted, out, err);
        case CommandLine::Action::UsageError:
            printLine(err, commandLine.error);
            if (commandLine.briefUsage) {
                err << "Try 'wayquill-convert --help' for more information.\n";
            } else {
                err << usageText();
            }
            return withStreamFailures(kUsageError, out, err);
        case CommandLine::Action::Convert:
            break;
    }
    return withStreamFailures(convertPlans(commandLine.options, out, err, defaultTerrainFolder),
                              out, err);
}

}  // namespace

int reportEscapedFailure(std::exception_ptr escaped, std::ostream& err) noexcept {
    try {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            printError(err, NotEnoughMemory{});
        } catch (const std::exception& fault) {
            printError(err, ProgramFault{std::nullopt, fault.what()});
        } catch (...) {
            printError(err, ProgramFault{std::nullopt, "an unknown exception"});
        }
        err.flush();
    } catch (...) {
        // Not even the message could be made: the one that needs no memory of its own.
        try {
            err << kProgram << "error: " << kNotEnoughMemoryText << ".\n" << std::flush;
        } catch (...) {
            // Standard error itself fails: the exit status is all that is left.
        }
    }
    return kRunFailed;
}

int converterMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::string& defaultTerrainFolder) {
    try {
        return convertCall(arguments, out, err, defaultTerrainFolder);
    } catch (...) {
        return reportEscapedFailure(std::current_exception(), err);
    }
}

}  // namespace wayquill
