// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-file writer when things go wrong around it: a full disk, a file-size limit, a process
// killed in the middle of a write, and two writers at once. Nothing may be lost or left behind.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "child_process.h"
#include "writer_fixture.h"

namespace wayquill::testing {
namespace {
namespace fs = std::filesystem;

// An old GPX of 11 KB and a new one too big for a 64 KiB disk or file-size limit.
const std::string kOld = textOf('o', 11 * 1024);
const std::string kBig = textOf('n', 100 * 1024);
constexpr int kLimit_bytes = 64 * 1024;

using WholeFileWriterCrashTest = WriterTest;

// In a child: makes a writable and a read-only folder of the unprivileged user in `base`, each
// with the old file, becomes that user, and writes the big file into both. Any write that
// succeeds or changes a folder is reported.
int writeBigIntoBothFolders(const fs::path& base, PendingFile pending,
                            const std::function<void()>& limit) {
    const fs::path folders[] = {base / "writable", base / "read-only"};
    for (const fs::path& folder : folders) {
        makeFolder(folder, 0755, unprivilegedUser());
        putFile(folder / "tour.gpx", kOld, 0644, unprivilegedUser());
    }
    ::chmod(folders[1].c_str(), 0555);
    const FolderState before = stateOf(base);
    if (!becomeUnprivileged()) return kCannotDropPrivileges;
    limit();
    for (const fs::path& folder : folders) {
        if (writeFileWhole((folder / "tour.gpx").string(), kBig, pending)) return kWritten;
        if (stateOf(base) != before) return kFolderChanged;
    }
    return kRefused;
}

TEST_P(WholeFileWriterCrashTest, FullDiskFailsAndKeepsTheOldFile) {
    const fs::path disk = folder("disk", 0755, ::geteuid());
    const int code = runInChild([&] {
        if (!mountPrivateTmpfs(disk, kLimit_bytes)) return kCannotMount;
        return writeBigIntoBothFolders(disk, GetParam(), [] {});
    });
    if (code == kCannotMount) {
        GTEST_SKIP() << "no tmpfs can be mounted here; the file-size limit stands in for it";
    }
    if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot become " << unprivilegedUser();
    EXPECT_EQ(code, kRefused) << "0: a write succeeded, 3: a folder changed, -1: the child died";
}

TEST_P(WholeFileWriterCrashTest, FileSizeLimitFailsAndKeepsTheOldFile) {
    const fs::path base = temporary_.path();
    const int code = runInChild([&] {
        return writeBigIntoBothFolders(base, GetParam(), [] {
            // Past the limit a write fails with EFBIG instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{kLimit_bytes, kLimit_bytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    });
    if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot become " << unprivilegedUser();
    EXPECT_EQ(code, kRefused) << "0: a write succeeded, 3: a folder changed, -1: the child died";
}

TEST_P(WholeFileWriterCrashTest, DeathInsideTheWriterLeavesNothingBehind) {
    if (GetParam() == PendingFile::hiddenName) {
        GTEST_SKIP() << "a process killed while writing leaves its hidden name; only an unnamed "
                        "file leaves nothing";
    }
    const fs::path place = folder("death", 0755, ::geteuid());
    putFile(place / "old.gpx", kOld, 0644, ::geteuid());
    const FolderState before = stateOf(place);
    for (const char* name : {"old.gpx", "new.gpx"}) {
        // The size limit ends the process with SIGXFSZ inside the writer, its new file open.
        const int code = runInChild([&] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const rlimit limit{kLimit_bytes, kLimit_bytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            writeFileWhole((place / name).string(), kBig, GetParam());
            return kWritten;
        });
        EXPECT_EQ(code, kDiedBySignal) << name;
        EXPECT_EQ(stateOf(place), before) << name;
    }
}

struct Killing {
    int code = 0;
    bool duringWrite = false;  // it held its unnamed file
};

// Kills the process with SIGKILL. It is stopped first, and let go on while it is between naming
// its unnamed file and renaming it over the old one: no single call replaces a file by an unnamed
// one, and only a kill between these two calls leaves the hidden name.
Killing killOutsideTheNamingStep(pid_t process) {
    Killing killing;
    for (int tries = 0; tries < 1000; ++tries) {
        ::kill(process, SIGSTOP);
        int status = 0;
        if (::waitpid(process, &status, WUNTRACED) != process || !WIFSTOPPED(status)) break;
        const std::vector<std::string> files = openFiles(process);
        auto named = [](const std::string& file) {
            return fs::path(file).filename().string().starts_with(".wq");
        };
        auto unnamed = [](const std::string& file) { return file.ends_with(" (deleted)"); };
        killing.duringWrite = std::any_of(files.begin(), files.end(), unnamed);
        if (std::none_of(files.begin(), files.end(), named)) break;
        ::kill(process, SIGCONT);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(process, SIGKILL);
    killing.code = waitForChild(process);
    return killing;
}

TEST_P(WholeFileWriterCrashTest, KilledWriterLeavesTheOldOrTheNewFileAndNothingElse) {
    if (GetParam() == PendingFile::hiddenName) {
        GTEST_SKIP() << "a killed process leaves its hidden name; only an unnamed file leaves "
                        "nothing";
    }
    const fs::path place = folder("kill", 0755, ::geteuid());
    const fs::path file = place / "tour.gpx";
    putFile(file, kOld, 0644, ::geteuid());
    const std::string big = textOf('n', 8 << 20);
    int killedDuringWrite = 0;
    for (const int delay_ms : {1, 4, 12, 30}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = startChild([&] {
            ::close(ready[0]);
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "!", 1);
            for (;;) writeFileWhole(file.string(), big, GetParam());
            return kWritten;
        });
        ::close(ready[1]);
        char started = 0;
        ASSERT_EQ(::read(ready[0], &started, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        const Killing killing = killOutsideTheNamingStep(writer);
        EXPECT_EQ(killing.code, kDiedBySignal);
        killedDuringWrite += killing.duringWrite;

        const FolderState after = stateOf(place);
        ASSERT_EQ(after.size(), 1u)
            << "killed after " << delay_ms << " ms: " << after.rbegin()->first;
        const std::string& state = after.begin()->second;
        EXPECT_TRUE(state == fileState(0644, kOld) || state == fileState(0644, big))
            << "killed after " << delay_ms << " ms: " << state.size() << " bytes";
    }
    EXPECT_GT(killedDuringWrite, 0) << "no kill came in the middle of a write";
}

TEST_P(WholeFileWriterCrashTest, ConcurrentWritersNeverMixTheirContents) {
    struct Case {
        const char* what;
        mode_t folderMode;
        bool unprivileged;
    };
    // In the read-only folder the old writer rewrote the file in place, both writers at once.
    const Case cases[] = {{"writable folder", 0755, false}, {"read-only folder", 0555, true}};
    const std::string initial = textOf('i', 4096);
    const std::string contents[] = {textOf('a', (1 << 20) + 1234), textOf('b', 3 << 19)};
    int number = 0;
    for (const Case& c : cases) {
        const fs::path place = folder("concurrent" + std::to_string(++number));
        const fs::path file = place / "tour.gpx";
        putFile(file, initial, 0644, unprivilegedUser());
        ::chmod(place.c_str(), c.folderMode);

        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = startChild([&] {
                if (c.unprivileged && !becomeUnprivileged()) return kCannotDropPrivileges;
                for (int round = 0; round < 20; ++round) {
                    writeFileWhole(file.string(), contents[w], GetParam());
                }
                return kWritten;
            });
        }
        // Read while they write: every read must find one whole content.
        int reads = 0;
        int mixed = 0;
        int statuses[2] = {-1, -1};
        auto running = [&] {
            bool alive = false;
            for (int w = 0; w < 2; ++w) {
                if (statuses[w] == -1 && ::waitpid(writers[w], &statuses[w], WNOHANG) == 0) {
                    statuses[w] = -1;
                    alive = true;
                }
            }
            return alive;
        };
        for (bool more = true; more; ++reads) {
            more = running();
            const std::string seen = readFile(file);
            mixed += seen != initial && seen != contents[0] && seen != contents[1];
        }
        EXPECT_EQ(mixed, 0) << c.what << ": of " << reads << " reads";
        for (const int status : statuses) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWritten) << c.what;
        }
        const FolderState after = stateOf(place);
        EXPECT_EQ(after.size(), 1u) << c.what;
        const std::string seen = readFile(file);
        if (c.folderMode == 0555) {
            EXPECT_TRUE(seen == initial) << c.what << ": " << seen.size() << " bytes";
        } else {
            EXPECT_TRUE(seen == contents[0] || seen == contents[1])
                << c.what << ": " << seen.size() << " bytes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, WholeFileWriterCrashTest,
                         ::testing::Values(PendingFile::unnamedWherePossible,
                                           PendingFile::hiddenName),
                         pendingFileName);

}  // namespace
}  // namespace wayquill::testing
