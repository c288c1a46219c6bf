// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/converter.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/control_escapes.h"
#include "conversion/conversion_run.h"
#include "conversion/failure_message.h"
#include "conversion/plan_table_text.h"
#include "conversion/program_version.h"

namespace wayquill {
namespace {

constexpr const char* kProgram = "wayquill-convert: ";

const char* sectionName(std::string_view marker) {
    if (marker == "E:meta") return "meta data";
    if (marker == "E:to") return "takeoff";
    if (marker == "E:poi") return "point-of-interest";
    return "waypoint";
}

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

void print(PrintItem item, const RunResult& result, std::ostream& out) {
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
        case PrintItem::Status:
            out << result.statusPanels[0] << '\t' << result.statusPanels[1] << '\t'
                << result.statusPanels[2] << '\n';
            break;
    }
}

// One line on standard error, its control characters escaped: file names in it cannot move the
// terminal's cursor or start a line of their own.
void printLine(std::ostream& err, std::string_view text) {
    err << escapeControlCharacters(std::string(kProgram) + std::string(text)) << '\n';
}

// The request for one plan of the call: where its GPX goes, and which plans it must not
// replace.
RunRequest requestFor(const std::string& plan, const ConvertOptions& options,
                      std::span<const KeptPlanFile> keptPlans) {
    RunRequest request{
        .planFileName = plan,
        .options = {.addTrackpoints = options.addTrackpoints, .rate_m = options.rate_m},
        .keptPlans = keptPlans};
    if (options.outputFile == kStandardOutputName) {
        request.gpxTarget = GpxTarget::Text;
    } else if (options.outputFile) {
        request.gpxFileName = options.outputFile;
    } else if (options.outputFolder) {
        request.gpxFileName = gpxFileNameIn(*options.outputFolder, plan);
    }
    return request;
}

// A failed write to standard output or standard error (a full disk, a closed pipe) fails the
// call; the one to standard output is told on standard error while that still works.
int withStreamFailures(int status, std::ostream& out, std::ostream& err) {
    out.flush();
    if (!out) printLine(err, "error: Unable to write to standard output.");
    err.flush();
    if ((!out || !err) && (status == kAllConverted || status == kSectionFailed)) {
        return kRunFailed;
    }
    return status;
}

}  // namespace

int convertPlans(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    bool anyRunFailed = false;
    bool anySectionFailed = false;
    // Mend 1 for the whole call: no GPX file replaces any plan the call names, also one that
    // comes later and has not been read yet.
    const std::vector<KeptPlanFile> keptPlans(options.plans.begin(), options.plans.end());
    for (const std::string& plan : options.plans) {
        const RunResult result = runConversion(requestFor(plan, options, keptPlans));
        if (result.failure) printLine(err, "error: " + failureMessage(*result.failure));
        for (const std::string& marker : result.failedSections) {
            printLine(err, "warning: " + plan + ": the " + sectionName(marker) +
                               " section failed (" + marker + ")");
        }
        if (result.gpxFileName && result.failedSections.empty() && !options.quiet) {
            printLine(err, plan + " -> " + *result.gpxFileName);
        }
        out << result.gpxText;
        for (PrintItem item : options.print) print(item, result, out);
        out.flush();
        anyRunFailed |= result.failure.has_value();
        anySectionFailed |= !result.failedSections.empty();
    }
    if (anyRunFailed) return kRunFailed;
    return anySectionFailed ? kSectionFailed : kAllConverted;
}

int converterMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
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
            err << usageText();
            return withStreamFailures(kUsageError, out, err);
        case CommandLine::Action::Convert:
            break;
    }
    return withStreamFailures(convertPlans(commandLine.options, out, err), out, err);
}

}  // namespace wayquill
