// SPDX-License-Identifier: GPL-3.0-or-later
// The file replacement fed piece by piece when things go wrong in the middle: the process killed,
// the disk full or the file-size limit reached. Nothing may be lost or left behind.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "child_process.h"
#include "writer_fixture.h"

namespace wayquill::testing {
namespace {
namespace fs = std::filesystem;

const std::string kOld = textOf('o', 11 * 1024);
constexpr int kLimit_bytes = 64 * 1024;

using FileReplacementCrashTest = WriterTest;

TEST_P(FileReplacementCrashTest, KilledWhileStreamingLeavesTheOldFileOrNothing) {
    if (GetParam() == PendingFile::hiddenName) {
        GTEST_SKIP() << "a killed process leaves its hidden name; only an unnamed file leaves "
                        "nothing";
    }
    struct Case {
        const char* what;
        bool replaces;
        bool commits;  // before it is killed
    };
    const Case cases[] = {
        {"new file, killed while streaming", false, false},
        {"replacement, killed while streaming", true, false},
        {"replacement, killed after its commit", true, true},
    };
    // Past the first stretch whose writeback starts while the bytes are made.
    const std::string text = variedText(6 << 20);
    int number = 0;
    for (const Case& c : cases) {
        const fs::path place = folder("kill" + std::to_string(++number), 0755, ::geteuid());
        const fs::path file = place / "tour.gpx";
        if (c.replaces) putFile(file, kOld, 0644, ::geteuid());
        FolderState expected = stateOf(place);
        if (c.commits) expected["tour.gpx"] = fileState(0644, text);

        // The child tells when it has written its pieces, then waits to be killed.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = startChild([&] {
            ::close(ready[0]);
            std::optional<FileReplacement> replacement = begin(file);
            if (!replacement) return kRefused;
            for (const std::string_view piece : piecesOf(text, {1 << 20})) {
                if (!replacement->write(piece)) return kRefused;
            }
            if (c.commits && !replacement->commit()) return kRefused;
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "!", 1);
            for (;;) ::pause();
        });
        ::close(ready[1]);
        char written = 0;
        const bool told = ::read(ready[0], &written, 1) == 1;
        ::close(ready[0]);
        const std::vector<std::string> files = openFiles(writer);
        ::kill(writer, SIGKILL);
        ASSERT_EQ(waitForChild(writer), kDiedBySignal) << c.what;
        ASSERT_TRUE(told) << c.what;

        if (!c.commits) {
            EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                                    [](const std::string& f) { return f.ends_with(" (deleted)"); }))
                << c.what << ": the bytes went to an unnamed file";
        }
        EXPECT_EQ(stateOf(place), expected) << c.what;
    }
}

TEST_P(FileReplacementCrashTest, DiskFillingWhileStreamingFailsAndKeepsTheOldFile) {
    struct Disk {
        const char* what;
        bool tmpfs;  // else the file-size limit, which gives EFBIG
    };
    struct Stream {
        const char* what;
        std::size_t size_bytes;
    };
    const Disk disks[] = {{"a full disk", true}, {"the file-size limit", false}};
    // In small pieces: past the limit with bytes gathered, and with bytes written.
    const Stream streams[] = {{"fails in commit", 100 << 10}, {"fails in write", 1 << 20}};
    int number = 0;
    for (const Disk& disk : disks) {
        for (const Stream& stream : streams) {
            const std::string text = variedText(stream.size_bytes);
            for (const bool replaces : {false, true}) {
                const std::string what = std::string(disk.what) + ", " + stream.what +
                                         (replaces ? ", replacing" : ", new file");
                const fs::path place = folder("disk" + std::to_string(++number), 0755, ::geteuid());
                const int code = runInChild([&] {
                    if (disk.tmpfs && !mountPrivateTmpfs(place, kLimit_bytes)) return kCannotMount;
                    if (replaces) putFile(place / "tour.gpx", kOld, 0644, ::geteuid());
                    const FolderState before = stateOf(place);
                    if (!disk.tmpfs) {
                        // Past the limit a write fails with EFBIG instead of ending the process.
                        ::signal(SIGXFSZ, SIG_IGN);
                        const rlimit limit{kLimit_bytes, kLimit_bytes};
                        ::setrlimit(RLIMIT_FSIZE, &limit);
                    }
                    std::optional<FileReplacement> replacement = begin(place / "tour.gpx");
                    if (!replacement) return kRefused;
                    for (const std::string_view piece : piecesOf(text, {4096})) {
                        if (!replacement->write(piece)) break;
                    }
                    // Also after a failed write: the failed replacement never commits.
                    if (replacement->commit()) return kWritten;
                    return stateOf(place) == before ? kRefused : kFolderChanged;
                });
                if (code == kCannotMount) {
                    std::cout << "[ SKIPPED  ] " << what << ": no tmpfs can be mounted here\n";
                    continue;
                }
                EXPECT_EQ(code, kRefused)
                    << what << "; 0: it was written, 3: the folder changed, -1: the child died";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, FileReplacementCrashTest,
                         ::testing::Values(PendingFile::unnamedWherePossible,
                                           PendingFile::hiddenName),
                         pendingFileName);

}  // namespace
}  // namespace wayquill::testing
