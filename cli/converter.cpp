#include "cli/converter.h"

#include "conversion/conversion_run.h"

namespace wayquill {
namespace {

constexpr const char* kProgram = "wayquill-convert: ";

const char* sectionName(std::string_view marker) {
    if (marker == "E:meta") return "meta data";
    if (marker == "E:to") return "takeoff";
    if (marker == "E:poi") return "point-of-interest";
    return "waypoint";
}

void print(PrintItem item, const RunResult& result, std::ostream& out) {
    switch (item) {
        case PrintItem::Meta:
            out << plainText(result.tables.meta);
            break;
        case PrintItem::Points:
            out << plainText(result.tables.points);
            break;
        case PrintItem::Waypoints:
            out << plainText(result.tables.waypoints);
            break;
        case PrintItem::Status:
            out << result.statusPanels[0] << '\t' << result.statusPanels[1] << '\t'
                << result.statusPanels[2] << '\n';
            break;
    }
}

// The error dialog's rule: a message gets a closing "." when it has none.
std::string withFullStop(std::string message) {
    if (!message.empty() && message.back() != '.') message += '.';
    return message;
}

}  // namespace

int convertPlans(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    bool anyRunFailed = false;
    bool anySectionFailed = false;
    for (const std::string& plan : options.plans) {
        const RunResult result = runConversion(
            {.planFileName = plan,
             .options = {.addTrackpoints = options.addTrackpoints, .rate_m = options.rate_m}});
        if (result.failure) {
            err << kProgram << "error: " << withFullStop(*result.failure) << '\n';
        }
        for (const std::string& marker : result.failedSections) {
            err << kProgram << "warning: " << plan << ": the " << sectionName(marker)
                << " section failed (" << marker << ")\n";
        }
        if (!result.failure && result.failedSections.empty() && !options.quiet) {
            err << kProgram << plan << " -> " << *result.gpxFileName << '\n';
        }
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
            return kAllConverted;
        case CommandLine::Action::Version:
            out << kProgramCaption << '\n';
            return kAllConverted;
        case CommandLine::Action::UsageError:
            err << kProgram << commandLine.error << '\n' << usageText();
            return kUsageError;
        case CommandLine::Action::Convert:
            break;
    }
    return convertPlans(commandLine.options, out, err);
}

}  // namespace wayquill
