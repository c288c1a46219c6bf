// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's command line: options, output streams and exit status.
#include "cli/converter.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "cli/control_escapes.h"
#include "support/sample_plans.h"
#include "support/strict_kml_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

using testing::TemporaryFolder;

// A plan with two waypoints from the shared samples; each test writes it into a fresh temporary
// folder before calling the converter.
constexpr const char* kPlan = testing::kTwoWaypointPlan;

// What one in-process call gives back: the value converterMain returns, and the text it wrote to
// each of the two streams.
struct Outcome {
    int status;
    std::string out, err;
};

// Calls converterMain in this process with string streams standing in for standard output and
// error, so no process is started; any files it writes still land on disk at the paths given.
Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = converterMain(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Each case lists the arguments and the expected trackpoint flag, rate, print items in the order
// asked, and plan names; without -t and -r the flag is false and the rate is 10.
TEST(CommandLine, ParsesEveryOptionForm) {
    const struct {
        std::vector<std::string> arguments;
        bool trackpoints;
        int rate;
        std::vector<PrintItem> print;
        std::vector<std::string> plans;
    } cases[] = {
        {{"a.json"}, false, 10, {}, {"a.json"}},
        {{"-t", "-r", "5", "a", "b"}, true, 5, {}, {"a", "b"}},
        {{"--trackpoints", "--rate=100", "a"}, true, 100, {}, {"a"}},
        {{"--rate", "1", "-tr7", "a"}, true, 7, {}, {"a"}},
        {{"-p", "status", "--print=meta", "-pwaypoints", "--print", "summary", "a"},
         false,
         10,
         {PrintItem::Status, PrintItem::Meta, PrintItem::Waypoints, PrintItem::Summary},
         {"a"}},
        {{"a", "-t", "--", "-r", "-"}, true, 10, {}, {"a", "-r", "-"}},
    };
    // The fourth case shows that bundled short options are read in turn: "-tr7" sets -t, then -r
    // takes the attached 7, which overrides the earlier "--rate 1". In the last case "--" ends the
    // options, so "-r" and "-" become plan names.
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        // ASSERT stops at the first case that does not parse as a conversion and prints the
        // parser's own error text.
        ASSERT_EQ(line.action, CommandLine::Action::Convert) << line.error;
        EXPECT_EQ(line.options.addTrackpoints, c.trackpoints);
        EXPECT_EQ(line.options.rate_m, c.rate);
        EXPECT_EQ(line.options.print, c.print);
        EXPECT_EQ(line.options.plans, c.plans);
    }
}

// An empty optional means the option was not given; "-" is kept as the literal value for both -o
// and -d.
TEST(CommandLine, ParsesOutputFileAndFolder) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> file, folder;
    } cases[] = {
        {{"-o", "x.gpx", "a"}, "x.gpx", std::nullopt},
        {{"a", "--output=-"}, "-", std::nullopt},
        {{"--output", "-", "a"}, "-", std::nullopt},
        {{"-tox.gpx", "a"}, "x.gpx", std::nullopt},
        {{"-d", "out", "a", "b"}, std::nullopt, "out"},
        {{"--output-dir=out/", "a", "b"}, std::nullopt, "out/"},
        {{"--output-dir", "-", "a"}, std::nullopt, "-"},
    };
    // "-tox.gpx" shows that -o, inside a bundle, takes the rest of the argument as its value.
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        ASSERT_EQ(line.action, CommandLine::Action::Convert) << line.error;
        EXPECT_EQ(line.options.outputFile, c.file);
        EXPECT_EQ(line.options.outputFolder, c.folder);
    }
}

// When -f is not given, only GPX is written; the order of names in the list does not matter.
TEST(CommandLine, ParsesTheFormats) {
    const struct {
        std::vector<std::string> arguments;
        OutputFormats formats;
    } cases[] = {
        {{"a"}, {.gpx = true, .kml = false}},
        {{"-f", "kml", "a"}, {.gpx = false, .kml = true}},
        {{"--format=gpx,kml", "a"}, {.gpx = true, .kml = true}},
        {{"--format", "kml,gpx", "a"}, {.gpx = true, .kml = true}},
        {{"-tfkml", "-f", "gpx", "a"}, {.gpx = true, .kml = false}},  // the last one counts
        {{"-o", "x.kml", "-f", "kml", "a"}, {.gpx = false, .kml = true}},
        {{"-d", "out", "-f", "gpx,kml", "a", "b"}, {.gpx = true, .kml = true}},
    };
    // The first argument is printed on failure to tell the cases apart.
    for (const auto& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        ASSERT_EQ(line.action, CommandLine::Action::Convert) << line.error;
        EXPECT_EQ(line.options.formats, c.formats) << c.arguments[0];
    }
}

// Each case must end with status 2, nothing on standard output, the usage text on standard error,
// and standard error beginning with the program's prefix. The rate must be a plain whole number
// from 1 to 100 with no sign or spaces; print items and formats are lower case only; a format list
// may not be empty, end in a comma, or repeat a name.
TEST(CommandLine, UsageErrorsConvertNothing) {
    TemporaryFolder folder;
    const std::string plan = (folder / "a.json").string();
    testing::writeFile(plan, kPlan);
    const std::vector<std::vector<std::string>> cases = {
        {"-r", "0", plan},
        {"-r", "101", plan},
        {"-r", "2.5", plan},
        {"-r", "+5", plan},
        {"-r", " 5", plan},
        {"--rate", plan},
        {"-x", plan},
        {"--bogus", plan},
        {"-p", "all", plan},
        {"-p", "Summary", plan},
        {"--quiet=1", plan},
        {plan, "-r"},
        {"-o", "x.gpx", plan, plan},  // -o takes exactly one plan
        {"-o", "", plan},
        {"--output=", plan},
        {"-d", "", plan},
        {"-o", "x.gpx", "-d", ".", plan},
        {plan, "--output-dir"},
        {"-f", "xml", plan},
        {"-f", "", plan},
        {"-f", "gpx,", plan},
        {"-f", "gpx,kml,gpx", plan},
        {"--format=GPX", plan},
        {plan, "-f"},
        {"-o", "x.gpx", "-f", "gpx,kml", plan},  // -o takes one format
        {"-o", "-", "-f", "gpx,kml", plan},
    };
    for (const auto& arguments : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("Usage: wayquill-convert"), std::string::npos);
        // rfind with start position 0 matches only at the very beginning, so this checks for a
        // prefix.
        EXPECT_EQ(outcome.err.rfind("wayquill-convert: ", 0), 0u) << outcome.err;
    }
    // A usage error stops the call before any plan is read, so no case may leave a GPX file in the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.gpx"));
    EXPECT_FALSE(std::filesystem::exists(folder / "x.gpx"));
}

// A call without a plan points at the help in one line instead of printing all of it.
TEST(CommandLine, NoPlanPointsAtTheHelp) {
    // "-o a.json" names the output file: there is no plan.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"-t"}, {"-o", "a.json"}}) {
        // The empty list, an option alone, and -o with its value all leave no plan, and each gives
        // the same two lines with status 2.
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err,
                  "wayquill-convert: no plan file given\n"
                  "Try 'wayquill-convert --help' for more information.\n");
    }
}

// Two plans of one name into one folder: the second run writes nothing, the first file stays.
TEST(Converter, NoRunReplacesAFileAnEarlierRunOfTheCallWrote) {
    // Two plans with the same file name in different folders both map to out/tour.gpx when -d is
    // used.
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "a");
    std::filesystem::create_directories(folder / "b");
    std::filesystem::create_directories(folder / "out");
    const std::string first = (folder / "a" / "tour.json").string();
    const std::string second = (folder / "b" / "tour.json").string();
    testing::writeFile(first, kPlan);
    // Replaces the first quoted "T" (three characters, quotes included) with "Second", so the
    // second plan's GPX file could be told apart from the first one's.
    testing::writeFile(
        second, std::string(kPlan).replace(std::string(kPlan).find("\"T\""), 3, "\"Second\""));
    const std::string gpx = (folder / "out" / "tour.gpx").string();
    const Outcome outcome = run({"-q", "-d", (folder / "out").string(), first, second});
    EXPECT_EQ(outcome.status, 1);
    // Only the second run fails, naming the file and the plan that wrote it first; status 1
    // follows from that error.
    EXPECT_EQ(outcome.err, "wayquill-convert: error: The GPX file \"" + gpx +
                               "\" was already written for \"" + first + "\" in this call.\n");
    // The kept file still carries the first plan's name, so the second run did not overwrite it.
    EXPECT_NE(testing::readFile(gpx).find("<name>T</name>"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    // --help is honoured even though an unknown option follows it: status 0 and no usage error.
    const Outcome help = run({"--help", "--bogus"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: wayquill-convert [OPTION]... PLAN...\n", 0), 0u);
    const Outcome version = run({"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Wayquill 1.0 (2020-03-07)\n");
}

// Exit statuses traced here: 0 when every plan converts, 3 when there are only section warnings, 1
// as soon as any plan has an error.
TEST(Converter, ExitStatusAndMessagesPerPlan) {
    TemporaryFolder folder;
    const auto file = [&](const char* name, std::string_view content) {
        testing::writeFile(folder / name, content);
        return (folder / name).string();
    };
    const std::string good = file("good.json", kPlan);
    // Single quotes and the trailing comma make this invalid JSON; the parser's message gives the
    // line and position.
    const std::string broken = file("broken.json", "{'a':1,}");
    // A plan whose point-of-interest list holds a bare number, which makes both the meta and poi
    // sections fail.
    const std::string noPoi = file("nopoi.json", R"({"plan": {"poi": [1]}})");
    const std::string missing = (folder / "missing.json").string();

    Outcome outcome = run({good});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: " + good + " -> " + (folder / "good.gpx").string() + "\n");
    // -q removes only the summary line; the conversion still happens.
    EXPECT_EQ(run({"-q", good}).err, "");

    outcome = run({"-q", noPoi});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, "wayquill-convert: warning: " + noPoi +
                               ": the meta data section failed (E:meta)\n"
                               "wayquill-convert: warning: " +
                               noPoi + ": the point-of-interest section failed (E:poi)\n");

    // The error for the broken plan and the missing file do not stop the good plan between them
    // from being converted, and the good plan adds no line under -q.
    outcome = run({"-q", broken, good, missing});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: Error at line 1, Pos 8:Unexpected token (}) encountered.\n"
              "wayquill-convert: error: Unable to open file \"" +
                  missing + "\".\n");
    // An error outranks a warning: one plan with warnings plus one missing file gives status 1,
    // not 3.
    EXPECT_EQ(run({"-q", noPoi, missing}).status, 1);
    // A plan with failed sections still gets a GPX file, and that file must pass the schema like
    // the good one.
    for (const char* gpx : {"good.gpx", "nopoi.gpx"}) {
        EXPECT_EQ(testing::gpxSchemaProblems(folder / gpx, WAYQUILL_GPX_SCHEMA), "") << gpx;
    }
}

// The KML file: beside the GPX file, into -d's folder with it, at -o's name when it is the one
// format, or to standard output; the summary line names every file written.
TEST(Converter, KmlFileNamesAndSummaryLines) {
    TemporaryFolder folder;
    // Moves the working folder into the temporary folder for this scope, so the relative names
    // below appear as written in the messages.
    testing::WorkingFolder inside(folder.path());
    std::filesystem::create_directory("plans");
    std::filesystem::create_directory("out");
    testing::writeFile("plans/a.json", kPlan);
    testing::writeFile("plans/b.json", kPlan);

    Outcome outcome = run({"-f", "gpx,kml", "plans/a.json"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "wayquill-convert: plans/a.json -> plans/a.gpx, plans/a.kml\n");
    // The KML text written here is the reference that later runs must reproduce byte for byte.
    const std::string kml = testing::readFile("plans/a.kml");
    EXPECT_EQ(testing::strictKmlProblem(kml), "");

    outcome = run({"-f", "kml", "-d", "out", "plans/a.json", "plans/b.json"});
    EXPECT_EQ(outcome.err,
              "wayquill-convert: plans/a.json -> out/a.kml\n"
              "wayquill-convert: plans/b.json -> out/b.kml\n");
    EXPECT_EQ(testing::readFile("out/a.kml"), kml);
    EXPECT_FALSE(std::filesystem::exists("out/a.gpx"));

    outcome = run({"-f", "gpx,kml", "--output-dir=out", "plans/b.json"});
    EXPECT_EQ(outcome.err, "wayquill-convert: plans/b.json -> out/b.gpx, out/b.kml\n");

    // With KML as the only format, -o's name is used as given, whatever its extension.
    outcome = run({"-f", "kml", "-o", "3d.xml", "plans/a.json"});
    EXPECT_EQ(outcome.err, "wayquill-convert: plans/a.json -> 3d.xml\n");
    EXPECT_EQ(testing::readFile("3d.xml"), kml);

    outcome = run({"-f", "kml", "-o", "-", "-p", "status", "plans/a.json"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // When -o - is used, standard output carries the KML text followed by the status line, and the
    // summary line is dropped.
    EXPECT_EQ(outcome.out, kml + "2\t.GPX\ta.json\n");

    // A plan named x.kml: its KML file would replace it; nothing is written, no summary line.
    testing::writeFile("plans/x.kml", kPlan);
    // The KML output would be plans/x.kml itself; the run fails before writing either file, so the
    // GPX file is not created either.
    outcome = run({"-f", "gpx,kml", "plans/x.kml"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: The KML file would replace the plan file "
              "\"plans/x.kml\".\n");
    EXPECT_EQ(testing::readFile("plans/x.kml"), kPlan);
    EXPECT_FALSE(std::filesystem::exists("plans/x.gpx"));
}

// Bytes below 0x20 and the byte 0x7F become \x with two upper-case hex digits; printable ASCII and
// every byte from 0x80 up pass through unchanged, so UTF-8 names stay readable.
TEST(ControlEscapes, ShowControlBytesAsHex) {
    const struct {
        std::string_view text, shown;
    } cases[] = {
        {"", ""},
        {"plain name.json ~", "plain name.json ~"},
        {"a\x1B[2Jb", "a\\x1B[2Jb"},
        {"line\nfeed\r", "line\\x0Afeed\\x0D"},
        {std::string_view("\0\t\x1F\x7F", 4), "\\x00\\x09\\x1F\\x7F"},
        {"Fl\xC3\xBCge \xFF", "Fl\xC3\xBCge \xFF"},  // bytes from 128 up stay
    };
    // The length-4 string_view keeps the leading NUL byte, which a C string would cut off.
    for (const auto& c : cases) EXPECT_EQ(escapeControlCharacters(c.text), c.shown);
}

// A file name cannot move the terminal's cursor or start a line of its own on standard error:
// in the summary, warning and error lines its control characters show as \xHH.
TEST(Converter, ControlCharactersOfNamesAreEscapedOnStandardError) {
    TemporaryFolder folder;
    testing::WorkingFolder inside(folder.path());
    // The plan's name holds an escape sequence and a newline; the second plan is valid JSON with
    // an empty plan object, so it gives a section warning.
    testing::writeFile("\x1B[2Jx\n.json", kPlan);
    testing::writeFile("p\x7F.json", R"({"plan": {}})");
    const Outcome outcome = run({"\x1B[2Jx\n.json", "p\x7F.json", "gone\r.json"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: \\x1B[2Jx\\x0A.json -> \\x1B[2Jx\\x0A.gpx\n"
              "wayquill-convert: warning: p\\x7F.json: the meta data section failed (E:meta)\n"
              "wayquill-convert: error: Unable to open file \"gone\\x0D.json\".\n");
    // The escaping applies only to the messages: the GPX file on disk has the raw name with its
    // control bytes.
    EXPECT_TRUE(std::filesystem::exists("\x1B[2Jx\n.gpx"));
}

TEST(Converter, PrintsStatusTextsInTheOrderAsked) {
    TemporaryFolder folder;
    const std::string plan = (folder / "a.json").string();
    testing::writeFile(plan, kPlan);
    // Status is asked for twice, so each plan prints it twice; the items of the first plan come
    // before those of the second. The missing plan's line has an empty first field.
    const Outcome outcome = run({"-q", "-t", "-p", "status", "-p", "status", plan, plan + ".none"});
    const std::string status = "2\t11\t" + (folder / "a.gpx").string() + "\n";
    EXPECT_EQ(outcome.out, status + status + "\t.GPX\ta.json.none\n\t.GPX\ta.json.none\n");
    EXPECT_EQ(testing::gpxSchemaProblems(folder / "a.gpx", WAYQUILL_GPX_SCHEMA), "");
}

// The flight summary in the copy form, header row included; a plan that could not be opened gives
// the header row alone, like its other tables.
TEST(Converter, PrintsTheFlightSummary) {
    TemporaryFolder folder;
    const std::string plan = (folder / "a.json").string();
    testing::writeFile(plan, kPlan);
    // Status 1 comes from the missing second plan; its summary consists of the header row alone.
    const Outcome outcome = run({"-q", "-t", "-p", "summary", plan, plan + ".none"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "Parameter\tValue\n"
              "waypoints\t2\n"
              "points of interest\t0\n"
              "path length (m)\t100.5\n"
              "ground distance (m)\t100.0\n"
              "climb / descent (m)\t10.0 / 0.0\n"
              "altitude range (m)\t30.0 .. 40.0\n"
              "farthest from waypoint 1 (m)\t100.0\n"
              "estimated flight time\t0:00:20\n"
              "added trackpoints\t9\n"
              "batteries\t\n"
              "takeoff elevation (m)\t\n"
              "height above ground (m)\t\n"
              "above the height limit\t\n"
              "terrain tiles\t\n"
              "Parameter\tValue\n");
}

// Standard output whose every write of some bytes calls `fault`, which throws; a stream set to
// throw passes it on.
class ThrowingBuffer : public std::streambuf {
  public:
    // Keeps the callback that each write calls.
    explicit ThrowingBuffer(std::function<void()> fault) : fault_(std::move(fault)) {}

  protected:
    // A default streambuf has no put area, so each single character written ends up here and
    // triggers the fault.
    int_type overflow(int_type c) override {
        fault_();
        return c;
    }
    // Writes of zero bytes pass without a fault; any larger block triggers it.
    std::streamsize xsputn(const char*, std::streamsize count) override {
        if (count > 0) fault_();
        return count;
    }

  private:
    std::function<void()> fault_;
};

Outcome runWithThrowingOutput(const std::vector<std::string>& arguments,
                              std::function<void()> fault) {
    ThrowingBuffer buffer(std::move(fault));
    std::ostream out(&buffer);
    // With badbit in the exception mask, the ostream rethrows the buffer's own exception instead
    // of only setting the flag, so converterMain sees the runtime_error or bad_alloc itself.
    out.exceptions(std::ios::badbit);
    std::ostringstream err;
    const int status = converterMain(arguments, out, err);
    // Nothing is kept from standard output, because the buffer stores no bytes.
    return {status, "", err.str()};
}

// The two faults: a plain runtime_error whose text should appear in the message, and an
// out-of-memory error that has its own message.
void breaks() { throw std::runtime_error("the stream breaks"); }
void runsOutOfMemory() { throw std::bad_alloc(); }

// The last resort: what escapes the converter's work ends the call with one error line and exit
// status 1, never with an exception out of main.
TEST(Converter, WhatEscapesItsWorkIsReportedWithStatusOne) {
    // --version writes only to standard output, so the first write throws and the error line
    // carries the exception's what() text.
    const Outcome fault = runWithThrowingOutput({"--version"}, breaks);
    EXPECT_EQ(fault.status, 1);
    EXPECT_EQ(fault.err, "wayquill-convert: error: A fault of the program: the stream breaks.\n");

    const Outcome memory = runWithThrowingOutput({"--help"}, runsOutOfMemory);
    EXPECT_EQ(memory.status, 1);
    EXPECT_EQ(memory.err, "wayquill-convert: error: Not enough memory.\n");

    std::ostringstream err;
    // Called directly with an int, which is not a std::exception, so there is no text to show: it
    // writes the unknown-exception line and still returns 1.
    EXPECT_EQ(reportEscapedFailure(std::make_exception_ptr(42), err), 1);
    EXPECT_EQ(err.str(),
              "wayquill-convert: error: A fault of the program: an unknown exception.\n");
}

}  // namespace
}  // namespace wayquill
