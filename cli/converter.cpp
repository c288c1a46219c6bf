#include "cli/converter.h"

#include "cli/console_host.h"
#include "conversion/conversion_run.h"
#include "conversion/errors.h"

namespace wayquill {
namespace {

constexpr const char* kProgram = "wayquill-convert: ";

const char* sectionName(std::string_view marker) {
    if (marker == "E:meta") return "meta data";
    if (marker == "E:to") return "takeoff";
    if (marker == "E:poi") return "point-of-interest";
    return "waypoint";
}

void print(PrintItem item, const ConsoleHost& host, std::ostream& out) {
    switch (item) {
        case PrintItem::Meta:
            out << plainText(host.tables().meta);
            break;
        case PrintItem::Points:
            out << plainText(host.tables().points);
            break;
        case PrintItem::Waypoints:
            out << plainText(host.tables().waypoints);
            break;
        case PrintItem::Status:
            out << host.statusText(0) << '\t' << host.statusText(1) << '\t' << host.statusText(2)
                << '\n';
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
        ConsoleHost host(plan, options.addTrackpoints, options.rate_m);
        bool runFailed = false;
        try {
            runConversion(host);
        } catch (const std::exception& failure) {
            runFailed = true;
            err << kProgram << "error: " << withFullStop(failure.what()) << '\n';
        }
        for (const std::string& marker : host.failedSections()) {
            err << kProgram << "warning: " << plan << ": the " << sectionName(marker)
                << " section failed (" << marker << ")\n";
        }
        if (!runFailed && host.failedSections().empty() && !options.quiet) {
            err << kProgram << plan << " -> " << host.statusText(2) << '\n';
        }
        for (PrintItem item : options.print) print(item, host, out);
        out.flush();
        anyRunFailed |= runFailed;
        anySectionFailed |= !host.failedSections().empty();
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
