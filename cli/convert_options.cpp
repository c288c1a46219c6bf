// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/convert_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

namespace wayquill {
namespace {

// A whole number from `least` to `most`, digits only.
std::optional<int> parseWholeNumber(std::string_view text, int least, int most) {
    // Starts at zero because std::from_chars leaves it unchanged on failure; any failure is
    // rejected below, so that value is never returned.
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // std::from_chars for int accepts a leading minus, so it is refused here: "-0" fails although
    // 0 may be in range. The empty test comes first, so front() is never read on empty text. A
    // number too large for int gives result_out_of_range, and trailing text such as "5m" leaves
    // end short of the text's end; both are rejected. A leading '+' or space is not read by
    // from_chars, so it fails too.
    if (text.empty() || text.front() == '-' || ec != std::errc() ||
        end != text.data() + text.size() || number < least || number > most) {
        return std::nullopt;
    }
    return number;
}

// Metres per trackpoint: "1" to "100"; "0", "101" and "10.5" give nothing.
std::optional<int> parseRate(std::string_view text) { return parseWholeNumber(text, 1, 100); }

// Exact, case-sensitive names: "Meta" or "point" give nothing.
std::optional<PrintItem> parsePrintItem(std::string_view text) {
    if (text == "meta") return PrintItem::Meta;
    if (text == "points") return PrintItem::Points;
    if (text == "waypoints") return PrintItem::Waypoints;
    if (text == "summary") return PrintItem::Summary;
    if (text == "status") return PrintItem::Status;
    return std::nullopt;
}

// A real number as the command line gives it, whole text, finite.
std::optional<double> parseReal(std::string_view text) {
    double value = 0.0;
    // The general format takes exponents ("1e3" is 1000) and a leading minus; "inf" and "nan"
    // parse, but isfinite rejects them.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "gpx", "kml" or both, separated by a comma, in either order.
std::optional<OutputFormats> parseFormats(std::string_view text) {
    // Both flags start false so that a repeated name is caught: in "gpx,gpx" the second gpx finds
    // its flag already set.
    OutputFormats formats{.gpx = false, .kml = false};
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        // Any name that is not gpx binds to the kml flag, but nothing is written through it until
        // the next line has checked the name. Trace "kml,gpx": "kml" sets kml, the prefix "kml,"
        // is dropped, "gpx" sets gpx, no comma is left, and both are returned. An empty piece, as
        // in "" or "gpx,", is refused.
        bool& chosen = name == "gpx" ? formats.gpx : formats.kml;
        if ((name != "gpx" && name != "kml") || chosen) return std::nullopt;
        chosen = true;
        if (comma == std::string_view::npos) return formats;
        text.remove_prefix(comma + 1);
    }
}

// A result that stops the parse: the action is UsageError and the message is kept for the caller,
// while the options stay at their defaults.
CommandLine usageError(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.error = std::move(message);
    return result;
}

// Applies a long option of the ground beneath the route: false when `name` is none of them. A
// usage error's message goes to `error`.
template <typename Value>
bool applyTerrainOption(std::string_view name, const Value& value, ConvertOptions& options,
                        std::string& error) {
    static constexpr std::string_view kNames[] = {"--terrain", "--takeoff-elevation",
                                                  "--height-limit", "--battery", "--heights"};
    // The name is checked before value() is called, so an option of another kind never consumes
    // the next argument here.
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
    // This is the attached value, or else the next argument, which is then taken out of the plan
    // list.
    const std::optional<std::string_view> text = value();
    const std::string shown(name);
    // Called only after text has been found present, so dereferencing it here is fine.
    const auto invalid = [&](const char* needed) {
        error = "invalid value '" + std::string(*text) + "' of '" + shown + "': " + needed;
    };
    if (!text) {
        error = "option '" + shown + "' needs a value";
    } else if (name == "--terrain") {
        // An empty name sets the error, and the caller then stops the parse, so the stored empty
        // folder is never used.
        if (text->empty()) error = "option '" + shown + "' needs a name";
        options.terrainFolder = std::string(*text);
    } else if (name == "--takeoff-elevation") {
        const auto metres = parseReal(*text);
        if (!metres) invalid("a number of metres is needed");
        // Stored even when empty; with the error set, the parse ends before this value matters.
        options.takeoffElevation_m = metres;
    } else if (name == "--height-limit") {
        const auto metres = parseReal(*text);
        // Inclusive range: 0 and 1000 pass, while 1000.5 and -1 are refused.
        if (!metres || *metres < 0.0 || *metres > 1000.0) {
            invalid("a number of metres from 0 to 1000 is needed");
        } else {
            options.heightLimit_m = *metres;
        }
    } else if (name == "--battery") {
        // Whole minutes only: "90" passes, while "1.5" and "601" do not.
        const auto minutes = parseWholeNumber(*text, 0, 600);
        if (!minutes) invalid("a whole number of minutes from 0 to 600 is needed");
        // Falls back to zero when parsing failed; the error is set in that case, so the zero is
        // not kept.
        options.battery_min = minutes.value_or(0);
    } else if (*text == "takeoff" || *text == "sea-level") {
        // "takeoff" sets false, so a later --heights replaces an earlier one.
        options.seaLevelHeights = *text == "sea-level";
    } else {
        invalid("takeoff or sea-level is needed");
    }
    return true;
}

// Applies an option of the plans that follow the ground: false when `name` is none of them. A
// usage error's message goes to `error`.
template <typename Value>
bool applyFollowOption(std::string_view name, std::optional<std::string_view> attached,
                       const Value& value, ConvertOptions& options, std::string& error,
                       bool& heightsGiven) {
    const std::string shown(name);
    if (name == "--follow-terrain") {
        // No value is read: "--follow-terrain 50" leaves 50 as a plan, while "--follow-terrain=50"
        // is an error.
        if (attached) error = "option '" + shown + "' takes no value";
        options.followTerrain = true;
        return true;
    }
    if (name != "--follow-height" && name != "--follow-tolerance") return false;
    // Recorded as soon as the name matches, so that parseCommandLine can later refuse these
    // options when --follow-terrain is absent.
    heightsGiven = true;
    const std::optional<std::string_view> text = value();
    if (!text) {
        error = "option '" + shown + "' needs a value";
        return true;
    }
    const auto metres = parseReal(*text);
    const auto invalid = [&](const char* needed) {
        error = "invalid value '" + std::string(*text) + "' of '" + shown + "': " + needed;
    };
    if (name == "--follow-height") {
        // Zero, or 1 to 1000: "0" and "50" pass, while "0.5" falls in the gap and is refused.
        if (!metres || !(*metres == 0.0 || (*metres >= 1.0 && *metres <= 1000.0))) {
            invalid("a number of metres from 1 to 1000, or 0 for each waypoint's own, is needed");
        } else {
            options.followHeight_m = *metres;
        }
    } else if (!metres || *metres < 1.0 || *metres > 50.0) {
        invalid("a number of metres from 1 to 50 is needed");
    } else {
        options.followTolerance_m = *metres;
    }
    return true;
}

}  // namespace

std::string usageText() {
    return "Usage: wayquill-convert [OPTION]... PLAN...\n"
           "Convert drone flight plans to GPX 1.1 files, and to KML files for 3D viewers.\n"
           "Each file is written beside its PLAN, the extension replaced by .gpx or .kml\n"
           "(plans/tour.json: plans/tour.gpx), or where -o or -d says. No file written\n"
           "replaces a PLAN.\n"
           "\n"
           "Options:\n"
           "  -t, --trackpoints   add trackpoints between the waypoints, on straight lines\n"
           "  -r, --rate=N        metres per added trackpoint, a whole number 1..100\n"
           "                      (default 10)\n"
           "  -p, --print=WHAT    after each plan print WHAT to standard output: the table\n"
           "                      meta, points, waypoints or summary (the flight's\n"
           "                      figures; tab-separated), or status (the three status\n"
           "                      texts); repeatable\n"
           "  -f, --format=LIST   the files to write: gpx, kml or gpx,kml (default gpx);\n"
           "                      the KML file shows the flight path in 3D in Google\n"
           "                      Earth or a GIS\n"
           "  -o, --output=FILE   write the file to FILE (one PLAN, one format only);\n"
           "                      - writes it to standard output, before what -p\n"
           "                      prints, and then no summary line is printed\n"
           "  -d, --output-dir=DIR\n"
           "                      write each file into the folder DIR, named as it\n"
           "                      would be beside its PLAN\n"
           "      --terrain=DIR   the folder of terrain tiles (N46E007.hgt, plain or\n"
           "                      .hgt.zip) and elevation models (.tif, .tiff, .vrt,\n"
           "                      .asc, read with GDAL); where several cover a point,\n"
           "                      the finest answers (default:\n"
           "                      $XDG_DATA_HOME/wayquill/terrain)\n"
           "      --takeoff-elevation=M\n"
           "                      the takeoff point's height above sea level in metres\n"
           "                      (default: the ground at waypoint 1 from the tiles)\n"
           "      --height-limit=M\n"
           "                      the height above ground the summary checks, 0..1000\n"
           "                      metres; 0 checks nothing (default 120)\n"
           "      --battery=MIN   a battery's flight time in whole minutes, 0..600, for\n"
           "                      the summary's count of batteries (default 0: none)\n"
           "      --heights=takeoff|sea-level\n"
           "                      the GPX elevations above the takeoff point, as the plan\n"
           "                      has them (default), or above sea level\n"
           "      --follow-terrain\n"
           "                      write a new plan that follows the ground beside each\n"
           "                      PLAN (tour.json: tour-terrain.json, or in -d DIR) and\n"
           "                      convert it in the PLAN's place; needs the terrain tiles\n"
           "      --follow-height=M\n"
           "                      the height above ground the new plan keeps, 1..1000\n"
           "                      metres; 0 keeps each waypoint's own altitude as its\n"
           "                      height above ground (default 0)\n"
           "      --follow-tolerance=M\n"
           "                      how far the new route may stray from that height\n"
           "                      between its waypoints, 1..50 metres (default 5)\n"
           "  -q, --quiet         print no summary line\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "      --              end the options: every later argument is a plan\n"
           "\n"
           "Exit status:\n"
           "  0  every plan converted\n"
           "  1  a plan could not be opened, parsed, followed or saved, or writing to\n"
           "     standard output or standard error failed\n"
           "  2  usage error; nothing converted\n"
           "  3  every file written, but a section of some plan could not be read\n"
           "\n"
           "Examples: convert every plan of a folder, a trackpoint every 5 metres, the\n"
           "GPX files into the folder gpx; write the GPX and the KML file of one plan;\n"
           "pipe the GPX of one plan into another tool; write a new plan that flies 50\n"
           "metres above the ground (tour-terrain.json) and its GPX file:\n"
           "  wayquill-convert -t -r 5 -d gpx plans/*.json\n"
           "  wayquill-convert -f gpx,kml tour.json\n"
           "  wayquill-convert -o - tour.json | gpsbabel -i gpx -f - -o garmin_fit -F t.fit\n"
           "  wayquill-convert --follow-terrain --follow-height=50 tour.json\n"
           "\n"
           "See wayquill-convert(1) for the status texts and the messages.\n";
}

// Reads the arguments left to right into one CommandLine. The first usage error, --help or
// --version ends the scan. The checks between options run only after every argument has been read.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    ConvertOptions& options = result.options;
    // Shared by the loop and nextArgument, so a value taken from the next argument is skipped by
    // the loop.
    std::size_t next = 0;  // the next argument to look at
    // Applies one option; `value` gives its value (attached or the next argument) on demand.
    const auto apply = [&](char option, std::string_view shown,
                           const auto& value) -> std::optional<CommandLine> {
        // Returns nothing to go on, or the finished CommandLine to stop. -h and -V return at once,
        // so in "-h --bogus" the unknown option is never seen, while "--bogus -h" gives the usage
        // error.
        switch (option) {
            case 't':
                options.addTrackpoints = true;
                return std::nullopt;
            case 'q':
                options.quiet = true;
                return std::nullopt;
            case 'h':
                result.action = CommandLine::Action::Help;
                return result;
            case 'V':
                result.action = CommandLine::Action::Version;
                return result;
            case 'r':
            case 'p':
            case 'f':
            case 'o':
            case 'd': {
                // For a short option this ends its cluster; for a long one it is the attached text
                // or the next argument.
                const std::optional<std::string_view> text = value();
                if (!text) return usageError("option '" + std::string(shown) + "' needs a value");
                if (option == 'o' || option == 'd') {
                    // Empty text is refused; a repeated -o or -d replaces the earlier name.
                    if (text->empty()) {
                        return usageError("option '" + std::string(shown) + "' needs a name");
                    }
                    (option == 'o' ? options.outputFile : options.outputFolder) = *text;
                } else if (option == 'f') {
                    const auto formats = parseFormats(*text);
                    if (!formats) {
                        return usageError("invalid format '" + std::string(*text) +
                                          "': gpx, kml or gpx,kml");
                    }
                    // A later -f replaces the earlier formats as a whole.
                    options.formats = *formats;
                } else if (option == 'r') {
                    const auto rate = parseRate(*text);
                    if (!rate) {
                        return usageError("invalid rate '" + std::string(*text) +
                                          "': a whole number from 1 to 100 is needed");
                    }
                    // A later -r replaces an earlier rate.
                    options.rate_m = *rate;
                } else {
                    const auto item = parsePrintItem(*text);
                    if (!item) {
                        return usageError("invalid print item '" + std::string(*text) +
                                          "': meta, points, waypoints, summary or status");
                    }
                    // Each -p appends, so order and repeats are kept: "-p meta -p meta" stores
                    // meta twice.
                    options.print.push_back(*item);
                }
                return std::nullopt;
            }
            default:
                // Reached by an unknown letter, and by a long name missing from the table, which
                // stays '?'.
                return usageError("unknown option '" + std::string(shown) + "'");
        }
    };
    const auto nextArgument = [&]() -> std::optional<std::string_view> {
        // The post-increment moves past the value, so the loop does not read it as a plan.
        if (next < arguments.size()) return std::string_view(arguments[next++]);
        return std::nullopt;
    };
    bool optionsEnded = false;
    bool followHeightsGiven = false;  // --follow-height or --follow-tolerance
    while (next < arguments.size()) {
        const std::string_view argument = arguments[next++];
        // After "--", a lone "-", or any text not starting with '-', the argument is a plan; "-"
        // is never an option.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            options.plans.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            // Split at the first '=': "--rate=5=6" gives the attached value "5=6", which parseRate
            // refuses.
            const auto equals = argument.find('=');
            const std::string_view name = argument.substr(0, equals);
            // An '=' with nothing after it gives an empty attached value, not the next argument,
            // so "--output=" is refused as needing a name.
            const std::optional<std::string_view> attached =
                equals == std::string_view::npos ? std::nullopt
                                                 : std::optional(argument.substr(equals + 1));
            static constexpr std::pair<std::string_view, char> kLongNames[] = {
                {"--trackpoints", 't'}, {"--rate", 'r'},       {"--print", 'p'},
                {"--output", 'o'},      {"--output-dir", 'd'}, {"--quiet", 'q'},
                {"--help", 'h'},        {"--version", 'V'},    {"--format", 'f'}};
            // Attached text wins; only without '=' is the next argument taken, so "--rate 5" and
            // "--rate=5" agree.
            const auto value = [&] { return attached ? attached : nextArgument(); };
            std::string error;
            // The follow options come first, then the terrain ones. Each returns true once it owns
            // the name, setting error only for its own bad use.
            if (applyFollowOption(name, attached, value, options, error, followHeightsGiven)) {
                if (!error.empty()) return usageError(std::move(error));
                continue;
            }
            if (applyTerrainOption(name, value, options, error)) {
                if (!error.empty()) return usageError(std::move(error));
                continue;
            }
            char option = '?';
            // Exact names only: "--track" stays '?'.
            for (const auto& [longName, letter] : kLongNames) {
                if (name == longName) option = letter;
            }
            const bool takesValue =
                option == 'r' || option == 'p' || option == 'o' || option == 'd' || option == 'f';
            // A flag given with '=' is an error, as in "--quiet=1".
            if (option != '?' && attached && !takesValue) {
                return usageError("option '" + std::string(name) + "' takes no value");
            }
            // An unknown name is shown with its whole argument, value included ("--bogus=3"); a
            // known one is shown by its name alone.
            if (auto done = apply(option, option == '?' ? argument : name, value)) return *done;
        } else {
            // A cluster of short options ("-tq", "-tr5"); -r, -p, -f, -o and -d take the rest as
            // their value.
            for (std::size_t k = 1; k < argument.size(); ++k) {
                // Trace "-tr5": at k=1 't' sets trackpoints; at k=2 'r' takes the rest "5", and
                // value() moves k to the end, so the loop stops. In "-rt" the rest "t" becomes the
                // rate and is refused; "-r" alone takes the next argument.
                const char option = argument[k];
                const std::string shown{'-', option};
                const std::string_view rest = argument.substr(k + 1);
                const auto value = [&]() -> std::optional<std::string_view> {
                    // Moving k to the end stops the cluster, so the value's characters are not
                    // read as further option letters.
                    k = argument.size();
                    return rest.empty() ? nextArgument() : std::optional(rest);
                };
                if (auto done = apply(option, shown, value)) return *done;
            }
        }
    }
    // The checks run in this order, so when no plan is given the other errors are not reported.
    if (options.plans.empty()) {
        CommandLine noPlan = usageError("no plan file given");
        // Only this error asks for the short hint instead of the full usage.
        noPlan.briefUsage = true;
        return noPlan;
    }
    // Checked before the plan count, so "-o a -d b x y" reports this conflict.
    if (options.outputFile && options.outputFolder) {
        return usageError("options '-o' and '-d' cannot be used together");
    }
    if (options.outputFile && options.plans.size() != 1) {
        return usageError("option '-o' takes exactly one plan file");
    }
    // Refused whatever the plan count and the formats.
    if (options.outputFile && options.followTerrain) {
        return usageError("option '-o' cannot be used with '--follow-terrain'");
    }
    // Set by applyFollowOption for any valid use, so "--follow-height=50 tour.json" on its own is
    // refused here.
    if (followHeightsGiven && !options.followTerrain) {
        return usageError(
            "options '--follow-height' and '--follow-tolerance' need '--follow-terrain'");
    }
    // One file name cannot hold two formats: "-o out -f gpx,kml" is refused.
    if (options.outputFile && options.formats.count() != 1) {
        return usageError("option '-o' takes exactly one format: use '-d' for both");
    }
    return result;
}

}  // namespace wayquill
