// SPDX-License-Identifier: GPL-3.0-or-later
// The converter as a process: where its GPX files go (-o, -d), that no GPX file replaces a plan of
// the call, and that a failed write to standard output or error fails the call.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/sample_plans.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

constexpr const char* kPlan = testing::kTwoWaypointPlan;
constexpr uid_t kNobody = 65534;

// Where the converter's standard output goes.
// Where the converter's standard output goes: Pipe is read while it runs; Given is `outTo`,
// opened for writing without emptying it.
enum class Output { File, DevFull, Closed, ClosedPipe, Pipe, Given };

struct Launch {
    std::vector<std::string> arguments;
    Output out = Output::File;
    bool errToDevFull = false;
    bool unprivileged = false;  // run as nobody when the tests run as root
    // A cap on the size of any file it writes, as a disk that fills would set: writes beyond it
    // fail (SIGXFSZ ignored, as a full disk sends no signal).
    std::optional<rlim_t> fileSizeLimit{};
    std::filesystem::path outTo{};
};

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// Runs the converter in `folder` with standard output and error caught in files there.
Outcome runConverter(const fs::path& folder, const Launch& launch) {
    const fs::path outFile = folder / ".out", errFile = folder / ".err";
    int pipeEnds[2] = {-1, -1};
    if (launch.out == Output::ClosedPipe || launch.out == Output::Pipe) {
        EXPECT_EQ(::pipe(pipeEnds), 0);
        // The reading end is closed before the converter starts: every write gets EPIPE.
        if (launch.out == Output::ClosedPipe) ::close(pipeEnds[0]);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const auto redirect = [](const fs::path& file, int stream) {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, stream) < 0) ::_exit(126);
            ::close(fd);
        };
        switch (launch.out) {
            case Output::File:
                redirect(outFile, 1);
                break;
            case Output::DevFull:
                redirect("/dev/full", 1);
                break;
            case Output::Closed:
                ::close(1);
                break;
            case Output::ClosedPipe:
            case Output::Pipe:
                if (launch.out == Output::Pipe) ::close(pipeEnds[0]);
                ::dup2(pipeEnds[1], 1);
                ::close(pipeEnds[1]);
                break;
            case Output::Given: {
                const int fd = ::open(launch.outTo.c_str(), O_WRONLY);
                if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
                ::close(fd);
                break;
            }
        }
        redirect(launch.errToDevFull ? fs::path("/dev/full") : errFile, 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // As a shell starts it: SIGPIPE not ignored, so only the converter itself can ignore it.
        std::signal(SIGPIPE, SIG_DFL);
        if (launch.fileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{*launch.fileSizeLimit, *launch.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(126);
        }
        if (launch.unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                ::_exit(126);
            }
        }
        std::vector<char*> argv{const_cast<char*>(WAYQUILL_CONVERTER)};
        for (const std::string& argument : launch.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    std::string piped;
    if (launch.out == Output::Pipe) {
        char piece[4096];
        for (ssize_t got; (got = ::read(pipeEnds[0], piece, sizeof piece)) > 0;) {
            piped.append(piece, static_cast<std::size_t>(got));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (fs::exists(outFile)) outcome.out = testing::readFile(outFile);
    if (fs::exists(errFile)) outcome.err = testing::readFile(errFile);
    if (launch.out == Output::Pipe) outcome.out = piped;
    fs::remove(outFile);
    fs::remove(errFile);
    return outcome;
}

// Plans in a fresh folder; the converter runs there, so names in messages are short.
struct ConverterProcess : ::testing::Test {
    TemporaryFolder folder;

    void plan(const std::string& name, std::string_view content = kPlan) {
        fs::create_directories((folder / name).parent_path());
        testing::writeFile(folder / name, content);
    }
    Outcome run(Launch launch) { return runConverter(folder.path(), launch); }
    Outcome run(std::vector<std::string> arguments) { return run(Launch{std::move(arguments)}); }
    std::string read(const std::string& name) { return testing::readFile(folder / name); }
    bool exists(const std::string& name) { return fs::exists(folder / name); }
    void expectValidGpx(const std::string& name) {
        EXPECT_EQ(testing::gpxSchemaProblems(folder / name, WAYQUILL_GPX_SCHEMA), "") << name;
    }
};

TEST_F(ConverterProcess, OutputFileTakesTheGpxFile) {
    plan("plans/tour.json");
    plan("gpx/named.gpx", "an earlier file");
    const std::vector<std::vector<std::string>> forms = {
        {"-o", "gpx/named.gpx", "-p", "status", "plans/tour.json"},
        {"-p", "status", "plans/tour.json", "--output=gpx/named.gpx"},
    };
    for (const auto& arguments : forms) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "wayquill-convert: plans/tour.json -> gpx/named.gpx\n");
        EXPECT_EQ(outcome.out, "2\t.GPX\tgpx/named.gpx\n");
        expectValidGpx("gpx/named.gpx");
        EXPECT_FALSE(exists("plans/tour.gpx"));
        plan("gpx/named.gpx", "an earlier file");
    }
}

TEST_F(ConverterProcess, OutputDashWritesTheGpxBytesToStandardOutput) {
    plan("tour.json");
    ASSERT_EQ(run({"-q", "-t", "tour.json"}).status, 0);
    const std::string file = read("tour.gpx");
    expectValidGpx("tour.gpx");
    fs::remove(folder / "tour.gpx");

    Outcome outcome = run({"-t", "-o", "-", "tour.json"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, file);
    EXPECT_EQ(outcome.err, "");  // no summary line
    EXPECT_FALSE(exists("tour.gpx"));

    // What -p prints follows the GPX text; status panel 2 keeps the plan's name.
    outcome = run({"-t", "--output=-", "-p", "status", "tour.json"});
    EXPECT_EQ(outcome.out, file + "2\t11\ttour.json\n");

    // A plan that fails gives nothing on standard output.
    plan("notes.json", "not a plan");
    outcome = run({"-o", "-", "notes.json"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: Error at line 1, Pos 3:Unexpected token (not) "
              "encountered.\n");
}

// For the whole call: no GPX file replaces a plan named in the call, also one not read
// yet; each such run fails with the name of the plan it would replace, and the plan stays.
TEST_F(ConverterProcess, NoGpxFileReplacesAPlanOfTheCall) {
    const struct {
        std::vector<std::string> arguments;
        std::string errors;
    } cases[] = {
        {{"-o", "x.json", "x.json"},
         "wayquill-convert: error: The GPX file would replace the plan file \"x.json\".\n"},
        {{"x.json", "x.gpx"},
         "wayquill-convert: error: The GPX file would replace the plan file \"x.gpx\".\n"
         "wayquill-convert: error: The GPX file would replace the plan file \"x.gpx\".\n"},
        {{"x.json", "./x.gpx"},
         "wayquill-convert: error: The GPX file would replace the plan file \"./x.gpx\".\n"
         "wayquill-convert: error: The GPX file would replace the plan file \"./x.gpx\".\n"},
        {{"-d", ".", "sub/x.json", "x.gpx"},
         "wayquill-convert: error: The GPX file would replace the plan file \"x.gpx\".\n"
         "wayquill-convert: error: The GPX file would replace the plan file \"x.gpx\".\n"},
    };
    plan("x.json");
    plan("sub/x.json");
    const std::string second = std::string(kPlan) + "\n";  // a sound plan of its own
    plan("x.gpx", second);
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments[1];
        EXPECT_EQ(outcome.err, c.errors);
        EXPECT_EQ(read("x.json"), kPlan);
        EXPECT_EQ(read("x.gpx"), second);
    }
}

// Reads a FIFO on a thread of its own, as `cat fifo` would: the converter's open waits for it.
class FifoReader {
  public:
    explicit FifoReader(fs::path fifo) : fifo_(std::move(fifo)) {
        EXPECT_EQ(::mkfifo(fifo_.c_str(), 0644), 0);
        thread_ = std::thread([this] {
            const int readEnd = ::open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
            char piece[4096];
            for (ssize_t got; readEnd >= 0 && (got = ::read(readEnd, piece, sizeof piece)) > 0;) {
                text_.append(piece, static_cast<std::size_t>(got));
            }
            if (readEnd >= 0) ::close(readEnd);
        });
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader() { take(); }

    // What came through, once the converter has ended. Should it never have opened the FIFO, a
    // writer of the test's own ends the reader's wait.
    std::string take() {
        if (thread_.joinable()) {
            const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
            thread_.join();
        }
        return text_;
    }

  private:
    fs::path fifo_;
    std::string text_;
    std::thread thread_;
};

// An output that exists and is not a regular file is written straight into, as by any Unix tool:
// no replacement, the same bytes as a GPX or KML file beside the plan.
TEST_F(ConverterProcess, OutputsThatAreNoRegularFilesAreWrittenStraight) {
    plan("tour.json");
    ASSERT_EQ(run({"-q", "-t", "-f", "gpx,kml", "tour.json"}).status, 0);
    const std::string gpx = read("tour.gpx"), kml = read("tour.kml");
    fs::remove(folder / "tour.gpx");
    fs::remove(folder / "tour.kml");

    Outcome outcome = run({"-t", "-o", "/dev/null", "tour.json"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "wayquill-convert: tour.json -> /dev/null\n");
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);

    {
        FifoReader reader(folder / "fifo.gpx");
        outcome = run({"-t", "-o", "fifo.gpx", "-p", "status", "tour.json"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "2\t11\tfifo.gpx\n");
        EXPECT_EQ(reader.take(), gpx);
        EXPECT_EQ(fs::status(folder / "fifo.gpx").type(), fs::file_type::fifo);
    }
    {
        // With -d, both files; the KML file's FIFO is opened once the GPX text is made.
        fs::create_directory(folder / "out");
        FifoReader gpxReader(folder / "out/tour.gpx"), kmlReader(folder / "out/tour.kml");
        outcome = run({"-t", "-f", "gpx,kml", "-d", "out", "tour.json"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "wayquill-convert: tour.json -> out/tour.gpx, out/tour.kml\n");
        EXPECT_EQ(gpxReader.take(), gpx);
        EXPECT_EQ(kmlReader.take(), kml);
    }

    // /dev/stdout leads to the pipe itself, which has no name.
    outcome = run(
        Launch{.arguments = {"-q", "-t", "-o", "/dev/stdout", "tour.json"}, .out = Output::Pipe});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, gpx);
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(exists("tour.gpx"));

    // A folder is no output, and a write that fails fails the run.
    fs::create_directory(folder / "folder.gpx");
    outcome = run({"-q", "-o", "folder.gpx", "tour.json"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "wayquill-convert: error: Unable to create file \"folder.gpx\".\n");
    outcome = run({"-q", "-o", "/dev/full", "tour.json"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "wayquill-convert: error: Unable to create file \"/dev/full\".\n");
}

// Writing straight into an output never bypasses the plan's protection: /dev/stdout opened on
// the plan itself, and a FIFO that is a later plan of the call, are not written into.
TEST_F(ConverterProcess, NoOutputThatIsNoRegularFileIsAPlan) {
    plan("tour.json");
    Outcome outcome = run(Launch{.arguments = {"-o", "/dev/stdout", "tour.json"},
                                 .out = Output::Given,
                                 .outTo = folder / "tour.json"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: The GPX file would replace the plan file "
              "\"tour.json\".\n");
    EXPECT_EQ(read("tour.json"), kPlan);

    // Its reader is there from the start: a write into it would not wait and would stay there.
    ASSERT_EQ(::mkfifo((folder / "x.gpx").c_str(), 0644), 0);
    const int readEnd = ::open((folder / "x.gpx").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(readEnd, 0);
    plan("x.json");
    outcome = run({"x.json", "x.gpx"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: The GPX file would replace the plan file \"x.gpx\".\n"
              "wayquill-convert: error: Unable to open file \"x.gpx\".\n");
    char byte = 0;
    EXPECT_LE(::read(readEnd, &byte, 1), 0);
    ::close(readEnd);
}

TEST_F(ConverterProcess, OutputFolderTakesEveryGpxFile) {
    plan("a/tour.json");
    plan("b/river.plan");
    fs::create_directory(folder / "gpx");
    for (const char* option : {"-d", "--output-dir"}) {
        const Outcome outcome = run({option, "gpx", "a/tour.json", "b/river.plan"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err,
                  "wayquill-convert: a/tour.json -> gpx/tour.gpx\n"
                  "wayquill-convert: b/river.plan -> gpx/river.gpx\n");
        expectValidGpx("gpx/tour.gpx");
        expectValidGpx("gpx/river.gpx");
        EXPECT_FALSE(exists("a/tour.gpx"));
        fs::remove_all(folder / "gpx");
        fs::create_directory(folder / "gpx");
    }

    // A missing folder fails each run; the tables are still filled and printed.
    const Outcome outcome = run({"-d", "missing", "-p", "status", "a/tour.json", "b/river.plan"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: Unable to create file \"missing/tour.gpx\".\n"
              "wayquill-convert: error: Unable to create file \"missing/river.gpx\".\n");
    EXPECT_EQ(outcome.out, "2\t.GPX\ttour.json\n2\t.GPX\triver.plan\n");
    EXPECT_FALSE(exists("missing"));
}

TEST_F(ConverterProcess, UnwritableOutputFolderFailsEachRun) {
    plan("tour.json");
    fs::create_directory(folder / "locked");
    // Root may write anywhere, so as root the converter runs as nobody, in a folder owned by root
    // with mode 0755; otherwise the folder's owner takes away its own write permission.
    if (::geteuid() != 0) {
        fs::permissions(folder / "locked", fs::perms::owner_write, fs::perm_options::remove);
    }
    const Outcome outcome =
        run(Launch{.arguments = {"-d", "locked", "tour.json", "tour.json"}, .unprivileged = true});
    if (outcome.status == 127) GTEST_SKIP() << "the converter cannot be started as nobody";
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: error: Unable to create file \"locked/tour.gpx\".\n"
              "wayquill-convert: error: Unable to create file \"locked/tour.gpx\".\n");
    EXPECT_TRUE(fs::is_empty(folder / "locked"));
}

// A failed write to standard output or error (a full disk, a closed stdout, a closed pipe) fails
// the call with exit status 1, told in one line on standard error while that works; the plans
// are still converted.
TEST_F(ConverterProcess, FailedWriteToAStandardStreamExitsOne) {
    plan("tour.json");
    const std::string told = "wayquill-convert: error: Unable to write to standard output.\n";
    const std::string summary = "wayquill-convert: tour.json -> tour.gpx\n";
    const struct {
        const char* name;
        Launch launch;
        std::string err;
    } cases[] = {
        {"full disk", {{"-p", "meta", "tour.json"}, Output::DevFull}, summary + told},
        {"closed", {{"-p", "meta", "tour.json"}, Output::Closed}, summary + told},
        {"closed pipe", {{"-p", "meta", "tour.json"}, Output::ClosedPipe}, summary + told},
        {"GPX to full disk", {{"-o", "-", "tour.json"}, Output::DevFull}, told},
        {"help to closed pipe", {{"--help"}, Output::ClosedPipe}, told},
        {"full standard error", {{"tour.json"}, Output::File, true}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "tour.gpx");
        const Outcome outcome = run(c.launch);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, c.err);
        if (c.launch.arguments[0] != "--help" && c.launch.arguments[0] != "-o") {
            EXPECT_TRUE(exists("tour.gpx"));
        }
    }
    // Standard output and error that work: status 0.
    EXPECT_EQ(run({"-q", "-p", "meta", "tour.json"}).status, 0);
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// The bytes a process has written so far (its write calls), from /proc.
std::uint64_t bytesWritten(pid_t process) {
    std::ifstream io("/proc/" + std::to_string(process) + "/io");
    for (std::string key; io >> key;) {
        std::uint64_t value = 0;
        io >> value;
        if (key == "wchar:") return value;
    }
    return 0;
}

// Killed in the middle of streaming its GPX text, the converter leaves the old file or nothing,
// and no file of its own beside it.
TEST_F(ConverterProcess, KilledInTheMiddleOfStreamingLeavesTheOldFileOrNothing) {
    plan("tower.json", testing::towerPlan());
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new file");
        if (replacing) testing::writeFile(folder / "tower.gpx", "an earlier file");
        const std::set<std::string> before = namesIn(folder.path());
        const pid_t child = ::fork();
        if (child == 0) {
            if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(WAYQUILL_CONVERTER, WAYQUILL_CONVERTER, "-t", "-r", "1", "tower.json",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Killed once some megabytes of the file are written, long before its end.
        int status = 0;
        bool ended = false;
        while (bytesWritten(child) < (std::uint64_t{8} << 20)) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(ended) << "the converter ended before it could be killed";
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(namesIn(folder.path()), before);
        if (replacing) {
            EXPECT_EQ(read("tower.gpx"), "an earlier file");
        }
    }
}

// A disk that fills in the middle of streaming fails the run; the old file stays, nothing else.
TEST_F(ConverterProcess, DiskFullInTheMiddleOfStreamingFailsAndKeepsTheOldFile) {
    plan("tower.json", testing::towerPlan());
    testing::writeFile(folder / "tower.gpx", "an earlier file");
    const std::set<std::string> before = namesIn(folder.path());
    Launch launch{{"-t", "-r", "1", "tower.json"}};
    launch.fileSizeLimit = rlim_t{4} << 20;
    const Outcome outcome = run(launch);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("wayquill-convert: error: Unable to create file \"tower.gpx\"."),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_EQ(read("tower.gpx"), "an earlier file");
}

}  // namespace
}  // namespace wayquill
